// Plan segments of outlines: parallel edges paired for skinning, arcs
// divided into chords, borders cut by outlines, segments along a
// component's outline, positions, tangents, extensions and middles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "BoundaryOp.h"
#include "PolylineFixture.h"
#include "QuantCore/CalEntity.h"
#include "SolidForge/CalAlg_Common.h"

namespace sfmatch_test {
namespace {

using sftest::BoundaryTest;
using sftest::Polyline;
using sftest::Vertex;

constexpr double kPi = std::numbers::pi;
constexpr double kStep = kPi / 36;  // 5 degrees

const std::vector<Vertex> kSquare{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};

AcGePoint3d P(double x, double y, double z = 0) { return AcGePoint3d(x, y, z); }

CGeBorder Line(double x0, double y0, double x1, double y1) { return CGeBorder(P(x0, y0), P(x1, y1)); }

void ExpectPoint(const AcGePoint3d& p, double x, double y, double tol = 1e-6)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

void ExpectBorder(const CGeBorder& b, double x0, double y0, double x1, double y1)
{
    ExpectPoint(b.GetPointBegin(), x0, y0);
    ExpectPoint(b.GetPointEnd(), x1, y1);
}

// The borders that MatchParallelBorders hands over, freed with the lists.
struct Matched {
    std::vector<CGeBorder*> a, b;
    ~Matched()
    {
        for (CGeBorder* p : a) delete p;
        for (CGeBorder* p : b) delete p;
    }
};

TEST(SplitArcTest, ChordsOfFiveDegrees)
{
    std::vector<AcGePoint3d> pts{P(9, 9)};
    std::vector<double> bulges{7.0};
    // Half circle of radius 1000 about the origin: 36 steps fit exactly; the
    // last turned point is the end, so the end is given once: 37 points.
    CCalAlg_Common::SplitArcSegment(P(1000, 0, 50), P(-1000, 0, 50), 1.0, pts, bulges);
    ASSERT_EQ(pts.size(), 37u);
    ASSERT_EQ(bulges, std::vector<double>(37, 0.0));
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
        ExpectPoint(pts[k], 1000 * std::cos(k * kStep), 1000 * std::sin(k * kStep));
        EXPECT_EQ(pts[k].z, 50);
    }
    ExpectPoint(pts.back(), -1000, 0);

    // Sweep 0.2 rad: steps at 5 and 10 degrees; the 15-degree step would
    // pass the end by 0.06, and the rest after 10 degrees (0.2 - 0.1745 =
    // 0.0255) is not above 0.03, so the 10-degree point is dropped.
    CCalAlg_Common::SplitArcSegment(P(1000, 0), P(1000 * std::cos(0.2), 1000 * std::sin(0.2)), std::tan(0.05), pts,
                                    bulges);
    ASSERT_EQ(pts.size(), 3u);
    ExpectPoint(pts[1], 1000 * std::cos(kStep), 1000 * std::sin(kStep));
    ExpectPoint(pts[2], 1000 * std::cos(0.2), 1000 * std::sin(0.2));

    // Sweep 0.3 rad: steps at 5, 10 and 15 degrees; the rest 0.3 - 0.2618 =
    // 0.038 is above 0.03, so the 15-degree point stays.
    CCalAlg_Common::SplitArcSegment(P(1000, 0), P(1000 * std::cos(0.3), 1000 * std::sin(0.3)), std::tan(0.075), pts,
                                    bulges);
    ASSERT_EQ(pts.size(), 5u);
    ExpectPoint(pts[3], 1000 * std::cos(3 * kStep), 1000 * std::sin(3 * kStep));

    // Bulge -0.5 turns clockwise from (0, 1000) to (1000, 0): every point on
    // its circle, each further along it than the one before.
    CCalAlg_Common::SplitArcSegment(P(0, 1000), P(1000, 0), -0.5, pts, bulges);
    const CGeBorder arc(P(0, 1000), P(1000, 0), -0.5);
    // Sweep 4 atan 0.5 = 1.8546 rad: 21 steps and a rest of 0.022, dropped.
    ASSERT_EQ(pts.size(), 22u);
    for (const AcGePoint3d& p : pts) EXPECT_NEAR(p.distanceTo(arc.GetPointCent()), arc.GetRadius(), 1e-6);
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
        double along = 0, next = 0;
        arc.GetDistAtPoint(pts[k], along);
        arc.GetDistAtPoint(pts[k + 1], next);
        EXPECT_GT(next, along) << k;  // in the arc's own running sense
    }

