// Raft excavation: the pit by work face and slope per edge, inclined and
// corner rafts, the item-driven variants and the small pieces kept for the
// rules. The raft is 10 x 20 m from the origin, top 0, "hd" 500; natural
// ground and floor at 0. A pit frustum of height h between a bottom A1 and a
// top A2 is h/6 (A1 + A2 + 4 Am), Am the mid section.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "RaftViewFixture.h"
#include "SolidMeasure.h"

namespace modelviewbaseraftpit_test {
namespace {

using sfraftview::Attrs;
using sfraftview::Bag;
using sfraftview::Doubles;

constexpr const char* kNatural = "至自然地坪标高";
const std::vector<double> kFaces(4, 300.0);

class RaftPitTest : public sfraftview::RaftTest {
protected:
    // A level raft with one cushion layer 100 thick, 100 wide.
    CCalEntity* CushionedRaft(const Bag& more = {})
    {
        CCalEntity* raft = Raft(more);
        Layer(raft, "100", "100");
        return raft;
    }
    static CCalItem* Dig(CCalEntity* raft, const Bag& attrs, std::initializer_list<int> rules = {})
    {
        CCalItem* item = Item(raft, 50705, "m3", attrs);
        for (int rule : rules) item->AddCalAlgRule(nullptr, rule);
        return item;
    }
    // The corner raft: Arc1 along y 0 with tops BG1 = BG2 = 0, Arc2 along
    // y 20000 with tops BG3 = BG4 = -1000.
    CCalEntity* CornerRaft()
    {
        auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
        auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
        return Raft({{"i_MTJMode", CPropVariant(2)},
                     {"Arc1", CPropVariant(*arc1)},
                     {"Arc2", CPropVariant(*arc2)},
                     {"BG1", CPropVariant(0.0)},
                     {"BG2", CPropVariant(0.0)},
                     {"BG3", CPropVariant(-1000.0)},
                     {"BG4", CPropVariant(-1000.0)}});
    }
};

TEST_F(RaftPitTest, LevelPitByWorkFaceAndSlope)
{
    // Work face 300 on every edge from the cushion bottom -600 up to the
    // ground 0: 10600 x 20600 at the bottom; slope 0.5 widens the top by 300
    // a side; one edge of factor 0 (edge 0, y = 0) keeps that side upright:
    // integral of (10600 + h)(20600 + h/2) over h in 0..600.
    struct Case {
        const char* name;
        std::vector<double> slopes;
        int topFlag;
        double volume;
        double minX, minY;
    } cases[] = {
        {"upright", {0, 0, 0, 0}, 1, 10600.0 * 20600 * 600, -300, -300},
        {"upright, top flag 0", {0, 0, 0, 0}, 0, 10600.0 * 20600 * 600, -300, -300},
        {"sloped", {0.5, 0.5, 0.5, 0.5}, 1, 600.0 / 6 * (2.1836e8 + 2.3744e8 + 4 * 2.2781e8), -600, -600},
        {"one side upright", {0, 0.5, 0.5, 0.5}, 1, 1.31016e11 + 25900.0 * 180000 + 0.5 * 600 * 600 * 600 / 3, -600,
         -300},
    };
    CCalEntity* raft = CushionedRaft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sftest::Body b = sftest::Measured(m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, c.slopes, 1, 0,
                                                                          c.topFlag));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e5);
        EXPECT_NEAR(b.ext.minPoint().x, c.minX, 1e-3);
        EXPECT_NEAR(b.ext.minPoint().y, c.minY, 1e-3);
        EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, 0, 1e-3);
    }
}

TEST_F(RaftPitTest, CushionFlagAndBottomPointChooseWhereTheSlopesStart)
{
    // Slope 0.5, work face 300, to the ground 0. "Pt_Bottom" (0, 0, 0), the
    // lowest top point, with the cushion flag 0: the slopes start at the
    // raft bottom -500, the cushion (-600..-500) is dug upright, 10600 x
    // 20600 x 100, under a frustum up to 11100 x 21100. Every other case
    // starts them at the cushion bottom -600 (1.36704e11).
    const double upright = 10600.0 * 20600 * 100;
    const double fromRaftBottom = upright + 500.0 / 6 * (10600.0 * 20600 + 11100.0 * 21100 + 4 * 10850.0 * 20850);
    struct Case {
        const char* name;
        bool bottomPoint;
        int cushionFlag;
        double volume;
    } cases[] = {
        {"flag 1", false, 1, 1.36704e11},
        {"flag 0", false, 0, 1.36704e11},
        {"flag 1, bottom point", true, 1, 1.36704e11},
        {"flag 0, bottom point", true, 0, fromRaftBottom},
    };
    const std::vector<double> slopes(4, 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCalEntity* raft = c.bottomPoint ? CushionedRaft({{"Pt_Bottom", CPropVariant(AcGePoint3d(0, 0, 0))}})
                                         : CushionedRaft();
        const sftest::Body b =
            sftest::Measured(m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, slopes, c.cushionFlag, 0, 1));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e5);
        EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, 0, 1e-3);
    }
}

