// The strip items: formwork of the flagged section edges, cushion and its
// formwork, trench, shoring, tamping, brick mould, the brick strip's layer
// and side faces, the end additions and the re-summing of united strips.
// The strip is the 600 x 400 section along x from 0 to 10,000, its bottom
// and path at -1500, section points 300 to each side; floor and natural
// ground at 0.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "FoundationFixture.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/CalPubFun.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

namespace stripitems_test {
namespace {

using sffoundation::Bag;
using sffoundation::FoundationTest;
using sffoundation::StripBag;

Bag Attrs(std::initializer_list<std::pair<const char*, const char*>> texts)
{
    Bag bag;
    for (const auto& [name, text] : texts) bag.emplace_back(name, CPropVariant(std::string(text)));
    return bag;
}

Bag Cushion(const char* width = "100", const char* thick = "100", const char* position = "0")
{
    return Attrs({{"垫层外伸宽度(mm)", width}, {"垫层厚度(mm)", thick}, {"垫层相对位置", position}});
}

// The lowest and highest z of the item's bodies.
void ZRange(CCalItem* item, double& low, double& high)
{
    low = 1e300;
    high = -1e300;
    for (AcDbEntity* e : item->GetCalSolid()) {
        AcDbExtents ext;
        ASSERT_EQ(CEntityFactory::Instance()->GetExtents(e, ext), 1);
        low = std::min(low, ext.minPoint().z);
        high = std::max(high, ext.maxPoint().z);
    }
}

class StripItemsTest : public FoundationTest {
protected:
    // A strip of a new 600 x 400 component with the formwork flags, along
    // the x axis (an arc of the bulge), its path at the bottom.
    CCalEntity* Strip(const char* flags = "1|3|1|3", double bulge = 0.0, int type = 501, const Bag& more = {})
    {
        return StripOf(StripComponent(600, 400, "TJ" + std::to_string(++m_count)), flags, bulge, type, more);
    }
    // A component whose section is the outline of the points (x across to
    // the left, y up), with its Width and Height.
    int OutlineComponent(const std::vector<std::pair<double, double>>& outline)
    {
        const int comId = StripComponent(600, 400, "TJ" + std::to_string(++m_count));
        CQNVectorBianArray edges;
        for (const auto& [x, y] : outline)
            edges.push_back(CQNVectorEntityInfo_Bian(CQNVectorEntityInfo_Bian::Line,
                                                     CQNVectorEntityInfo_Pt(std::to_string(x), std::to_string(y), "0")));
        CQNVectorEntityInfo shape;
        shape.AddSimEnt(std::make_unique<CQNVectorEntityInfo_JM>(edges));
        Sql("DELETE FROM ComParms WHERE comid = ? AND parmname = 'VectorID'", {std::to_string(comId)});
        sftest::StoreShape(comId, 50100 + ++m_lastShape, "TJ" + std::to_string(m_count), shape);
        return comId;
    }
    CCalEntity* StripOf(int comId, const char* flags, double bulge = 0.0, int type = 501, const Bag& more = {})
    {
        Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'JMBian', '截面边', ?, 2)",
            {std::to_string(comId), flags});
        CSLComponentManager::Instance()->ResetCache();
        Bag bag = StripBag(0, 0, 10000, 0, -1500, 300, bulge);
        auto path = sftest::Polyline({{0, 0, bulge}, {10000, 0, 0}}, false);
        path->setElevation(-1500);
        bag.emplace_back("Pl_Path", CPropVariant(*path));
        bag.emplace_back("v_endDir",
                         CPropVariant(AcGeVector3d(1, 0, 0).rotateBy(2 * std::atan(bulge), AcGeVector3d::kZAxis)));
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(type, bag, comId);
    }
    void Ground(double level)
    {
        Sql("UPDATE ProjectInfo SET parmvalue = ? WHERE parmname = 'ZRDPG'", {std::to_string(level)});
    }
    int m_count = 0;
};

