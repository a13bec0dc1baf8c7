// The foundation rule helpers that the pit and sump well view calls (the
// cushion's width and depth, side faces, the set-up steps that find the
// raft) and the raft view's box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Host/AcDbEntity.h"
#include "PartOps/CPropException.h"
#include "PartOps/CRegistOpSingle.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidMaker/EntityFactory.h"
#include "BoundaryOp.h"
#include "SolidMeasure.h"
#include "WellFixture.h"

namespace foundationhelperstest {
namespace {

using sfvalues::Bag;
using sfvalues::ItemCase;
using sfwell::kQuarter;
using sfwell::kUpright;

ItemCase Cushion(int id, const char* thick, const char* width, const char* position)
{
    return {id, {{"垫层厚度(mm)", CPropVariant(thick)}, {"垫层外伸宽度(mm)", CPropVariant(width)},
                 {"垫层相对位置", CPropVariant(position)}}};
}

class FoundationHelpersTest : public sfwell::WellTest {
protected:
    void SetUp() override
    {
        WellTest::SetUp();
        op.types = {507};
        ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &op), 1);
    }
    void TearDown() override
    {
        CRegistOpSingle::UnRegistMe(CRegistOpSingle::eOpSlab, &op);
        WellTest::TearDown();
    }

    // A raft without a handle anyone names, its drawing outline the square.
    AcDbObjectId OutlinedRaft(double top, double x0, double y0, double size)
    {
        Raft(top, "500");
        const AcDbObjectId id = m_raft->GetAcdbID();
        op.outlines[id] = {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
        return id;
    }

    // The bag's value of the name; the test fails without it.
    static CPropVariant Value(CCalEntity* e, const char* name)
    {
        CPropVariant* v = nullptr;
        EXPECT_TRUE(e->GetPropW()->GetPropW(name, v)) << name;
        return v ? *v : CPropVariant();
    }
    static double Real(CCalEntity* e, const char* name) { return Value(e, name).GetAsDouble(); }

    CCalAlgMethodBase rules;
    sftest::BoundaryOp op;
};

TEST_F(FoundationHelpersTest, CushionWidthAndDepthComeFromTheFirstCushionItem)
{
    struct Case {
        const char* what;
        std::vector<ItemCase> items;
        int result;
        double width, depth;
    } cases[] = {
        {"no cushion item", {{51103, {}}}, 0, 0, 0},
        {"two layers", {Cushion(50103, "100", "100", "0"), Cushion(50103, "50", "200", "1")}, 1, 200, -150},
        {"a well's cushion", {{51103, {}}, Cushion(51105, "120", "0", "0")}, 1, 0, -120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCalEntity> e = Entity(511, {}, true, 1, c.items);
        double width = 7, depth = 7;
        EXPECT_EQ(rules.GetDCWidthDepth(e.get(), width, depth), c.result);
        EXPECT_DOUBLE_EQ(width, c.width);
        EXPECT_DOUBLE_EQ(depth, c.depth);
    }
}

TEST_F(FoundationHelpersTest, BottomFacesAreOneBodyOfColourOne)
{
    const AcGePoint3dArray square = {{0, 0, -500}, {1000, 0, -500}, {1000, 1000, -500}, {0, 1000, -500}};
    AcDbEntity* faces = nullptr;
    ASSERT_EQ(rules.CreateBottomFaceSolid(nullptr, nullptr, square, AcGeDoubleArray(4, 0.0), 500, faces), 1);
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->colorIndex(), 1);
    const sftest::Body body = sftest::Measured(faces);
    // Four faces of 1000 x 500, each reported on both sides.
    EXPECT_NEAR(body.area, 2 * 4 * 1000 * 500.0, 1);
    EXPECT_NEAR(body.ext.maxPoint().z, 0, 1e-6);

    AcDbEntity* untouched = nullptr;
    EXPECT_EQ(rules.CreateBottomFaceSolid(nullptr, nullptr, {}, {}, 500, untouched), 1);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(rules.CreateBottomFaceSolid(nullptr, nullptr, square, AcGeDoubleArray(4, 0.0), 0, untouched), 0);
    EXPECT_EQ(untouched, nullptr);
}

// An edge whose face cannot be made (a corner not a number) after one that
// was made: 0, and the face already made is freed, not left behind.
TEST_F(FoundationHelpersTest, SideFacesThatCannotAllBeMadeLeaveNone)
{
    const double nan = std::nan("");
    const AcGePoint3dArray broken = {{0, 0, 0}, {1000, 0, 0}, {1000, nan, 0}, {0, 1000, 0}};
    const int before = CEntityFactory::GetEntNum();
    std::vector<AcDbEntity*> faces;
    EXPECT_EQ(rules.CreateSideFaces(nullptr, nullptr, broken, AcGeDoubleArray(4, 0.0), 500, faces), 0);
    EXPECT_TRUE(faces.empty());
    EXPECT_EQ(CEntityFactory::GetEntNum(), before);
}

// Faces of an outline that folds back on itself 1e10 long are more than the
// modeller can unite: the failure passes on and no face is left behind.
TEST_F(FoundationHelpersTest, BottomFacesThatCannotBeUnitedThrowAndLeaveNoBody)
{
    const AcGePoint3dArray folded = {{0, 0, 0}, {1e10, 0, 0}, {1, 0, 0}, {0.5, 1e10, 0}};
    const int before = CEntityFactory::GetEntNum();
    AcDbEntity* faces = nullptr;
    EXPECT_THROW(rules.CreateBottomFaceSolid(nullptr, nullptr, folded, AcGeDoubleArray(4, 0.0), 1000, faces),
                 CPropException);
    EXPECT_EQ(faces, nullptr);
    EXPECT_EQ(CEntityFactory::GetEntNum(), before);
}

TEST_F(FoundationHelpersTest, WellSetUpRecordsTheRaftUnderside)
{
    struct Case {
        const char* what;
        Bag raft;
        double thick;
    } cases[] = {
        {"level raft", {}, 500},
        // The plane rises 30 degrees along x.
        {"inclined raft",
         {{"i_MTJMode", CPropVariant(1)},
          {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
          {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 1000, 0))},
          {"Pt_Plane3", CPropVariant(AcGePoint3d(1000, 0, 1000 * std::tan(std::numbers::pi / 6)))},
          {"Pt_top", CPropVariant(AcGePoint3d(0, 0, 0))}},
         500 / std::cos(std::numbers::pi / 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string raft = Raft(0, "500", 4000, c.raft);
        // The second well has no slopes and is left out.
        CCalEntity* well = Well(raft, {{0, 0, 1000, {kUpright}, -600}, {0, 0, 1000, {kUpright}, -700}});
        static_cast<CComPropSTJSJ*>(well->GetPropW())->GetProps()->Remove("Pitches1");
        SL_UIFunction::ClearSentErrorMsgs();
        ASSERT_EQ(rules.InitSTJSJ_MTJInfo(well), 1);
        // The run is told of the well left out.
        const auto& sent = SL_UIFunction::GetSentErrorMsgs();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, 1000);
        EXPECT_NE(sent[0].text.find("单井1数据不全"), std::string::npos) << sent[0].text;
        EXPECT_NEAR(Real(well, "d_MTJbh"), c.thick, 1e-6);
        EXPECT_NEAR(Real(well, "d_MTJdbg"), 0, 1e-6);
        EXPECT_NEAR(Value(well, "pt_MTJdi").GetAsPoint3d().z, -c.thick, 1e-6);
        EXPECT_GT(Value(well, "vt_MTJVer").GetAsVector3d().z, 0.5);
        auto* loader = static_cast<CComPropSTJSJ*>(well->GetPropW());
        EXPECT_EQ(loader->GetMTJEntity(), m_raft);
        ASSERT_EQ(loader->GetSTJSJInfos().size(), 1u);
        EXPECT_DOUBLE_EQ(loader->GetSTJSJInfos()[0]->m_dDepth, -600);
        // Once per run: a second call changes nothing.
        EXPECT_EQ(rules.InitSTJSJ_MTJInfo(well), 1);
        EXPECT_EQ(loader->GetSTJSJInfos().size(), 1u);
        CCalEntitesManager::Release();
    }
}

TEST_F(FoundationHelpersTest, RefusedWellLeavesNoRecordsForTheNextCall)
{
    const std::string raft = Raft(0, "500");
    CCalEntity* well = Well(raft, {{0, 0, 1000, {kUpright}, -600}, {0, 0, 1000, {kUpright}, -500}});
    EXPECT_THROW(rules.InitSTJSJ_MTJInfo(well), CPropException);
    auto* loader = static_cast<CComPropSTJSJ*>(well->GetPropW());
    loader->GetProps()->AddValue("d_Depth1", CPropVariant(-800.0));
    ASSERT_EQ(rules.InitSTJSJ_MTJInfo(well), 1);
    EXPECT_EQ(loader->GetSTJSJInfos().size(), 2u);
}

TEST_F(FoundationHelpersTest, AnInclinedRaftWithoutAPlaneStandsLevel)
{
    // Three plane points on one spot span no plane: the pit and the well
    // take the raft as level rather than a vertical of no length.
    const AcGePoint3d spot(0, 0, -200);
    const std::string raft =
        Raft(0, "500", 4000,
             {{"i_MTJMode", CPropVariant(1)}, {"Pt_Plane1", CPropVariant(spot)}, {"Pt_Plane2", CPropVariant(spot)},
              {"Pt_Plane3", CPropVariant(spot)}, {"Pt_top", CPropVariant(spot)}});
    auto outline = sftest::Rect(1000, 1000, 2000, 2000);
    CCalEntity* pit = Pit(raft, outline.get(), "500");
    ASSERT_EQ(rules.InitPit_MTJInfo(pit), 1);
    EXPECT_NEAR(Value(pit, "vt_MTJVer").GetAsVector3d().z, 1, 1e-9);
    CCalEntity* well = Well(raft, {{1000, 1000, 1000, {kUpright}, -3000}});
    ASSERT_EQ(rules.InitSTJSJ_MTJInfo(well), 1);
    EXPECT_NEAR(Value(well, "vt_MTJVer").GetAsVector3d().z, 1, 1e-9);
    EXPECT_NEAR(Real(well, "d_MTJbh"), 500, 1e-6);
}

TEST_F(FoundationHelpersTest, PitTakesTheRaftItOverlapsMost)
{
    // Related rafts overlapping the pit by 2 and 3 square metres, the
    // second higher; a raft set aside is passed over.
    const AcDbObjectId less = OutlinedRaft(100, -1000, 0, 2000);
    const AcDbObjectId more = OutlinedRaft(200, 500, 0, 2000);
    const AcDbObjectId aside = OutlinedRaft(300, 0, 0, 5000);
    m_raft->SetCalEntityNoUse();
    auto outline = sftest::Rect(0, 0, 2000, 1000);
    CCalEntity* pit = Pit("", outline.get(), "500");
    pit->GetPropW()->GetProps()->AddValue("GJRelation", CPropVariant(AcDbObjectIdArray{less, more, aside}));
    ASSERT_EQ(rules.InitPit_MTJInfo(pit), 1);
    EXPECT_NEAR(Value(pit, "pt_MTJTop").GetAsPoint3d().z, 200, 1e-6);
    EXPECT_NEAR(Value(pit, "vt_MTJVer").GetAsVector3d().z, 1, 1e-9);

    // A sump well without a handle is measured by its own drawing outline.
    CCalEntity* well = Well("", {{0, 0, 1000, {kUpright}, -3000}});
    op.outlines[well->GetAcdbID()] = {{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {0, 1000, 0}};
    well->GetPropW()->GetProps()->AddValue("GJRelation", CPropVariant(AcDbObjectIdArray{less, more}));
    ASSERT_EQ(rules.InitSTJSJ_MTJInfo(well), 1);
    EXPECT_NEAR(Real(well, "d_MTJdbg"), 200, 1e-6);
}

TEST_F(FoundationHelpersTest, RaftBoxCoversTheWellsExcavationAndIsKept)
{
    Range(3000, -5000);
    const std::string raft = Raft(0, "1000");
    CCalEntity* raftEntity = m_raft;
    // A well near the edge whose sides slope 45 degrees over 2000.
    CCalEntity* well = Well(raft, {{3500, 0, 1000, {kQuarter, kQuarter, kQuarter, kQuarter}, -3000}});
    RelateToRaft(well);
    auto* view = static_cast<CModelViewBase*>(raftEntity->GetModelView());
    AcDbEntity* box = view->GetMTJ_MaxBoxModelView(raftEntity);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(view->GetMTJ_MaxBoxModelView(raftEntity), box);
    const sftest::Body b = sftest::MeasuredInPlace(box);
    EXPECT_NEAR(b.ext.maxPoint().x, 6500, 1e-6);
    EXPECT_NEAR(b.ext.minPoint().x, 0, 1e-6);
    EXPECT_NEAR(b.ext.minPoint().y, -2000, 1e-6);
    EXPECT_NEAR(b.ext.maxPoint().y, 4000, 1e-6);
    EXPECT_NEAR(b.ext.minPoint().z, -5000, 1e-6);
    // The raft's square keeps only what lies above its top.
    const double whole = 6500.0 * 6000 * 8000;
    EXPECT_NEAR(b.volume, whole - 4000.0 * 4000 * 5000, whole * 1e-9);
}

TEST_F(FoundationHelpersTest, LoneRaftBoxIsItsOwnOutlineAboveItsTop)
{
    Range(3000, -5000);
    Raft(0, "1000", 4000, {{"JMPOLY", CPropVariant(sftest::Rect(10000, 2000, 14000, 6000).get())}});
    auto* view = static_cast<CModelViewBase*>(m_raft->GetModelView());
    const sftest::Body b = sftest::MeasuredInPlace(view->GetMTJ_MaxBoxModelView(m_raft));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.ext.minPoint().x, 10000, 1e-6);
    EXPECT_NEAR(b.ext.minPoint().y, 2000, 1e-6);
    EXPECT_NEAR(b.volume, 4000.0 * 4000 * 3000, 1);
}

TEST_F(FoundationHelpersTest, RaftBoxThatCannotBeBuiltStaysNull)
{
    Range(0, 0);
    Raft(0, "1000");
    CCalEntity* raftEntity = m_raft;
    auto* view = static_cast<CModelViewBase*>(raftEntity->GetModelView());
    EXPECT_EQ(view->GetMTJ_MaxBoxModelView(raftEntity), nullptr);
    Range(3000, -5000);
    EXPECT_EQ(view->GetMTJ_MaxBoxModelView(raftEntity), nullptr);
}

TEST_F(FoundationHelpersTest, RaftBoxCoversRelatedRaftsAndSkipsWhatItCannotUse)
{
    // The floor from -5000 to 3000. A related raft 10000..14000 widens the
    // box; an id without a raft is passed over. Both squares lose their
    // part below the raft's top 0: 14000 x 4000 x 8000 - 2 x 4000 x 4000 x
    // 5000.
    Range(3000, -5000);
    Raft(0, "1000", 4000, {{"JMPOLY", CPropVariant(sftest::Rect(10000, 0, 14000, 4000).get())}});
    const AcDbObjectId other = m_raft->GetAcdbID();
    Raft(0, "1000", 4000, {{"GJRelation", CPropVariant(AcDbObjectIdArray{other, NewObject()})}});
    auto* view = static_cast<CModelViewBase*>(m_raft->GetModelView());
    const sftest::Body b = sftest::MeasuredInPlace(view->GetMTJ_MaxBoxModelView(m_raft));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.ext.maxPoint().x, 14000, 1e-6);
    EXPECT_NEAR(b.volume, 14000.0 * 4000 * 8000 - 2 * 4000.0 * 4000 * 5000, 1e3);
}

