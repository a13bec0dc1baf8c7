// Lines, segments and arcs: intersections, distances and points on curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeLine2d.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGeLineSeg3d.h"
#include "Host/AcGeRay2d.h"
#include "Host/AcGeRay3d.h"

namespace {


// Checks the host's lines, rays, segments and arcs, in the plane and in space, against results
// that can be worked out by hand. The tests build entities from literal coordinates, call one
// query and compare the point, count or length it gives. One upper half circle of radius 5 is
// shared by the arc tests as a constant and is not changed, so the tests do not depend on order.
// Intersection calls report through a bool, output points and, for arcs, a count. This helper
// compares plane points to 1e-9 on each axis, tighter than the offsets of 0.001 that the tests use
// as near misses.
bool near(const AcGePoint2d& a, double x, double y) { return std::fabs(a.x - x) < 1e-9 && std::fabs(a.y - y) < 1e-9; }

TEST(LineIntersection, SegmentsMeetOnlyWithinTheirEnds) {
  AcGePoint2d p;
  const AcGeLineSeg2d a(AcGePoint2d(0, 0), AcGePoint2d(4, 4));
  EXPECT_TRUE(a.intersectWith(AcGeLineSeg2d(AcGePoint2d(0, 4), AcGePoint2d(4, 0)), p));
  EXPECT_TRUE(near(p, 2, 2));
  // The carrier lines cross at (2,2) but this segment stops short of it.
  const AcGeLineSeg2d shortSeg(AcGePoint2d(0, 4), AcGePoint2d(1, 3));
  // The carriers cross at x = 2, but this segment ends at x = 1. Replacing it by its unbounded
  // carrier below makes the same pair meet.
  EXPECT_FALSE(a.intersectWith(shortSeg, p));
  AcGeLine2d carrier;
  shortSeg.getLine(carrier);
  EXPECT_TRUE(a.intersectWith(carrier, p));
  EXPECT_TRUE(near(p, 2, 2));
  // Ends that touch count, within the point tolerance.
  EXPECT_TRUE(a.intersectWith(AcGeLineSeg2d(AcGePoint2d(4, 4), AcGePoint2d(8, 0)), p));
  EXPECT_TRUE(near(p, 4, 4));
  // The carriers cross near (4.0005, 4.0005), about 0.0007 beyond the end of both segments. That
  // is too far for the default tolerance but well within the 0.01 passed on the next line.
  EXPECT_FALSE(a.intersectWith(AcGeLineSeg2d(AcGePoint2d(4.001, 4), AcGePoint2d(8, 0)), p));
  EXPECT_TRUE(a.intersectWith(AcGeLineSeg2d(AcGePoint2d(4.001, 4), AcGePoint2d(8, 0)), p, AcGeTol(0.01, 1e-12)));
  // Parallel and colinear entities do not intersect.
  EXPECT_FALSE(a.intersectWith(AcGeLineSeg2d(AcGePoint2d(1, 0), AcGePoint2d(5, 4)), p));
  // These two share the whole stretch from (2,2) to (4,4), so there is no single point to report
  // and the answer is false. Shared stretches are the business of overlap().
  EXPECT_FALSE(a.intersectWith(AcGeLineSeg2d(AcGePoint2d(2, 2), AcGePoint2d(6, 6)), p));
  // A ray only reaches forward.
  EXPECT_FALSE(AcGeRay2d(AcGePoint2d(3, 0), AcGeVector2d(1, 0)).intersectWith(AcGeLine2d::kYAxis, p));
  // Same start as the ray above with the direction reversed: going towards -x it reaches the y
  // axis at the origin.
  EXPECT_TRUE(AcGeRay2d(AcGePoint2d(3, 0), AcGeVector2d(-1, 0)).intersectWith(AcGeLine2d::kYAxis, p));
}

TEST(LineIntersection, ThreeDimensionalLinesMustBeCoplanar) {
  AcGePoint3d p;
  const AcGeLineSeg3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  // Both segments lie in z = 0 and cross at (1,0,0). Lifting the second by 0.5 in the next case
  // leaves the plan view unchanged, so an intersection that ignored z would wrongly succeed there.
  EXPECT_TRUE(a.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, -1, 0), AcGePoint3d(1, 1, 0)), p));
  EXPECT_NEAR(p.distanceTo(AcGePoint3d(1, 0, 0)), 0.0, 1e-12);
  EXPECT_FALSE(a.intersectWith(AcGeLineSeg3d(AcGePoint3d(1, -1, 0.5), AcGePoint3d(1, 1, 0.5)), p));  // skew
  // Rays from two ends meeting ahead of both.
  const AcGeRay3d r1(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0)), r2(AcGePoint3d(10, 0, 0), AcGeVector3d(-1, 1, 0));
  EXPECT_TRUE(r1.intersectWith(r2, p));
  EXPECT_NEAR(p.distanceTo(AcGePoint3d(5, 5, 0)), 0.0, 1e-12);
  // This ray has the same direction as r1, so the two are parallel and have no common point.
  const AcGeRay3d away(AcGePoint3d(10, 0, 0), AcGeVector3d(1, 1, 0));
  EXPECT_FALSE(r1.intersectWith(away, p));
}