TEST_F(StripItemsTest, FormworkSweepsTheEdgesFlaggedThree)
{
    struct Case {
        const char* flags;
        int result;
        double area;
        std::string formula, message;
    } cases[] = {
        // The two 400 high sides over 10 m, both faces of each counted.
        {"1|3|1|3", 1, 2 * 2 * 400 * 10000.0, "0.8*10", ""},
        {"1|1|1|1", 1, 0, "0*10", ""},
        {"1|3|1|3|1", 0, 0, "", "截面PolyLine与数据库不同步4,5"},
        {"1|3|3", 0, 0, "", "截面PolyLine与数据库不同步4,3"},
        {"", 0, 0, "", "模板边信息获取出错!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SL_UIFunction::ClearSentErrorMsgs();
        CCalEntity* s = Strip(c.flags);
        CCalItem* item = Item(s, 50102, "m2");
        const auto v = Run(s, item, 1024);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.area, c.area, 1);
        EXPECT_EQ(v.formula, c.formula);
        EXPECT_EQ(item->GetCalSolid().size(), c.area > 0 ? 2u : 0u);
        const std::vector<std::string> sent = SentTexts(1000);
        EXPECT_EQ(sent, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
}

TEST_F(StripItemsTest, FormworkSkipsAZeroLengthEdge)
{
    // The second and third points coincide: of the five flagged edges the
    // bottom 600, the right 400, the top 600 and the left 400 are swept.
    CCalEntity* s = StripOf(OutlineComponent({{-300, 0}, {300, 0}, {300, 0}, {300, 400}, {-300, 400}}), "3|3|3|3|3");
    CCalItem* item = Item(s, 50102, "m2");
    SL_UIFunction::ClearSentErrorMsgs();
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 2000 * 10000.0, 1);
    EXPECT_EQ(v.formula, "2*10");
    EXPECT_EQ(item->GetCalSolid().size(), 4u);
    EXPECT_EQ(SentTexts(1000), std::vector<std::string>{});
}

TEST_F(StripItemsTest, FormworkWithAFaceItCannotSweepIsNoResult)
{
    // A half circle about (5000, 0) under a section 10,000 wide: one side
    // stands on the centre and sweeps nothing, so the formwork is not whole.
    CCalEntity* s = StripOf(OutlineComponent({{-5000, 0}, {5000, 0}, {5000, 400}, {-5000, 400}}), "1|3|1|3", 1.0);
    CCalItem* item = Item(s, 50102, "m2");
    SL_UIFunction::ClearSentErrorMsgs();
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "one side");
    EXPECT_TRUE(item->GetCalSolid().empty());
    ASSERT_EQ(SentTexts(1000).size(), 1u);
    EXPECT_NE(SentTexts(1000).front().find("模板面无法生成"), std::string::npos);
}

TEST_F(StripItemsTest, FormworkOnAnArcFollowsIt)
{
    CCalEntity* s = Strip("1|3|1|3", 0.5);
    const auto v = Run(s, Item(s, 50102, "m2"), 1024);
    // The sides lie 300 either side of the centre line: together twice its
    // arc length, 400 high, both faces counted.
    double length = 0.0;
    QnFun::geo::GetLenth(Key(s, "Pl_Path")->GetAsPolyline(), length);
    EXPECT_GT(length, 10500);
    EXPECT_NEAR(v.area, 2 * 2 * 400 * length, 2 * 400 * length * 1e-4);
    EXPECT_EQ(v.formula, "0.8*" + CalPubFun::FormatDouble(length / 1000, 3));
}