    // A straight segment is appended.
    CCalAlg_Common::SplitArcSegment(P(0, 0), P(10, 0), 0.00009, pts, bulges);
    EXPECT_EQ(pts.size(), 24u);
    ExpectPoint(pts[22], 0, 0);
    ExpectPoint(pts[23], 10, 0);
    EXPECT_EQ(bulges.size(), 24u);
}

TEST(MatchBordersTest, ParallelEdgesInOrder)
{
    const auto a = Polyline({{0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}, {0, 2000, 0}}, true);
    const auto b = Polyline({{500, 500, 0}, {1500, 500, 0}, {1500, 1500, 0}, {500, 1500, 0}}, true);
    Matched m;
    ASSERT_EQ(CCalAlg_Common::MatchParallelBorders(a.get(), b.get(), m.a, m.b), 1);
    ASSERT_EQ(m.a.size(), 4u);
    ASSERT_EQ(m.b.size(), 4u);
    ExpectBorder(*m.a[3], 0, 2000, 0, 0);  // the last edge runs back to vertex 0
    ExpectBorder(*m.b[3], 500, 1500, 500, 500);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(m.a[i]->IsParallelTo(*m.b[i]), 1) << i;

    // B's first edge has no parallel edge in A: the others still pair, each
    // with the A edge after the previous match.
    const auto slanted = Polyline({{500, 500, 0}, {1500, 700, 0}, {1500, 1500, 0}, {500, 1500, 0}}, true);
    Matched s;
    ASSERT_EQ(CCalAlg_Common::MatchParallelBorders(a.get(), slanted.get(), s.a, s.b), 1);
    ASSERT_EQ(s.a.size(), 3u);
    ExpectBorder(*s.a[0], 2000, 0, 2000, 2000);
    ExpectBorder(*s.b[0], 1500, 700, 1500, 1500);
    ExpectBorder(*s.a[2], 0, 2000, 0, 0);
    ExpectBorder(*s.b[2], 500, 1500, 500, 500);

    Matched none;
    EXPECT_EQ(CCalAlg_Common::MatchParallelBorders(nullptr, b.get(), none.a, none.b), 0);
    EXPECT_TRUE(none.a.empty() && none.b.empty());
}

TEST(MatchBordersTest, ArcPairsAsChords)
{
    // A: a straight edge and a half circle of radius 1000 about (1000, 0)
    // back to the start. B: a straight edge and a quarter circle back over
    // its chord of 1000 (radius 707.1 about (1000, -500)).
    const auto a = Polyline({{0, 0, 0}, {2000, 0, 1.0}}, true);
    const auto b = Polyline({{500, 0, 0}, {1500, 0, std::tan(kPi / 8)}}, true);
    Matched m;
    ASSERT_EQ(CCalAlg_Common::MatchParallelBorders(a.get(), b.get(), m.a, m.b), 1);
    // The straight pair, then 18 chords each: A's half circle gives 37
    // points, B's quarter circle 19, so A loses the 18 points after its
    // first and its first chord runs from (2000, 0) to the 95-degree point.
    ASSERT_EQ(m.a.size(), 19u);
    ASSERT_EQ(m.b.size(), 19u);
    ExpectBorder(*m.a[0], 0, 0, 2000, 0);
    ExpectBorder(*m.b[0], 500, 0, 1500, 0);
    ExpectBorder(*m.a[1], 2000, 0, 1000 + 1000 * std::cos(19 * kStep), 1000 * std::sin(19 * kStep));
    ExpectPoint(m.a.back()->GetPointEnd(), 0, 0);
    ExpectPoint(m.b[1]->GetPointBegin(), 1500, 0);
    ExpectPoint(m.b.back()->GetPointEnd(), 500, 0);
    for (std::size_t i = 0; i < m.a.size(); ++i) EXPECT_EQ(m.a[i]->GetBulge(), 0.0) << i;
}

TEST(MoveBorderTest, BothEndsMoveAndTheBulgeStays)
{
    const CGeBorder moved = CCalAlg_Common::MoveBorder(CGeBorder(P(0, 0), P(100, 0), 0.3), AcGeVector3d(10, 20, 5));
    EXPECT_EQ(moved.GetPointBegin(), P(10, 20, 5));
    EXPECT_EQ(moved.GetPointEnd(), P(110, 20, 5));
    EXPECT_EQ(moved.GetBulge(), 0.3);
}

