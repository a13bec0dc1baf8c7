// Planes and boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Host/AcDbExtents.h"
#include "Host/AcGeExtents2d.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeLineSeg3d.h"
#include "Host/AcGePlane.h"

namespace {

// Checks planes and bounding boxes against values worked out by hand. The plane tests build planes
// from points or normals, deliberately not of unit length, and then measure, project, intersect
// and read back axes. The box tests grow a box from its empty state by points, other boxes and
// vectors, in an order where later expectations build on earlier steps, and then transform boxes.
// The tight tolerance is for results that should be exact apart from rounding.
const AcGeTol kTight(1e-12, 1e-12);

TEST(Plane, ThreePointsTakeTheMiddleOneAsOrigin) {
  // Normal = (p1 - p2) x (p3 - p2), normalised.
  const AcGePoint3d p1(4, 0, 0), p2(0, 0, 0), p3(0, 3, 0);
  // With these points the normal is (4,0,0) x (0,3,0) = (0,0,12), scaled to (0,0,1). Swapping the
  // outer points turns it round.
  const AcGePlane plane(p1, p2, p3);
  EXPECT_TRUE(plane.normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(p2));
  EXPECT_TRUE(AcGePlane(p3, p2, p1).normal().isEqualTo(-AcGeVector3d::kZAxis));
  // Points given in plane coordinates come back out.
  const AcGePoint3d q(plane, AcGePoint2d(0.5, 2.0));
  // The plane's axes are p1 - p2 and p3 - p2 at full length, not unit vectors: 0.5 * 4 = 2 and 2 *
  // 3 = 6. convert2d has to divide by those lengths to get 0.5 and 2 back.
  EXPECT_TRUE(q.isEqualTo(AcGePoint3d(2, 6, 0)));
  const AcGePoint2d back = q.convert2d(plane);
  EXPECT_NEAR(back.x, 0.5, 1e-12);
  EXPECT_NEAR(back.y, 2.0, 1e-12);
}

TEST(Plane, DistancesAndProjection) {
  // The normal has length 2 on purpose. Distances must use it normalised: z = 4 gives 6, where the
  // raw vector would give 12.
  const AcGePlane plane(AcGePoint3d(0, 0, 10), AcGeVector3d(0, 0, -2));
  EXPECT_NEAR(plane.signedDistanceTo(AcGePoint3d(5, 5, 4)), 6.0, 1e-12);  // the normal points down
  EXPECT_NEAR(plane.signedDistanceTo(AcGePoint3d(5, 5, 13)), -3.0, 1e-12);
  EXPECT_NEAR(plane.distanceTo(AcGePoint3d(5, 5, 13)), 3.0, 1e-12);
  EXPECT_TRUE(plane.isOn(AcGePoint3d(-7, 3, 10)));
  EXPECT_FALSE(plane.isOn(AcGePoint3d(-7, 3, 10.001)));

  const AcGePlane slope(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 1));
  const AcGePoint3d p(4, -1, 7);
  // The slope is x + y + z = 6 and p sums to 10, so the foot is p less 4/3 on each axis and the
  // distance is 4/sqrt(3). The checks below tie foot, distance and closest point to each other.
  const AcGePoint3d foot = p.orthoProject(slope);
  EXPECT_TRUE(slope.isOn(foot, AcGeTol(1e-9, 1e-12)));
  EXPECT_TRUE((p - foot).isParallelTo(slope.normal(), AcGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(p.distanceTo(foot), slope.distanceTo(p), 1e-12);
  EXPECT_TRUE(slope.closestPointTo(p).isEqualTo(foot, AcGeTol(1e-9, 1e-9)));
  // Along a direction instead: straight down onto the slope.
  const AcGePoint3d down = p.project(slope, AcGeVector3d(0, 0, -1));
  EXPECT_NEAR(down.x, 4.0, 1e-12);
  EXPECT_NEAR(down.y, -1.0, 1e-12);
  EXPECT_TRUE(slope.isOn(down, AcGeTol(1e-9, 1e-12)));

  double a, b, c, d;
  slope.getCoefficients(a, b, c, d);
  // The plane's own point must satisfy a x + b y + c z + d = 0, and (a, b, c) must have unit
  // length although the plane was built from (1,1,1).
  EXPECT_NEAR(a * 1 + b * 2 + c * 3 + d, 0.0, 1e-12);
  EXPECT_NEAR(a * a + b * b + c * c, 1.0, 1e-12);
}

TEST(Plane, IntersectWithLines) {
  // The height of a sloping roof plane above a plan point: the vertical
  // line through (q.x, q.y) meets the plane through (0,0,100) rising 1 in 2 along x.
  const AcGePlane roof(AcGePoint3d(0, 0, 100), AcGeVector3d(-0.5, 0, 1));
  AcGePoint3d hit;
  ASSERT_TRUE(roof.intersectWith(AcGeLine3d(AcGePoint3d(40, 7, 0), AcGePoint3d(40, 7, 100)), hit));
  EXPECT_NEAR(hit.z, 120.0, 1e-12);
  // A segment only meets the plane within its ends.
  EXPECT_FALSE(roof.intersectWith(AcGeLineSeg3d(AcGePoint3d(40, 7, 0), AcGePoint3d(40, 7, 100)), hit));
  EXPECT_TRUE(roof.intersectWith(AcGeLineSeg3d(AcGePoint3d(40, 7, 0), AcGePoint3d(40, 7, 120)), hit));
  // A line running within a parallel plane does not meet it.
  EXPECT_FALSE(AcGePlane::kXYPlane.intersectWith(AcGeLine3d(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 1, 0)), hit));
  EXPECT_TRUE(AcGeLine3d(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 1, 0)).isParallelTo(AcGePlane::kXYPlane));
  EXPECT_TRUE(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0)).isOn(AcGePlane::kXYPlane));

  // Two planes meet in a line lying on both.
  const AcGePlane wall(AcGePoint3d(10, 0, 0), AcGeVector3d(1, 0, 0));
  AcGeLine3d meet;
  // At x = 10 the roof is at z = 105. The line's base point may lie anywhere along y, so its y is
  // not compared.
  ASSERT_TRUE(roof.intersectWith(wall, meet));
  EXPECT_TRUE(meet.direction().isParallelTo(AcGeVector3d::kYAxis, AcGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(roof.isOn(meet.pointOnLine(), AcGeTol(1e-9, 1e-12)));
  EXPECT_TRUE(wall.isOn(meet.pointOnLine(), AcGeTol(1e-9, 1e-12)));
  EXPECT_NEAR(meet.pointOnLine().z, 105.0, 1e-9);
  // Opposite normals of different length still describe parallel planes, x = 10 and x = 50, which
  // have no common line.
  EXPECT_FALSE(wall.intersectWith(AcGePlane(AcGePoint3d(50, 0, 0), AcGeVector3d(-3, 0, 0)), meet));
}

TEST(Plane, RelationsAndCoordinateSystems) {
  const AcGePlane a(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, 1));
  // Same plane as a, with another origin and a reversed, longer normal; neither may affect the
  // relations.
  const AcGePlane b(AcGePoint3d(9, 9, 5), AcGeVector3d(0, 0, -3));
  EXPECT_TRUE(a.isParallelTo(b));
  EXPECT_TRUE(a.isCoplanarTo(b));
  EXPECT_FALSE(a.isCoplanarTo(AcGePlane(AcGePoint3d(0, 0, 6), AcGeVector3d::kZAxis)));
  EXPECT_TRUE(a.isPerpendicularTo(AcGePlane::kYZPlane));

  AcGePoint3d o;
  AcGeVector3d x, y;
  AcGePlane::kXYPlane.getCoordSystem(o, x, y);
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kYAxis));
  // A plane from a normal gets axes perpendicular to it and to each other.
  const AcGePlane tilted(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 2, 2));
  // Which axes are picked is left open. What must hold is that they are perpendicular and
  // right-handed: x cross y gives the unit normal (1,2,2)/3.
  tilted.getCoordSystem(o, x, y);
  EXPECT_TRUE(x.isPerpendicularTo(tilted.normal(), kTight));
  EXPECT_TRUE(y.isPerpendicularTo(x, kTight));
  EXPECT_TRUE(x.crossProduct(y).isEqualTo(tilted.normal(), kTight));

  AcGePoint3d m(1, 2, 3);
  m.mirror(AcGePlane::kZXPlane);
  EXPECT_TRUE(m.isEqualTo(AcGePoint3d(1, -2, 3)));
  EXPECT_TRUE(AcGePlane::kZXPlane.normal().isEqualTo(AcGeVector3d::kYAxis));
}

