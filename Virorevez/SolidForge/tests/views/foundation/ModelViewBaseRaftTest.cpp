// Raft view builders: the body by mode and with sloped edges, the arc
// chords, the step pieces at shared edges, the edge helpers, the cushion and
// the brick mould. The raft is 10 x 20 m drawn counter-clockwise from the
// origin, "hd" 500 with its top "d_jdbg" at 0 unless a test says otherwise;
// floor ground 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "FloorPanel/SL_UIFunction.h"
#include "FoundationFixture.h"
#include "RaftViewFixture.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CPropException.h"
#include "../src/views/foundation/RaftParts.h"
#include "SolidMeasure.h"

namespace modelviewbaseraft_test {
namespace {

using sffoundation::Bag;
using sffoundation::FoundationTest;
using Edge = CComPropBase::CMTJRelationBian;

constexpr double kPi = std::numbers::pi;

using sfraftview::Attrs;
using sfraftview::Doubles;
using sfraftview::RaftTest;
using sfraftview::Record;

// Bulge of a counter-clockwise arc of the angle in degrees.
double BulgeOf(double degrees) { return std::tan(degrees * kPi / 180 / 4); }

TEST_F(RaftTest, APieceThatFailsLeavesTheBodyAndALostBodyThrows)
{
    // A piece that is no solid: the boolean fails, the body stays whole.
    AcDbEntity* body = sftest::Box(0, 0, 0, 1000, 1000, 1000);
    raftparts::Apply(CEntityFactory::kSubtract, body, new AcDbPolyline);
    ASSERT_TRUE(body);
    EXPECT_NEAR(sftest::Volume(body), 1e9, 1);
    // A piece that swallows the body: the body is freed and the build stops.
    try {
        raftparts::Apply(CEntityFactory::kSubtract, body, sftest::Box(-1, -1, -1, 1002, 1002, 1002));
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        std::string message;
        e.GetErrorMessage(message);
        EXPECT_EQ(message, "\nBOOL操作失败，导致实体被清空。");
    }
    EXPECT_EQ(body, nullptr);
}

TEST_F(RaftTest, ArcsSplitIntoEighteenDegreeChords)
{
    // Radius 1000 about the origin from angle 0: the chord points' angles.
    struct Case {
        double degrees;
        std::vector<double> angles;
    };
    // A clockwise arc (negative bulge) turns the other way by the same steps.
    const Case cases[] = {{90, {0, 18, 36, 54, 72, 90}}, {37, {0, 18, 37}}, {20, {0, 18, 20}}, {10, {0, 10}},
                          {-90, {0, -18, -36, -54, -72, -90}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const double a = c.degrees * kPi / 180;
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        CModelViewBase::SplitArcToChords(AcGePoint3d(1000, 0, 0), AcGePoint3d(1000 * std::cos(a), 1000 * std::sin(a), 0),
                                         BulgeOf(c.degrees), points, bulges);
        ASSERT_EQ(points.size(), c.angles.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(std::atan2(points[i].y, points[i].x) * 180 / kPi, c.angles[i], 1e-6) << i;
            EXPECT_NEAR(std::hypot(points[i].x, points[i].y), 1000, 1e-6);
            EXPECT_EQ(bulges[i], 0.0);
        }
    }
}

TEST_F(RaftTest, FlatAndPlaneBodiesAreHiddenPrisms)
{
    // Mode 0: 10000 x 20000 from -500 up to 0.
    sftest::Body flat;
    {
        AcDbEntity* body = m_view.CreateMTJ_Solid(Raft(), 1);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->visibility(), AcDb::kInvisible);
        EXPECT_EQ(body->colorIndex(), 0);
        flat = sftest::Measured(body);
    }
    EXPECT_NEAR(flat.volume, 1e11, 1e3);
    EXPECT_NEAR(flat.ext.minPoint().z, -500, 1e-6);
    EXPECT_NEAR(flat.ext.maxPoint().z, 0, 1e-6);
    // Mode 1, three plane points at -200: they are its top, as a sloped
    // plane's are: from -700 up to -200.
    const AcGePoint3d p(0, 0, -200);
    const sftest::Body plane = sftest::Measured(m_view.CreateMTJ_Solid(
        Raft({{"i_MTJMode", CPropVariant(1)},
              {"Pt_Plane1", CPropVariant(p)},
              {"Pt_Plane2", CPropVariant(AcGePoint3d(1000, 0, -200))},
              {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 1000, -200))}}),
        1));
    ASSERT_TRUE(plane.built);
    EXPECT_NEAR(plane.volume, 1e11, 1e3);
    EXPECT_NEAR(plane.ext.minPoint().z, -700, 1e-6);
    EXPECT_NEAR(plane.ext.maxPoint().z, -200, 1e-6);
}

// The body and the brick mould ("m3", H 500) of a raft whose top is at
// -200: flat at "d_jdbg", a level plane, and a plane tilted by 0.001 per
// 1000 along x (past the level tolerance: sloped, 0.01 higher at x 10000).
// Whatever the form, the body hangs 500 below the top and the ring stands
// on the body's underside, the one the rules take, up by 500.
TEST_F(RaftTest, BodyAndMouldHangBelowTheTopOfEveryForm)
{
    const auto plane = [](double rise) {
        return Bag{{"i_MTJMode", CPropVariant(1)},
                   {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, -200))},
                   {"Pt_Plane2", CPropVariant(AcGePoint3d(1000, 0, -200 + rise))},
                   {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 1000, -200))},
                   {"Pt_Bottom", CPropVariant(AcGePoint3d(0, 0, -200))},
                   {"Pt_top", CPropVariant(AcGePoint3d(10000, 20000, -200 + 10 * rise))}};
    };
    struct Case {
        const char* what;
        Bag bag;
        double top;
    } cases[] = {{"flat", {}, -200}, {"level plane", plane(0), 0}, {"plane tilted by a hair", plane(0.001), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* raft = Raft(c.bag, c.top);
        AcGePlane underside;
        CCalAlgMethodBase().GetMTJ_BottomPlane(raft, underside);
        ASSERT_TRUE(underside.isOn(AcGePoint3d(0, 0, -700), AcGeTol(1e-6, 1e-6)));
        const sftest::Body body = sftest::Measured(m_view.CreateMTJ_Solid(raft, 1));
        const sftest::Body ring = sftest::Measured(m_view.CreateMTJ_ZTMSolid(raft, Mould(raft, "m3")));
        ASSERT_TRUE(body.built);
        ASSERT_TRUE(ring.built);
        EXPECT_NEAR(body.ext.minPoint().z, -700, 0.02);
        EXPECT_NEAR(body.ext.maxPoint().z, -200, 0.02);
        EXPECT_NEAR(ring.ext.minPoint().z, -700, 0.02);
        EXPECT_NEAR(ring.ext.maxPoint().z, -200, 0.02);
    }
}