TEST_F(StripItemsTest, CushionLayerUnderTheStrip)
{
    struct Case {
        const char* what;
        const char* width;
        const char* thick;
        int result;
        double volume;
        std::string formula;
    } cases[] = {
        // 800 x 100 over 10 m.
        {"plain", "100", "100", 1, 8e8, "0.08*10"},
        {"widths in whole millimetres", "100.7", "100", 1, 8e8, "0.08*10"},
        // A width beyond the integers is still the width typed.
        {"three thousand kilometres out", "3e9", "100", 1, (600 + 6e9) * 100 * 10000.0, "600000.06*10"},
        {"thinner than 0.03", "100", "0.02", 0, 0, ""},
        // No whole millimetre: nothing to measure, not a flat layer.
        {"half a millimetre", "100", "0.5", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* s = Strip();
        const auto v = Run(s, Item(s, 50103, "m3", Cushion(c.width, c.thick)), 1024);
        EXPECT_EQ(v.result, c.result);
        EXPECT_NEAR(v.volume, c.volume, 1);
        EXPECT_EQ(v.formula, c.formula);
    }
    // A second layer at position 1 lies under the first, 150 thick.
    CCalEntity* s = Strip();
    Item(s, 50103, "m3", Cushion("100", "100", "0"));
    CCalItem* lower = Item(s, 50103, "m3", Cushion("100", "150", "1"));
    const auto v = Run(s, lower, 1058);
    EXPECT_NEAR(v.volume, 800 * 150 * 10000.0, 1);
    double low = 0, high = 0;
    ZRange(lower, low, high);
    EXPECT_NEAR(high, -1600, 1e-6);
    EXPECT_NEAR(low, -1750, 1e-6);
}

TEST_F(StripItemsTest, CushionFormworkIsItsTwoSides)
{
    CCalEntity* s = Strip();
    CCalItem* item = Item(s, 50104, "m2", Cushion());
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 2 * 100 * 10000.0, 1);
    EXPECT_EQ(v.formula, "0.1*2*10");
    EXPECT_EQ(item->GetCalSolid().size(), 1u);
}

TEST_F(StripItemsTest, CushionFormworkUnder1024TakesItsOwnEdgePoints)
{
    // The formwork's edge points 1000 apart, the strip's 600: the faces
    // stand 100 further out, at +-600.
    const Bag points = {{"HasNewPolyLine", CPropVariant(1)},
                        {"ExtendDCMoBanJMLeftPoint", CPropVariant(AcGePoint3d(0, 500, -1500))},
                        {"ExtendDCMoBanJMRightPoint", CPropVariant(AcGePoint3d(0, -500, -1500))}};
    CCalEntity* s = Strip("1|3|1|3", 0.0, 501, points);
    CCalItem* item = Item(s, 50104, "m2", Cushion());
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.area, 2 * 2 * 100 * 10000.0, 1);
    EXPECT_EQ(v.formula, "0.1*2*10");
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    AcDbExtents ext;
    ASSERT_EQ(CEntityFactory::Instance()->GetExtents(item->GetCalSolid().front(), ext), 1);
    EXPECT_NEAR(ext.minPoint().y, -600, 1e-6);
    EXPECT_NEAR(ext.maxPoint().y, 600, 1e-6);
}

TEST_F(StripItemsTest, CushionFormworkWithOneFaceIsNoResult)
{
    // A half circle about (5000, 0): the right face stands on its centre
    // and sweeps no area, the left one 5300 out does.
    const Bag points = {{"HasNewPolyLine", CPropVariant(1)},
                        {"ExtendDCMoBanJMLeftPoint", CPropVariant(AcGePoint3d(-300, 0, -1500))},
                        {"ExtendDCMoBanJMRightPoint", CPropVariant(AcGePoint3d(5000, 0, -1500))}};
    CCalEntity* s = Strip("1|3|1|3", 1.0, 501, points);
    CCalItem* item = Item(s, 50104, "m2", Cushion("0"));
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "one face");
    EXPECT_TRUE(item->GetCalSolid().empty());
}

TEST_F(StripItemsTest, TrenchUnderWaterToTheGroundIsNothing)
{
    // Only the part above the water counts; the water stands at the ground.
    for (const auto& [name, value] : {std::pair{"DXSWMode", "1"}, {"DXSW", "0"}}) {
        Sql("DELETE FROM ProjectInfo WHERE parmname = ?", {name});
        Sql("INSERT INTO ProjectInfo (parmname, disparmname, parmvalue) VALUES (?, ?, ?)", {name, name, value});
    }
    Ground(0);
    CCalEntity* s = Strip();
    Item(s, 50103, "m3", Cushion());
    CCalItem* item = Item(s, 50105, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"土壤性质", "0"}}));
    const auto v = Run(s, item, 1041);
    EXPECT_EQ(v.result, 1);
    sfrules::ExpectNoValues(v, "all under water");
    EXPECT_TRUE(item->GetCalSolid().empty());
}