TEST_F(FoundationHelpersTest, RaftBoxWellSidesAndWellsLeftOut)
{
    // An upright well side (pitch 0) widens the box by the work face 300
    // and the cushion's outward width 100 only: the well 3500..4500 reaches
    // 4900, and -400 below y 0. A well naming no raft cannot be set up and
    // is left out of the box of a second raft.
    Range(3000, -5000);
    const std::string raft = Raft(0, "1000");
    CCalEntity* well = Well(raft, {{3500, 0, 1000, {0, 0, 0, 0}, -3000}},
                            {{51103, {{"土方工作面宽度(mm)", CPropVariant("300")}}},
                             {51105, {{"垫层外伸宽度(mm)", CPropVariant("100")}, {"垫层厚度(mm)", CPropVariant("200")}}}});
    RelateToRaft(well);
    auto* view = static_cast<CModelViewBase*>(m_raft->GetModelView());
    const sftest::Body b = sftest::MeasuredInPlace(view->GetMTJ_MaxBoxModelView(m_raft));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.ext.maxPoint().x, 4900, 1e-6);
    EXPECT_NEAR(b.ext.minPoint().y, -400, 1e-6);

    Raft(0, "1000");
    RelateToRaft(Well("", {{3500, 0, 1000, {0, 0, 0, 0}, -3000}}));
    auto* second = static_cast<CModelViewBase*>(m_raft->GetModelView());
    const sftest::Body lone = sftest::MeasuredInPlace(second->GetMTJ_MaxBoxModelView(m_raft));
    ASSERT_TRUE(lone.built);
    EXPECT_NEAR(lone.ext.maxPoint().x, 4000, 1e-6);
    EXPECT_NEAR(lone.volume, 4000.0 * 4000 * 3000, 1e3);
}

