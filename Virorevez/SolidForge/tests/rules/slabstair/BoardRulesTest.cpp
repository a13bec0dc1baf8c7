// The slab rules' dispatch and bodies: which ids measure, the slab body of
// each kind for volume and face items, the given volume of type 402, the
// second item's faces, the face body of flat and sloped slabs and the edge
// strips of a spiral slab.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardRuleFixture.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"

namespace sfboardrulestest {
namespace {

using namespace sfboardfixture;
using sftest::Body;
using sftest::MeasuredInPlace;

TEST_F(BoardRuleTest, IdsWithoutARouteSetNothing)
{
    CCalEntity* slab = Slab(Slab6x4());
    for (int ruleId : {4002051, 4003002, 4003010, 4003112, 4001037, 4009999, 2051}) {
        CCalItem* item = Item(slab, 40101, "m3");
        const Values v = Run(slab, item, ruleId);
        EXPECT_EQ(v.result, 0) << ruleId;
        ExpectNothingSet(v, std::to_string(ruleId));
        EXPECT_TRUE(item->GetCalSolid().empty()) << ruleId;
    }
}

TEST_F(BoardRuleTest, FlatSlabVolumeWithFormulaAndFacePlateWithout)
{
    struct Case {
        int ruleId;
        const char* unit;
        double volume, area, low, high;
        const char* formula;
    };
    // 6000 x 4000 x 120: 2.88e9 mm³; the 0.03 plate keeps 2 x 24e6 + 20,000
    // x 0.03 of surface.
    const Case cases[] = {
        {4001033, "m3", 2.88e9, 2 * 24e6 + 20000 * 120.0, 2880, 3000, "24*0.12"},
        {4001033, "m2", 24e6 * 0.03, 2 * 24e6 + 20000 * 0.03, 2880, 2880.03, ""},
        // A plate on a volume item still shows plan area by thickness.
        {4001034, "m3", 24e6 * 0.03, 2 * 24e6 + 20000 * 0.03, 2880, 2880.03, "0.006*0.12"},
        {4001035, "t", 2.88e9, 2 * 24e6 + 20000 * 120.0, 2880, 3000, ""},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.ruleId) + " " + c.unit;
        CCalEntity* slab = Slab(Slab6x4());
        CCalItem* item = Item(slab, 40101, c.unit);
        const Values v = Run(slab, item, c.ruleId);
        EXPECT_EQ(v.result, 1) << what;
        EXPECT_NEAR(v.volume, c.volume, 1.0) << what;
        EXPECT_NEAR(v.area, c.area, 1.0) << what;
        EXPECT_EQ(v.length, 0.0) << what;
        EXPECT_EQ(v.formula, c.formula) << what;

        const std::vector<AcDbEntity*> solids = item->GetCalSolid();
        ASSERT_EQ(solids.size(), 1u) << what;
        EXPECT_EQ(solids[0]->colorIndex(), 1) << what;
        const Body b = MeasuredInPlace(solids[0]);
        EXPECT_NEAR(b.ext.minPoint().z, c.low, 1e-6) << what;
        EXPECT_NEAR(b.ext.maxPoint().z, c.high, 1e-6) << what;

        // The bag's outline is back where it was.
        CPropVariant* outline = nullptr;
        ASSERT_TRUE(slab->GetPropW()->GetPropW("JMPOLY", outline));
        EXPECT_EQ(outline->GetAsPolyline()->elevation(), 0.0) << what;
    }
}

TEST_F(BoardRuleTest, KindsAndOutlinesThatBuildNoBody)
{
    const Bag dome = {{"BANTYPE", CPropVariant(3)},
                      {"Width", CPropVariant("100")},
                      {"PTINSERT", CPropVariant(AcGePoint3d(0, 0, 3000))},
                      {"RADIUS", CPropVariant(2000.0)},
                      {"GG", CPropVariant(500.0)}};
    struct Case {
        const char* name;
        int type;
        Bag props;
        int result;
    };
    const Case cases[] = {
        {"kind 4", 401, With(Slab6x4(), {{"BANTYPE", CPropVariant(4)}}), 0},
        {"kind 5", 401, With(Slab6x4(), {{"BANTYPE", CPropVariant(5)}}), 0},
        {"kind 9", 401, With(Slab6x4(), {{"BANTYPE", CPropVariant(9)}}), 0},
        {"flat without outline", 401, {{"BANTYPE", CPropVariant(0)}, {"Width", CPropVariant("120")}}, 0},
        {"spiral 406 without outline reaches its kind", 406,
         {{"BANTYPE", CPropVariant(4)}, {"Width", CPropVariant("120")}}, 0},
        {"between curves without the second", 401,
         {{"BANTYPE", CPropVariant(6)}, {"Width", CPropVariant("120")}, {"JMPOLY", Square(0, 0, 10, 10)},
          {"Arc1", CPropVariant(sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false).get())}},
         0},
        // A dome needs no outline, but only a type-406 slab goes on without.
        {"dome 401 without outline", 401, dome, 0},
        {"dome 406 without outline", 406, dome, 1},
        {"flat without thickness", 401, With(Slab6x4(), {{"Width", CPropVariant("0")}}), 0},
        {"dome without thickness", 406, With(dome, {{"Width", CPropVariant("0")}}), 0},
    };
    for (const Case& c : cases) {
        CCalEntity* slab = Slab(c.props, c.type);
        CCalItem* item = Item(slab, c.type * 100 + 1, "m3");
        const Values v = Run(slab, item, 4001033);
        EXPECT_EQ(v.result, c.result) << c.name;
        if (c.result == 0) {
            ExpectNothingSet(v, c.name);
            EXPECT_TRUE(item->GetCalSolid().empty()) << c.name;
        } else {
            EXPECT_GT(v.volume, 0.0) << c.name;
            EXPECT_EQ(item->GetCalSolid().size(), 1u) << c.name;
        }
    }
}