TEST_F(StripItemsTest, TrenchWidthByRuleAndMethod)
{
    struct Case {
        const char* what;
        int rule;
        const char* method;
        double width;
    } cases[] = {
        // From the cushion bottom -1600 up to the ground, 1600 deep.
        {"method 2 adds no cushion", 1041, "2", 1200},
        {"method 1 adds the cushion", 1041, "1", 1400},
        {"rule 1024 as 1043", 1024, "2", 1200},
        {"rule 1043", 1043, "2", 1200},
        // The cushion's width only: no work face, no slope.
        {"rule 1044", 1044, "1", 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* s = Strip();
        Item(s, 50103, "m3", Cushion());
        CCalItem* item = Item(s, 50105, "m3",
                              Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0"}, {"工作面计算方法", c.method}}));
        const auto v = Run(s, item, c.rule);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, c.width * 1600 * 10000, 10);
        EXPECT_EQ(v.formula, CalPubFun::FormatDouble(c.width * 1.6 / 1000, 3) + "*10");
    }
}

TEST_F(StripItemsTest, ShoringWallsOnTheTrenchSides)
{
    struct Case {
        const char* what;
        double ground;
        const char* unit;
        Bag attrs;
        double slant, thick;
        std::string formula;
    } cases[] = {
        // 1500 deep with slope 0.33: the tops 495 out.
        {"sloped face", 0, "m2", Attrs({{"土方放坡系数", "0.33"}}), std::hypot(1500.0, 495.0), 0.03, "2*1.58*10"},
        {"walls of a thickness", 0, "m3", Attrs({{"土方放坡系数", "0.33"}, {"厚度(mm)", "200"}}),
         std::hypot(1500.0, 495.0), 200, "(2*1.58*0.2)*10"},
        {"an empty thickness is a face", 0, "m3", Attrs({{"厚度(mm)", ""}}), 1500, 0.03, "2*1.5*10"},
        // 2 deep with 0.01: 0.02 out, no slope.
        {"too little slope", -1498, "m2", Attrs({{"土方放坡系数", "0.01"}}), 2, 0.03, "2*0.002*10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ground(c.ground);
        CCalEntity* s = Strip();
        CCalItem* item = Item(s, 50106, c.unit, c.attrs);
        const auto v = Run(s, item, 1024);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 2 * c.slant * c.thick * 10000, 2 * c.slant * c.thick * 10000 * 1e-6);
        EXPECT_EQ(v.formula, c.formula);
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
    }
    // A trench bottom at the ground: nothing.
    Ground(-1500);
    CCalEntity* s = Strip();
    const auto v = Run(s, Item(s, 50106, "m2"), 1024);
    EXPECT_EQ(v.result, 1);
    sfrules::ExpectNoValues(v, "bottom at the ground");
}

TEST_F(StripItemsTest, ShoringWithOneWallIsNoResult)
{
    // A half circle about (5000, 0) turned end for end about its start: the
    // right wall's first point lies on the centre, which the end transform
    // keeps in place, so its sweep path has no length; the left wall 5300
    // out is built.
    Ground(0);
    const Bag points = {{"HasNewPolyLine", CPropVariant(1)},
                        {"Pt_JMLeftPoint", CPropVariant(AcGePoint3d(-300, 0, -1500))},
                        {"Pt_JMRightPoint", CPropVariant(AcGePoint3d(4999.97, 0, -1500))}};
    CCalEntity* s = Strip("1|3|1|3", 1.0, 501, points);
    CCalItem* item = Item(s, 50106, "m2");
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "one wall");
    EXPECT_TRUE(item->GetCalSolid().empty());
}

