// Signed area, orientation with arcs, centroids and the normal form.
#include <gtest/gtest.h>

#include "ShapeCalc/Barycenter.h"
#include "ShapeCalc/ClockWiseJudge.h"
#include "ShapeCalc/StandardSection.h"
#include "ShapeTestUtil.h"

using namespace shapetest;

namespace {

const AcGePoint2dArray kRect = {{-200, -100}, {200, -100}, {200, 100}, {-200, 100}};

AcGePoint2dArray Backwards(AcGePoint2dArray p) { return {p.rbegin(), p.rend()}; }

}  // namespace

TEST(Orientation, RectangleAreaDirectionAndCentroid) {
  // 400 x 200 = 80000, counter-clockwise as listed.
  EXPECT_DOUBLE_EQ(CClockWiseJudge::AreaOfPolygon(kRect), 80000.0);
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(kRect));
  EXPECT_DOUBLE_EQ(CClockWiseJudge::AreaOfPolygon(Backwards(kRect)), -80000.0);
  EXPECT_TRUE(CClockWiseJudge::IsClockWise(Backwards(kRect)));
  AcGePoint3dArray in3d;
  for (const AcGePoint2d& p : kRect) in3d.emplace_back(p.x, p.y, 75.0);
  EXPECT_DOUBLE_EQ(CClockWiseJudge::AreaOfPolygon(in3d), 80000.0);

  for (const AcGePoint2dArray& pts : {kRect, Backwards(kRect)}) {
    AcGePoint2d c(9, 9);
    ASSERT_TRUE(CBarycenter::GetBarycenter(pts, c));
    EXPECT_NEAR(c.x, 0.0, 1e-12);
    EXPECT_NEAR(c.y, 0.0, 1e-12);
  }
  // Off-centre: the L of corners (0,0) (2,0) (2,1) (1,1) (1,2) (0,2): area 3,
  // centroid (the 2x1 bar at (1,0.5) and the 1x1 square at (0.5,1.5)) =
  // ((2*1 + 1*0.5)/3, (2*0.5 + 1*1.5)/3) = (5/6, 5/6).
  AcGePoint3d c3(0, 0, 7);
  ASSERT_TRUE(CBarycenter::GetBarycenter(AcGePoint3dArray{{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {1, 1, 1}, {1, 2, 1}, {0, 2, 1}}, c3));
  EXPECT_NEAR(c3.x, 5.0 / 6.0, 1e-12);
  EXPECT_NEAR(c3.y, 5.0 / 6.0, 1e-12);
  EXPECT_EQ(c3.z, 0.0);
}

TEST(Orientation, DegenerateOutlines) {
  const AcGePoint2dArray line = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(CClockWiseJudge::AreaOfPolygon(line), 0.0);
  EXPECT_FALSE(CClockWiseJudge::IsConterClock(line));
  EXPECT_TRUE(CClockWiseJudge::IsClockWise(line));
  EXPECT_EQ(CClockWiseJudge::AreaOfPolygon(AcGePoint2dArray{{0, 0}, {1, 0}}), 0.0);
  // Bad arrays count as counter-clockwise.
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(AcGePoint2dArray{{0, 0}}, {0.0}));
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(kRect, {0.0, 0.0}));
  EXPECT_FALSE(CClockWiseJudge::IsClockWise(kRect, {0.0, 0.0}));

  AcGePoint2d c(9, 9);
  EXPECT_FALSE(CBarycenter::GetBarycenter(AcGePoint2dArray{{0, 0}, {4, 4}}, c));
  // Three points on a line have no centroid (the formula would divide by 0).
  EXPECT_FALSE(CBarycenter::GetBarycenter(line, c));
  EXPECT_EQ(c.x, 9.0);
  // Points on a line of slope 3 far from the origin: their area comes out
  // as rounding noise (1.2e-10), which put the "centroid" at (667, 1334).
  const AcGePoint2dArray far = {{1000.1, 2000.3}, {1000.2, 2000.6}, {1000.4, 2001.2}};
  EXPECT_FALSE(CBarycenter::GetBarycenter(far, c)) << c.x << "," << c.y;
  EXPECT_EQ(c.x, 9.0);
  AcGePoint3d c3(9, 9, 9);
  EXPECT_FALSE(CBarycenter::GetBarycenter(AcGePoint3dArray{{0, 0, 0}}, c3));
  EXPECT_EQ(c3.x, 9.0);
}

TEST(Orientation, CircleOfTwoArcs) {
  const AcGePoint2dArray pts = {{-500, 0}, {500, 0}};
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(pts, {1.0, 1.0}));
  EXPECT_TRUE(CClockWiseJudge::IsClockWise(pts, {-1.0, -1.0}));
  auto ccw = MakePoly(pts, {1.0, 1.0}), cw = MakePoly(pts, {-1.0, -1.0}, false);
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(ccw.get()));
  EXPECT_TRUE(CClockWiseJudge::IsClockWise(cw.get()));  // the closed flag is not read
  AcGePoint2d c(9, 9);
  ASSERT_TRUE(CBarycenter::GetBarycenter(*ccw, c));
  EXPECT_EQ(c, AcGePoint2d(0, 0));
  // A segment's polyline centroid is its vertices' midpoint, not its area's.
  auto segment = MakePoly({{-500, 0}, {500, 0}}, {0.0, 0.5});
  AcGePoint3d c3(1, 1, 42);
  ASSERT_TRUE(CBarycenter::GetBarycenter(*segment, c3));
  EXPECT_EQ(c3, AcGePoint3d(0, 0, 42));
}