TEST_F(RaftTest, SlopedEdgesCutTheirWedges)
{
    // Edge 0 (the 10 m edge along y 0), A 1000 and B 300: the wedge
    // 1/2 x 1000 x 300 over 10000 goes, 1e11 - 1.5e9 = 9.85e10. Sloped at the
    // top (mode 1) it always goes; at the bottom (mode 2) only with flag 1.
    struct Case {
        int mode, flag;
        double volume;
    };
    const Case cases[] = {{1, 1, 9.85e10}, {1, 0, 9.85e10}, {2, 1, 9.85e10}, {2, 0, 1e11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flag " << c.flag);
        CCalEntity* raft = Raft({{"iArr_FPMode", Doubles({double(c.mode), 0, 0, 0})},
                                 {"dArr_ALength", Doubles({1000, 0, 0, 0})},
                                 {"dArr_BLength", Doubles({300, 0, 0, 0})}});
        AcDbEntity* body = m_view.CreateMTJ_Solid(raft, c.flag);
        ASSERT_TRUE(body);
        // The sloped body keeps its own colour and stays visible.
        EXPECT_EQ(body->visibility(), AcDb::kVisible);
        EXPECT_NE(body->colorIndex(), 0);
        const sftest::Body b = sftest::Measured(body);
        EXPECT_NEAR(b.volume, c.volume, 1e4);
        EXPECT_NEAR(b.ext.minPoint().z, -500, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().z, 0, 1e-6);
    }
}

TEST_F(RaftTest, SlopeDataFollowsItsEdgeAfterAnArcIsChorded)
{
    // Edge 0 bulging out below y 0, edge 2 (the top edge at y 20000) sloped
    // at the top, A 1000, B 300: the wedge 1/2 x 1000 x 300 x 10000 = 1.5e9
    // comes off the top edge. An arc of 90 degrees becomes 5 chords before
    // it; a bulge of 0.02 stays an arc, which the edge pairing puts last, so
    // the pairs no longer run in edge order. The control has edge 2 sloped
    // with no run.
    struct Case {
        double bulge, below;  // the bulge of edge 0 and a point of y below 0 in it
    };
    for (const Case c : {Case{BulgeOf(90), -1500}, Case{0.02, -50}}) {
        SCOPED_TRACE(c.bulge);
        auto outline = sftest::Polyline({{0, 0, c.bulge}, {10000, 0, 0}, {10000, 20000, 0}, {0, 20000, 0}}, true);
        auto sloped = [&](double run) {
            return Raft({{"iArr_FPMode", Doubles({0, 0, 1, 0})},
                         {"dArr_ALength", Doubles({0, 0, run, 0})},
                         {"dArr_BLength", Doubles({0, 0, 300, 0})}},
                        0, "500", outline.get());
        };
        const double control = sftest::Measured(m_view.CreateMTJ_Solid(sloped(0), 1)).volume;
        AcDbEntity* body = m_view.CreateMTJ_Solid(sloped(1000), 1);
        ASSERT_TRUE(body);
        EXPECT_NEAR(control - sftest::Volume(body), 1.5e9, 1e4);
        // Above the slope near the top edge nothing is left; the arc is whole.
        EXPECT_FALSE(sftest::Touches(body, AcGePoint3d(5000, 19990, -150)));
        EXPECT_TRUE(sftest::Touches(body, AcGePoint3d(5000, c.below, -150)));
        delete body;
    }
}

TEST_F(RaftTest, UnequalSlopeArraysAreReported)
{
    CCalEntity* raft = Raft({{"iArr_FPMode", Doubles({1, 0, 0, 0})},
                             {"dArr_ALength", Doubles({1000, 0, 0})},
                             {"dArr_BLength", Doubles({300, 0, 0, 0})}});
    EXPECT_EQ(m_view.CreateMTJ_Solid(raft, 1), nullptr);
    EXPECT_EQ(SentTexts(1000), std::vector<std::string>{"满基边信息与放坡信息不一致!"});
}

TEST_F(RaftTest, CornerElevationBodyIsTheSkinBetweenItsCurves)
{
    // Arc1 along y 0, Arc2 along y 20000, tops 0 at all four corners: the
    // 10000 x 20000 x 500 body.
    auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
    CCalEntity* raft = Raft({{"i_MTJMode", CPropVariant(2)}, {"Arc1", CPropVariant(*arc1)}, {"Arc2", CPropVariant(*arc2)}});
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_SkinSolid(raft));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 1e11, 1e5);
    EXPECT_NEAR(b.ext.minPoint().z, -500, 1e-6);
    // Without Arc2 there is no body.
    EXPECT_EQ(m_view.CreateMTJ_SkinSolid(Raft({{"i_MTJMode", CPropVariant(2)}, {"Arc1", CPropVariant(*arc1)}})),
              nullptr);
    // The view generates the skin as its only body.
    CModelViewBase& view = ViewOf(raft);
    EXPECT_EQ(view.DoGenModelView(AcDbObjectId(), 0, 507), 1);
    EXPECT_EQ(view.GetSolidEntity().size(), 1u);
}

TEST_F(RaftTest, BadRaftsGiveNoBody)
{
    // No outline; a floor that ProjectDb does not know.
    EXPECT_EQ(m_view.CreateMTJ_Solid(Add(507, {{"hd", CPropVariant(std::string("500"))}}), 1), nullptr);
    CCalEntity* elsewhere = Raft();
    elsewhere->SetFloorID(99);
    EXPECT_EQ(m_view.CreateMTJ_Solid(elsewhere, 1), nullptr);
    EXPECT_EQ(m_view.CreateMTJ_DCSolid(elsewhere), nullptr);
    EXPECT_EQ(m_view.CreateMTJ_ZTMSolid(elsewhere, Mould(elsewhere, "m3")), nullptr);
    // Generating such a raft's view is no success and adds nothing.
    CModelViewBase& view = ViewOf(elsewhere);
    EXPECT_EQ(view.DoGenModelView(AcDbObjectId(), 0, 507), 0);
    EXPECT_TRUE(view.GetSolidEntity().empty());
}

TEST_F(RaftTest, UprightTopPlaneGivesNoBody)
{
    // Plane points on the upright plane y 0: no slab lies under it, plain
    // or with a sloped edge.
    const Bag upright = {{"i_MTJMode", CPropVariant(1)},
                         {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                         {"Pt_Plane2", CPropVariant(AcGePoint3d(1000, 0, 0))},
                         {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 0, 1000))}};
    EXPECT_EQ(m_view.CreateMTJ_Solid(Raft(upright), 1), nullptr);
    Bag sloped = upright;
    sloped.emplace_back("iArr_FPMode", Doubles({1, 0, 0, 0}));
    sloped.emplace_back("dArr_ALength", Doubles({1000, 0, 0, 0}));
    sloped.emplace_back("dArr_BLength", Doubles({300, 0, 0, 0}));
    EXPECT_EQ(m_view.CreateMTJ_Solid(Raft(sloped), 1), nullptr);
}