// The formula gives the face measured: the cushion's width shows only
// where the work-face method adds it.
TEST_F(StripItemsTest, TampingFormulaFollowsTheWorkFaceMethod)
{
    for (const char* method : {"1", "0"}) {
        SCOPED_TRACE(method);
        CCalEntity* s = Strip();
        Item(s, 50103, "m3", Cushion());
        const auto v = Run(s, Item(s, 50108, "m2", Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", method}})),
                           1024);
        // 600 + 2 x (300 + 100) wide with the method, 600 + 2 x 300 without.
        const bool added = std::string(method) == "1";
        EXPECT_NEAR(v.area, 2 * (added ? 1400 : 1200) * 10000, 1);
        EXPECT_EQ(v.formula, added ? "(0.6+(0.1+0.3)*2)*10" : "(0.6+0.3*2)*10");
    }
}

TEST_F(StripItemsTest, BrickMouldWallsBesideTheStrip)
{
    struct Case {
        const char* what;
        const char* unit;
        Bag attrs;
        double thick;
        std::string formula;
    } cases[] = {
        {"only the second spelling of the height", "m2", Attrs({{"砖胎模高度(mm)", "500"}}), 0.03, "0.5*10*2"},
        {"m3: the thickness less 0.03", "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}}), 239.97,
         "(0.5*0.24)*10*2"},
        // Less than nothing left: a face outside the strip, and a volume
        // formula of its (rounded) thickness.
        {"m3 without a thickness", "m3", Attrs({{"砖胎膜高度(mm)", "500"}}), 0.03, "(0.5*0)*10*2"},
        {"m3 of 0.06", "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "0.06"}}), 0.03, "(0.5*0)*10*2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* s = Strip();
        CCalItem* item = Item(s, 50107, c.unit, c.attrs);
        const auto v = Run(s, item, 1029);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.volume, 2 * c.thick * 500 * 10000, 1);
        EXPECT_EQ(v.formula, c.formula);
        // The formula gives the quantity of the item's unit, each term
        // rounded to three decimals; the kernel keeps half the area.
        const double quantity = std::string(c.unit) == "m3" ? v.volume / 1e9 : v.area / 2 / 1e6;
        EXPECT_NEAR(qncommon::Calc(v.formula), quantity, 1e-3);
        // The walls stand outside the 600 wide strip.
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        AcDbExtents ext;
        ASSERT_EQ(CEntityFactory::Instance()->GetExtents(item->GetCalSolid().front(), ext), 1);
        EXPECT_NEAR(ext.minPoint().y, -300 - c.thick, 1e-6);
        EXPECT_NEAR(ext.maxPoint().y, 300 + c.thick, 1e-6);
    }
}

TEST_F(StripItemsTest, LayerSixtyBelowTheTopOfABrickStrip)
{
    // Height 60: no layer.
    CCalEntity* low = Strip("1|3|1|3", 0.0, 502);
    Sql("UPDATE ComParms SET parmvalue = '60' WHERE comid = ? AND parmname = 'Height'",
        {std::to_string(low->GetComID())});
    CSLComponentManager::Instance()->ResetCache();
    const auto none = Run(low, Item(low, 50204, "m2"), 1024);
    EXPECT_EQ(none.result, 1);
    sfrules::ExpectNoValues(none, "height 60");
    // Height 61: the slab 0.03 thick 1 above the bottom.
    CCalEntity* s = Strip("1|3|1|3", 0.0, 502);
    Sql("UPDATE ComParms SET parmvalue = '61' WHERE comid = ? AND parmname = 'Height'",
        {std::to_string(s->GetComID())});
    CSLComponentManager::Instance()->ResetCache();
    CCalItem* item = Item(s, 50204, "m2");
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 1);
    EXPECT_NEAR(v.volume, 600 * 0.03 * 10000, 1);
    EXPECT_EQ(v.formula, "0.6*10");
    double zlow = 0, zhigh = 0;
    ZRange(item, zlow, zhigh);
    EXPECT_NEAR(zlow, -1499, 1e-6);
    EXPECT_NEAR(zhigh, -1498.97, 1e-6);
}