TEST_F(FoundationHelpersTest, RaftBoxAreaWhollyAboveThePlaneCutsNothing)
{
    // The raft's plane at -6000 lies below the floor's range: its square
    // keeps nothing below it, and the box stays whole.
    Range(3000, -5000);
    Raft(-6000, "1000");
    auto* view = static_cast<CModelViewBase*>(m_raft->GetModelView());
    const sftest::Body b = sftest::MeasuredInPlace(view->GetMTJ_MaxBoxModelView(m_raft));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 4000.0 * 4000 * 8000, 1e3);
}

TEST_F(FoundationHelpersTest, WellCushionPrismSpansTheFloor)
{
    Range(3000, -2000);
    std::unique_ptr<CCalEntity> e =
        Entity(511, {{"PI_JMPath", CPropVariant(sftest::Rect(0, 0, 1000, 1000).get())}}, true, 1,
               {Cushion(51105, "100", "50", "0")});
    CModelViewBase view;
    const sftest::Body prism = sftest::Measured(view.CreateJSJ_DCSolid(e.get()));
    EXPECT_NEAR(prism.volume, 1100.0 * 1100 * 5000, 1);
    EXPECT_NEAR(prism.ext.minPoint().x, -50, 1e-6);
    EXPECT_NEAR(prism.ext.minPoint().z, -2000, 1e-6);
    // The cached prism: one build, kept by the view.
    AcDbEntity* kept = view.GetJSJ_DCModelView(e.get());
    ASSERT_TRUE(kept);
    EXPECT_NEAR(sftest::Volume(kept), 1100.0 * 1100 * 5000, 1);
    EXPECT_EQ(view.GetJSJ_DCModelView(e.get()), kept);
    // Without the section outline: nothing.
    std::unique_ptr<CCalEntity> bare = Entity(511, {}, true, 1, {Cushion(51105, "100", "50", "0")});
    EXPECT_EQ(view.CreateJSJ_DCSolid(bare.get()), nullptr);
}

}  // namespace
}  // namespace foundationhelperstest
