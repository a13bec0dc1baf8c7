// Parameters of lines, arcs, circles, ellipses and 3D polylines, with the
// host's parameterisation; extents, areas, splitting and extending.
#include <gtest/gtest.h>

#include <cmath>

#include "EntTestUtil.h"

namespace {

using namespace enttest;

// A line's parameter is the distance along it from the start point. From (1, 1) to (4, 5) is a
// 3-4-5 triangle, so the parameters run from 0 to 5.
TEST(LineParams, DistanceFromStart) {
  AcDbLine line(AcGePoint3d(1, 1, 0), AcGePoint3d(4, 5, 0));
  double s, e;
  line.getStartParam(s);
  line.getEndParam(e);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(e, 5.0);
  AcGePoint3d p;
  // Halfway along: (1, 1) plus 2.5 times the unit direction (0.6, 0.8) gives (2.5, 3).
  ASSERT_EQ(line.getPointAtParam(2.5, p), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(2.5, 3, 0)));
  AcGeVector3d d;
  // Because the parameter is a length, the derivative is the unit direction (3/5, 4/5) and not the
  // whole start-to-end vector.
  ASSERT_EQ(line.getFirstDeriv(1.0, d), Acad::eOk);
  EXPECT_TRUE(near3(d, AcGeVector3d(0.6, 0.8, 0)));
  double t;
  ASSERT_EQ(line.getParamAtPoint(AcGePoint3d(4, 5, 0), t), Acad::eOk);
  EXPECT_DOUBLE_EQ(t, 5.0);
  EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(7, 9, 0), t), Acad::eInvalidInput);  // on the extension only
  AcGePoint3d c;
  // The last argument lets the line be extended. (7, 9) is the start plus 10 times (0.6, 0.8), so
  // it lies on the extended line and is its own closest point.
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(7, 9, 0), c, true), Acad::eOk);
  EXPECT_TRUE(near3(c, AcGePoint3d(7, 9, 0)));
  // Starts at -1 so that a call that returned eOk without writing the area would fail the check
  // for 0.
  double area = -1;
  ASSERT_EQ(line.getArea(area), Acad::eOk);
  EXPECT_EQ(area, 0.0);

  // A parameter below the start moves the start point and leaves the end alone: (1, 1) - 5 * (0.6,
  // 0.8) = (-2, -3).
  ASSERT_EQ(line.extend(-5.0), Acad::eOk);  // back to (-2, -3)
  EXPECT_TRUE(near3(line.startPoint(), AcGePoint3d(-2, -3, 0)));
}

// An arc about (1, 2) of radius 2 from 270 to 90 degrees: it crosses angle 0.
class CrossingArc : public ::testing::Test {
 protected:
  // The start angle is larger than the end angle on purpose. Each test gets a fresh fixture, so
  // the changes made in ExtendAndReverse do not reach the other tests.
  AcDbArc arc{AcGePoint3d(1, 2, 0), 2.0, 1.5 * kPi, 0.5 * kPi};
};

