// Lightweight polylines: lengths, areas, parameters, derivatives and closest
// points with bulges; segments; object coordinates; split, reverse, extend.
#include <gtest/gtest.h>

#include <cmath>

#include "EntTestUtil.h"

namespace {

using namespace enttest;

TEST(PolylineArea, ExactWithBulgesWhicheverWayRound) {
  const double quarter = std::tan(kPi / 8);  // a 90 degree arc on a 100 chord
  struct Case {
    const char* name;
    std::vector<Vtx> verts;
    double area;
  } cases[] = {
      {"square", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 10000.0},
      {"half circle outward", {{0, 0, 1}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 10000 + kPi * 2500 / 2},
      {"half circle inward", {{0, 0, -1}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 10000 - kPi * 2500 / 2},
      {"quarter arc outward", {{0, 0, quarter}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 10000 + 2500 * (kPi / 2 - 1)},
      // The same outline run clockwise: the outward bulge is now negative.
      {"clockwise half circle", {{0, 100, 0}, {100, 100, 0}, {100, 0, -1}, {0, 0, 0}}, 10000 + kPi * 2500 / 2},
      // Two vertices and two half circles: a full circle of radius 50.
      {"circle of two bulges", {{0, 0, 1}, {100, 0, 1}}, kPi * 2500},
      // A bulge too small to be an arc still gives the polygon's area.
      {"tiny bulge", {{0, 0, 1e-12}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 10000.0},
  };
  for (const auto& c : cases) {
    auto pl = polyline(c.verts, true);
    double area = -1;
    ASSERT_EQ(pl->getArea(area), Acad::eOk) << c.name;
    EXPECT_NEAR(area, c.area, 1e-8) << c.name;
  }
}

TEST(PolylineArea, SmallBulgeOnLongChordStaysExact) {
  // Radius about 2.5e8: the segment area must not drown in rounding.
  auto pl = polyline({{0, 0, 1e-6}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, true);
  double area = 0, theta = 4 * std::atan(1e-6), r = 1000 / (2 * std::sin(theta / 2));
  ASSERT_EQ(pl->getArea(area), Acad::eOk);
  EXPECT_NEAR(area - 1e6, r * r / 2 * (theta - std::sin(theta)), 1e-6);
}

class BulgedSquare : public ::testing::Test {
 protected:
  std::unique_ptr<AcDbPolyline> pl = bulgedSquare(1.0);
  const double arc = 50 * kPi;  // length of the bottom half circle
};

TEST_F(BulgedSquare, LengthAndParameters) {
  double end = 0, len = 0;
  ASSERT_EQ(pl->getEndParam(end), Acad::eOk);
  EXPECT_EQ(end, 4.0);
  ASSERT_EQ(pl->getDistAtParam(end, len), Acad::eOk);
  EXPECT_NEAR(len, 300 + arc, 1e-9);

  struct Case {
    double param;
    AcGePoint3d point;
    double dist;
    AcGeVector3d deriv;
  } cases[] = {
      {0.0, {0, 0, 0}, 0.0, {0, -arc, 0}},         // leaving the start straight down the half circle
      {0.5, {50, -50, 0}, arc / 2, {arc, 0, 0}},   // the bottom of the half circle
      {1.0, {100, 0, 0}, arc, {0, 100, 0}},        // a vertex takes the segment starting there
      {1.25, {100, 25, 0}, arc + 25, {0, 100, 0}},
      {3.5, {0, 50, 0}, arc + 250, {0, -100, 0}},  // the closing segment
      {4.0, {0, 0, 0}, arc + 300, {0, -100, 0}},   // the end parameter uses the last segment
  };
  for (const auto& c : cases) {
    AcGePoint3d p;
    AcGeVector3d d;
    double dist = -1, t = -1;
    ASSERT_EQ(pl->getPointAtParam(c.param, p), Acad::eOk) << c.param;
    EXPECT_TRUE(near3(p, c.point)) << c.param;
    ASSERT_EQ(pl->getDistAtParam(c.param, dist), Acad::eOk);
    EXPECT_NEAR(dist, c.dist, 1e-9) << c.param;
    ASSERT_EQ(pl->getFirstDeriv(c.param, d), Acad::eOk);
    EXPECT_TRUE(near3(d, c.deriv, 1e-9)) << c.param;
    ASSERT_EQ(pl->getPointAtDist(c.dist, p), Acad::eOk);
    EXPECT_TRUE(near3(p, c.point, 1e-9)) << c.param;
    ASSERT_EQ(pl->getParamAtDist(c.dist, t), Acad::eOk);
    if (c.param < 4.0) {
      EXPECT_NEAR(t, c.param, 1e-12);
    }
  }
}

TEST_F(BulgedSquare, ParametersOffTheOutlineGiveNoPoint) {
  AcGePoint3d p(7, 7, 7);
  for (double t : {-0.001, 4.001, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(pl->getPointAtParam(t, p), Acad::eInvalidInput) << t;
  }
  EXPECT_TRUE(near3(p, AcGePoint3d(7, 7, 7)));
  // Within the path's own tolerance of the ends a parameter is on it.
  ASSERT_EQ(pl->getPointAtParam(4 + 1e-11, p), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(0, 0, 0)));
  ASSERT_EQ(pl->getPointAtParam(-1e-11, p), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(0, 0, 0)));
  // An open polyline ends at its last vertex.
  auto open = polyline({{0, 0, 1}, {100, 0, 0}, {100, 100, 0}}, false);
  ASSERT_EQ(open->getPointAtParam(2.0, p), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(100, 100, 0)));
  EXPECT_EQ(open->getPointAtParam(2.001, p), Acad::eInvalidInput);
  ASSERT_EQ(open->getPointAtParam(0.5, p), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(50, -50, 0), 1e-9));
}

TEST_F(BulgedSquare, PointsOnAndOffTheOutline) {
  double t = -1, d = -1;
  ASSERT_EQ(pl->getParamAtPoint(AcGePoint3d(50, -50, 0), t), Acad::eOk);
  EXPECT_NEAR(t, 0.5, 1e-12);
  // The start of a closed outline is parameter 0, not the end.
  ASSERT_EQ(pl->getParamAtPoint(AcGePoint3d(0, 0, 0), t), Acad::eOk);
  EXPECT_EQ(t, 0.0);
  ASSERT_EQ(pl->getDistAtPoint(AcGePoint3d(100, 50, 0), d), Acad::eOk);
  EXPECT_NEAR(d, arc + 50, 1e-9);
  AcGeVector3d deriv;
  ASSERT_EQ(pl->getFirstDeriv(AcGePoint3d(50, -50, 0), deriv), Acad::eOk);
  EXPECT_TRUE(near3(deriv, AcGeVector3d(arc, 0, 0)));

  EXPECT_EQ(pl->getParamAtPoint(AcGePoint3d(50, 0, 0), t), Acad::eInvalidInput);  // the chord is not the outline
  EXPECT_EQ(pl->getParamAtPoint(AcGePoint3d(50, -50, 1e-6), t), Acad::eInvalidInput);
  AcGePoint3d p;
  EXPECT_EQ(pl->getPointAtDist(-1.0, p), Acad::eInvalidInput);
  EXPECT_EQ(pl->getPointAtDist(300 + arc + 1e-3, p), Acad::eInvalidInput);
  EXPECT_EQ(pl->getPointAtParam(4.001, p), Acad::eInvalidInput);
}

TEST_F(BulgedSquare, ClosestPoints) {
  struct Case {
    AcGePoint3d given, expected;
  } cases[] = {
      {{50, -80, 0}, {50, -50, 0}},     // below the arc
      {{50, -10, 0}, {50, -50, 0}},     // inside the arc's bulge, nearer the arc than the sides
      {{150, 50, 0}, {100, 50, 0}},     // beside the right side
      {{120, 130, 0}, {100, 100, 0}},   // off a corner
      {{50, 60, 7}, {50, 100, 0}},      // above the plane: the top side's point below it
  };
  for (const auto& c : cases) {
    AcGePoint3d p;
    ASSERT_EQ(pl->getClosestPointTo(c.given, p), Acad::eOk);
    EXPECT_TRUE(near3(p, c.expected, 1e-9)) << c.given.x << "," << c.given.y;
  }
}

TEST(PolylineClosest, ExtendedOpenEnds) {
  auto pl = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  AcGePoint3d p;
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(-5, 3, 0), p, false), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(0, 0, 0)));
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(-5, 3, 0), p, true), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(-5, 0, 0)));
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(12, 30, 0), p, true), Acad::eOk);
  EXPECT_TRUE(near3(p, AcGePoint3d(10, 30, 0)));
}