TEST(Extents, FreshBoxesAreEmptyUntilAPointArrives) {
  AcDbExtents ext;
  EXPECT_FALSE(ext.isValidExtents());
  // An empty box has its minimum above its maximum, which is how it differs from a box holding a
  // single point.
  EXPECT_GT(ext.minPoint().x, ext.maxPoint().x);
  ext.addPoint(AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(ext.isValidExtents());
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(1, 2, 3)));

  AcDbExtents other;
  ext.addExt(other);  // an empty box adds nothing
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(1, 2, 3)));
  ASSERT_EQ(other.set(AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 5, 1)), Acad::eOk);
  ext.addExt(other);
  EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(-1, 0, 0)));
  // The union takes the smaller minimum and larger maximum per axis: y reaches 5 from the second
  // box, while x = 1 and z = 3 come from the first.
  EXPECT_TRUE(ext.maxPoint().isEqualTo(AcGePoint3d(1, 5, 3)));
  // A minimum above the maximum on one axis, here x, is refused, and the box keeps its former
  // corners.
  EXPECT_EQ(other.set(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 5, 1)), Acad::eInvalidExtents);
  EXPECT_TRUE(other.minPoint().isEqualTo(AcGePoint3d(-1, 0, 0)));  // unchanged

  EXPECT_TRUE(ext.contains(AcGePoint3d(0, 4, 2)));
  EXPECT_FALSE(ext.contains(AcGePoint3d(0, 6, 2)));
  // Grows the box in the direction of the vector: +2 in y lifts the maximum from 5 to 7. A
  // negative component moves the minimum instead, so x goes from -1 to -3 below.
  ext.expandBy(AcGeVector3d(0, 2, 0));
  EXPECT_TRUE(ext.contains(AcGePoint3d(0, 6, 2)));
  ext.expandBy(AcGeVector3d(-2, 0, 0));
  EXPECT_NEAR(ext.minPoint().x, -3.0, 1e-12);
}

TEST(Extents, TransformTakesTheBoxOfTheMovedCorners) {
  AcGeExtents3d box(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 1));
  // The far corner (2,1) moves to (-1,2), so the old minimum and maximum no longer give the box by
  // themselves; it has to be rebuilt from the moved corners.
  box.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis));
  EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(-1, 0, 0), kTight));
  EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(0, 2, 1), kTight));
  AcGeExtents2d flat(AcGePoint2d(0, 0), AcGePoint2d(1, 1));
  flat.transformBy(AcGeMatrix2d::rotation(std::numbers::pi / 4));
  // Turned by 45 degrees, (1,1) lands on (0, sqrt(2)) and (0,1) on (-sqrt(0.5), sqrt(0.5)). The
  // new box is larger than the square it holds.
  EXPECT_NEAR(flat.maxPoint().y, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(flat.minPoint().x, -std::sqrt(0.5), 1e-12);
  AcGeExtents3d empty;
  // Moving an empty box must not turn its reversed corners into a real box.
  empty.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 1)));
  EXPECT_TRUE(empty.isEmpty());
}

}  // namespace