TEST_F(RaftPitTest, NoDepthGivesNoPitAndTheGroundHeightIsRecordedOnce)
{
    CCalEntity* raft = CushionedRaft();
    const std::vector<double> flat(4, 0.0);
    for (const char* depth : {"", "0"}) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(m_view.CreateMTJ_WTFSolid(raft, depth, -100, kFaces, flat, 1, 0, 1), nullptr);
    }
    // A number digs that deep from the working bottom.
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_WTFSolid(raft, "300", -100, kFaces, flat, 1, 0, 1));
    EXPECT_NEAR(b.volume, 10600.0 * 20600 * 300, 1e5);
    EXPECT_EQ(Key(raft, "WTFHeight"), nullptr);
    // To the ground: "WTFHeight" bottom - ground, "JCHeight" the raft bottom
    // below the ground; a later pit leaves them.
    delete m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, flat, 1, 0, 1);
    EXPECT_NEAR(Number(raft, "WTFHeight"), -600, 1e-6);
    EXPECT_NEAR(Number(raft, "JCHeight"), 500, 1e-6);
    Ground(500);
    delete m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, flat, 1, 0, 1);
    EXPECT_NEAR(Number(raft, "WTFHeight"), -600, 1e-6);
    // Ground at or below the working bottom: nothing to dig.
    for (double ground : {-600.0, -700.0}) {
        Ground(ground);
        EXPECT_EQ(m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, flat, 1, 0, 1), nullptr);
    }
    // No floor elevation, no outline: no pit.
    CCalEntity* away = CushionedRaft();
    away->SetFloorID(99);
    Ground(0);
    EXPECT_EQ(m_view.CreateMTJ_WTFSolid(away, kNatural, -100, kFaces, flat, 1, 0, 1), nullptr);
    CCalEntity* bare = Add(507, {{"hd", CPropVariant(std::string("500"))}});
    EXPECT_EQ(m_view.CreateMTJ_WTFSolid(bare, kNatural, -100, kFaces, flat, 1, 0, 1), nullptr);
    // An upright top plane has no point plumb above the outline: no pit.
    CCalEntity* upright = CushionedRaft({{"i_MTJMode", CPropVariant(1)},
                                         {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                                         {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 0, 1000))},
                                         {"Pt_Plane3", CPropVariant(AcGePoint3d(1000, 0, 0))}});
    EXPECT_EQ(m_view.CreateMTJ_WTFSolid(upright, kNatural, -100, kFaces, flat, 1, 0, 1), nullptr);
}

TEST_F(RaftPitTest, InclinedPitTopParallelOrLevel)
{
    // The top plane falls 1 in 10 along x (0 at x 0); its lowest point
    // "Pt_Bottom" (10000, 0, -1000). The bottom cut: the plane lowered by
    // 600 along its normal, 600 / cos a = 602.995 plumb. Working bottom
    // -1000 - 600 cos a. Top flag 1: level at the ground, so the plumb depth
    // is 0.1 x + 602.995, on average (x 5000) 1102.995. Top flag 0: parallel
    // through the ground at x -300, 572.995 plumb everywhere.
    const double plumb = 600 * std::sqrt(1.01);
    CCalEntity* raft = CushionedRaft({{"i_MTJMode", CPropVariant(1)},
                                      {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                                      {"Pt_Plane2", CPropVariant(AcGePoint3d(0, 20000, 0))},
                                      {"Pt_Plane3", CPropVariant(AcGePoint3d(10000, 0, -1000))},
                                      {"Pt_Bottom", CPropVariant(AcGePoint3d(10000, 0, -1000))}});
    const std::vector<double> flat(4, 0.0);
    const sftest::Body level = sftest::Measured(m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, flat, 1, 0, 1));
    ASSERT_TRUE(level.built);
    EXPECT_NEAR(level.volume, 10600.0 * 20600 * (500 + plumb), 1e6);
    EXPECT_NEAR(level.ext.maxPoint().z, 0, 1e-3);
    const sftest::Body parallel =
        sftest::Measured(m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, flat, 1, 0, 0));
    ASSERT_TRUE(parallel.built);
    EXPECT_NEAR(parallel.volume, 10600.0 * 20600 * (plumb - 30), 1e6);
    EXPECT_NEAR(parallel.ext.maxPoint().z, 0, 1e-3);
    EXPECT_NEAR(parallel.ext.minPoint().z, -1030 - plumb, 1e-3);
}