TEST_F(RaftTest, StepPiecesAtSharedEdges)
{
    // Neighbour N: top -500, 500 thick (bottom -1000); neighbour M: top 0,
    // 200 thick (bottom -200, above this raft's bottom -500).
    CCalEntity* lower = Raft({}, -500);
    CCalEntity* upper = Raft({}, 0, "200");
    // Top step (bit 1) 300 wide on the piece (0,0)-(5000,0), no neighbours:
    // 300 x 5000 x (0 - -500) = 7.5e8 on the outer side (y -300..0).
    CCalEntity* raft = Raft();
    Edge* top = Record(0, 0, 5000, 0, 1);
    top->m_dTopCD = 300;
    top->m_pRelEntity = lower;
    Records(raft).push_back(top);
    {
        const sftest::Body b = sftest::Measured(ViewOf(raft).CreateMTJ_VarSectionSolid());
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, 7.5e8, 1e3);
        EXPECT_NEAR(b.ext.minPoint().y, -300, 1e-6);
        EXPECT_NEAR(b.ext.minPoint().z, -500, 1e-6);
    }
    // Bottom step (bit 2), 200 wide, slope at pi/4 over the 300 between the
    // bottoms: the prism y -500..0, z -500..-200, cut by the plane from
    // (y -500, z -200) to (y -200, z -500), keeping the upper side:
    // (200 x 300 + 1/2 x 300 x 300) x 5000 = 5.25e8.
    top->m_iBJMFlag = 2;
    top->m_pRelEntity = upper;
    top->m_dBottomCD = 200;
    top->m_dBJMAng = kPi / 4;
    {
        const sftest::Body b = sftest::Measured(ViewOf(raft).CreateMTJ_VarSectionSolid());
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, 5.25e8, 1e3);
        EXPECT_NEAR(b.ext.minPoint().y, -500, 1e-6);
    }
    // The edge (0,0)-(1000,0) at the foot of a notch, both bits: its
    // neighbours (0,-1000)-(0,0) and (1000,0)-(1000,-1000) moved by the top
    // step 500 meet the moved edge at one point, so the top step collapses.
    // The bottom step still stands: moved by 200 the edge runs from x 200 to
    // 800, the trapezoid (600 + 1000) / 2 x 200 from -200 down to -500; at
    // pi/2 its slope plane is upright and the piece stays whole: 4.8e7.
    {
        CCalEntity* notched = Raft();
        Edge* r = Record(0, 0, 1000, 0, 3);
        r->m_dTopCD = 500;
        r->m_dBottomCD = 200;
        r->m_dBJMAng = kPi / 2;
        r->m_pRelEntity = upper;
        std::unique_ptr<Edge> left(Record(0, -1000, 0, 0, 1)), right(Record(1000, 0, 1000, -1000, 1));
        r->m_pPreBian = left.get();
        r->m_pNextBian = right.get();
        Records(notched).push_back(r);
        EXPECT_NEAR(ViewOf(notched).OffsetMTJ_Edge(*r, 500, 1).GetLength(), 0, 1e-9);
        const sftest::Body b = sftest::Measured(ViewOf(notched).CreateMTJ_VarSectionSolid());
        r->m_pPreBian = r->m_pNextBian = nullptr;
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, 4.8e7, 1e2);
        EXPECT_NEAR(b.ext.minPoint().y, -200, 1e-6);
        EXPECT_NEAR(b.ext.minPoint().z, -500, 1e-6);
        EXPECT_NEAR(b.ext.maxPoint().z, -200, 1e-6);
    }
    // No records, or a mode-1 raft (it never has any): no step pieces.
    EXPECT_EQ(ViewOf(Raft({{"i_MTJMode", CPropVariant(1)}})).CreateMTJ_VarSectionSolid(), nullptr);
    // The view builds the body, then the step pieces.
    CModelViewBase& view = ViewOf(raft);
    EXPECT_EQ(view.DoGenModelView(AcDbObjectId(), 0, 507), 1);
    EXPECT_EQ(view.GetSolidEntity().size(), 2u);
}