// The stored end angle of 0.5 pi comes back as parameter 2.5 pi: a full turn is added so that the
// parameters rise from start to end, and their difference is the sweep of pi.
TEST_F(CrossingArc, ParametersAreAnglesEndAboveStart) {
  double s, e;
  ASSERT_EQ(arc.getStartParam(s), Acad::eOk);
  ASSERT_EQ(arc.getEndParam(e), Acad::eOk);
  EXPECT_DOUBLE_EQ(s, 1.5 * kPi);
  EXPECT_DOUBLE_EQ(e, 2.5 * kPi);
  EXPECT_DOUBLE_EQ(arc.totalAngle(), kPi);

  // With angles in radians, the distance is the radius times the angle swept: at 2 pi it is 2 * (2
  // pi - 1.5 pi) = pi. The derivative has the length of the radius, 2, and points
  // counter-clockwise.
  struct Case {
    double param;
    AcGePoint3d point;
    double dist;
    AcGeVector3d deriv;
  } cases[] = {
      {1.5 * kPi, {1, 0, 0}, 0.0, {2, 0, 0}},
      {2.0 * kPi, {3, 2, 0}, kPi, {0, 2, 0}},
      {2.5 * kPi, {1, 4, 0}, 2 * kPi, {-2, 0, 0}},
  };
  for (const auto& c : cases) {
    AcGePoint3d p;
    AcGeVector3d d;
    double dist, t;
    ASSERT_EQ(arc.getPointAtParam(c.param, p), Acad::eOk);
    EXPECT_TRUE(near3(p, c.point)) << c.param;
    ASSERT_EQ(arc.getDistAtParam(c.param, dist), Acad::eOk);
    EXPECT_NEAR(dist, c.dist, 1e-12);
    ASSERT_EQ(arc.getFirstDeriv(c.param, d), Acad::eOk);
    EXPECT_TRUE(near3(d, c.deriv));
    // The way back from point to parameter has to land in the arc's own range, so (1, 4) gives 2.5
    // pi and not 0.5 pi.
    ASSERT_EQ(arc.getParamAtPoint(c.point, t), Acad::eOk);
    EXPECT_NEAR(t, c.param, 1e-12);
  }
  AcGePoint3d p;
  EXPECT_EQ(arc.getPointAtParam(0.1, p), Acad::eInvalidInput);  // angle 0.1 is param 2pi + 0.1
  ASSERT_EQ(arc.getPointAtParam(2 * kPi + 0.1, p), Acad::eOk);
  double t;
  EXPECT_EQ(arc.getParamAtPoint(AcGePoint3d(-1, 2, 0), t), Acad::eInvalidInput);  // on the circle, off the arc
}