// One row of the table below. p1 and p2 are compared only as far as count reaches, so rows with
// fewer crossings leave them empty.
struct ArcLineCase {
  const char* name;
  AcGePoint2d a, b;  // segment ends
  int count;
  AcGePoint2d p1, p2;
};

// The upper half of the circle of radius 5 about (0,0), counter-clockwise
// from (5,0) to (-5,0).
const AcGeCircArc2d kUpperHalf(AcGePoint2d(0, 0), 5.0, 0.0, std::numbers::pi);

class ArcLine : public ::testing::TestWithParam<ArcLineCase> {};

// The outputs start at values no row expects, so a call that leaves them unset fails instead of
// passing by luck. The bool has to agree with the count. The order of the points matters too: for
// the segment from (-10,3) to (10,3) the first is (-4,3), which follows the segment and not the
// arc, since the arc starts at (5,0) and passes (4,3) first.
TEST_P(ArcLine, CountsCrossingsOnBothCurves) {
  const ArcLineCase& c = GetParam();
  int n = -1;
  AcGePoint2d p1(99, 99), p2(99, 99);
  const bool hit = kUpperHalf.intersectWith(AcGeLineSeg2d(c.a, c.b), n, p1, p2);
  EXPECT_EQ(n, c.count);
  EXPECT_EQ(hit, c.count > 0);
  if (c.count >= 1) {
    EXPECT_TRUE(near(p1, c.p1.x, c.p1.y)) << p1.x << "," << p1.y;
  }
  if (c.count >= 2) {
    EXPECT_TRUE(near(p2, c.p2.x, c.p2.y)) << p2.x << "," << p2.y;
  }
}

