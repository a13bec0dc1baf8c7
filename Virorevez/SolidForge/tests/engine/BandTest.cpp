// Outline, band and point operations of the common engine: corners of two
// borders, self-crossing, outlines lifted onto a sloped plane, bands along a
// segment, placed points, segment lengths, parts of arcs, points on circles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "PolylineFixture.h"
#include "SolidForge/CalAlg_Common.h"

namespace {

using Points = std::vector<AcGePoint3d>;
using Bulges = std::vector<double>;
constexpr double kPi = std::numbers::pi;
// A positive bulge turns counter-clockwise seen against this direction, so an arc running from
// (0,0) to (10,0) with bulge 1 passes below its chord, through (5,-5). The expected corners and
// signs in the tests below rest on that.
const AcGeVector3d kUp(0, 0, 1);

void ExpectPoints(const Points& got, const Points& want)
{
    // A fatal failure leaves only this helper, not the test that called it. It keeps the loop from
    // indexing past a list that came out too short.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        EXPECT_NEAR(got[i].z, want[i].z, 1e-9);
    }
}

// The corners of the first border come first, then the end of the second that lies next to (10,0).
// Taking the second border as stored in the first case would give (10,0) to (0,5) and (10,5) to
// (0,0), two sides that cross.
TEST(BorderEndPoints, BothDirectionsOfTheSecondBorderGiveAnUncrossedQuadrilateral)
{
    const CGeBorder a(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    for (const CGeBorder& b : {CGeBorder(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)),
                               CGeBorder(AcGePoint3d(10, 5, 0), AcGePoint3d(0, 5, 0))}) {
        Points points{AcGePoint3d(-1, -1, -1)};  // appended to
        EXPECT_EQ(CCalAlg_Common::GetBorderEndPoints(a, b, points), 1);
        ExpectPoints(points, {{-1, -1, -1}, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}});
    }
}

