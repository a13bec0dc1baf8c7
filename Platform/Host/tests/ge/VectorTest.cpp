// Angles, directions and tolerances of points and vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector2d.h"
#include "Host/AcGeVector3d.h"

namespace {

double deg(double d) { return d * std::numbers::pi / 180.0; }

TEST(AngleTo, ReferenceAxisCountsCounterClockwiseInEveryQuadrant) {
  const AcGeVector3d x = AcGeVector3d::kXAxis;
  for (double d : {0.0, 30.0, 90.0, 120.0, 180.0, 210.0, 270.0, 300.0, 359.0}) {
    SCOPED_TRACE(d);
    const AcGeVector3d v(std::cos(deg(d)), std::sin(deg(d)), 0.0);
    EXPECT_NEAR(x.angleTo(v, AcGeVector3d::kZAxis), deg(d), 1e-12);
    // Seen from below the same turn runs the other way.
    const double fromBelow = x.angleTo(v, -AcGeVector3d::kZAxis);
    EXPECT_NEAR(fromBelow, d == 0.0 ? 0.0 : 2 * std::numbers::pi - deg(d), 1e-12);
    EXPECT_GE(fromBelow, 0.0);
    EXPECT_LT(fromBelow, 2 * std::numbers::pi);
    // Without a reference the angle is unsigned.
    EXPECT_NEAR(x.angleTo(v), d <= 180.0 ? deg(d) : 2 * std::numbers::pi - deg(d), 1e-12);
  }
}

TEST(AngleTo, ReferenceNeedNotBeTheNormalOfThePair) {
  // About +x, y turns into z by a quarter turn; a reference tilted towards
  // +x still sees the same sense.
  EXPECT_NEAR(AcGeVector3d::kYAxis.angleTo(AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0)), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(AcGeVector3d::kYAxis.angleTo(AcGeVector3d::kZAxis, AcGeVector3d(1, 5, 5)), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(AcGeVector3d::kZAxis.angleTo(AcGeVector3d::kYAxis, AcGeVector3d(1, 0, 0)), 3 * std::numbers::pi / 2, 1e-12);
  // From (0,-1,0) to a direction, measured about +z.
  EXPECT_NEAR(AcGeVector3d(0, -1, 0).angleTo(AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis), std::numbers::pi / 2, 1e-12);
}

TEST(AngleTo, TwoDimensionalAnglesAndDirections) {
  for (double d : {0.0, 45.0, 135.0, 225.0, 315.0}) {
    SCOPED_TRACE(d);
    const AcGeVector2d v(std::cos(deg(d)), std::sin(deg(d)));
    EXPECT_NEAR(v.angle(), deg(d), 1e-12);
    EXPECT_NEAR(AcGeVector2d::kXAxis.angleTo(v), d <= 180.0 ? deg(d) : 2 * std::numbers::pi - deg(d), 1e-12);
  }
  EXPECT_NEAR(AcGeVector2d(1, 0).angleTo(AcGeVector2d(-1, 1e-17)), std::numbers::pi, 1e-15);
}

struct DirCase {
  const char* name;
  double angle;  // between the two directions
  bool parallel;
  bool codirectional;
  bool perpendicular;
};

class DirectionTests : public ::testing::TestWithParam<DirCase> {};

TEST_P(DirectionTests, HonourTheVectorTolerance) {
  // The vector tolerance works on unit directions, whatever the lengths.
  const AcGeTol tol(5.0, 0.005);
  const DirCase& c = GetParam();
  const AcGeVector3d a(3, 0, 0);
  const AcGeVector3d b(7 * std::cos(c.angle), 7 * std::sin(c.angle), 0);
  EXPECT_EQ(a.isParallelTo(b, tol) != 0, c.parallel);
  EXPECT_EQ(a.isCodirectionalTo(b, tol) != 0, c.codirectional);
  EXPECT_EQ(a.isPerpendicularTo(b, tol) != 0, c.perpendicular);
  const AcGeVector2d a2(3, 0), b2(b.x, b.y);
  EXPECT_EQ(a2.isParallelTo(b2, tol) != 0, c.parallel);
  EXPECT_EQ(a2.isPerpendicularTo(b2, tol) != 0, c.perpendicular);
  // Segments drawn either way round answer as their directions do.
  const AcGeLineSeg2d s1(AcGePoint2d(0, 0), AcGePoint2d(3, 0));
  const AcGeLineSeg2d s2(AcGePoint2d(10, 10) + b2, AcGePoint2d(10, 10));
  EXPECT_EQ(s1.isParallelTo(s2, tol) != 0, c.parallel);
  EXPECT_EQ(s1.isPerpendicularTo(s2, tol) != 0, c.perpendicular);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeOfTolerance, DirectionTests,
    ::testing::Values(DirCase{"Same", 0.0, true, true, false}, DirCase{"JustInside", 0.0049, true, true, false},
                      DirCase{"JustOutside", 0.0051, false, false, false},
                      DirCase{"OppositeJustInside", std::numbers::pi - 0.0049, true, false, false},
                      DirCase{"OppositeJustOutside", std::numbers::pi - 0.0051, false, false, false},
                      DirCase{"SquareJustInside", std::numbers::pi / 2 + 0.0049, false, false, true},
                      DirCase{"SquareJustOutside", std::numbers::pi / 2 - 0.0051, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tolerance, DefaultsAndGlobalTolerance) {
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-12);
  const AcGeVector3d x(1, 0, 0);
  EXPECT_TRUE(x.isParallelTo(AcGeVector3d(1, 1e-13, 0)));
  EXPECT_FALSE(x.isParallelTo(AcGeVector3d(1, 1e-11, 0)));
  EXPECT_TRUE(AcGePoint3d(1, 2, 3) == AcGePoint3d(1, 2, 3 + 5e-11));
  EXPECT_FALSE(AcGePoint3d(1, 2, 3) == AcGePoint3d(1, 2, 3 + 2e-10));

  // A caller that loosens the global tolerance changes every default call.
  const AcGeTol saved = AcGeContext::gTol;
  AcGeContext::gTol.setEqualPoint(0.01);
  EXPECT_TRUE(AcGePoint3d(1, 2, 3) == AcGePoint3d(1, 2, 3.005));
  AcGeContext::gTol = saved;

  const AcGeTol wide(2.0, 1e-12);
  EXPECT_TRUE(AcGePoint3d(0, 0, 0).isEqualTo(AcGePoint3d(1.999, 0, 0), wide));
  EXPECT_FALSE(AcGePoint3d(0, 0, 0).isEqualTo(AcGePoint3d(2.001, 0, 0), wide));
}

TEST(Vector, ZeroLengthVectorsAreNeitherParallelNorNormalised) {
  const AcGeVector3d zero;
  EXPECT_FALSE(zero.isParallelTo(AcGeVector3d::kXAxis));
  EXPECT_FALSE(AcGeVector3d::kXAxis.isPerpendicularTo(zero));
  AcGeError flag = AcGe::kOk;
  AcGeVector3d z = zero;
  z.normalize(AcGeContext::gTol, flag);
  EXPECT_EQ(flag, AcGe::k0This);
  EXPECT_EQ(z.length(), 0.0);
  EXPECT_NEAR(AcGeVector3d(3, 4, 12).normal().length(), 1.0, 1e-15);
}

TEST(Vector, RotationMirrorAndProjection) {
  AcGeVector3d v(1, 0, 0);
  v.rotateBy(std::numbers::pi / 2, AcGeVector3d::kZAxis);
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 1, 0), AcGeTol(1e-12, 1e-12)));
  v.rotateBy(std::numbers::pi / 2, AcGeVector3d(0, 0, -5));  // turning about -z undoes it
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(1, 0, 0), AcGeTol(1e-12, 1e-12)));

  AcGePoint3d p(2, 1, 0);
  p.rotateBy(std::numbers::pi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0));
  EXPECT_NEAR(p.distanceTo(AcGePoint3d(1, 2, 0)), 0.0, 1e-12);

  EXPECT_TRUE(AcGeVector3d(1, 2, 3).mirror(AcGeVector3d(0, 0, 2)).isEqualTo(AcGeVector3d(1, 2, -3)));
  EXPECT_TRUE(AcGeVector3d(1, 2, 3).orthoProject(AcGeVector3d(0, 0, 1)).isEqualTo(AcGeVector3d(1, 2, 0)));
  // Along (1, 0, 1) onto z = 0: (1,2,3) slides back by 3 in x.
  EXPECT_TRUE(AcGeVector3d(1, 2, 3).project(AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 1))
                  .isEqualTo(AcGeVector3d(-2, 2, 0), AcGeTol(1e-12, 1e-12)));
  const AcGeVector3d perp = AcGeVector3d(0.3, -2, 5).perpVector();
  EXPECT_TRUE(perp.isPerpendicularTo(AcGeVector3d(0.3, -2, 5), AcGeTol(1e-12, 1e-12)));
  EXPECT_TRUE(AcGeVector3d::kZAxis.perpVector().isEqualTo(AcGeVector3d::kXAxis));
}

}  // namespace