TEST_F(RaftTest, SharedEdgeOffsetRetrimsAgainstItsNeighbours)
{
    Edge r = *std::unique_ptr<Edge>(Record(0, 0, 5000, 0, 1));
    // Distance 0 and no neighbours: the edge itself.
    CGeBorder m = m_view.OffsetMTJ_Edge(r, 0, 1);
    EXPECT_TRUE(m.GetPointBegin().isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(m.GetPointEnd().isEqualTo(AcGePoint3d(5000, 0, 0)));
    // A crossing neighbour sharing the bit meets the moved edge on the
    // extensions: the left edge (0,5000)-(0,0) moved out to x -100.
    std::unique_ptr<Edge> left(Record(0, 5000, 0, 0, 1));
    r.m_pPreBian = left.get();
    m = m_view.OffsetMTJ_Edge(r, 100, 1);
    EXPECT_TRUE(m.GetPointBegin().isEqualTo(AcGePoint3d(-100, -100, 0))) << m.GetPointBegin().x;
    EXPECT_TRUE(m.GetPointEnd().isEqualTo(AcGePoint3d(5000, -100, 0)));
    // One sharing no bit, or a parallel one, keeps the moved end.
    left->m_iBJMFlag = 2;
    EXPECT_TRUE(m_view.OffsetMTJ_Edge(r, 100, 1).GetPointBegin().isEqualTo(AcGePoint3d(0, -100, 0)));
    std::unique_ptr<Edge> along(Record(-5000, 0, 0, 0, 1));
    r.m_pPreBian = along.get();
    EXPECT_TRUE(m_view.OffsetMTJ_Edge(r, 100, 1).GetPointBegin().isEqualTo(AcGePoint3d(0, -100, 0)));
    // A half-circle neighbour moved out by 100 stays above y -100 and
    // misses the moved edge; its bulge halved to 0.5 it meets it.
    std::unique_ptr<Edge> arc(Record(0, 5000, 0, 0, 1));
    arc->m_Border.SetBulge(-1.0);
    r.m_pPreBian = arc.get();
    m = m_view.OffsetMTJ_Edge(r, 100, 1);
    CGeBorder halved(AcGePoint3d(-100, 5000, 0), AcGePoint3d(-100, 0, 0), -0.5);
    EXPECT_NEAR(m.GetPointBegin().y, -100, 1e-9);
    EXPECT_NEAR(AcGePoint3d(m.GetPointBegin().x, -100, 0).distanceTo(halved.GetPointCent()), halved.GetRadius(), 1e-6);
}

TEST_F(RaftTest, EdgeSolidIsMitredAtItsEnds)
{
    // The edge (0,0)-(1000,0) between (0,1000)-(0,0) and (1000,0)-(1000,1000),
    // all moved out by 100: the moved corners (-100,-100) and (1100,-100).
    // The box x -500..1500, y -200..0, z 0..100 is cut by the upright planes
    // x = y and x + y = 1000, each taking (500 x 200 - 200 x 200 / 2) x 100.
    std::unique_ptr<Edge> r(Record(0, 0, 1000, 0, 2));
    std::unique_ptr<Edge> left(Record(0, 1000, 0, 0, 0)), right(Record(1000, 0, 1000, 1000, 0));
    r->m_pPreBian = left.get();
    r->m_pNextBian = right.get();
    AcDbEntity* box = sftest::Box(-500, -200, 0, 2000, 200, 100);
    EXPECT_EQ(m_view.TrimMTJ_EdgeSolid(*r, 100, box), 1);
    ASSERT_TRUE(box);
    EXPECT_NEAR(sftest::Volume(box), 4e7 - 2 * 80000.0 * 100, 1e2);
    EXPECT_TRUE(sftest::Touches(box, AcGePoint3d(500, -100, 50)));
    EXPECT_FALSE(sftest::Touches(box, AcGePoint3d(-400, -50, 50)));
    EXPECT_FALSE(sftest::Touches(box, AcGePoint3d(1400, -50, 50)));
    delete box;
    // At distance 0 the corners are the edge's own: no plane, no cut. So
    // too for skewed edges, whose crossings come back off the corner by
    // rounding only.
    box = sftest::Box(-500, -200, 0, 2000, 200, 100);
    EXPECT_EQ(m_view.TrimMTJ_EdgeSolid(*r, 0, box), 1);
    EXPECT_NEAR(sftest::Volume(box), 4e7, 1e2);
    delete box;
    r->m_pPreBian = r->m_pNextBian = nullptr;
    for (int i = 0; i < 160; ++i) {
        const AcGePoint3d s(0.1 + 0.37 * i, 0.7 + 0.11 * i, 0), e(1000.3 + 0.013 * i, 0.2 + 3.7 * std::sin(i), 0);
        std::unique_ptr<Edge> skew(Record(s.x, s.y, e.x, e.y, 2));
        std::unique_ptr<Edge> before(Record(-3.3 + 7.1 * std::cos(i), 1000.9 + i, s.x, s.y, 0));
        std::unique_ptr<Edge> after(Record(e.x, e.y, 1100.7 - 0.3 * i, 1000.1 + 2 * i, 0));
        skew->m_pPreBian = before.get();
        skew->m_pNextBian = after.get();
        AcDbEntity* whole = sftest::Box(-500, -200, 0, 2000, 200, 100);
        m_view.TrimMTJ_EdgeSolid(*skew, 0, whole);
        ASSERT_TRUE(whole) << i;
        EXPECT_NEAR(sftest::Volume(whole), 4e7, 1e2) << i;
        delete whole;
    }
}

// The edge (0,0)-(30000,0) between arcs of bulge 0.5 bulging out (radius
// 12500), moved out by 500 with it: each moved arc meets the moved edge
// y -500 twice, 6782.33 from its centre's x either way. The mitre takes the
// crossing by the edge's own corner, as the moved edge ends there (217.67
// from the corner), not the one far inside the edge. The box x 0..30000,
// y -1000..0, z 0..100 loses 2 x 217.67 x 1000 / 2 x 100 at each cut end
// (the mitre line reaches y -1000 at x 435.33).
TEST_F(RaftTest, EdgeSolidIsMitredAtTheCrossingByItsCorner)
{
    const double reach = 7000 - std::sqrt(12500.0 * 12500 - 10500.0 * 10500), corner = reach * 1000 * 100;
    std::unique_ptr<Edge> r(Record(0, 0, 30000, 0, 2));
    std::unique_ptr<Edge> left(Record(0, 20000, 0, 0, 2)), right(Record(30000, 0, 30000, 20000, 2));
    left->m_Border.SetBulge(0.5);
    right->m_Border.SetBulge(0.5);
    const CGeBorder moved = m_view.OffsetMTJ_Edge(*[&] {
        r->m_pPreBian = left.get();
        r->m_pNextBian = right.get();
        return r.get();
    }(), 500, 2);
    EXPECT_NEAR(moved.GetPointBegin().x, reach, 1e-3);
    EXPECT_NEAR(moved.GetPointEnd().x, 30000 - reach, 1e-3);
    struct Case {
        bool atStart, atEnd;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.atStart) + std::to_string(c.atEnd));
        r->m_pPreBian = c.atStart ? left.get() : nullptr;
        r->m_pNextBian = c.atEnd ? right.get() : nullptr;
        AcDbEntity* box = sftest::Box(0, -1000, 0, 30000, 1000, 100);
        EXPECT_EQ(m_view.TrimMTJ_EdgeSolid(*r, 500, box), 1);
        ASSERT_TRUE(box);
        EXPECT_NEAR(sftest::Volume(box), 3e9 - (c.atStart + c.atEnd) * corner, 1e3);
        EXPECT_TRUE(sftest::Touches(box, AcGePoint3d(15000, -900, 50)));
        delete box;
    }
    r->m_pPreBian = r->m_pNextBian = nullptr;
}

TEST_F(RaftTest, EdgePairsMoveWithTheirElevationRanges)
{
    // The rectangle 1000 x 500 of its two long edges moved out by 50: ranges
    // 0..100 stretched by 100/1000 x 50 at each end, edges 1100 long.
    auto e1 = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    auto e2 = sftest::Polyline({{0, 500, 0}, {1000, 500, 0}}, false);
    AcDbPolyline *n1 = nullptr, *n2 = nullptr;
    double s1 = 0, t1 = 100, s2 = 0, t2 = 100;
    ASSERT_EQ(m_view.OffsetEdgePair(e1.get(), e2.get(), 50, n1, n2, s1, t1, s2, t2), 1);
    std::unique_ptr<AcDbPolyline> h1(n1), h2(n2);
    EXPECT_NEAR(s1, -5, 1e-9);
    EXPECT_NEAR(t1, 105, 1e-9);
    EXPECT_NEAR(s2, -5, 1e-9);
    EXPECT_NEAR(t2, 105, 1e-9);
    AcGePoint3d a, b;
    n1->getPointAt(0, a);
    n1->getPointAt(1, b);
    EXPECT_NEAR(a.distanceTo(b), 1100, 1e-6);
    EXPECT_NEAR(a.y, -50, 1e-6);
    n2->getPointAt(0, a);
    n2->getPointAt(1, b);
    EXPECT_NEAR(a.distanceTo(b), 1100, 1e-6);
    EXPECT_NEAR(a.y, 550, 1e-6);
    // Refused pairs leave the ranges as they were: an edge without length,
    // and a concave edge (bulge -0.2, radius 1300) under a narrow one, moved
    // out by 1400: the arc goes and three corners are left.
    auto dot = sftest::Polyline({{0, 0, 0}, {0, 0, 0}}, false);
    auto concave = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}}, false);
    concave->setBulgeAt(0, -0.2);
    auto narrow = sftest::Polyline({{400, 500, 0}, {600, 500, 0}}, false);
    struct Refused {
        const char* what;
        const AcDbPolyline *first, *second;
        double d;
    } refused[] = {{"point", dot.get(), e2.get(), 50},
                   {"vanishing arc", concave.get(), narrow.get(), 1400}};
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.what);
        double u = 0, v = 100, w = 0, x = 100;
        AcDbPolyline *r1 = nullptr, *r2 = nullptr;
        EXPECT_EQ(m_view.OffsetEdgePair(c.first, c.second, c.d, r1, r2, u, v, w, x), 0);
        EXPECT_EQ(r1, nullptr);
        EXPECT_EQ(r2, nullptr);
        EXPECT_EQ(u, 0);
        EXPECT_EQ(v, 100);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(x, 100);
    }

    // The whole outline with zero distances: copies, ranges kept.
    auto outline = sftest::Rect(0, 0, 1000, 500);
    auto top = sftest::Polyline({{1000, 500, 0}, {0, 500, 0}}, false);
    AcDbPolyline *na = nullptr, *nb = nullptr;
    double sa = 0, ta = 100, sb = 10, tb = 20;
    ASSERT_EQ(m_view.OffsetOutlineEdgePair(outline.get(), e1.get(), top.get(), {0, 0, 0, 0}, na, nb, sa, ta, sb, tb), 1);
    std::unique_ptr<AcDbPolyline> ha(na), hb(nb);
    EXPECT_EQ(sftest::VerticesOf(*na).size(), 2u);
    na->getPointAt(1, a);
    nb->getPointAt(0, b);
    EXPECT_TRUE(a.isEqualTo(AcGePoint3d(1000, 0, 0)));
    EXPECT_TRUE(b.isEqualTo(AcGePoint3d(1000, 500, 0)));
    EXPECT_EQ(sa, 0);
    EXPECT_EQ(ta, 100);
    EXPECT_EQ(sb, 10);
    EXPECT_EQ(tb, 20);
    // Only the right edge moved out by 100: the bottom edge grows at its
    // end, the top edge (drawn from the right) at its start, each range
    // stretched there by its own slope.
    {
        AcDbPolyline *ma = nullptr, *mb = nullptr;
        double fa = 0, la = 100, fb = 10, lb = 20;
        ASSERT_EQ(m_view.OffsetOutlineEdgePair(outline.get(), e1.get(), top.get(), {0, 100, 0, 0}, ma, mb, fa, la,
                                               fb, lb),
                  1);
        std::unique_ptr<AcDbPolyline> hma(ma), hmb(mb);
        EXPECT_NEAR(fa, 0, 1e-9);
        EXPECT_NEAR(la, 110, 1e-9);
        EXPECT_NEAR(fb, 9, 1e-9);
        EXPECT_NEAR(lb, 20, 1e-9);
        // The same edges given the other way round run backward.
        auto bottomBack = sftest::Polyline({{1000, 0, 0}, {0, 0, 0}}, false);
        ma = mb = nullptr;
        fa = 0, la = 100;
        ASSERT_EQ(m_view.OffsetOutlineEdgePair(outline.get(), bottomBack.get(), top.get(), {0, 100, 0, 0}, ma, mb,
                                               fa, la, fb, lb),
                  1);
        std::unique_ptr<AcDbPolyline> hba(ma), hbb(mb);
        EXPECT_NEAR(fa, -10, 1e-9);
        EXPECT_NEAR(la, 100, 1e-9);
    }
    // An edge that is not on the outline has no moved copy.
    auto off = sftest::Polyline({{5000, 5000, 0}, {6000, 5000, 0}}, false);
    na = nb = nullptr;
    EXPECT_EQ(m_view.OffsetOutlineEdgePair(outline.get(), off.get(), top.get(), {0, 0, 0, 0}, na, nb, sa, ta, sb, tb), 0);
    EXPECT_EQ(na, nullptr);
}

