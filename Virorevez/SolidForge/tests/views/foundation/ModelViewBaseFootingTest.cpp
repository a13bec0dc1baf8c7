// Footing, pile and type-512 bodies; a footing's cushion (by layer and
// without widening), brick mould and tamping slab; the pile's driving body.
// The footing's section is the square (0, 0) to (1000, 1000), its bottom at
// -1500 on floor 1 (at 0).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "FootingViewFixture.h"
#include "SolidForge/Create3DEntity.h"

namespace modelviewbasefooting_test {
namespace {

using sffootingview::Attrs;
using sffootingview::Bag;

class FootingTest : public sffootingview::FootingViewTest {
protected:
    CCalEntity* Footing(const Bag& more = {}, const char* height = "500", int type = 503)
    {
        Bag bag{{"d_jdbg", CPropVariant(-1500.0)}, {"H", CPropVariant(height)}};
        bag.insert(bag.end(), more.begin(), more.end());
        return Add(type, bag, SectionComponent(type, 1000, 1000));
    }
    static bool Said(const std::string& text)
    {
        for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
            if (m.text == text && m.code == 1000) return true;
        return false;
    }
};

TEST_F(FootingTest, SectionBodyByShapeNumberAndType)
{
    struct Case {
        const char* what;
        int type;
        Bag props;
        bool section;  // the section path (else the free body of a box)
        double z0, x0;
    } cases[] = {
        // 1000 x 1000 extruded by H 500 from "d_jdbg": 5e8.
        {"a footing's section", 503, {{"d_jdbg", CPropVariant(-1500.0)}}, true, -1500, 0},
        {"placed by mat_trans",
         504,
         {{"d_jdbg", CPropVariant(-1500.0)},
          {"mat_trans", CPropVariant(AcGeMatrix3d::translation(AcGeVector3d(2000, 0, 0)))}},
         true,
         -1500,
         2000},
        // A pile hangs below its top ("d_dDingbg", else "d_jdbg").
        {"a pile below its top", 506, {{"d_jdbg", CPropVariant(-1500.0)}, {"d_dDingbg", CPropVariant(-800.0)}}, true, -1300, 0},
        {"a pile without a top", 506, {{"d_jdbg", CPropVariant(-1500.0)}}, true, -2000, 0},
        {"type 512 at 0", 512, {{"d_jdbg", CPropVariant(-1500.0)}}, true, 0, 0},
        {"shape number 0: the free body", 509, {{"d_jdbg", CPropVariant(-1500.0)}}, false, -1500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bag bag = c.props;
        bag.emplace_back("H", CPropVariant("500"));
        bag.emplace_back("VectorID", CPropVariant(c.section ? "100001" : "0"));
        const int comId = c.section ? SectionComponent(c.type, 1000, 1000) : BoxComponent(c.type, "1000", "1000", "500");
        CCalEntity* e = Add(c.type, bag, comId);
        ASSERT_EQ(View(e)->CreateSectionBodySolid(comId, c.type), 1);
        const std::vector<AcDbEntity*> solids = View(e)->GetSolidEntity();
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_EQ(solids[0]->colorIndex(), 0);
        const sftest::Body body = sftest::MeasuredInPlace(solids[0]);
        EXPECT_NEAR(body.volume, 5e8, 1);
        sftest::ExpectExtents(body, AcGePoint3d(c.x0, 0, c.z0), AcGePoint3d(c.x0 + 1000, 1000, c.z0 + 500), 1e-6);
    }
    // A section body without height is none.
    const int flatCom = SectionComponent(503, 1000, 1000);
    CCalEntity* flat = Add(503, {{"H", CPropVariant("0")}, {"VectorID", CPropVariant("100001")}}, flatCom);
    EXPECT_EQ(View(flat)->CreateSectionBodySolid(flatCom, 503), 0);
    EXPECT_TRUE(View(flat)->GetSolidEntity().empty());
    // A shape number that names no section: the analysis fails.
    SL_UIFunction::ClearSentErrorMsgs();
    int comId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(503, "NONE", 1, comId), 1);
    CCalEntity* bare = Add(503, {{"VectorID", CPropVariant("100001")}}, comId);
    EXPECT_EQ(View(bare)->CreateSectionBodySolid(comId, 503), 0);
    EXPECT_TRUE(Said("截面分析出错!"));
    EXPECT_TRUE(View(bare)->GetSolidEntity().empty());
}

TEST_F(FootingTest, GenerationBuildsFootingsPilesAndType512)
{
    for (int type : {504, 506, 509, 512}) {
        SCOPED_TRACE(type);
        const int comId = BoxComponent(type, "1000", "1000", "500");
        CCalEntity* e = Add(type, {{"d_jdbg", CPropVariant(-1500.0)}}, comId);
        EXPECT_EQ(View(e)->DoGenModelView(AcDbObjectId(), comId, type), 1);
        ASSERT_EQ(View(e)->GetSolidEntity().size(), 1u);
        // Type 512 is placed by the "mat_trans" its preparation writes.
        const sftest::Body body = sftest::MeasuredInPlace(View(e)->GetSolidEntity()[0]);
        EXPECT_NEAR(type == 506 ? body.ext.maxPoint().z : body.ext.minPoint().z, -1500, 1e-6);
    }

    // A footing under a 400 x 600 column with the margin 50 is drawn
    // 700 x 500 inside the column scope; its own sizes come back after.
    int column = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(201, "Z1", 1, column), 1);
    for (const auto& [name, value] : {std::pair{"B", "400"}, std::pair{"H", "600"}})
        Sql("INSERT INTO VectorParms (comid, vectorid, parmmode, parmname, parmvalue) VALUES (?, 20101, 'TextParm', ?, ?)",
            {std::to_string(column), name, value});
    Sql("INSERT INTO ComParms (comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, 'VectorID', 'VectorID', '20101', 2)",
        {std::to_string(column)});
    int footingId = 0;
    ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(503, "DJ1", 1, footingId), 1);
    CQNVectorEntityInfo shape;
    shape.AddSimEnt(sffootingview::BoxBody("B3", "A3", "500"));
    sftest::StoreShape(footingId, 50301, "DJ", shape);
    for (const auto& [name, value] : {std::pair{"B3", "1000"}, std::pair{"A3", "1000"}})
        Sql("INSERT INTO VectorParms (comid, vectorid, parmmode, parmname, parmvalue) VALUES (?, 50301, 'TextParm', ?, ?)",
            {std::to_string(footingId), name, value});
    CSLComponentManager::Instance()->ResetCache();
    CCalEntity* footing =
        Add(503, {{"d_jdbg", CPropVariant(-1500.0)}, {"n_ZComID", CPropVariant(column)}, {"kd", CPropVariant("50")}},
            footingId);
    EXPECT_EQ(View(footing)->DoGenModelView(AcDbObjectId(), footingId, 503), 1);
    ASSERT_EQ(View(footing)->GetSolidEntity().size(), 1u);
    EXPECT_NEAR(sftest::Volume(View(footing)->GetSolidEntity()[0]), 700.0 * 500 * 500, 1);
    EXPECT_NEAR(sftest::Measured(CCreate3DEntity::CreateEntity_Body(footingId, AcGePoint3d(0, 0, 0), 0)).volume, 5e8, 1);
}