TEST(CutBorderTest, OutsideAndInsidePieces)
{
    const auto square = Polyline(kSquare, true);
    const auto small = Polyline({{1200, 400, 0}, {1400, 400, 0}, {1400, 600, 0}, {1200, 600, 0}}, true);
    const CGeBorder across = Line(-500, 500, 1500, 500);
    std::vector<CGeBorder> out{Line(7, 7, 8, 8)};

    EXPECT_EQ(CCalAlg_Common::CutBorderByPolylines(across, {square.get()}, out, 1), 1);
    ASSERT_EQ(out.size(), 2u);
    ExpectBorder(out[0], -500, 500, 0, 500);
    ExpectBorder(out[1], 1000, 500, 1500, 500);
    EXPECT_EQ(CCalAlg_Common::CutBorderByPolylines(across, {square.get()}, out, 0), 1);
    ASSERT_EQ(out.size(), 1u);
    ExpectBorder(out[0], 0, 500, 1000, 500);

    // Two outlines in turn.
    EXPECT_EQ(CCalAlg_Common::CutBorderByPolylines(across, {square.get(), nullptr, small.get()}, out, 1), 3);
    ASSERT_EQ(out.size(), 3u);
    ExpectBorder(out[1], 1000, 500, 1200, 500);
    ExpectBorder(out[2], 1400, 500, 1500, 500);
    CCalAlg_Common::CutBorderByPolylines(across, {square.get(), small.get()}, out, 0);
    ASSERT_EQ(out.size(), 2u);
    ExpectBorder(out[0], 0, 500, 1000, 500);
    ExpectBorder(out[1], 1200, 500, 1400, 500);

    // An arc keeps its curve in the rest: the half circle of radius 900
    // about (500, 0) inside the square between x = 1000 and x = 0.
    const CGeBorder arc(P(1400, 0), P(-400, 0), 1.0);
    CCalAlg_Common::CutBorderByPolylines(arc, {square.get()}, out, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].GetRadius(), 900, 1e-6);
    EXPECT_NEAR(out[0].GetPointLCent().y, 900, 1e-6);

    // Wholly outside: all of it, and no rest.
    CCalAlg_Common::CutBorderByPolylines(Line(-500, 0, -100, 0), {square.get()}, out, 1);
    EXPECT_EQ(out.size(), 1u);
    CCalAlg_Common::CutBorderByPolylines(Line(-500, 0, -100, 0), {square.get()}, out, 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(BoundaryTest, SegmentAlongTheFirstOutlineBorder)
{
    // The entities' outlines come from the operation object of their type.
    // The beam's first border is (0, 0)-(1000, 0); the dome's the half
    // circle about (500, 0) from (1000, 0) to (0, 0).
    op.types = {101, 102};
    CCalEntity beam, dome;
    beam.SetComType(101);
    beam.SetAcdbID(Component(kSquare));
    dome.SetComType(102);
    dome.SetAcdbID(Component({{1000, 0, 1.0}, {0, 0, 0}}));
    struct Case {
        const char* what;
        AcGePoint3d start, end;
        double bulge;
        CCalEntity* entity;
        int along;
    } cases[] = {
        {"parallel line", P(0, 500), P(1000, 504), 0.0, &beam, 1},
        {"opposite line", P(800, -20), P(100, -20), 0.0, &beam, 1},
        {"line at 10 degrees", P(0, 0), P(1000 * std::cos(kPi / 18), 1000 * std::sin(kPi / 18)), 0.0, &beam, 0},
        {"arc against a line", P(0, 0), P(1000, 0), 0.5, &beam, 0},
        {"concentric arc", P(1200, 0), P(-200, 0), 1.0, &dome, 1},
        {"arc about another centre", P(1200, 0), P(0, 0), 1.0, &dome, 0},
        {"line against an arc", P(1200, 0), P(-200, 0), 0.0, &dome, 0},
        {"no entity", P(0, 500), P(1000, 500), 0.0, nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalAlg_Common::IsSegmentOnBoundary(c.start, c.end, c.bulge, c.entity), c.along) << c.what;
}

TEST(DistAlongBorderTest, SignedPositions)
{
    const CGeBorder line = Line(0, 0, 1000, 0);
    // Quarter circle of radius 1000 about the origin, counter-clockwise from
    // (1000, 0); its circle is 2000 pi long.
    const CGeBorder arc(P(1000, 0), P(0, 1000), std::tan(kPi / 8));
    const double circle = 2000 * kPi;
    auto onCircle = [](double deg) { return P(1000 * std::cos(deg * kPi / 180), 1000 * std::sin(deg * kPi / 180)); };
    struct Case {
        const char* what;
        const CGeBorder* border;
        AcGePoint3d point;
        int mode;
        double dist;
    } cases[] = {
        {"300 before the begin, mode 1", &line, P(-300, 50), 1, -300},
        {"on it", &line, P(400, -20), 1, 400},
        {"past the end, mode 0", &line, P(1300, 0), 0, 1300},
        // Those the extension at the other end could not reach: the position
        // on the line all the same.
        {"past the end, mode 1", &line, P(1300, 0), 1, 1300},
        {"before the begin, mode 0", &line, P(-300, 0), 0, -300},
        {"arc, 30 degrees", &arc, onCircle(30), 1, 1000 * kPi / 6},
        {"arc, 30 degrees before, mode 1", &arc, onCircle(-30), 1, -1000 * kPi / 6},
        {"arc, 30 degrees before, mode 0 (round from the end)", &arc, onCircle(-30), 0, circle - 1000 * kPi / 6},
        {"arc, 120 degrees, mode 0", &arc, onCircle(120), 0, 1000 * 2 * kPi / 3},
        {"arc, 120 degrees, mode 1 (round from the begin)", &arc, onCircle(120), 1, 1000 * 2 * kPi / 3 - circle},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CCalAlg_Common::GetDistAlongBorder(*c.border, c.point, c.mode), c.dist, 1e-6) << c.what;
}

TEST(TangentsTest, OneTangentPerDistanceServed)
{
    const auto open = Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, false);
    std::vector<AcGeVector3d> tangents{AcGeVector3d(9, 9, 9)};
    ASSERT_EQ(CCalAlg_Common::GetTangentsAtDistances(open.get(), {500, 1000, 1500, 2500}, tangents), 1);
    // 1000 is served by the first segment, 2500 lies beyond the end.
    ASSERT_EQ(tangents.size(), 4u);
    EXPECT_EQ(tangents[1], AcGeVector3d(1, 0, 0));
    EXPECT_EQ(tangents[2], AcGeVector3d(1, 0, 0));
    EXPECT_EQ(tangents[3], AcGeVector3d(0, 1, 0));

    // Closed, the closing segment serves 2500; an arc gives its tangent at
    // the point: the clockwise half circle of radius 500 from (0, 0) to
    // (1000, 0) runs in +x at its top point, 250 pi along.
    const auto closed = Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, true);
    tangents.clear();
    CCalAlg_Common::GetTangentsAtDistances(closed.get(), {2500}, tangents);
    ASSERT_EQ(tangents.size(), 1u);
    EXPECT_NEAR(tangents[0].x, -std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(tangents[0].y, -std::sqrt(0.5), 1e-9);
    const auto half = Polyline({{0, 0, -1.0}, {1000, 0, 0}}, false);
    tangents.clear();
    CCalAlg_Common::GetTangentsAtDistances(half.get(), {250 * kPi}, tangents);
    ASSERT_EQ(tangents.size(), 1u);
    EXPECT_NEAR(tangents[0].x, 1, 1e-9);
    EXPECT_NEAR(tangents[0].y, 0, 1e-9);

    EXPECT_EQ(CCalAlg_Common::GetTangentsAtDistances(nullptr, {1}, tangents), 0);
}

TEST(SegmentClassTest, LevelUprightOther)
{
    struct Case {
        AcGePoint3d a, b;
        double value;
        int code;
    } cases[] = {
        {P(0, 0), P(100, 0.02), 0, 0},
        {P(0, 0), P(0.02, 100), 0, 1},
        {P(0, 0), P(100, 100), 0, 2},
        {P(0, 0), P(100, 0), 0.031, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(CCalAlg_Common::ClassifySegment(c.a, c.b, c.value), c.code) << c.code;
}

TEST(ExtendSegmentTest, AlongTheLineOrCircle)
{
    const double q = std::tan(kPi / 8);  // quarter circle of radius 1000 about the origin
    struct Case {
        const char* what;
        AcGePoint3d start, end;
        double bulge;
        int mode;
        std::vector<double> lengths;
        int ok;
        AcGePoint3d outStart, outEnd;
        double outBulge;
    } cases[] = {
        {"copy", P(0, 0), P(1000, 0), 0, 0, {}, 1, P(0, 0), P(1000, 0), 0},
        {"before the start", P(0, 0), P(1000, 0), 0, 1, {200}, 1, P(-200, 0), P(1000, 0), 0},
        {"past the end", P(0, 0), P(1000, 0), 0, 2, {200, 300}, 1, P(0, 0), P(1300, 0), 0},
        {"both", P(0, 0), P(1000, 0), 0, 3, {200, 300}, 1, P(-200, 0), P(1300, 0), 0},
        {"arc past the end by an eighth", P(1000, 0), P(0, 1000), q, 2, {0, 250 * kPi}, 1, P(1000, 0),
         P(-1000 * std::sqrt(0.5), 1000 * std::sqrt(0.5)), std::tan(3 * kPi / 16)},
        {"no end length", P(0, 0), P(1000, 0), 0, 2, {200}, 0, P(7, 7), P(7, 7), 7},
        {"shortened to nothing", P(0, 0), P(1000, 0), 0, 1, {-1000}, 0, P(7, 7), P(7, 7), 7},
        {"arc to a whole circle", P(1000, 0), P(0, 1000), q, 2, {0, 1500 * kPi}, 0, P(7, 7), P(7, 7), 7},
    };
    for (const Case& c : cases) {
        AcGePoint3d s(7, 7, 0), e(7, 7, 0);
        double b = 7;
        EXPECT_EQ(CCalAlg_Common::ExtendSegment(c.start, c.end, c.bulge, c.mode, c.lengths, s, e, b), c.ok) << c.what;
        ExpectPoint(s, c.outStart.x, c.outStart.y);
        ExpectPoint(e, c.outEnd.x, c.outEnd.y);
        EXPECT_NEAR(b, c.outBulge, 1e-9) << c.what;
    }
}

TEST(ContinuationTest, LinesAlongAndArcsOnOneCircle)
{
    const double q = std::tan(kPi / 8);
    struct Case {
        const char* what;
        AcGePoint3d p0, p1, p2;
        double b1, b2;
        int on;
    } cases[] = {
        {"straight on", P(0, 0), P(100, 0), P(300, 0.5), 0, 0, 1},
        {"doubling back", P(0, 0), P(100, 0), P(50, 0), 0, 0, 1},
        {"bent", P(0, 0), P(100, 0), P(200, 10), 0, 0, 0},
        {"on one circle", P(1000, 0), P(0, 1000), P(-1000, 0), q, q, 1},
        {"onto another circle", P(1000, 0), P(0, 1000), P(-1000, 0), q, -q, 0},
        {"arc then line", P(1000, 0), P(0, 1000), P(-1000, 1000), q, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalAlg_Common::IsSegmentContinuation(c.p0, c.p1, c.p2, c.b1, c.b2), c.on) << c.what;
}

TEST(SegmentMidpointTest, ChordMiddleOrArcMiddle)
{
    const AcGeVector3d z(0, 0, 1);
    // Bulge 1 from (0, 0) to (2000, 0) turns counter-clockwise: under the chord.
    ExpectPoint(CCalAlg_Common::GetSegmentMidpoint(P(0, 0, 30), P(2000, 0, 30), 1.0, z), 1000, -1000);
    EXPECT_EQ(CCalAlg_Common::GetSegmentMidpoint(P(0, 0, 30), P(2000, 0, 50), 1.0, z).z, 40);
    ExpectPoint(CCalAlg_Common::GetSegmentMidpoint(P(0, 0), P(2000, 0), -0.5, z), 1000, 500);
    ExpectPoint(CCalAlg_Common::GetSegmentMidpoint(P(0, 0), P(2000, 0), 0.0001, z), 1000, 0);
    // A normal along the chord gives no line across it.
    ExpectPoint(CCalAlg_Common::GetSegmentMidpoint(P(0, 0), P(2000, 0), 1.0, AcGeVector3d(1, 0, 0)), 1000, 0);
}

TEST(NearestParallelTest, FirstBorderWithAPartner)
{
    auto area = [](const std::vector<Vertex>& v) {
        CGeArea a;
        a.ResignFrom(Polyline(v, true).get());
        return a;
    };
    // B's borders 0 (y = 300) and 2 (y = 800) run along x.
    const CGeArea b = area({{0, 300, 0}, {1000, 300, 0}, {1000, 800, 0}, {0, 800, 0}});
    int ia = 9, ib = 9;
    EXPECT_EQ(CCalAlg_Common::FindNearestParallelBorders(area(kSquare), b, ia, ib), 1);
    EXPECT_EQ(ia, 0);
    EXPECT_EQ(ib, 0);  // 300 from the bottom side's middle
    // A's first border is diagonal; its second (y = 1000) is nearer B's 2.
    EXPECT_EQ(CCalAlg_Common::FindNearestParallelBorders(area({{0, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}), b, ia, ib),
              1);
    EXPECT_EQ(ia, 1);
    EXPECT_EQ(ib, 2);
    EXPECT_EQ(CCalAlg_Common::FindNearestParallelBorders(area({{0, 0, 0}, {1000, 1000, 0}, {-500, 2000, 0}}), b, ia, ib),
              0);
    EXPECT_EQ(ia, -1);
    EXPECT_EQ(ib, -1);
}

}  // namespace
}  // namespace sfmatch_test