TEST_F(StripItemsTest, SideFacesOfTheSectionOutline)
{
    using P = AcGePoint3d;
    // At x 0: a bottom step 1200 wide and 300 high under a 600 wide one.
    const AcGePoint3dArray stepped = {P(0, 600, -1500), P(0, -600, -1500), P(0, -600, -1200), P(0, -300, -1200),
                                      P(0, -300, -900), P(0, 300, -900),   P(0, 300, -1200),  P(0, 600, -1200)};
    AcGePoint3dArray split = stepped;
    split.insert(split.begin() + 1, P(0, 0, -1500));
    struct Case {
        const char* what;
        AcGePoint3dArray points;
        const char* steps;
        double girth;  // the edges taken, per unit of length
    } cases[] = {
        {"rectangle", {P(0, 300, -1500), P(0, -300, -1500), P(0, -300, -1100), P(0, 300, -1100)}, "1", 800},
        {"stepped, risers only", stepped, "0", 1200},
        {"stepped with the steps", stepped, "1", 1800},
        {"split bottom", split, "0", 1200},
        // Corners that differ by less than the tolerance are level.
        {"top corners 1e-9 apart", {P(0, 300, -1500), P(0, -300, -1500), P(0, -300, -1100), P(0, 300, -1100 + 1e-9)},
         "0", 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* s = Strip("1|3|1|3", 0.0, 502,
                              {{"HasNewPolyLine", CPropVariant(1)}, {"PtArr_JMPoint", CPropVariant(c.points)}});
        const auto v = Run(s, Item(s, 50205, "m2", Attrs({{"是否含大放脚水平边", c.steps}})), 1024);
        EXPECT_EQ(v.result, 1);
        EXPECT_NEAR(v.area, 2 * c.girth * 10000, 1);
        EXPECT_EQ(v.formula, CalPubFun::FormatDouble(c.girth / 1000, 3) + "*10");
    }
}

TEST_F(StripItemsTest, SideFacesAreAllOrNone)
{
    using P = AcGePoint3d;
    // A half circle about (5000, 0), the section standing across it at the
    // start: the last edge starts on the centre, which the end transform
    // keeps in place, so its face has no sweep; the two before it are built.
    const AcGePoint3dArray points = {P(-300, 0, -1500), P(300, 0, -1500), P(300, 0, -1100), P(5000, 0, -1300)};
    CCalEntity* s =
        Strip("1|3|1|3", 1.0, 502, {{"HasNewPolyLine", CPropVariant(1)}, {"PtArr_JMPoint", CPropVariant(points)}});
    CCalItem* item = Item(s, 50205, "m2");
    const auto v = Run(s, item, 1024);
    EXPECT_EQ(v.result, 0);
    sfrules::ExpectNoValues(v, "a face missing");
    EXPECT_TRUE(item->GetCalSolid().empty());
}

TEST_F(StripItemsTest, LayerAndSideFacesOfOtherRulesFollowTheBeamSolidPath)
{
    using P = AcGePoint3d;
    const AcGePoint3dArray rectangle = {P(0, 300, -1500), P(0, -300, -1500), P(0, -300, -1100), P(0, 300, -1100)};
    auto beam = sftest::Polyline({{0, 0, 0}, {8000, 0, 0}}, false);
    beam->setElevation(-1500);
    struct Case {
        int itemId, rule;
        std::string formula;
    } cases[] = {
        // The 600 wide layer and the two 400 high sides, over 10 m by the
        // own path, over the 8 m beam-solid path otherwise.
        {50204, 1024, "0.6*10"},
        {50204, 1039, "0.6*8"},
        {50205, 1024, "0.8*10"},
        {50205, 1039, "0.8*8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itemId) + " " + std::to_string(c.rule));
        CCalEntity* s = Strip("1|3|1|3", 0.0, 502,
                              {{"HasNewPolyLine", CPropVariant(1)},
                               {"PtArr_JMPoint", CPropVariant(rectangle)},
                               {"ExtendLiangSolidPath", CPropVariant(*beam)},
                               {"ExtendLiangSolidStartpoint", CPropVariant(P(0, 0, -1500))}});
        const auto v = Run(s, Item(s, c.itemId, "m2"), c.rule);
        EXPECT_EQ(v.result, 1);
        EXPECT_EQ(v.formula, c.formula);
    }
}

TEST_F(StripItemsTest, EndPieceFacesBackOnAStraightStripForwardOnAnArc)
{
    // A section 600 wide on one side of its insertion point: laid against
    // -v_startDir (+x) on the straight strip it lies at y -600 to 0; along
    // +v_startDir (0.6, -0.8) on the arc of bulge 0.5 at y 0 to 360.
    struct Case {
        double bulge, low, high;
    } cases[] = {{0.0, -600, 0}, {0.5, 0, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        CCalEntity* s = StripOf(OutlineComponent({{0, 0}, {600, 0}, {600, 400}, {0, 400}}), "1|3|1|3", c.bulge);
        CCalItem* item = Item(s, 50102, "m2");
        m_rule.CreateNewPathPolyLine(s);
        s->GetPropW()->GetProps()->AddValue("iNeedMoBanStart", CPropVariant(1));
        s->GetPropW()->GetProps()->AddValue("iNeedMoBanEnd", CPropVariant(0));
        const auto v = Run(s, item, 2020);
        EXPECT_EQ(v.result, 1);
        ASSERT_EQ(item->GetCalSolid().size(), 1u);
        AcDbExtents ext;
        ASSERT_EQ(CEntityFactory::Instance()->GetExtents(item->GetCalSolid().front(), ext), 1);
        EXPECT_NEAR(ext.minPoint().y, c.low, 0.1);
        EXPECT_NEAR(ext.maxPoint().y, c.high, 0.1);
    }
}

TEST_F(StripItemsTest, EndPiecesWhereTheEndsAreFree)
{
    // One face 600 x 400 (both sides) plus its 0.03 rim: 480,060.
    constexpr double kPiece = 2 * 600 * 400 + 2 * (600 + 400) * 0.03;
    struct Case {
        const char* what;
        int rule;
        int start, end;
        const char* unit;
        Bag attrs;
        double bulge;
        int pieces;
        double volume, area;
    } cases[] = {
        {"both joined", 2020, 0, 0, "m2", {}, 0.0, 0, 0, 0},
        {"only the end", 2020, 0, 1, "m2", {}, 0.0, 1, 600 * 400 * 0.03, kPiece},
        {"both, on an arc", 2020, 1, 1, "m2", {}, 0.5, 2, 2 * 600 * 400 * 0.03, 2 * kPiece},
        {"a flag 2 adds nothing there", 2020, 2, 1, "m2", {}, 0.0, 1, 600 * 400 * 0.03, kPiece},
        // The cushion's end 800 x 100.
        {"cushion ends", 2021, 1, 1, "m2", Cushion(), 0.0, 2, 2 * 800 * 100 * 0.03, 0},
        // A face whatever the thickness: (600 + 2 x 0.03) x 500 x 0.03.
        {"mould ends in m2", 2028, 1, 0, "m2", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}}), 0.0, 1,
         600.06 * 500 * 0.03, 0},
        {"mould ends in m3", 2028, 0, 1, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎模厚度(mm)", "240"}}), 0.0, 1,
         1080 * 500 * 240, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* s = Strip("1|3|1|3", c.bulge);
        CCalItem* item = Item(s, c.rule == 2021 ? 50104 : c.rule == 2028 ? 50107 : 50102, c.unit, c.attrs);
        m_rule.CreateNewPathPolyLine(s);
        s->GetPropW()->GetProps()->AddValue("iNeedMoBanStart", CPropVariant(c.start));
        s->GetPropW()->GetProps()->AddValue("iNeedMoBanEnd", CPropVariant(c.end));
        const auto v = Run(s, item, c.rule);
        EXPECT_EQ(v.result, 1);
        EXPECT_EQ(item->GetCalSolid().size(), static_cast<std::size_t>(c.pieces));
        EXPECT_NEAR(v.volume, c.volume, c.volume * 1e-6 + 1e-6);
        if (c.area > 0) {
            EXPECT_NEAR(v.area, c.area, 1e-3);
        }
        EXPECT_EQ(v.formula, "");
        for (AcDbEntity* piece : item->GetCalSolid()) {
            AcDbExtents ext;
            ASSERT_EQ(CEntityFactory::Instance()->GetExtents(piece, ext), 1);
            EXPECT_TRUE(std::isfinite(ext.minPoint().x) && std::isfinite(ext.maxPoint().y));
        }
    }
}

TEST_F(StripItemsTest, AStripWithoutItsPathSaysSoAndLeavesNoResult)
{
    for (int itemId : {50102, 50103, 50105, 50108}) {
        SCOPED_TRACE(itemId);
        SL_UIFunction::ClearSentErrorMsgs();
        CCalEntity* s = Strip();
        s->GetPropW()->RemovePropW("Pl_Path");
        const auto v = Run(s, Item(s, itemId, "m2", Cushion()), 1024);
        EXPECT_EQ(v.result, 0);
        EXPECT_EQ(m_rule.LacksCalculation(), 1);
        sfrules::ExpectNoValues(v, "no path");
        // The path preparation says so too; the item names what is missing.
        const std::vector<std::string> sent = SentTexts(1000);
        ASSERT_FALSE(sent.empty());
        EXPECT_NE(sent.back().find("条形基础缺少"), std::string::npos) << sent.back();
    }
}

TEST_F(StripItemsTest, UnitedStripsWriteSectionTimesTotalLength)
{
    struct Case {
        const char* what;
        int type, itemId, rule;
        const char* unit;
        Bag attrs;
        int hasWTJ;
        double volume, area;
        std::string formula;
        double newArea;
        int errors;
    } cases[] = {
        {"body", 501, 50101, 1024, "m3", {}, 0, 1.5e9, 0, "0.3*5", 0, 0},
        {"formwork", 501, 50102, 1024, "m2", {}, 0, 0, 1.2e7, "1.2*5", 1.2e7, 0},
        {"shoring in m2", 501, 50106, 1024, "m2", Attrs({{"厚度(mm)", "200"}}), 0, 3e5, 0, "2*1*5", 3e5 / 0.03 * 2, 0},
        {"mould in m3", 501, 50107, 1024, "m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}}), 0,
         6e8, 0, "(0.5*0.24)*5*2", 6e8 / 0.03 * 2, 0},
        {"body by 1041 without own path", 501, 50101, 1041, "m3", {}, 0, 1.5e9, 0, "0*0", 0, 2},
        // The tamping's cushion width shows with the work-face method only
        // (the fixture's strip has no width or cushion of its own).
        {"tamping, method 1", 501, 50108, 1024, "m2", Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", "1"}}), 0,
         0, 1.2e7, "(0+(0+0.3)*2)*5", 1.2e7, 0},
        {"tamping, method 0", 501, 50108, 1024, "m2", Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", "0"}}), 0,
         0, 1.2e7, "(0+0.3*2)*5", 1.2e7, 0},
        {"addition", 501, 50102, 2020, "m2", {}, 0, 0, 1.2e7, "", 1.2e7, 0},
        {"deduction", 501, 50101, 3001, "m3", {}, 0, 1.5e9, 0, "", 0, 0},
        {"rule 1026", 501, 50105, 1026, "m3", {}, 0, 1.5e9, 0, "", 0, 0},
        {"not a strip", 503, 50301, 1024, "m3", {}, 0, 1.5e9, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SL_UIFunction::ClearSentErrorMsgs();
        std::vector<CCalEntity*> members;
        std::vector<CCalItem*> items;
        for (double length : {3000.0, 2000.0}) {
            CCalEntity* m = Add(c.type, {{"Pl_Path", sffoundation::Path(0, 0, length, 0)},
                                         {"iHasWTJ", CPropVariant(c.hasWTJ)}});
            members.push_back(m);
            CCalItem* item = Item(m, c.itemId, c.unit, c.attrs);
            item->AddCalAlgRule(nullptr, c.rule);
            items.push_back(item);
        }
        CCalEntity* whole = Add(c.type, {});
        CCalItem* item = Item(whole, c.itemId, c.unit, c.attrs);
        m_rule.InitValue();
        m_rule.SetVolume(c.volume);
        m_rule.SetArea(c.area);
        EXPECT_EQ(m_rule.ReSumUnionResult(whole, item, c.rule, members, items), 1);
        EXPECT_EQ(m_rule.GetCalFormula(), c.formula);
        EXPECT_EQ(m_rule.GetVolume(), c.volume);
        EXPECT_NEAR(m_rule.GetArea(), c.newArea, 1e-6);
        EXPECT_EQ(SentTexts(1000), std::vector<std::string>(c.errors, "Get Length Error"));
    }
}

}  // namespace
}  // namespace stripitems_test