TEST_F(BoardRuleTest, SlopedSlabUnderAnUprightPlaneBuildsNothingAndSaysSo)
{
    // The three base points lie in the upright plane y = 500.
    const Bag upright = {{"BANTYPE", CPropVariant(1)},
                         {"JMPOLY", Square(0, 0, 1000, 1000)},
                         {"Width", CPropVariant("120")},
                         {"PTBASE1", CPropVariant(AcGePoint3d(0, 500, 3000))},
                         {"PTBASE2", CPropVariant(AcGePoint3d(1000, 500, 3000))},
                         {"PTBASE3", CPropVariant(AcGePoint3d(0, 500, 3500))},
                         {"PTTOPMOST", CPropVariant(AcGePoint3d(0, 500, 3500))},
                         {"PTBOTTOMMOST", CPropVariant(AcGePoint3d(0, 500, 3000))}};
    CCalEntity* slab = Slab(upright);
    CCalItem* item = Item(slab, 40101, "m3");
    SL_UIFunction::ClearSentErrorMsgs();
    const Values v = Run(slab, item, 4001033);
    EXPECT_EQ(v.result, 0);
    ExpectNothingSet(v, "upright plane");
    EXPECT_TRUE(item->GetCalSolid().empty());
    const auto& sent = SL_UIFunction::GetSentErrorMsgs();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].text.find("ComID:" + std::to_string(slab->GetComID())), std::string::npos) << sent[0].text;
}

TEST_F(BoardRuleTest, GivenVolumeOfType402)
{
    struct Case {
        Bag props;
        double volume;
    };
    const Case cases[] = {
        {With(Slab6x4(), {{"tj", CPropVariant("0.5")}}), 5e8},
        {Slab6x4(), 0.0},
    };
    for (const Case& c : cases) {
        CCalEntity* slab = Slab(c.props, 402);
        CCalItem* item = Item(slab, 40201, "m3");
        const Values v = Run(slab, item, 4001033);
        EXPECT_EQ(v.result, 1);
        EXPECT_DOUBLE_EQ(v.volume, c.volume);
        EXPECT_NEAR(v.area, 2 * 24e6 + 20000 * 120.0, 1.0);  // the body's own
        EXPECT_EQ(v.formula, "");
        EXPECT_EQ(item->GetCalSolid().size(), 1u);
    }
    // Its second item builds no face plate: the plate has no thickness.
    CCalEntity* slab = Slab(Slab6x4(), 402);
    const Values v = Run(slab, Item(slab, 40202, "m2"), 4001033);
    EXPECT_EQ(v.result, 0);
    // Its second item has no opening pieces.
    const Values added = Run(slab, Item(slab, 40202, "m2"), 4002005);
    EXPECT_EQ(added.result, 1);
    ExpectNothingSet(added, "402 opening addition");
}

TEST_F(BoardRuleTest, SecondItemKeepsTheSlabFacesOutsideThePlateOnItsTop)
{
    CCalEntity* slab = Slab(Slab6x4());
    CCalItem* item = Item(slab, 40102, "m2");
    const Values v = Run(slab, item, 4001033);
    EXPECT_EQ(v.result, 1);
    // The faces of the slab less the plate laid on its top: bottom and
    // sides, each face counted twice.
    EXPECT_NEAR(v.area, 2 * (24e6 + 20000 * 120.0), 10.0);
    EXPECT_NEAR(v.volume, 0.0, 1e-6);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
}