TEST_F(RaftTest, SkinBetweenCurvesNeedsTwoMillimetres)
{
    auto a = sftest::Polyline({{0, 0, 0}, {1.9, 0, 0}}, false);
    auto b = sftest::Polyline({{0, 0, 0}, {2.0, 0, 0}}, false);
    auto c = sftest::Polyline({{0, 1000, 0}, {2.0, 1000, 0}}, false);
    EXPECT_EQ(m_view.CreateSkinBetweenCurves(nullptr, 500, a.get(), c.get(), 0, 0, 0, 0), nullptr);
    const sftest::Body skin = sftest::Measured(m_view.CreateSkinBetweenCurves(nullptr, 500, b.get(), c.get(), 0, 0, 0, 0));
    ASSERT_TRUE(skin.built);
    // The ring of faces: two sides 2 x 500 and two ends 1000 x 500, each
    // face counted twice.
    EXPECT_NEAR(skin.area, 2 * (2 * 2 * 500 + 2 * 1000 * 500), 1);
}

TEST_F(RaftTest, EdgeStripNeedsACushionDepth)
{
    CCalEntity* raft = Raft();
    std::unique_ptr<Edge> r(Record(0, 0, 5000, 0, 1));
    r->m_dTopCD = 300;
    AcDbEntity* body = sftest::Box(0, -1000, -1000, 5000, 2000, 1000);
    EXPECT_EQ(m_view.CutMTJ_EdgeStrip(raft, body, *r, -500, 0), 0);
    EXPECT_NEAR(sftest::Volume(body), 1e10, 1);
    // With a layer 100 thick, 50 wide: the strip from 100 outside the edge
    // (2w) to 350 inside (top step + w), z -600..-300, leaves the box.
    Layer(raft, "50", "100");
    EXPECT_EQ(m_view.CutMTJ_EdgeStrip(raft, body, *r, -500, 0), 1);
    EXPECT_NEAR(sftest::Volume(body), 1e10 - 5000.0 * 450 * 300, 1e3);
    delete body;
}

TEST_F(RaftTest, CushionLayersUnderTheRaft)
{
    // Layers 100 (w 100) at position 0 and 150 (w 50) at 1:
    // 10200 x 20200 x 100 + 10100 x 20100 x 150 = 5.10555e10, down to -750.
    CCalEntity* raft = Raft();
    Layer(raft, "100", "100", "0");
    Layer(raft, "50", "150", "1");
    AcDbEntity* cushion = m_view.CreateMTJ_DCSolid(raft);
    ASSERT_TRUE(cushion);
    EXPECT_EQ(cushion->visibility(), AcDb::kInvisible);
    const sftest::Body b = sftest::Measured(cushion);
    EXPECT_NEAR(b.volume, 5.10555e10, 1e4);
    EXPECT_NEAR(b.ext.minPoint().z, -750, 1e-6);
    EXPECT_NEAR(b.ext.maxPoint().z, -500, 1e-6);
    // Without widening: one slab 250 deep under the outline, visible.
    AcDbEntity* plain = m_view.CreateMTJ_DCNoKZSolid(raft);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->visibility(), AcDb::kVisible);
    EXPECT_NEAR(sftest::Measured(plain).volume, 5e10, 1e4);
    // A layer 0.03 thick is not built; no item, no cushion.
    CCalEntity* thin = Raft();
    Layer(thin, "100", "0.03");
    EXPECT_EQ(m_view.CreateMTJ_DCSolid(thin), nullptr);
    EXPECT_EQ(m_view.CreateMTJ_DCSolid(Raft()), nullptr);
}

TEST_F(RaftTest, CushionFollowsABottomSlope)
{
    // Edge 0 rises 300 over 1000 towards the raft's edge; layer 100, no
    // widening. The plain layer 10000 x 20000 x 100 loses 1000 x 100 along
    // edge 0 and gains the slab under the slope, 100 thick across it:
    // 100 / cos(atan 0.3) = 104.403 plumb over 1000 x 10000, less the sliver
    // below the piece's prism (t + 300 deep) where the slab's underside
    // drops under -600: 1/2 x 4.403 x 4.403 / 0.3 over 10000.
    CCalEntity* raft = Raft({{"iArr_FPMode", Doubles({2, 0, 0, 0})},
                             {"dArr_ALength", Doubles({1000, 0, 0, 0})},
                             {"dArr_BLength", Doubles({300, 0, 0, 0})}});
    Layer(raft, "0", "100");
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_DCSolid(raft));
    ASSERT_TRUE(b.built);
    const double plumb = 100 / std::cos(std::atan(0.3));
    const double sliver = 0.5 * (plumb - 100) * (plumb - 100) / 0.3 * 10000;
    EXPECT_NEAR(b.volume, 2e10 - 1e9 + 1000 * plumb * 10000 - sliver, 1e4);
    EXPECT_NEAR(b.ext.maxPoint().z, -200, 1e-6);
}