TEST(SelfIntersect, OnlyACrossingOutlineCounts)
{
    struct Case {
        const char* what;
        Points points;
        int result;
    } cases[] = {
        {"two points", {{0, 0, 0}, {10, 10, 0}}, 0},
        {"bow-tie", {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, 1},
        {"square", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 0},
        {"points off one plane", {{0, 0, 0}, {10, 0, 0}, {10, 10, 5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All bulges are zero, one per point, so only straight edges are compared. In the bow-tie
        // the first and third edges meet at (5,5), and its result is the only 1.
        EXPECT_EQ(CCalAlg_Common::IsSelfIntersect(c.points, Bulges(c.points.size(), 0.0), kUp), c.result);
    }
}

TEST(ProjectToPlane, ASquareLiftedOntoASlopeKeepsOneTextPerVertex)
{
    // The third number of a fixture vertex is its bulge, not its height; the square starts flat
    // with straight sides.
    auto square = sftest::Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    // z = x / 10.
    const AcGePlane slope(AcGePoint3d(0, 0, 0), AcGeVector3d(-0.1, 0, 1));
    std::vector<std::string> texts{"a", "b", "c"};  // one short: the last edge has none
    AcDbPolyline* out = nullptr;
    ASSERT_EQ(CCalAlg_Common::ProjectPolylineToPlane(square.get(), slope, 10, texts, out), 1);
    // The polyline comes back through a raw pointer and belongs to the caller, so it is taken over
    // before a later assertion can leave the test.
    std::unique_ptr<AcDbPolyline> lifted(out);
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->isClosed());
    ASSERT_EQ(lifted->numVerts(), 4u);
    Points got;
    for (unsigned int i = 0; i < 4; ++i) {
        AcGePoint3d p;
        lifted->getPointAt(i, p);
        got.push_back(p);
    }
    // Vertices move straight up and keep x and y: (10,0) goes to height 10 / 10 = 1. A
    // perpendicular projection would pull it to about (9.90, 0, 0.99) instead.
    ExpectPoints(got, {{0, 0, 0}, {10, 0, 1}, {10, 10, 1}, {0, 10, 0}});
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", ""}));
}

TEST(ProjectToPlane, NoPolylineOrAVerticalPlaneChangesNothing)
{
    auto square = sftest::Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
    std::vector<std::string> texts{"a"};
    AcDbPolyline* out = nullptr;
    // The normal has no z part, so a vertical line through a vertex either misses this plane or
    // lies in it, and no single height exists.
    const AcGePlane wall(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
    EXPECT_EQ(CCalAlg_Common::ProjectPolylineToPlane(square.get(), wall, 10, texts, out), 0);
    EXPECT_EQ(CCalAlg_Common::ProjectPolylineToPlane(nullptr, AcGePlane(), 10, texts, out), 0);
    EXPECT_EQ(out, nullptr);
    // One text for three edges is still one text: a failed call must not fill up the list as a
    // successful one does.
    EXPECT_EQ(texts, std::vector<std::string>{"a"});
}

TEST(SegmentToBand, AStraightSegmentGivesARectangleAroundIt)
{
    Points points{{0, 0, 0}, {10, 0, 0}};
    Bulges bulges{0.0};
    ASSERT_EQ(CCalAlg_Common::SegmentToBand(points, bulges, kUp, 2), 1);
    // The width of 2 is split, 1 to each side. The corners run start left, start right, end right,
    // end left, and both lists are replaced: two points become four and one bulge becomes four.
    ExpectPoints(points, {{0, 1, 0}, {0, -1, 0}, {10, -1, 0}, {10, 1, 0}});
    EXPECT_EQ(bulges, Bulges(4, 0.0));
}

// The sign matters as well as the size: 5e-8 still counts as straight while the smaller -2e-8 is
// already an arc. A single limit on the absolute value could not satisfy both cases.
TEST(SegmentToBand, TheStraightBoundsAreNotSymmetric)
{
    struct Case {
        double bulge;
        bool arc;
    } cases[] = {{5e-8, false}, {-5e-9, false}, {-2e-8, true}, {1e-7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        Points points{{0, 0, 0}, {10, 0, 0}};
        Bulges bulges{c.bulge};
        ASSERT_EQ(CCalAlg_Common::SegmentToBand(points, bulges, kUp, 2), 1);
        // Edges 0 and 2 are the straight ends of the band. Edge 1 runs with the segment and keeps
        // its bulge, edge 3 runs back and so has the opposite sign. The comparison is exact, so
        // the bulge must pass through unrounded.
        const Bulges want = c.arc ? Bulges{0, c.bulge, 0, -c.bulge} : Bulges(4, 0.0);
        EXPECT_EQ(bulges, want);
        // Nearly straight either way: the ends lie 1 beside the segment.
        EXPECT_NEAR(points[0].distanceTo(AcGePoint3d(0, 0, 0)), 1, 1e-6);
        EXPECT_NEAR(points[3].distanceTo(AcGePoint3d(10, 0, 0)), 1, 1e-6);
    }
}

TEST(SegmentToBand, AHalfCircleGivesTwoConcentricArcs)
{
    // Bulge 1 from (0,0) to (10,0): radius 5 about (5,0); each end moves 1
    // along its radius, out and in.
    Points points{{0, 0, 0}, {10, 0, 0}};
    Bulges bulges{1.0};
    ASSERT_EQ(CCalAlg_Common::SegmentToBand(points, bulges, kUp, 2), 1);
    // The list starts at the outer end here, which is right of the direction of travel, whereas
    // the straight band above starts on the left.
    ExpectPoints(points, {{-1, 0, 0}, {1, 0, 0}, {9, 0, 0}, {11, 0, 0}});
    EXPECT_EQ(bulges, (Bulges{0, 1, 0, -1}));
}

// Unlike SegmentToBand, the segment itself stays as one long side and the whole width goes to the
// other. The side vector only picks the direction: (0,3,0) still moves the ends by 2, and on an
// arc they move along their radii, from (10,0) to (8,0).
TEST(SegmentToBandByDirs, TheBandLiesOnTheSideAsked)
{
    struct Case {
        const char* what;
        double bulge;
        AcGeVector3d side;
        Points points;
        Bulges bulges;
    } cases[] = {
        {"straight", 0.0, {0, 1, 0}, {{0, 0, 0}, {10, 0, 0}, {10, 2, 0}, {0, 2, 0}}, {0, 0, 0, 0}},
        // Half circle about (5,0): its left side (0,1,0) points to the centre.
        {"arc towards the centre", 1.0, {0, 3, 0}, {{0, 0, 0}, {10, 0, 0}, {8, 0, 0}, {2, 0, 0}}, {1, 0, -1, 0}},
        {"arc away from it", 1.0, {0, -1, 0}, {{0, 0, 0}, {10, 0, 0}, {12, 0, 0}, {-2, 0, 0}}, {1, 0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points points{{0, 0, 0}, {10, 0, 0}};
        Bulges bulges{c.bulge};
        ASSERT_EQ(CCalAlg_Common::SegmentToBandByDirs(points, bulges, kUp, c.side, 2), 1);
        ExpectPoints(points, c.points);
        EXPECT_EQ(bulges, c.bulges);
    }
}

TEST(SegmentToBand, InputThatIsNoSegmentLeavesTheLists)
{
    struct Case {
        const char* what;
        Points points;
        Bulges bulges;
        AcGeVector3d normal, side;
    } cases[] = {
        {"three points", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {0, 0}, kUp, {0, 1, 0}},
        {"no bulge", {{0, 0, 0}, {10, 0, 0}}, {}, kUp, {0, 1, 0}},
        {"coincident points", {{5, 5, 0}, {5, 5, 0}}, {0.5}, kUp, {0, 1, 0}},
        {"zero normal", {{0, 0, 0}, {10, 0, 0}}, {0.5}, {0, 0, 0}, {0, 1, 0}},
        {"normal along the segment", {{0, 0, 0}, {10, 0, 0}}, {0.0}, {1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points points = c.points;
        Bulges bulges = c.bulges;
        // Both calls get the same lists, so the second one also depends on the first having left
        // them alone. With the normal along the segment, their cross product is zero and there is
        // no sideways direction to widen in.
        EXPECT_EQ(CCalAlg_Common::SegmentToBand(points, bulges, c.normal, 2), 0);
        EXPECT_EQ(CCalAlg_Common::SegmentToBandByDirs(points, bulges, c.normal, c.side, 2), 0);
        ExpectPoints(points, c.points);
        EXPECT_EQ(bulges, c.bulges);
    }
}

// The turn is about the origin and comes before the shift: a quarter turn takes (2,3) to (-3,2),
// then adding 100 gives (97,2). Shifting first would give (-3,102). The normal need not have unit
// length, and a zero one still returns 1.
TEST(TransformPoints, FrameTurnAndShift)
{
    struct Case {
        const char* what;
        AcGeVector3d normal;
        double angle;
        AcGePoint3d want;
    } cases[] = {
        {"plan, small angle: only shifted", kUp, 0.02, {102, 3, 4}},
        {"plan, negative angle: only shifted", {0, 0, -2}, -1.0, {102, 3, 4}},
        {"plan, quarter turn", kUp, kPi / 2, {97, 2, 4}},
        // Normal +X: X axis (0,1,0), Y axis (0,0,1); (2,3,4) -> 2Y' + 3Z + 4X.
        {"frame of +X", {5, 0, 0}, 0.0, {104, 2, 3}},
        {"zero normal keeps the frame", {0, 0, 0}, 0.0, {102, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points points{{2, 3, 4}};
        EXPECT_EQ(CCalAlg_Common::TransformPoints(points, AcGePoint3d(100, 0, 0), c.normal, c.angle), 1);
        ExpectPoints(points, {c.want});
    }
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees and tan(pi/8)
// means 90. The length ignores the sign.
TEST(SegmentLength, ChordOrArc)
{
    struct Case {
        double bulge, length;
    } cases[] = {
        {0.0, 10},
        {5e-7, 10},                          // 0 at 6 digits
        {1.0, 5 * kPi},                      // half circle of radius 5
        {-1.0, 5 * kPi},
        {std::tan(kPi / 8), 10 / std::sqrt(2.0) * kPi / 2},  // quarter circle, radius 10 / sqrt 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bulge);
        EXPECT_NEAR(CCalAlg_Common::GetSegmentLength(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), c.bulge), c.length,
                    1e-9);
    }
}

TEST(SubSegment, BulgeOfThePartBetweenTwoPointsOfTheArc)
{
    const double quarter = std::tan(kPi / 8);  // 90 degrees over the chord (0,0)-(10,0)
    // The quarter arc's radius is 10 / sqrt 2 = 7.0711 and its sagitta
    // 7.0711 (1 - cos 45) = 2.0711; its middle is below the chord for a
    // positive bulge, above for a negative one.
    const double sag = 10 / std::sqrt(2.0) * (1 - std::cos(kPi / 4));
    // Turning about -Z does not flip the result: in the cases using it, the sign still follows the
    // polyline's own bulge.
    const AcGeVector3d down(0, 0, -1);
    struct Case {
        const char* what;
        double bulge;
        AcGePoint3d a, b;
        AcGeVector3d turn;
        double result;
    } cases[] = {
        {"its own vertices", 0.5, {0, 0, 0}, {10, 0, 0}, kUp, 0.5},
        {"its own vertices, clockwise", -0.5, {0, 0, 0}, {10, 0, 0}, kUp, -0.5},
        {"a quarter of a half circle", 1.0, {0, 0, 0}, {5, -5, 0}, kUp, std::tan(kPi / 8)},
        {"half of a quarter circle", quarter, {0, 0, 0}, {5, -sag, 0}, down, std::tan(kPi / 16)},
        {"half of a clockwise quarter circle", -quarter, {0, 0, 0}, {5, sag, 0}, down, -std::tan(kPi / 16)},
        {"straight", 0.02, {0, 0, 0}, {4, 0, 0}, kUp, 0.0},
        // Over a half turn (bulge 2: radius 6.25 about (5,-3.75), middle
        // (5,-10)) the sagitta is taken past the centre: r + e = 6.25 +
        // sqrt 7.8125 over |AM| = sqrt 31.25 gives (1 + sqrt 5) / 2, the
        // bulge of the longer way round.
        {"from the start to the middle of a long arc", 2.0, {0, 0, 0}, {5, -10, 0}, kUp, (1 + std::sqrt(5.0)) / 2},
    };
    // From (0,0) to (5,-5) is 90 of the half circle's 180 degrees, hence tan(22.5 degrees) =
    // 0.414. A bulge of 0.02 comes out as exactly straight here, although SegmentToBand treats
    // even 1e-7 as an arc.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto polyline = sftest::Polyline({{0, 0, c.bulge}, {10, 0, 0}}, false);
        // Each call returns a new open polyline of two vertices, A then B, which the caller must
        // delete.
        std::unique_ptr<AcDbPolyline> part(CCalAlg_Common::CreateSubSegmentPolyline(polyline.get(), c.a, c.b, c.turn));
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->isClosed());
        ASSERT_EQ(part->numVerts(), 2u);
        AcGePoint3d first, second;
        part->getPointAt(0, first);
        part->getPointAt(1, second);
        ExpectPoints({first, second}, {c.a, c.b});
        double bulge = 0;
        part->getBulgeAt(0, bulge);
        EXPECT_NEAR(bulge, c.result, 1e-9);
    }
}

TEST(SubSegment, NoPolylineOrNoPieceGivesNull)
{
    auto arc = sftest::Polyline({{0, 0, 1.0}, {10, 0, 0}}, false);
    EXPECT_EQ(CCalAlg_Common::CreateSubSegmentPolyline(nullptr, AcGePoint3d(0, 0, 0), AcGePoint3d(5, -5, 0), kUp),
              nullptr);
    // A and B at one point span no piece.
    EXPECT_EQ(CCalAlg_Common::CreateSubSegmentPolyline(arc.get(), AcGePoint3d(5, -5, 0), AcGePoint3d(5, -5, 0), kUp),
              nullptr);
    // The same arc and points give a piece when turned about kUp; a zero turning direction alone
    // makes the result null.
    EXPECT_EQ(CCalAlg_Common::CreateSubSegmentPolyline(arc.get(), AcGePoint3d(0, 0, 0), AcGePoint3d(5, -5, 0),
                                                       AcGeVector3d(0, 0, 0)),
              nullptr);
}

TEST(PointOnCircle, AngleInDegreesFromTheXAxis)
{
    struct Case {
        double radius;
        AcGePoint3d centre;
        double degrees;
        AcGePoint3d want;
    } cases[] = {
        {10, {0, 0, 0}, 90, {0, 10, 0}},
        {10, {1, 2, 3}, 0, {11, 2, 3}},
        {10, {0, 0, 0}, 180, {-10, 0, 0}},
        {2, {0, 0, 0}, 405, {std::sqrt(2.0), std::sqrt(2.0), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        AcGePoint3d p;
        // The result is the centre plus radius times (cos, sin), with the height taken from the
        // centre. Angles beyond a full turn wrap: 405 degrees equals 45, so radius 2 gives (1.414,
        // 1.414).
        CCalAlg_Common::GetPointOnCircle(c.radius, c.centre, c.degrees, p);
        ExpectPoints({p}, {c.want});
    }
}

}  // namespace