TEST_F(FootingTest, CushionByLayerAndWithoutWidening)
{
    CCalEntity* e = Footing();
    Layer(e, 50303, "100", "100", "0");
    Layer(e, 50303, "50", "150", "1");
    // 1200^2 x 100 at -1600..-1500 and 1100^2 x 150 at -1750..-1600:
    // 1.44e8 + 1.815e8.
    AcDbEntity* cushion = m_view.CreateDLJ_DCSolid(nullptr, e, 1);
    ASSERT_TRUE(cushion);
    EXPECT_EQ(cushion->visibility(), AcDb::kInvisible);
    const sftest::Body widened = sftest::Measured(cushion);
    EXPECT_NEAR(widened.volume, 3.255e8, 10);
    sftest::ExpectExtents(widened, AcGePoint3d(-100, -100, -1750), AcGePoint3d(1100, 1100, -1500), 1e-6);
    // Within the section: 1000^2 x 250.
    AcDbEntity* plain = m_view.CreateDLJ_DCNoKZSolid(nullptr, e);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->visibility(), AcDb::kInvisible);
    const sftest::Body own = sftest::Measured(plain);
    EXPECT_NEAR(own.volume, 2.5e8, 10);
    sftest::ExpectExtents(own, AcGePoint3d(0, 0, -1750), AcGePoint3d(1000, 1000, -1500), 1e-6);

    // A layer of thickness 0 is no layer: the others still make the cushion.
    Layer(e, 50303, "100", "0", "2");
    EXPECT_NEAR(sftest::Measured(m_view.CreateDLJ_DCSolid(nullptr, e, 1)).volume, 3.255e8, 10);
    EXPECT_NEAR(sftest::Measured(m_view.CreateDLJ_DCNoKZSolid(nullptr, e)).volume, 2.5e8, 10);
    EXPECT_EQ(m_view.CreateDLJ_DCSolid(nullptr, Footing(), 1), nullptr);
    EXPECT_EQ(m_view.CreateDLJ_DCNoKZSolid(nullptr, Footing()), nullptr);
    // A later layer whose outline cannot be made (a width that is no
    // number): no cushion, and the layers built before it are freed.
    CCalEntity* broken = Footing();
    Layer(broken, 50303, "100", "100", "0");
    Item(broken, 50303, "m3",
         {{"垫层外伸宽度(mm)", CPropVariant(std::numeric_limits<double>::infinity())},
          {"垫层厚度(mm)", CPropVariant(std::string("150"))},
          {"垫层相对位置", CPropVariant(std::string("1"))}});
    EXPECT_EQ(m_view.CreateDLJ_DCSolid(nullptr, broken, 1), nullptr);
    // Without the floor elevation there is no cushion.
    CCalEntity* lost = Footing();
    Layer(lost, 50303, "100", "100");
    lost->SetFloorID(99);
    EXPECT_EQ(m_view.CreateDLJ_DCSolid(nullptr, lost, 1), nullptr);
}