TEST_F(RaftTest, CushionPieceUnderABottomStep)
{
    // Layer 100, no widening: the cushion's bottom at -600. A bottom step on
    // (0,0)-(5000,0) to a neighbour whose bottom is -200, 200 wide, at pi/4:
    // run 400. The slab 100 thick on the slope from (y -600, z -200) down to
    // (y -200, z -600), cut at -200 (a triangle s x s off, s = 100 / sqrt 2),
    // plus the flat part y -200..0, z -600..-500, less their overlap (the
    // triangle s x s at the slope's foot less its part above -500):
    // per mm of x 400 sqrt2 x 100 - s^2 + 20000 - (s^2 - (2s - 100)^2 / 2).
    CCalEntity* upper = Raft({}, 0, "200");
    CCalEntity* raft = Raft();
    CCalItem* item = Item(raft, 50703, "m3", Attrs({{"垫层外伸宽度(mm)", "0"}, {"垫层厚度(mm)", "100"}}));
    Edge* r = Record(0, 0, 5000, 0, 2);
    r->m_dBottomCD = 200;
    r->m_dBJMAng = kPi / 4;
    r->m_pRelEntity = upper;
    Records(raft).push_back(r);
    AcDbEntity* layer = nullptr;
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_DCSlopeSolid(raft, item, layer));
    ASSERT_TRUE(b.built);
    const double s = 100 / std::sqrt(2.0);
    const double area = 400 * std::sqrt(2.0) * 100 - s * s + 20000 - (s * s - (2 * s - 100) * (2 * s - 100) / 2);
    EXPECT_NEAR(b.volume, area * 5000, 1e4);
    EXPECT_NEAR(b.ext.maxPoint().z, -200, 1e-6);
    EXPECT_NEAR(b.ext.minPoint().y, -600, 1e-6);
}

TEST_F(RaftTest, SlopedSideBodyUpToTheGround)
{
    // From -500 up to the ground at 0, the outline at the bottom and moved
    // out by 500 at the top: the prismatoid h/6 (A1 + A2 + 4 Am) with
    // 10000 x 20000, 11000 x 21000 and 10500 x 20500.
    CCalEntity* raft = Raft();
    const std::vector<double> none(4, 0.0), out(4, 500.0);
    AcDbEntity* body = nullptr;
    EXPECT_EQ(m_view.CreateSlopedSideSolid(raft, -500, &none, &out, body), 1);
    const sftest::Body b = sftest::Measured(body);
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, 500.0 / 6 * (2e8 + 11000.0 * 21000 + 4 * 10500.0 * 20500), 1e5);
    EXPECT_NEAR(b.ext.maxPoint().z, 0, 1e-6);
    EXPECT_NEAR(b.ext.minPoint().x, -500, 1e-6);
    // Without the floor's level, or an outline that cannot be moved (a
    // distance that is no number), there is no body: a failure, the slot
    // left as it was.
    const std::vector<double> unmovable(4, std::numeric_limits<double>::infinity());
    CCalEntity* lost = Raft();
    lost->SetFloorID(99);
    struct Case {
        const char* what;
        CCalEntity* raft;
        const std::vector<double>* first;
        const std::vector<double>* second;
    } cases[] = {{"no floor", lost, &none, &out},
                 {"the bottom outline cannot be moved", Raft(), &unmovable, &out},
                 {"the top outline cannot be moved", Raft(), &none, &unmovable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbEntity* slot = nullptr;
        EXPECT_EQ(m_view.CreateSlopedSideSolid(c.raft, -500, c.first, c.second, slot), 0);
        EXPECT_EQ(slot, nullptr);
    }
}

TEST_F(RaftTest, CornerElevationCushionLayer)
{
    // Corners at 0, so the layer's top is at -500 (offset 0), widened by 100,
    // 100 thick: 10200 x 20200 x 100.
    auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
    CCalEntity* raft = Raft({{"i_MTJMode", CPropVariant(2)}, {"Arc1", CPropVariant(*arc1)}, {"Arc2", CPropVariant(*arc2)},
                             {"BG1", CPropVariant(0.0)}});
    // A layer offset c lowers the layer by c: at 150 its top is at -650.
    for (double c : {0.0, 150.0}) {
        SCOPED_TRACE(c);
        const sftest::Body b = sftest::Measured(m_view.CreateMTJ_ArcDCSolid(raft, c, 100, 100));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, 10200.0 * 20200 * 100, 1e5);
        EXPECT_NEAR(b.ext.maxPoint().z, -500 - c, 1e-6);
        EXPECT_NEAR(b.ext.minPoint().z, -600 - c, 1e-6);
    }
    // A layer without thickness is none.
    for (double t : {0.0, -100.0}) EXPECT_EQ(m_view.CreateMTJ_ArcDCSolid(raft, 0, 100, t), nullptr) << t;
}

TEST_F(RaftTest, BrickMouldRing)
{
    // "m3", H 500, T 240: the outline widened by 240 less the outline 0.06
    // inside, from the bottom -500 up by 500.
    CCalEntity* raft = Raft();
    Mould(raft, "m2");
    Mould(raft, "m3");
    Mould(raft, "m2");
    AcDbEntity* mould = m_view.BuildMTJ_ZTMSolid(raft);
    ASSERT_TRUE(mould);
    EXPECT_EQ(mould->visibility(), AcDb::kVisible);
    EXPECT_EQ(mould->colorIndex(), 0);
    const sftest::Body b = sftest::Measured(mould);
    EXPECT_NEAR(b.volume, (10480.0 * 20480 - 9999.88 * 19999.88) * 500, 1e4);
    EXPECT_NEAR(b.ext.minPoint().z, -500, 1e-6);
    EXPECT_NEAR(b.ext.maxPoint().z, 0, 1e-6);
    // An "m2" item gives a ring 0.03 thick.
    const sftest::Body skin = sftest::Measured(m_view.CreateMTJ_ZTMSolid(raft, raft->GetCalItems()->front()));
    EXPECT_NEAR(skin.volume, (10000.06 * 20000.06 - 9999.88 * 19999.88) * 500, 1e3);
    // A mould without height or thickness is none, level or corner raft.
    auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
    const Bag corner = {{"i_MTJMode", CPropVariant(2)}, {"Arc1", CPropVariant(*arc1)}, {"Arc2", CPropVariant(*arc2)}};
    for (const Bag& kind : {Bag{}, corner})
        for (const auto& [height, thick] : {std::pair{"500", "0"}, std::pair{"500", "-240"}, std::pair{"0", "240"}}) {
            SCOPED_TRACE(std::string(height) + " x " + thick);
            CCalEntity* none = Raft(kind);
            AcDbEntity* mould = nullptr;
            EXPECT_NO_THROW(mould = m_view.CreateMTJ_ZTMSolid(none, Mould(none, "m3", height, thick)));
            EXPECT_EQ(mould, nullptr);
            delete mould;
        }
    // Only "m2" items: no cached mould.
    CCalEntity* bare = Raft();
    Mould(bare, "m2");
    EXPECT_EQ(m_view.BuildMTJ_ZTMSolid(bare), nullptr);
}