TEST_F(CrossingArc, ExtentsAreaAndSplit) {
  AcDbExtents ext;
  ASSERT_EQ(arc.getGeomExtents(ext), Acad::eOk);
  // Both end points have x = 1. The maximum x of 3 comes from the point at angle 0, inside the
  // sweep, so extents taken from the ends alone would be too small.
  EXPECT_TRUE(near3(ext.minPoint(), AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(near3(ext.maxPoint(), AcGePoint3d(3, 4, 0)));
  double area;
  ASSERT_EQ(arc.getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 2 * kPi, 1e-12);  // a half disc of radius 2

  std::vector<AcDbCurve*> splits;
  // The cut is given as a parameter, but the pieces report angles brought back into one turn: the
  // first ends at 0, not 2 pi, and the second starts there.
  ASSERT_EQ(arc.getSplitCurves(AcGeDoubleArray{2 * kPi}, splits), Acad::eOk);
  ASSERT_EQ(splits.size(), 2u);
  auto* a = AcDbArc::cast(splits[0]);
  auto* b = AcDbArc::cast(splits[1]);
  ASSERT_TRUE(a && b);
  EXPECT_DOUBLE_EQ(a->startAngle(), 1.5 * kPi);
  EXPECT_NEAR(a->endAngle(), 0.0, 1e-12);
  EXPECT_NEAR(b->startAngle(), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(b->endAngle(), 0.5 * kPi);
  // The pieces are new objects owned by the caller.
  for (auto* c : splits) delete c;
}

TEST_F(CrossingArc, ExtendAndReverse) {
  // The end moves from parameter 2.5 pi to 3 pi, which makes the sweep 1.5 pi. Going on to 4 pi
  // would make it 2.5 pi, so that call is refused.
  ASSERT_EQ(arc.extend(3.0 * kPi), Acad::eOk);  // end to 180 degrees
  EXPECT_NEAR(arc.endAngle(), kPi, 1e-12);
  EXPECT_EQ(arc.extend(4.0 * kPi), Acad::eInvalidInput);  // more than a whole turn
  AcGePoint3d s0, e0, s1, e1;
  arc.getStartPoint(s0);
  arc.getEndPoint(e0);
  ASSERT_EQ(arc.reverseCurve(), Acad::eOk);
  arc.getStartPoint(s1);
  arc.getEndPoint(e1);
  EXPECT_TRUE(near3(s1, e0));
  EXPECT_TRUE(near3(e1, s0));
  // An arc runs counter-clockwise about its normal, so exchanging its ends means turning the
  // normal over as well.
  EXPECT_TRUE(near3(arc.normal(), AcGeVector3d(0, 0, -1)));
  // Radius 2 times the sweep of 1.5 pi, which also shows that the refused extension left the arc
  // as it was.
  EXPECT_NEAR(arc.length(), 2 * 1.5 * kPi, 1e-12);
}

TEST(ArcPlane, AnglesInTheNormalsCoordinates) {
  // Normal -Z: the object x axis is world -X, so angle 0 lies at -X and the
  // arc runs clockwise seen from above.
  AcDbArc arc(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, -1), 1.0, 0.0, 0.5 * kPi);
  AcGePoint3d s, e;
  arc.getStartPoint(s);
  arc.getEndPoint(e);
  // The object y axis is the normal crossed with the object x axis, (0, 0, -1) x (-1, 0, 0) = (0,
  // 1, 0), so the end angle of 90 degrees lies on world +Y.
  EXPECT_TRUE(near3(s, AcGePoint3d(-1, 0, 0)));
  EXPECT_TRUE(near3(e, AcGePoint3d(0, 1, 0)));
}

TEST(CircleParams, WholeTurn) {
  AcDbCircle c(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, 1), 3.0);
  double s, e, len, area;
  c.getStartParam(s);
  c.getEndParam(e);
  EXPECT_EQ(s, 0.0);
  EXPECT_DOUBLE_EQ(e, 2 * kPi);
  EXPECT_TRUE(c.isClosed());
  c.getDistAtParam(e, len);
  EXPECT_NEAR(len, 6 * kPi, 1e-12);
  c.getArea(area);
  EXPECT_NEAR(area, 9 * kPi, 1e-12);
  double t;
  ASSERT_EQ(c.getParamAtPoint(AcGePoint3d(0, -3, 5), t), Acad::eOk);
  EXPECT_NEAR(t, 1.5 * kPi, 1e-12);
  // A zero radius is refused and the old one kept: the split lengths below still come from radius
  // 3.
  EXPECT_EQ(c.setRadius(0.0), Acad::eInvalidInput);
  std::vector<AcDbCurve*> splits;
  // The cuts are passed out of order. On a closed curve two cuts make two pieces, returned in
  // parameter order: 0 to 0.5 pi with length 3 * 0.5 pi, then the remaining 3 * 1.5 pi.
  ASSERT_EQ(c.getSplitCurves(AcGeDoubleArray{0.5 * kPi, 0.0}, splits), Acad::eOk);
  ASSERT_EQ(splits.size(), 2u);
  double l0, l1, e0, e1;
  splits[0]->getEndParam(e0);
  splits[0]->getDistAtParam(e0, l0);
  splits[1]->getEndParam(e1);
  splits[1]->getDistAtParam(e1, l1);
  EXPECT_NEAR(l0, 1.5 * kPi, 1e-12);
  EXPECT_NEAR(l1, 4.5 * kPi, 1e-12);
  for (auto* p : splits) delete p;
}

TEST(EllipseParams, EccentricAnomalyAndTrueAngles) {
  // Major radius 4 along X, minor 2 along Y.
  AcDbEllipse el(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5);
  EXPECT_TRUE(el.isClosed());
  double e, len, area;
  el.getEndParam(e);
  el.getDistAtParam(e, len);
  // An ellipse's perimeter has no elementary closed form, so a reference number is used.
  EXPECT_NEAR(len, 19.376896441095, 1e-9);
  el.getArea(area);
  EXPECT_NEAR(area, 8 * kPi, 1e-9);

  AcGePoint3d p;
  ASSERT_EQ(el.getPointAtParam(0.25 * kPi, p), Acad::eOk);
  // The parameter t gives the point (4 cos t, 2 sin t) and is not the angle seen from the centre:
  // at t = 45 degrees that angle is atan2(1, 2), about 26.6 degrees.
  EXPECT_TRUE(near3(p, AcGePoint3d(4 * std::cos(kPi / 4), 2 * std::sin(kPi / 4), 0)));
  // The true angle of that point, and back.
  double ang = el.angleAtParam(0.25 * kPi);
  EXPECT_NEAR(ang, std::atan2(p.y, p.x), 1e-12);
  EXPECT_NEAR(el.paramAtAngle(ang), 0.25 * kPi, 1e-12);
  double t;
  ASSERT_EQ(el.getParamAtPoint(p, t), Acad::eOk);
  EXPECT_NEAR(t, 0.25 * kPi, 1e-9);
  // By symmetry, the top of the minor axis lies a quarter of the perimeter from the start, and
  // (-4, 0) lies half of it away.
  ASSERT_EQ(el.getDistAtPoint(AcGePoint3d(0, 2, 0), len), Acad::eOk);
  EXPECT_NEAR(len, 19.376896441095 / 4, 1e-9);
  ASSERT_EQ(el.getPointAtDist(19.376896441095 / 2, p), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(-4, 0, 0), 1e-8));

  // The upper half, built from angles 0 and 180 degrees.
  AcDbEllipse half(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5, 0.0, kPi);
  EXPECT_FALSE(half.isClosed());
  // An open ellipse is closed by its chord for the area, which gives half of 8 pi.
  half.getArea(area);
  EXPECT_NEAR(area, 4 * kPi, 1e-9);
  AcDbExtents ext;
  ASSERT_EQ(half.getGeomExtents(ext), Acad::eOk);
  EXPECT_TRUE(near3(ext.minPoint(), AcGePoint3d(-4, 0, 0)));
  EXPECT_TRUE(near3(ext.maxPoint(), AcGePoint3d(4, 2, 0)));

  AcDbEllipse bad;
  // The first call has a major axis parallel to the normal, the second a radius ratio above 1.
  EXPECT_EQ(bad.set(AcGePoint3d(), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, 3), 0.5), Acad::eInvalidInput);
  EXPECT_EQ(bad.set(AcGePoint3d(), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0), 1.5), Acad::eInvalidInput);
}