TEST_F(FootingTest, BrickMouldRingRoundTheSection)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Bag>> items;  // unit, attributes
        double volume;                                   // 0: none
    } cases[] = {
        // (1480^2 - 1000^2) x 500.
        {"240 x 500", {{"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}})}}, 5.952e8},
        {"height -1 takes H 800", {{"m3", Attrs({{"砖胎膜高度(mm)", "-1"}, {"砖胎膜厚度(mm)", "240"}})}}, 1190400.0 * 800},
        {"an m2 item is passed over",
         {{"m2", Attrs({{"砖胎膜高度(mm)", "900"}, {"砖胎膜厚度(mm)", "900"}})},
          {"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}})}},
         5.952e8},
        {"the other spelling alone", {{"m3", Attrs({{"砖胎模高度(mm)", "500"}, {"砖胎模厚度(mm)", "240"}})}}, 5.952e8},
        {"the first spelling wins",
         {{"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎模高度(mm)", "900"}, {"砖胎膜厚度(mm)", "240"},
                        {"砖胎模厚度(mm)", "900"}})}},
         5.952e8},
        {"only an m2 item", {{"m2", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "240"}})}}, 0},
        // A ring of no thickness, or one turned inward, is none (and no
        // failed boolean).
        {"thickness 0", {{"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "0"}})}}, 0},
        {"thickness -240", {{"m3", Attrs({{"砖胎膜高度(mm)", "500"}, {"砖胎膜厚度(mm)", "-240"}})}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* e = Footing({}, "800");
        for (const auto& [unit, attrs] : c.items) Item(e, 50307, unit, attrs);
        AcDbEntity* mould = m_view.CreateDLJ_ZTMSolid(nullptr, e, 1);
        ASSERT_EQ(mould != nullptr, c.volume > 0);
        if (!mould) continue;
        EXPECT_EQ(mould->visibility(), AcDb::kVisible);
        EXPECT_EQ(mould->colorIndex(), 0);
        const sftest::Body body = sftest::Measured(mould);
        EXPECT_NEAR(body.volume, c.volume, 10);
        EXPECT_NEAR(body.ext.minPoint().x, -240, 1e-6);
        EXPECT_NEAR(body.ext.minPoint().z, -1500, 1e-6);
    }
    SL_UIFunction::ClearSentErrorMsgs();
    CCalEntity* flat = Footing();
    Item(flat, 50307, "m3", Attrs({{"砖胎膜高度(mm)", "0"}, {"砖胎膜厚度(mm)", "240"}}));
    EXPECT_EQ(m_view.CreateDLJ_ZTMSolid(nullptr, flat, 1), nullptr);
    EXPECT_TRUE(Said("转胎膜高度为0"));
}

TEST_F(FootingTest, TampingSlabAtTheCushionBottom)
{
    for (const auto& [method, half] : {std::pair{"0", 800.0}, std::pair{"1", 900.0}}) {
        SCOPED_TRACE(method);
        CCalEntity* e = Footing({{"Pt_InsertPt", CPropVariant(AcGePoint3d(500, 500, 0))}});
        Layer(e, 50303, "100", "100");
        Item(e, 50308, "m2", Attrs({{"土方工作面宽度(mm)", "300"}, {"工作面计算方法", method}}));
        AcDbEntity* slab = m_view.CreateDLJ_YTDHSolid(nullptr, e, 1);
        ASSERT_TRUE(slab);
        EXPECT_EQ(slab->colorIndex(), 0);
        // 1600^2 (1800^2 with the cushion's 100) x 0.03 at -1600.
        const sftest::Body body = sftest::Measured(slab);
        EXPECT_NEAR(body.volume, 4 * half * half * 0.03, 1);
        sftest::ExpectExtents(body, AcGePoint3d(500 - half, 500 - half, -1600),
                              AcGePoint3d(500 + half, 500 + half, -1599.97), 1e-6);
    }
    EXPECT_EQ(m_view.CreateDLJ_YTDHSolid(nullptr, Footing(), 1), nullptr);
}

TEST_F(FootingTest, PileDrivingBodyEndsAtTheGround)
{
    Ground(-300);
    const int comId = SectionComponent(506, 400, 400);
    CCalEntity* pile = Add(506, {{"d_jdbg", CPropVariant(-1500.0)}}, comId);
    // 400^2 from -300 - 1200 up to the ground at -300.
    const sftest::Body body = sftest::Measured(View(pile)->CreatePileSolid(pile, 1200));
    ASSERT_TRUE(body.built);
    EXPECT_NEAR(body.volume, 1.92e8, 1);
    sftest::ExpectExtents(body, AcGePoint3d(0, 0, -1500), AcGePoint3d(400, 400, -300), 1e-6);
    // Always ending at the ground, whatever the top below it.
    CCalEntity* deep = Add(506, {{"d_jdbg", CPropVariant(-1500.0)}, {"d_dDingbg", CPropVariant(-2500.0)}}, comId);
    EXPECT_NEAR(sftest::Measured(View(deep)->CreatePileSolid(deep, 1200)).ext.maxPoint().z, -300, 1e-6);
    // A length of 0, or one that would raise the body above the ground,
    // drives nothing.
    for (double length : {0.0, -500.0}) EXPECT_EQ(View(pile)->CreatePileSolid(pile, length), nullptr) << length;
    // A top above the ground has no driving body.
    CCalEntity* high = Add(506, {{"d_jdbg", CPropVariant(0.0)}}, comId);
    EXPECT_EQ(View(high)->CreatePileSolid(high, 1200), nullptr);
    // A turned pile's body turns with it about its insertion point: the
    // 400 square from (1000, 1000) turned by 45 degrees.
    CCalEntity* turned = Add(506,
                             {{"d_jdbg", CPropVariant(-1500.0)},
                              {"Pt_InsertPt", CPropVariant(AcGePoint3d(1000, 1000, 0))},
                              {"d_RoteAngle", CPropVariant(std::atan(1.0))}},
                             comId);
    const sftest::Body t = sftest::Measured(View(turned)->CreatePileSolid(turned, 1200));
    EXPECT_NEAR(t.volume, 1.92e8, 1);
    const double h = 200 * std::sqrt(2.0);
    sftest::ExpectExtents(t, AcGePoint3d(1000 - h, 1000, -1500), AcGePoint3d(1000 + h, 1000 + 2 * h, -300), 1e-6);
    // An unknown floor counts as elevation 0.
    CCalEntity* lost = Add(506, {{"d_jdbg", CPropVariant(-1500.0)}}, comId);
    lost->SetFloorID(99);
    EXPECT_NEAR(sftest::Measured(View(lost)->CreatePileSolid(lost, 1200)).volume, 1.92e8, 1);
}

}  // namespace
}  // namespace modelviewbasefooting_test