TEST_F(RaftTest, PlaneRaftCushionAndMouldFollowTheSlope)
{
    // The plane rises 100 per 1000 along y from (0,0,0); its lowest point
    // (0,0,0), its highest (0,20000,2000); cos a = 1 / sqrt 1.01. A slab of
    // normal thickness t over a plan area P holds P x t / cos a.
    const double slant = std::sqrt(1.01);
    const Bag plane = {{"i_MTJMode", CPropVariant(1)},
                       {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                       {"Pt_Plane2", CPropVariant(AcGePoint3d(1000, 0, 0))},
                       {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 1000, 100))},
                       {"Pt_Bottom", CPropVariant(AcGePoint3d(0, 0, 0))},
                       {"Pt_top", CPropVariant(AcGePoint3d(0, 20000, 2000))}};
    CCalEntity* raft = Raft(plane);
    // Cushion without widening: the layer 100 thick (w 50 taken back) under
    // the raft's own outline, visible.
    Layer(raft, "50", "100");
    AcDbEntity* plain = m_view.CreateMTJ_DCNoKZSolid(raft);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->visibility(), AcDb::kVisible);
    const sftest::Body slab = sftest::Measured(plain);
    EXPECT_NEAR(slab.volume, 2e8 * 100 * slant, 1e5);
    EXPECT_NEAR(slab.ext.maxPoint().x - slab.ext.minPoint().x, 10000, 1e-3);
    // A layer without thickness beside it adds nothing and loses nothing.
    CCalEntity* twice = Raft(plane);
    Layer(twice, "50", "0");
    Layer(twice, "50", "100");
    EXPECT_NEAR(sftest::Measured(m_view.CreateMTJ_DCNoKZSolid(twice)).volume, 2e8 * 100 * slant, 1e5);
    // Mould "m3", H 500, T 240: the slab over the outline widened by 240
    // less the slab over the outline, on the same planes.
    AcDbEntity* mould = m_view.CreateMTJ_ZTMSolid(raft, Mould(raft, "m3"));
    ASSERT_TRUE(mould);
    EXPECT_EQ(mould->colorIndex(), 0);
    EXPECT_EQ(mould->visibility(), AcDb::kVisible);
    const sftest::Body ring = sftest::Measured(mould);
    EXPECT_NEAR(ring.volume, (10480.0 * 20480 - 2e8) * 500 * slant, 1e5);
    // It stands on the raft's underside, z = y / 10 - 500 sqrt 1.01, from
    // its outer edge at y -240 up to the underside raised by 500 sqrt 1.01
    // at y 20240.
    EXPECT_NEAR(ring.ext.minPoint().z, -24 - 500 * slant, 1e-2);
    EXPECT_NEAR(ring.ext.maxPoint().z, 2024, 1e-2);
}

// Layers 250 thick in all without outward width: the cushion without
// widening and the widened one lie under the same underside, the one the rules take (the
// raft's thickness below its top, below its plane points for a plane raft),
// whether the raft is flat, a level plane, a plane a rounding off level, or
// sloped (100 per 1000 along y from (0,0,0): its underside at y 20000 lies at
// 2000 - 500 sqrt 1.01). Both hold the same volume, the plan area times the
// layer's plumb thickness.
TEST_F(RaftTest, BothCushionsOfALayerLieUnderTheRulesUnderside)
{
    const double slant = std::sqrt(1.01);
    const auto planeRaft = [](double z2, double z3) {
        return Bag{{"i_MTJMode", CPropVariant(1)},
                   {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, 0))},
                   {"Pt_Plane2", CPropVariant(AcGePoint3d(1000, 0, z2))},
                   {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 1000, z3))},
                   {"Pt_Bottom", CPropVariant(AcGePoint3d(0, 0, 0))},
                   {"Pt_top", CPropVariant(AcGePoint3d(0, 20000, 20 * z3))}};
    };
    struct Case {
        const char* what;
        Bag bag;
        bool twoLayers;
        double top, plumb;
    } cases[] = {
        {"flat", {}, false, -500, 250},
        {"level plane", planeRaft(0, 0), false, -500, 250},
        {"a plane point 1e-9 off level", planeRaft(1e-9, 0), false, -500, 250},
        {"sloped plane", planeRaft(0, 100), false, 2000 - 500 * slant, 250 * slant},
        // 100 at position 0 over 150 at position 1: the second hangs below
        // the first, not beside it.
        {"sloped plane, two layers", planeRaft(0, 100), true, 2000 - 500 * slant, 250 * slant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalEntity* raft = Raft(c.bag);
        if (c.twoLayers) {
            Layer(raft, "0", "100", "0");
            Layer(raft, "0", "150", "1");
        } else {
            Layer(raft, "0", "250");
        }
        AcGePlane underside;
        CCalAlgMethodBase().GetMTJ_BottomPlane(raft, underside);
        ASSERT_TRUE(underside.isOn(AcGePoint3d(0, 20000, c.top), AcGeTol(1e-6, 1e-6)));
        const sftest::Body widened = sftest::Measured(m_view.CreateMTJ_DCSolid(raft));
        const sftest::Body plain = sftest::Measured(m_view.CreateMTJ_DCNoKZSolid(raft));
        ASSERT_TRUE(widened.built);
        ASSERT_TRUE(plain.built);
        EXPECT_NEAR(widened.ext.maxPoint().z, c.top, 1e-3);
        EXPECT_NEAR(plain.ext.maxPoint().z, c.top, 1e-3);
        EXPECT_NEAR(widened.volume, 2e8 * c.plumb, 1e5);
        EXPECT_NEAR(plain.volume, 2e8 * c.plumb, 1e5);
    }
}

// Plane points a rounding apart make a level plane: the body and the
// cushion without widening are those of plane points at one height.
TEST_F(RaftTest, PlanePointsARoundingApartMakeALevelRaft)
{
    const auto raftAt = [&](double off) {
        CCalEntity* raft = Raft({{"i_MTJMode", CPropVariant(1)},
                                 {"Pt_Plane1", CPropVariant(AcGePoint3d(0, 0, -200))},
                                 {"Pt_Plane2", CPropVariant(AcGePoint3d(1000, 0, -200 + off))},
                                 {"Pt_Plane3", CPropVariant(AcGePoint3d(0, 1000, -200))}});
        Layer(raft, "100", "250");
        return raft;
    };
    CCalEntity* level = raftAt(0);
    const sftest::Body body = sftest::Measured(m_view.CreateMTJ_Solid(level, 1));
    const sftest::Body cushion = sftest::Measured(m_view.CreateMTJ_DCNoKZSolid(level));
    ASSERT_TRUE(body.built);
    ASSERT_TRUE(cushion.built);
    for (double off : {1e-9, -1e-6, 5e-5}) {
        SCOPED_TRACE(off);
        CCalEntity* raft = raftAt(off);
        const sftest::Body b = sftest::Measured(m_view.CreateMTJ_Solid(raft, 1));
        const sftest::Body c = sftest::Measured(m_view.CreateMTJ_DCNoKZSolid(raft));
        ASSERT_TRUE(b.built);
        ASSERT_TRUE(c.built);
        EXPECT_NEAR(b.ext.minPoint().z, body.ext.minPoint().z, 1e-3);
        EXPECT_NEAR(b.ext.maxPoint().z, body.ext.maxPoint().z, 1e-3);
        EXPECT_NEAR(b.volume, body.volume, 1e3);
        EXPECT_NEAR(c.ext.minPoint().z, cushion.ext.minPoint().z, 1e-3);
        EXPECT_NEAR(c.ext.maxPoint().z, cushion.ext.maxPoint().z, 1e-3);
        EXPECT_NEAR(c.volume, cushion.volume, 1e3);
    }
}