// A crossing counts only if it lies on the segment and on the half circle. The line through
// (-4,-3) and (4,3) cuts the full circle at both points, but only (4,3) has y >= 0. The last row
// runs along x = 5, tangent to the circle exactly at the arc's start, and must give one point, not
// none or two.
INSTANTIATE_TEST_SUITE_P(
    Table, ArcLine,
    ::testing::Values(
        ArcLineCase{"Misses", {-10, 6}, {10, 6}, 0, {}, {}},
        ArcLineCase{"Touches", {-10, 5}, {10, 5}, 1, {0, 5}, {}},
        ArcLineCase{"CrossesTwice", {-10, 3}, {10, 3}, 2, {-4, 3}, {4, 3}},
        ArcLineCase{"SecondCrossingOffTheArc", {-4, -3}, {4, 3}, 1, {4, 3}, {}},
        ArcLineCase{"SegmentEndsInside", {0, 3}, {10, 3}, 1, {4, 3}, {}},
        ArcLineCase{"OnlyTheLowerHalfIsCrossed", {-10, -3}, {10, -3}, 0, {}, {}},
        ArcLineCase{"ThroughAnEnd", {5, -5}, {5, 5}, 1, {5, 0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcIntersection, ArcWithArc) {
  int n = -1;
  AcGePoint2d p1, p2;
  // Centres 6 apart with equal radii of 5 put the crossings at x = 3 and y = +-sqrt(25 - 9) = +-4.
  const AcGeCircArc2d full(AcGePoint2d(6, 0), 5.0);
  EXPECT_TRUE(kUpperHalf.intersectWith(full, n, p1, p2));
  EXPECT_EQ(n, 1);  // the circles cross at (3, 4) and (3, -4); only one is on the upper half
  EXPECT_TRUE(near(p1, 3, 4));
  EXPECT_TRUE(AcGeCircArc2d(AcGePoint2d(0, 0), 5.0).intersectWith(full, n, p1, p2));
  EXPECT_EQ(n, 2);
  // The centre distance 8 equals 5 + 3, so the two crossings fall together and must be counted
  // once.
  EXPECT_TRUE(AcGeCircArc2d(AcGePoint2d(0, 0), 5.0).intersectWith(AcGeCircArc2d(AcGePoint2d(8, 0), 3.0), n, p1, p2));
  EXPECT_EQ(n, 1);  // touching from outside
  EXPECT_TRUE(near(p1, 5, 0));
  EXPECT_FALSE(kUpperHalf.intersectWith(AcGeCircArc2d(AcGePoint2d(20, 0), 3.0), n, p1, p2));
  EXPECT_EQ(n, 0);
  // Here the radii are equal as well, so the half circle lies wholly on the other circle. With
  // endless common points the call still answers false and sets the count to 0.
  EXPECT_FALSE(kUpperHalf.intersectWith(AcGeCircArc2d(AcGePoint2d(0, 0), 5.0), n, p1, p2));  // concentric
  EXPECT_EQ(n, 0);
}

TEST(Arc2d, PointsOnTheArcAndNearestPoints) {
  // The angles 0 and pi/2 are measured from the given reference vector in the arc's own sense.
  // With the clockwise flag set, the arc fills the quadrant x >= 0, y <= 0.
  const AcGeCircArc2d cw(AcGePoint2d(0, 0), 5.0, 0.0, std::numbers::pi / 2, AcGeVector2d::kXAxis, Adesk::kTrue);
  // Clockwise from the x axis: a quarter turn ends at (0, -5).
  EXPECT_TRUE(near(cw.endPoint(), 0, -5));
  EXPECT_TRUE(cw.isOn(AcGePoint2d(3, -4)));
  EXPECT_FALSE(cw.isOn(AcGePoint2d(3, 4)));
  EXPECT_TRUE(near(cw.closestPointTo(AcGePoint2d(6, -8)), 3, -4));
  // Straight towards the centre the circle is met near (-0.5, 4.97), which is not on this arc, so
  // the ends compete: (5,0) is about 11.7 away and (0,-5) about 15.0.
  EXPECT_TRUE(near(cw.closestPointTo(AcGePoint2d(-1, 10)), 5, 0));  // off the arc: the nearer end
  EXPECT_NEAR(cw.distanceTo(AcGePoint2d(6, -8)), 5.0, 1e-12);
  EXPECT_NEAR(cw.length(), 5.0 * std::numbers::pi / 2, 1e-12);
  AcGeLine2d t;
  ASSERT_TRUE(cw.tangent(AcGePoint2d(5, 0), t));
  EXPECT_TRUE(t.direction().isEqualTo(AcGeVector2d(0, -1), AcGeTol(1e-9, 1e-9)));  // as the arc runs

  // A point on the circle counts as inside; a point just beyond does not.
  EXPECT_TRUE(kUpperHalf.isInside(AcGePoint2d(0, -5)));
  EXPECT_TRUE(kUpperHalf.isInside(AcGePoint2d(1, 1)));
  EXPECT_FALSE(kUpperHalf.isInside(AcGePoint2d(0, -5.001)));

  // The top of the box comes from (0,5), which is neither end of the arc, so a box built from the
  // ends alone would be flat. The bottom stays at 0 because the lower half is not part of the arc.
  const AcGeExtents2d box = kUpperHalf.boundBlock();
  EXPECT_TRUE(near(box.minPoint(), -5, 0));
  EXPECT_TRUE(near(box.maxPoint(), 5, 5));

  // The middle point decides which way round the arc goes: passing (0,-5) between (5,0) and (-5,0)
  // makes it the lower half, run clockwise.
  const AcGeCircArc2d three(AcGePoint2d(5, 0), AcGePoint2d(0, -5), AcGePoint2d(-5, 0));
  EXPECT_TRUE(three.isClockWise());
  EXPECT_NEAR(three.radius(), 5.0, 1e-12);
  EXPECT_TRUE(three.isOn(AcGePoint2d(3, -4)));
  EXPECT_FALSE(three.isOn(AcGePoint2d(3, 4)));
}

TEST(Arc2d, TransformKeepsTheArc) {
  AcGeCircArc2d arc(AcGePoint2d(1, 0), AcGePoint2d(0, 1), std::tan(std::numbers::pi / 8), Adesk::kFalse);  // about the origin
  // Mirroring in the y axis sends (1,0) to (-1,0) and keeps (0,1). Start and end keep their roles,
  // so the sense of rotation has to flip.
  arc.transformBy(AcGeMatrix2d::mirroring(AcGeLine2d::kYAxis));
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_TRUE(near(arc.startPoint(), -1, 0));
  EXPECT_TRUE(near(arc.endPoint(), 0, 1));
  arc.transformBy(AcGeMatrix2d::scaling(2.0));
  EXPECT_NEAR(arc.radius(), 2.0, 1e-12);
  // After scaling, the arc runs from (-2,0) to (0,2), and this is its middle, at distance 2 from
  // the origin.
  EXPECT_TRUE(arc.isOn(AcGePoint2d(-std::sqrt(2.0), std::sqrt(2.0))));
  arc.reverseParam();
  EXPECT_FALSE(arc.isClockWise());
  EXPECT_TRUE(near(arc.startPoint(), 0, 2));
  EXPECT_TRUE(near(arc.endPoint(), -2, 0));
}

TEST(Segment, DistancesAndCurveRelations) {
  const AcGeLineSeg2d s(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
  EXPECT_NEAR(s.distanceTo(AcGePoint2d(5, 3)), 3.0, 1e-12);
  // The foot of the perpendicular would be x = 13, past the end at 10, so the end counts: hypot(3,
  // 4) = 5. The unbounded carrier below gives just the height, 4.
  EXPECT_NEAR(s.distanceTo(AcGePoint2d(13, 4)), 5.0, 1e-12);  // past the end
  AcGeLine2d carrier;
  s.getLine(carrier);
  EXPECT_NEAR(carrier.distanceTo(AcGePoint2d(13, 4)), 4.0, 1e-12);
  EXPECT_TRUE(s.isOn(AcGePoint2d(10, 0)));
  EXPECT_FALSE(s.isOn(AcGePoint2d(10.001, 0)));
  double param = -1;
  EXPECT_TRUE(s.isOn(AcGePoint2d(2.5, 0), param));
  // The parameter is the fraction of the length from the start: 2.5 / 10.
  EXPECT_NEAR(param, 0.25, 1e-12);
  EXPECT_NEAR(s.length(), 10.0, 1e-12);
  EXPECT_TRUE(near(s.midPoint(), 5, 0));

  // Least distance between two sides, and to an arc that does not reach.
  EXPECT_NEAR(s.distanceTo(AcGeLineSeg2d(AcGePoint2d(12, 1), AcGePoint2d(12, 9))), std::hypot(2.0, 1.0), 1e-12);
  EXPECT_NEAR(s.distanceTo(AcGeLineSeg2d(AcGePoint2d(5, -1), AcGePoint2d(5, 1))), 0.0, 1e-12);
  // The centre is 8 above the segment and the radius is 5, which leaves 3.
  EXPECT_NEAR(s.distanceTo(AcGeCircArc2d(AcGePoint2d(5, 8), 5.0)), 3.0, 1e-12);

  // Runs backwards from x = 20 to x = 8, so the common part with 0 to 10 is 8 to 10, length 2,
  // whatever the directions. The offset of 0.0004 is colinear only under the wider tolerance.
  const AcGeLineSeg2d colinear(AcGePoint2d(20, 0.0004), AcGePoint2d(8, 0.0004));
  EXPECT_FALSE(s.isColinearTo(colinear));
  EXPECT_TRUE(s.isColinearTo(colinear, AcGeTol(0.001, 0.001)));
  AcGeLinearEnt2d* common = nullptr;
  ASSERT_TRUE(s.overlap(colinear, common, AcGeTol(0.001, 0.001)));
  // The caller owns the entity that overlap() hands out. The kind is asserted before the
  // static_cast, which would be undefined for another type.
  std::unique_ptr<AcGeLinearEnt2d> owned(common);
  ASSERT_TRUE(common->isKindOf(AcGe::kLineSeg2d));
  EXPECT_NEAR(static_cast<AcGeLineSeg2d*>(common)->length(), 2.0, 1e-9);

  AcGeLine2d perp;
  s.getPerpLine(AcGePoint2d(3, 7), perp);
  EXPECT_TRUE(perp.isPerpendicularTo(s));
  EXPECT_TRUE(perp.isOn(AcGePoint2d(3, -100)));
}

TEST(Entity, KindsAndCopies) {
  const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3));
  // isKindOf also accepts the more general kinds, while type() further down names the exact one.
  EXPECT_TRUE(seg.isKindOf(AcGe::kLineSeg3d));
  EXPECT_TRUE(seg.isKindOf(AcGe::kLinearEnt3d));
  EXPECT_TRUE(seg.isKindOf(AcGe::kCurve3d));
  EXPECT_TRUE(seg.isKindOf(AcGe::kEntity3d));
  EXPECT_FALSE(seg.isKindOf(AcGe::kLine3d));
  // Pins the numeric value of the enumerator, so a change that shifts the numbering fails here.
  EXPECT_EQ(AcGe::kExternalCurve3d, 54);
  // copy() returns a new entity of the same kind that the caller must delete. Moving it by one in
  // z leaves seg where it was, which the last comparison shows.
  std::unique_ptr<AcGeEntity3d> copy(seg.copy());
  EXPECT_EQ(copy->type(), AcGe::kLineSeg3d);
  EXPECT_TRUE(copy->isEqualTo(seg));
  copy->translateBy(AcGeVector3d(0, 0, 1));
  EXPECT_FALSE(copy->isEqualTo(seg));

  AcGePoint3dArray pts;
  // An unbounded line has no ends to sample between, yet it must give two distinct points on
  // itself. The size is asserted first because the indexing below relies on it.
  AcGeLine3d(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, 1)).getSamplePoints(2, pts);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_FALSE(pts[0].isEqualTo(pts[1]));
  EXPECT_NEAR(pts[0].x, 1.0, 1e-12);
  EXPECT_NEAR(pts[1].y, 1.0, 1e-12);
}

TEST(Arc3d, ThreePointsAndQueries) {
  // A half circle of radius 2 about (1, 1, 3) in the plane z = 3, through
  // (3,1,3), (1,3,3), (-1,1,3): counter-clockwise seen from +z.
  const AcGeCircArc3d arc(AcGePoint3d(3, 1, 3), AcGePoint3d(1, 3, 3), AcGePoint3d(-1, 1, 3));
  EXPECT_NEAR(arc.center().distanceTo(AcGePoint3d(1, 1, 3)), 0.0, 1e-12);
  EXPECT_NEAR(arc.radius(), 2.0, 1e-12);
  EXPECT_TRUE(arc.normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_NEAR(arc.length(), 2 * std::numbers::pi, 1e-12);
  EXPECT_NEAR(arc.startPoint().distanceTo(AcGePoint3d(3, 1, 3)), 0.0, 1e-12);
  EXPECT_NEAR(arc.endPoint().distanceTo(AcGePoint3d(-1, 1, 3)), 0.0, 1e-12);
  // The angle is taken relative to startAng(), so the check holds wherever the arc puts its zero
  // direction.
  EXPECT_NEAR(arc.evalPoint(arc.startAng() + std::numbers::pi / 2).distanceTo(AcGePoint3d(1, 3, 3)), 0.0, 1e-12);
  EXPECT_TRUE(arc.isOn(AcGePoint3d(1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 3)));
  EXPECT_FALSE(arc.isOn(AcGePoint3d(1, -1, 3)));  // on the circle, off the arc
  EXPECT_FALSE(arc.isOn(AcGePoint3d(1, 3, 3.01)));
  // Dropping onto the plane gives (1,7,3), and moving in to radius 2 from the centre gives
  // (1,3,3).
  EXPECT_NEAR(arc.closestPointTo(AcGePoint3d(1, 7, 10)).distanceTo(AcGePoint3d(1, 3, 3)), 0.0, 1e-12);

  int n = -1;
  AcGePoint3d p1, p2;
  // The line x = 1 in the arc's plane cuts the circle at (1,-1,3) and (1,3,3); only the second is
  // on the arc.
  EXPECT_TRUE(arc.intersectWith(AcGeLine3d(AcGePoint3d(1, 0, 3), AcGeVector3d(0, 1, 0)), n, p1, p2));
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(p1.distanceTo(AcGePoint3d(1, 3, 3)), 0.0, 1e-12);
  EXPECT_TRUE(arc.intersectWith(AcGeLine3d(AcGePoint3d(1, 3, 0), AcGeVector3d(0, 0, 1)), n, p1, p2));
  EXPECT_EQ(n, 1);  // crossing the arc's plane at a point of the arc

  AcGeCircArc3d moved(arc);
  // The axis runs through the centre, so only directions turn: +y goes to +z and +z to -y. The
  // arc's middle, 2 along +y from the centre, ends up 2 above it at (1,1,5).
  moved.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kXAxis, AcGePoint3d(1, 1, 3)));
  EXPECT_TRUE(moved.normal().isEqualTo(AcGeVector3d(0, -1, 0), AcGeTol(1e-12, 1e-12)));
  EXPECT_NEAR(moved.evalPoint(moved.startAng() + std::numbers::pi / 2).distanceTo(AcGePoint3d(1, 1, 5)), 0.0, 1e-12);
}

}  // namespace