TEST_F(RaftPitTest, CornerPitFromTheLowestOrHighestCorner)
{
    // Corner bottoms -600 (Arc1 side) and -1600 (Arc2 side), moved out by
    // 300. Top flag 1: from the lowest bottom up by 1600, cut at the ground
    // 0, so 600 to 1600 deep across y (mean 1100). Top flag 0: from the
    // highest, 600 deep everywhere, not cut. The slopes play no part.
    CCalEntity* raft = CornerRaft();
    Layer(raft, "100", "100");
    const std::vector<double> slopes(4, 0.5);
    const sftest::Body low = sftest::Measured(m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, slopes, 1, 0, 1));
    ASSERT_TRUE(low.built);
    EXPECT_NEAR(low.volume, 10600.0 * 20600 * 1100, 1e6);
    EXPECT_NEAR(low.ext.maxPoint().z, 0, 1e-3);
    EXPECT_NEAR(low.ext.minPoint().z, -1600, 1e-3);
    EXPECT_NEAR(low.ext.minPoint().y, -300, 1e-3);
    EXPECT_NEAR(Number(raft, "WTFHeight"), -1600, 1e-6);
    const sftest::Body high = sftest::Measured(m_view.CreateMTJ_WTFSolid(raft, kNatural, -100, kFaces, slopes, 0, 0, 0));
    ASSERT_TRUE(high.built);
    EXPECT_NEAR(high.volume, 10600.0 * 20600 * 600, 1e6);
    EXPECT_NEAR(high.ext.maxPoint().z, 0, 1e-3);
    EXPECT_NEAR(high.ext.minPoint().z, -1600, 1e-3);
}

TEST_F(RaftPitTest, ExcavationItemDecidesTheEdges)
{
    // Item: work face 300, slope 0.5, to the ground. Without rules the
    // per-edge flag is 0: every edge takes the cushion width 100 and no
    // slope (10200 x 20200 x 600). Rule 1040 keeps the edges: mode-0 edges
    // take 300 and 0.5; "工作面计算方法" 1 adds the cushion width (400: a
    // bottom 10800 x 20800, top 11400 x 21400). Mode lists shorter than the
    // outline: the missing edges take the item's values (edge 0 its own 300
    // and no slope: one upright side).
    const Bag dig = Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}, {"挖土深度(mm)", kNatural}});
    const Bag byMethod = Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}, {"工作面计算方法", "1"}});
    const Bag shortLists = {{"iArr_WTFMode", Doubles({1})},
                            {"dArr_WTF_GClength", Doubles({300})},
                            {"dArr_WTF_XSLength", Doubles({0})}};
    struct Case {
        const char* name;
        Bag more;
        Bag attrs;
        std::vector<int> rules;
        double volume;
    } cases[] = {
        {"per-edge flag 0", {}, dig, {}, 10200.0 * 20200 * 600},
        {"item values", {}, dig, {1040}, 1.36704e11},
        {"by method", {}, byMethod, {1040}, 100.0 * (10800.0 * 20800 + 11400.0 * 21400 + 4 * 11100.0 * 21100)},
        {"short lists", shortLists, dig, {1040}, 1.31016e11 + 25900.0 * 180000 + 0.5 * 600 * 600 * 600 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCalEntity* raft = CushionedRaft(c.more);
        CCalItem* item = Item(raft, 50705, "m3", c.attrs);
        for (int rule : c.rules) item->AddCalAlgRule(nullptr, rule);
        const sftest::Body b = sftest::Measured(m_view.BuildMTJ_WTFSolid(nullptr, raft));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, c.volume, 1e5);
        EXPECT_NEAR(b.ext.minPoint().z, -600, 1e-3);
    }
    EXPECT_EQ(m_view.BuildMTJ_WTFSolid(nullptr, CushionedRaft()), nullptr);
}