TEST_F(RaftTest, BrickMouldAroundANarrowNotchIsRefused)
{
    // A notch 400 wide: widened by 240 on each side its sides cross.
    auto notched = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}, {10000, 20000, 0}, {5200, 20000, 0}, {5200, 10000, 0},
                                     {4800, 10000, 0}, {4800, 20000, 0}, {0, 20000, 0}},
                                    true);
    CCalEntity* raft = Raft({}, 0, "500", notched.get());
    CCalItem* item = Mould(raft, "m3");
    const char* text = "砖胎膜生成出错：砖胎膜外伸出现自相交";
    try {
        delete m_view.CreateMTJ_ZTMSolid(raft, item);
        ADD_FAILURE() << "no exception";
    } catch (const CPropException& e) {
        std::string message;
        e.GetErrorMessage(message);
        EXPECT_EQ(message, text);
    }
    ASSERT_FALSE(SL_UIFunction::GetSentErrorMsgs().empty());
    EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs().back().text, text);
    EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs().back().code, 1001);
}

TEST_F(RaftTest, CornerElevationMouldIsASkinRing)
{
    // Inner: the outline 0.03 inside from 0 down by 600; outer: widened by
    // 240 from 0 down by 500. (10480 x 20480 - 9999.94 x 19999.94) x 500;
    // a relation record does not give it step walls.
    auto arc1 = sftest::Polyline({{0, 0, 0}, {10000, 0, 0}}, false);
    auto arc2 = sftest::Polyline({{0, 20000, 0}, {10000, 20000, 0}}, false);
    CCalEntity* raft = Raft({{"i_MTJMode", CPropVariant(2)}, {"Arc1", CPropVariant(*arc1)}, {"Arc2", CPropVariant(*arc2)}});
    Records(raft).push_back(Record(0, 0, 10000, 0, 2));
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_ZTMSolid(raft, Mould(raft, "m3")));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.volume, (10480.0 * 20480 - 9999.94 * 19999.94) * 500, 1e5);
}

TEST_F(RaftTest, BrickMouldStepWalls)
{
    // The bottom step on edge 0 (y 0), upright (angle pi/2, no run), 500
    // wide, to a neighbour whose bottom is -200. The ring along the edge
    // (x 0..9999.97, y -240..0.06) is cut away and an upright wall
    // 240 x 500 stands at y -740..-500 over x 0..10000, with end caps
    // 240 x 740 whose outer 240 x 240 overlap the ring's corners.
    CCalEntity* upper = Raft({}, 0, "200");
    const double ring = (10480.0 * 20480 - 9999.88 * 19999.88) * 500;
    const double cut = 9999.97 * 240.06 * 500, wall = 240.0 * 500 * 10000, caps = 2 * 240.0 * 500 * 500;
    for (bool neighbours : {false, true}) {
        SCOPED_TRACE(neighbours);
        CCalEntity* raft = Raft();
        Edge* r = Record(0, 0, 10000, 0, 2);
        r->m_dBottomCD = 500;
        r->m_dBJMAng = kPi / 2;
        r->m_pRelEntity = upper;
        Records(raft).push_back(r);
        // Ends touching other records (sharing no bit): no caps.
        std::unique_ptr<Edge> left(Record(0, 20000, 0, 0, 0)), right(Record(10000, 0, 10000, 20000, 0));
        if (neighbours) {
            r->m_pPreBian = left.get();
            r->m_pNextBian = right.get();
        }
        const sftest::Body b = sftest::Measured(m_view.CreateMTJ_ZTMSolid(raft, Mould(raft, "m3")));
        ASSERT_TRUE(b.built);
        EXPECT_NEAR(b.volume, ring - cut + wall + (neighbours ? 0 : caps), 1e5);
        EXPECT_NEAR(b.ext.minPoint().y, -740, 1e-6);
        r->m_pPreBian = r->m_pNextBian = nullptr;
    }
    // An item that also carries the other spelling with other sizes: the
    // walls take the ring's own, 240 thick.
    CCalEntity* raft = Raft();
    Edge* r = Record(0, 0, 10000, 0, 2);
    r->m_dBottomCD = 500;
    r->m_dBJMAng = kPi / 2;
    r->m_pRelEntity = upper;
    Records(raft).push_back(r);
    CCalItem* both = Mould(raft, "m3");
    both->GetAccesProp()->AddValue("砖胎模厚度(mm)", CPropVariant(std::string("100")));
    both->GetAccesProp()->AddValue("砖胎模高度(mm)", CPropVariant(std::string("300")));
    const sftest::Body b = sftest::Measured(m_view.CreateMTJ_ZTMSolid(raft, both));
    ASSERT_TRUE(b.built);
    EXPECT_NEAR(b.ext.minPoint().y, -740, 1e-6);
    EXPECT_NEAR(b.volume, ring - cut + wall + caps, 1e5);
    // An "m2" item that gives no thickness (0, empty or none): its ring is a
    // skin 0.03 thick and so is the wall that replaces it along the step
    // edge, at y -500.03..-500, with its caps; the step's face is measured
    // too. The ring's cut is x 0..9999.97 by its 0.09 (0.03 out, 0.06 in);
    // what the cut and the caps take of the ring's corners is under 100.
    const double skin = (10000.06 * 20000.06 - 9999.88 * 19999.88) * 500 - 9999.97 * 0.09 * 500 +
                        0.03 * 500 * 10000 + 2 * 0.03 * 500 * 500.03;
    for (const char* thick : std::initializer_list<const char*>{"0", "", nullptr}) {
        SCOPED_TRACE(thick ? thick : "none");
        CCalEntity* thin = Raft();
        Edge* step = Record(0, 0, 10000, 0, 2);
        step->m_dBottomCD = 500;
        step->m_dBJMAng = kPi / 2;
        step->m_pRelEntity = upper;
        Records(thin).push_back(step);
        CCalItem* item = thick ? Mould(thin, "m2", "500", thick)
                               : Item(thin, 50708, "m2", Attrs({{"砖胎膜高度(mm)", "500"}}));
        const sftest::Body face = sftest::Measured(m_view.CreateMTJ_ZTMSolid(thin, item));
        ASSERT_TRUE(face.built);
        EXPECT_NEAR(face.ext.minPoint().y, -500.03, 1e-6);
        EXPECT_NEAR(face.volume, skin, 200);
    }
}



}  // namespace
}  // namespace modelviewbaseraft_test