TEST(Polyline3dParams, VerticesAndTheClosingSegment) {
  AcGePoint3dArray pts{{0, 0, 0}, {3, 0, 4}, {3, 4, 4}};
  AcDb3dPolyline open(AcDb::k3dSimplePoly, pts, false);
  AcDb3dPolyline closed(AcDb::k3dSimplePoly, pts, true);
  double e, len;
  // Parameters count vertices: three points end at 2 when open, and the closing segment adds one
  // more. The lengths are 5 + 4, plus sqrt(9 + 16 + 16) for the closing side.
  open.getEndParam(e);
  EXPECT_EQ(e, 2.0);
  open.getDistAtParam(e, len);
  EXPECT_NEAR(len, 9.0, 1e-12);
  closed.getEndParam(e);
  EXPECT_EQ(e, 3.0);
  closed.getDistAtParam(e, len);
  EXPECT_NEAR(len, 9.0 + std::sqrt(41.0), 1e-12);
  // The last vertex is at parameter 2 on the closed chain as well.
  ASSERT_EQ(closed.getDistAtPoint(AcGePoint3d(3, 4, 4), len), Acad::eOk);
  EXPECT_NEAR(len, 9.0, 1e-12);
  AcGeVector3d d;
  // The parameter grows by 1 over each segment, so the derivative is the whole segment vector.
  ASSERT_EQ(open.getFirstDeriv(0.5, d), Acad::eOk);
  EXPECT_TRUE(near3(d, AcGeVector3d(3, 0, 4)));
  AcGePoint3d p;
  // Distance 7 uses up the first segment of 5 and goes 2 into the second, from (3, 0, 4) to (3, 2,
  // 4).
  ASSERT_EQ(open.getPointAtDist(7.0, p), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(3, 2, 4)));

  AcGePlane plane;
  AcGe::Planarity planarity;
  ASSERT_EQ(open.getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcGe::kPlanar);
  // Three points that are not in line always share a plane; the fourth, (0, 0, 9), lies off it.
  ASSERT_EQ(open.appendVertex(AcGePoint3d(0, 0, 9)), Acad::eOk);
  open.getPlane(plane, planarity);
  EXPECT_EQ(planarity, AcGe::kNonPlanar);
  EXPECT_EQ(open.setVertexAt(9, p), Acad::eInvalidIndex);

  std::vector<AcDbCurve*> splits;
  ASSERT_EQ(closed.getSplitCurves(AcGeDoubleArray{0.5, 2.5}, splits), Acad::eOk);
  ASSERT_EQ(splits.size(), 2u);
  auto* wrap = AcDb3dPolyline::cast(splits[1]);
  ASSERT_TRUE(wrap);
  ASSERT_EQ(wrap->numVerts(), 3u);  // from the closing segment's middle, through vertex 0, to the first segment's
  EXPECT_TRUE(near3(wrap->vertices()[1], AcGePoint3d(0, 0, 0)));
  for (auto* c : splits) delete c;
}

}  // namespace