TEST(Orientation, PolylineCentroidNeedsAClosedOutline) {
  AcGePoint2d c(9, 9);
  auto open = MakePoly(kRect, {}, false);
  EXPECT_FALSE(CBarycenter::GetBarycenter(*open, c));
  auto one = MakePoly({{5, 5}});
  EXPECT_FALSE(CBarycenter::GetBarycenter(*one, c));
  EXPECT_EQ(c, AcGePoint2d(9, 9));
  // A polyline in its own plane: the vertices are read as stored.
  auto closed = MakePoly({{10, 10}, {30, 10}, {30, 20}, {10, 20}});
  ASSERT_TRUE(CBarycenter::GetBarycenter(*closed, c));
  EXPECT_EQ(c, AcGePoint2d(20, 15));
}

TEST(Standardisation, DirectionAndStartVertex) {
  struct Case {
    const char* what;
    AcGePoint2dArray in;
    std::vector<double> bulges;
    AcGePoint2dArray out;
    std::vector<double> outBulges;
  } cases[] = {
      {"clockwise rectangle", {{-200, 100}, {200, 100}, {200, -100}, {-200, -100}}, {0, 0, 0, 0}, kRect, {0, 0, 0, 0}},
      {"already normal", kRect, {0, 0, 0, 0}, kRect, {0, 0, 0, 0}},
      // x 0, 0.8, 1.6 with falling y: of those less than 1.0 right of the
      // left-most, the lowest; 1.6 lies too far right.
      {"tie within 1.0 of the left-most", {{0, 30}, {0.8, 20}, {1.6, 10}, {50, 60}}, {0, 0, 0, 0},
       {{0.8, 20}, {1.6, 10}, {50, 60}, {0, 30}}, {0, 0, 0, 0}},
      {"circle inverted", {{-500, 0}, {500, 0}}, {-1, -1}, {{-500, 0}, {500, 0}}, {1, 1}},
      // Clockwise with an arc on the second side: backwards, bulges negated
      // and reversed, from the lower-left corner.
      {"arc side", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {0, -0.5, 0, 0}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
       {0, 0, 0.5, 0}},
  };
  for (const Case& c : cases) {
    AcGePoint2dArray pts;
    std::vector<double> bs;
    ASSERT_TRUE(CStandardSection::Standardization(c.in, c.bulges, pts, bs)) << c.what;
    EXPECT_EQ(pts, c.out) << c.what;
    EXPECT_EQ(bs, c.outBulges) << c.what;
  }
  AcGePoint2dArray only = {{-200, 100}, {200, 100}, {200, -100}, {-200, -100}};
  ASSERT_TRUE(CStandardSection::Standardization(only));
  EXPECT_EQ(only, kRect);
}

TEST(Standardisation, PolylinesAndBadInput) {
  // Source and target one polyline; layer and colour stay.
  auto poly = MakePoly({{-200, 100}, {200, 100}, {200, -100}, {-200, -100}});
  poly->setColorIndex(3);
  ASSERT_TRUE(CStandardSection::Standardization(*poly));
  EXPECT_EQ(Corners(*poly), std::vector<AcGePoint2d>(kRect.begin(), kRect.end()));
  EXPECT_TRUE(poly->isClosed());
  EXPECT_EQ(poly->colorIndex(), 3);

  auto target = MakePoly({{1, 1}, {2, 2}, {3, 1}});
  auto open = MakePoly(kRect, {}, false), one = MakePoly({{0, 0}});
  EXPECT_FALSE(CStandardSection::Standardization(*open, *target));
  EXPECT_FALSE(CStandardSection::Standardization(*one, *target));
  EXPECT_EQ(Corners(*target), (std::vector<AcGePoint2d>{{1, 1}, {2, 2}, {3, 1}}));

  AcGePoint2dArray out = {{7, 7}};
  std::vector<double> outB = {7};
  EXPECT_FALSE(CStandardSection::Standardization(kRect, {0, 0, 0}, out, outB));
  EXPECT_FALSE(CStandardSection::Standardization(AcGePoint2dArray{{1, 1}}, {0.0}, out, outB));
  EXPECT_FALSE(CStandardSection::Standardization(AcGePoint2dArray{{1, 1}}, out));
  EXPECT_EQ(out, (AcGePoint2dArray{{7, 7}}));
  EXPECT_EQ(outB, std::vector<double>{7});
  AcGePoint2dArray inPlace = kRect;
  std::vector<double> inPlaceB = {1, 2};
  EXPECT_FALSE(CStandardSection::Standardization(inPlace, inPlaceB));
  EXPECT_EQ(inPlaceB, (std::vector<double>{1, 2}));
}