TEST_F(BoardRuleTest, FaceBodyOfFlatAndSlopedSlabs)
{
    const double a = M_PI / 6;
    const double rise = 1000.0 * std::tan(a);
    const Bag sloped = {{"BANTYPE", CPropVariant(1)},
                        {"JMPOLY", Square(0, 0, 1000, 1000)},
                        {"Width", CPropVariant("120")},
                        {"PTBASE1", CPropVariant(AcGePoint3d(0, 0, 3000))},
                        {"PTBASE2", CPropVariant(AcGePoint3d(1000, 0, 3000))},
                        {"PTBASE3", CPropVariant(AcGePoint3d(0, 1000, 3000 + rise))},
                        {"PTTOPMOST", CPropVariant(AcGePoint3d(0, 1000, 3000 + rise))},
                        {"PTBOTTOMMOST", CPropVariant(AcGePoint3d(0, 0, 3000))}};
    // A plane standing upright along y = 0 over an outline across it.
    const Bag upright = With(sloped, {{"JMPOLY", Square(0, -500, 1000, 500)},
                                      {"PTBASE3", CPropVariant(AcGePoint3d(0, 0, 4000))},
                                      {"PTTOPMOST", CPropVariant(AcGePoint3d(0, 0, 4000))}});
    struct Case {
        const char* name;
        Bag props;
        int result;
        double area, low, high;
    };
    // Sides of the outline over the thickness, as sheets (both sides): the
    // sloped one's band measures 120 / cos 30° plumb; the upright one has no
    // tilt to divide by and keeps 120, its band 120 wide across the plane.
    const Case cases[] = {
        {"flat", Slab6x4(), 1, 2 * 20000 * 120.0, 2880, 3000},
        {"sloped", sloped, 1, 2 * 4000 * 120 / std::cos(a), 3000 - 120 / std::cos(a), 3000 + rise},
        {"upright", upright, 1, 2 * 240 * 1120.0, 2880, 4000},
        {"dome", With(Slab6x4(), {{"BANTYPE", CPropVariant(3)}}), 0, 0, 0, 0},
        {"no outline", {{"BANTYPE", CPropVariant(0)}, {"Width", CPropVariant("120")}}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CCalEntity* slab = Slab(c.props);
        CCalItem* item = Item(slab, 40102, "m2");
        m_rule.InitValue();
        EXPECT_EQ(m_rule.CalBoardFaceBody(slab, item, slab->GetPropW()), c.result) << c.name;
        if (!c.result) {
            EXPECT_TRUE(item->GetCalSolid().empty()) << c.name;
            continue;
        }
        EXPECT_NEAR(m_rule.GetArea(), c.area, c.area * 1e-6) << c.name;
        EXPECT_NEAR(m_rule.GetVolume(), 0.0, 1e-6) << c.name;
        ASSERT_EQ(item->GetCalSolid().size(), 1u) << c.name;
        const Body b = MeasuredInPlace(item->GetCalSolid()[0]);
        EXPECT_NEAR(b.ext.minPoint().z, c.low, 0.01) << c.name;
        EXPECT_NEAR(b.ext.maxPoint().z, c.high, 0.01) << c.name;
    }
}

TEST_F(BoardRuleTest, SpiralEdgeStripsAtBothEdges)
{
    const Bag spiral = {{"BANTYPE", CPropVariant(4)},
                        {"Width", CPropVariant("150")},
                        {"PTINSERT", CPropVariant(AcGePoint3d(0, 0, 0))},
                        {"LXBAN_PTBEGIN", CPropVariant(AcGePoint3d(500, 0, 0))},
                        {"ANGLE", CPropVariant(M_PI)},
                        {"HANDINESS", CPropVariant(1)},
                        {"TOPBG", CPropVariant(3000.0)},
                        {"DOWNBG", CPropVariant(0.0)},
                        {"LXBAN_WIDTH", CPropVariant(1000.0)}};
    CCalEntity* slab = Slab(spiral, 406);
    CCalItem* item = Item(slab, 40602, "m2");
    m_rule.InitValue();
    ASSERT_EQ(m_rule.CalBoardFaceBody(slab, item, slab->GetPropW()), 1);
    ASSERT_EQ(item->GetCalSolid().size(), 1u);
    const Body b = MeasuredInPlace(item->GetCalSolid()[0]);
    EXPECT_NEAR(m_rule.GetVolume(), b.volume, 1e-6);
    EXPECT_GT(b.volume, 0.0);
    // Strips at radius 500 and 1500 (less 0.03), lifted back to the top.
    EXPECT_NEAR(b.ext.maxPoint().x, 1500.0, 1.0);
    EXPECT_NEAR(b.ext.maxPoint().z, 3000.0, 1.0);
    EXPECT_NEAR(b.ext.minPoint().x, -1500.0, 1.0);  // half a turn
    // Nothing between the two edges.
    EXPECT_FALSE(sftest::Touches(item->GetCalSolid()[0], AcGePoint3d(1000, 0, 100)));

    // No turning angle: no strip, nothing set.
    CCalEntity* flat = Slab(With(spiral, {{"ANGLE", CPropVariant(0.0)}}), 406);
    CCalItem* none = Item(flat, 40602, "m2");
    m_rule.InitValue();
    EXPECT_EQ(m_rule.CalBoardFaceBody(flat, none, flat->GetPropW()), 0);
    EXPECT_EQ(m_rule.GetVolume(), 0.0);
    EXPECT_EQ(m_rule.GetArea(), 0.0);
    EXPECT_TRUE(none->GetCalSolid().empty());
}

}  // namespace
}  // namespace sfboardrulestest