TEST_F(RaftPitTest, CushionWidenedAndPlainPits)
{
    // Widened by the cushion width 100 only, from -600 to the given depth.
    CCalEntity* raft = CushionedRaft();
    EXPECT_EQ(m_view.BuildMTJ_WTFDCSolid(nullptr, raft, Item(raft, 50705, "m3", {}), 0, 1), nullptr);
    CCalItem* deep = Item(raft, 50705, "m3", Attrs({{"挖土深度(mm)", "600"}}));
    EXPECT_NEAR(sftest::Measured(m_view.BuildMTJ_WTFDCSolid(nullptr, raft, deep, 0, 1)).volume, 10200.0 * 20200 * 600,
                1e5);
    // Without an item: the first excavation item's depth text (no typed
    // depth: to the ground).
    EXPECT_NEAR(sftest::Measured(m_view.BuildMTJ_WTFDCDefaultSolid(nullptr, raft)).volume, 10200.0 * 20200 * 600, 1e5);
    EXPECT_EQ(m_view.BuildMTJ_WTFDCDefaultSolid(nullptr, CushionedRaft()), nullptr);
    // The plain pit: the outline itself up to the ground; none without a
    // cushion item.
    EXPECT_NEAR(sftest::Measured(m_view.CreateMTJ_WTFPlainSolid(nullptr, raft, 0)).volume, 10000.0 * 20000 * 600, 1e5);
    EXPECT_EQ(m_view.CreateMTJ_WTFPlainSolid(nullptr, Raft(), 0), nullptr);
}

TEST_F(RaftPitTest, PitUnitedWithSlopedSides)
{
    // Work face 300, slope 0.5 from -600 to the ground: the sides make the
    // frustum, the pit lies inside it. What the slot held stays in it.
    CCalEntity* raft = Raft();
    CCalItem* item = Item(raft, 50705, "m3", Attrs({{"土方工作面宽度(mm)", "300"}, {"土方放坡系数", "0.5"}}));
    AcDbEntity* slot = sftest::Box(20000, 0, 0, 100, 100, 100);
    EXPECT_EQ(m_view.UniteMTJ_WTFPitAndSides(raft, item, -600, 0, 0, 0, slot), 1);
    EXPECT_NEAR(sftest::Measured(slot).volume, 1.36704e11 + 1e6, 1e5);
    // Without the floor elevation: a failure, nothing built.
    raft->SetFloorID(99);
    AcDbEntity* none = nullptr;
    EXPECT_EQ(m_view.UniteMTJ_WTFPitAndSides(raft, item, -600, 0, 0, 0, none), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(RaftPitTest, PrismUnderASlopedPolygonAndOutlineOnAPlane)
{
    // The square rising from 0 (y 0) to 1000 (y 1000): extruded up by 1000
    // from its lowest point and kept below its plane, half the cube; down
    // by 1000 it lies wholly below.
    const std::vector<AcGePoint3d> square = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 1000}, {0, 1000, 1000}};
    EXPECT_NEAR(sftest::Measured(m_view.CreateSlopedPolygonSolid(square, -1000)).volume, 5e8, 1);
    EXPECT_NEAR(sftest::Measured(m_view.CreateSlopedPolygonSolid(square, 1000)).volume, 1e9, 1);
    EXPECT_EQ(m_view.CreateSlopedPolygonSolid({}, 1000), nullptr);
    // The lines from the square at 0 to the one twice as large at 1000 meet
    // the plane z 500 halfway.
    auto small = sftest::Rect(0, 0, 1000, 1000);
    auto large = sftest::Rect(-500, -500, 1500, 1500, 1000);
    AcDbPolyline* met = nullptr;
    ASSERT_EQ(m_view.CreatePolylineOnPlane(small.get(), large.get(),
                                           AcGePlane(AcGePoint3d(0, 0, 500), AcGeVector3d::kZAxis), met),
              1);
    std::unique_ptr<AcDbPolyline> hold(met);
    ASSERT_TRUE(met);
    ASSERT_EQ(met->numVerts(), 4u);
    AcGePoint3d p;
    met->getPointAt(0, p);
    EXPECT_NEAR(p.x, -250, 1e-6);
    EXPECT_NEAR(p.z, 500, 1e-6);
    auto triangle = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, true);
    AcDbPolyline* none = nullptr;
    EXPECT_EQ(m_view.CreatePolylineOnPlane(small.get(), triangle.get(), AcGePlane(), none), 0);
    EXPECT_EQ(none, nullptr);
    // Lines along the plane meet it nowhere.
    auto shifted = sftest::Rect(0, 0, 1000, 1000);
    shifted->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    EXPECT_EQ(m_view.CreatePolylineOnPlane(small.get(), shifted.get(), AcGePlane(), none), 0);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace modelviewbaseraftpit_test