TEST(PolylineSegments, KindsAndGeometry) {
  auto pl = polyline({{0, 0, 1}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  EXPECT_EQ(pl->segType(0), AcDbPolyline::kArc);
  EXPECT_EQ(pl->segType(1), AcDbPolyline::kCoincident);
  EXPECT_EQ(pl->segType(2), AcDbPolyline::kLine);
  EXPECT_EQ(pl->segType(3), AcDbPolyline::kEmpty);  // the end of an open polyline
  EXPECT_EQ(pl->segType(9), AcDbPolyline::kEmpty);
  pl->setClosed(true);
  EXPECT_EQ(pl->segType(3), AcDbPolyline::kLine);
  EXPECT_EQ(polyline({{1, 1, 0}}, false)->segType(0), AcDbPolyline::kPoint);
  EXPECT_EQ(AcDbPolyline().segType(0), AcDbPolyline::kEmpty);
  EXPECT_TRUE(pl->hasBulges());
  EXPECT_FALSE(pl->isOnlyLines());

  AcGeCircArc3d arc;
  ASSERT_EQ(pl->getArcSegAt(0, arc), Acad::eOk);
  EXPECT_NEAR(arc.radius(), 5, 1e-12);
  EXPECT_TRUE(near3(arc.center(), AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(near3(arc.startPoint(), AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near3(arc.endPoint(), AcGePoint3d(10, 0, 0)));
  AcGeCircArc2d arc2;
  ASSERT_EQ(pl->getArcSegAt(0, arc2), Acad::eOk);
  EXPECT_NEAR(arc2.radius(), 5, 1e-12);
  EXPECT_NEAR(arc2.center().x, 5, 1e-12);
  EXPECT_NEAR(arc2.center().y, 0, 1e-12);
  EXPECT_NEAR(arc2.midPoint().y, -5, 1e-12);
  AcGeLineSeg3d line;
  EXPECT_EQ(pl->getLineSegAt(0, line), Acad::eNotApplicable);
  ASSERT_EQ(pl->getLineSegAt(2, line), Acad::eOk);
  EXPECT_TRUE(near3(line.endPoint(), AcGePoint3d(10, 10, 0)));
  EXPECT_EQ(pl->getLineSegAt(7, line), Acad::eInvalidIndex);

  double param = -1;
  EXPECT_TRUE(pl->onSegAt(0, AcGePoint2d(5, -5), param));
  EXPECT_NEAR(param, 0.5, 1e-12);
  EXPECT_FALSE(pl->onSegAt(0, AcGePoint2d(5, 5), param));
  EXPECT_TRUE(pl->onSegAt(2, AcGePoint2d(10, 4), param));
  EXPECT_NEAR(param, 2.4, 1e-12);
}

TEST(PolylineVertices, EditingAndBadIndexes) {
  AcDbPolyline pl;
  EXPECT_EQ(pl.addVertexAt(1, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
  ASSERT_EQ(pl.addVertexAt(0, AcGePoint2d(0, 0)), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(1, AcGePoint2d(20, 0), 0.0, 1.0, 2.0), Acad::eOk);
  ASSERT_EQ(pl.addVertexAt(1, AcGePoint2d(10, 0)), Acad::eOk);  // inserted between
  AcGePoint2d p;
  ASSERT_EQ(pl.getPointAt(1, p), Acad::eOk);
  EXPECT_EQ(p.x, 10);
  double sw, ew, b;
  ASSERT_EQ(pl.getWidthsAt(2, sw, ew), Acad::eOk);
  EXPECT_EQ(sw, 1.0);
  EXPECT_EQ(ew, 2.0);
  EXPECT_EQ(pl.getConstantWidth(sw), Acad::eInvalidInput);
  ASSERT_EQ(pl.setConstantWidth(0.5), Acad::eOk);
  ASSERT_EQ(pl.getConstantWidth(sw), Acad::eOk);
  EXPECT_EQ(sw, 0.5);
  EXPECT_EQ(pl.getBulgeAt(3, b), Acad::eInvalidIndex);
  EXPECT_EQ(pl.setBulgeAt(3, 1.0), Acad::eInvalidIndex);
  EXPECT_EQ(pl.setWidthsAt(0, -1.0, 0.0), Acad::eInvalidInput);
  EXPECT_EQ(pl.removeVertexAt(3), Acad::eInvalidIndex);
  ASSERT_EQ(pl.removeVertexAt(0), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 2u);
  ASSERT_EQ(pl.reset(true, 1), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 1u);
  ASSERT_EQ(pl.reset(false, 0), Acad::eOk);
  EXPECT_EQ(pl.numVerts(), 0u);
  double t;
  EXPECT_EQ(pl.getEndParam(t), Acad::eDegenerateGeometry);
  AcDbExtents ext;
  EXPECT_EQ(pl.getGeomExtents(ext), Acad::eInvalidExtents);
}

TEST(PolylinePlane, ObjectCoordinatesFollowTheNormal) {
  struct Case {
    AcGeVector3d normal;
    double elevation;
    AcGePoint2d local;
    AcGePoint3d world;
  } cases[] = {
      {{0, 0, 1}, 5, {3, 4}, {3, 4, 5}},
      {{0, 0, -1}, 5, {3, 4}, {-3, 4, -5}},  // x axis is world -X, y stays +Y
      {{1, 0, 0}, 5, {3, 4}, {5, 3, 4}},     // x axis is world Y, y axis world Z
      {{0, -1, 0}, 2, {3, 4}, {3, -2, 4}},   // x axis is world X, y axis world Z
  };
  for (const auto& c : cases) {
    AcDbPolyline pl;
    pl.setNormal(c.normal);
    pl.setElevation(c.elevation);
    pl.addVertexAt(0, c.local);
    AcGePoint3d w;
    ASSERT_EQ(pl.getPointAt(0, w), Acad::eOk);
    EXPECT_TRUE(near3(w, c.world)) << c.normal.x << "," << c.normal.y << "," << c.normal.z;
  }
  // A positive bulge turns counter-clockwise seen from the normal's tip.
  auto pl = polyline({{0, 0, 1}, {10, 0, 0}}, false);
  pl->setNormal(AcGeVector3d(0, 0, -1));
  AcGePoint3d mid;
  ASSERT_EQ(pl->getPointAtParam(0.5, mid), Acad::eOk);
  // Local (5, -5) with x = world -X: world (-5, -5, 0).
  EXPECT_TRUE(near3(mid, AcGePoint3d(-5, -5, 0)));
}

TEST(PolylineSplit, SplitsKeepTheOutline) {
  auto pl = bulgedSquare(1.0);
  pl->setClosed(false);  // three segments: half circle, right side, top
  std::vector<AcDbCurve*> splits;
  ASSERT_EQ(pl->getSplitCurves(AcGeDoubleArray{2.0, 0.5, 9.0}, splits), Acad::eOk);
  ASSERT_EQ(splits.size(), 3u);
  double total = 0, len;
  for (auto* c : splits) {
    double e;
    c->getEndParam(e);
    c->getDistAtParam(e, len);
    total += len;
  }
  EXPECT_NEAR(total, 200 + 50 * kPi, 1e-9);
  auto* first = AcDbPolyline::cast(splits[0]);
  ASSERT_TRUE(first);
  double b;
  first->getBulgeAt(0, b);
  EXPECT_NEAR(b, std::tan(kPi / 8), 1e-12);  // half of a half circle
  AcGePoint3d s, e;
  splits[1]->getStartPoint(s);
  splits[1]->getEndPoint(e);
  EXPECT_TRUE(near3(s, AcGePoint3d(50, -50, 0)));
  EXPECT_TRUE(near3(e, AcGePoint3d(100, 100, 0)));
  for (auto* c : splits) delete c;
  splits.clear();

  // A closed outline cut twice gives two splits, one running through the start.
  auto closed = bulgedSquare(0.0);
  ASSERT_EQ(closed->getSplitCurves(AcGeDoubleArray{1.5, 3.5}, splits), Acad::eOk);
  ASSERT_EQ(splits.size(), 2u);
  for (auto* c : splits) {
    double e2, l2;
    c->getEndParam(e2);
    c->getDistAtParam(e2, l2);
    EXPECT_NEAR(l2, 200, 1e-9);
    delete c;
  }
}

TEST(PolylineReverse, SameOutlineOtherWay) {
  auto pl = bulgedSquare(1.0);
  pl->setWidthsAt(0, 1.0, 2.0);
  double areaBefore, areaAfter;
  pl->getArea(areaBefore);
  ASSERT_EQ(pl->reverseCurve(), Acad::eOk);
  pl->getArea(areaAfter);
  EXPECT_NEAR(areaAfter, areaBefore, 1e-9);
  // Vertices now (0,100), (100,100), (100,0), (0,0): the half circle is
  // segment 2, from (100,0) back to (0,0), turning the other way.
  double b, sw, ew;
  pl->getBulgeAt(2, b);
  EXPECT_EQ(b, -1.0);
  pl->getWidthsAt(2, sw, ew);
  EXPECT_EQ(sw, 2.0);
  EXPECT_EQ(ew, 1.0);
  AcGePoint3d mid;
  pl->getPointAtParam(2.5, mid);
  EXPECT_TRUE(near3(mid, AcGePoint3d(50, -50, 0)));
}

TEST(PolylineExtend, AlongLineAndCircle) {
  auto line = polyline({{0, 0, 0}, {10, 0, 0}}, false);
  ASSERT_EQ(line->extend(2.0), Acad::eOk);
  AcGePoint3d e;
  line->getEndPoint(e);
  EXPECT_TRUE(near3(e, AcGePoint3d(20, 0, 0)));
  ASSERT_EQ(line->extend(-0.5), Acad::eOk);
  line->getStartPoint(e);
  EXPECT_TRUE(near3(e, AcGePoint3d(-10, 0, 0)));

  // A half circle from (0,0) to (10,0) through (5,-5), lengthened to three quarters.
  auto arc = polyline({{0, 0, 1}, {10, 0, 0}}, false);
  ASSERT_EQ(arc->extend(1.5), Acad::eOk);
  arc->getEndPoint(e);
  EXPECT_TRUE(near3(e, AcGePoint3d(5, 5, 0)));
  double b;
  arc->getBulgeAt(0, b);
  EXPECT_NEAR(b, std::tan(3 * kPi / 8), 1e-12);
  EXPECT_EQ(arc->extend(3.0), Acad::eInvalidInput);  // past a whole turn
  ASSERT_EQ(arc->extend(false, AcGePoint3d(0, 5, 0)), Acad::eInvalidInput);  // not on the circle
  ASSERT_EQ(arc->extend(true, AcGePoint3d(5, 5, 0)), Acad::eInvalidInput);   // would close the circle
  auto closed = bulgedSquare(0);
  EXPECT_EQ(closed->extend(5.0), Acad::eNotApplicable);
}

}  // namespace
