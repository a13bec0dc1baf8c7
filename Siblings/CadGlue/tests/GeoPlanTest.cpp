// The plane through three points: heights above plan points and the slope.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CadGlue/QnCls.h"

using QnCls::geo::CGeoPlan;

TEST(GeoPlanTest, HeightAndSlope) {
  CGeoPlan plane;
  // Rises 500 over 1000 in y: slope atan(0.5).
  ASSERT_EQ(plane.InitData(AcGePoint3d(0, 0, 3000), AcGePoint3d(1000, 0, 3000), AcGePoint3d(0, 1000, 3500)), 1);
  AcGePoint3d on;
  ASSERT_EQ(plane.GetPtOnPlan(AcGePoint3d(400, 600, -7), on), 1);
  EXPECT_DOUBLE_EQ(on.x, 400);
  EXPECT_DOUBLE_EQ(on.y, 600);
  EXPECT_NEAR(on.z, 3300, 1e-9);
  double angle = 0;
  EXPECT_EQ(plane.GetAngle(angle), 1);
  EXPECT_NEAR(angle, std::atan(0.5), 1e-12);
  // The order of the points does not turn the slope over.
  ASSERT_EQ(plane.InitData(AcGePoint3d(0, 1000, 3500), AcGePoint3d(1000, 0, 3000), AcGePoint3d(0, 0, 3000)), 1);
  EXPECT_NEAR(plane.GetAngle(), std::atan(0.5), 1e-12);
  EXPECT_GT(plane.GetNormal().z, 0);

  ASSERT_EQ(plane.InitData(AcGePoint3d(0, 0, 100), AcGePoint3d(1, 0, 100), AcGePoint3d(0, 1, 100)), 1);
  EXPECT_EQ(plane.GetAngle(), 0.0);
  ASSERT_EQ(plane.GetPtOnPlan(AcGePoint3d(-50, 80, 0), on), 1);
  EXPECT_DOUBLE_EQ(on.z, 100);
}

TEST(GeoPlanTest, NoPlaneFromALine) {
  CGeoPlan plane;
  EXPECT_EQ(plane.InitData(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2)), 0);
  EXPECT_EQ(plane.InitData(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)), 0);
  AcGePoint3d on(9, 9, 9);
  EXPECT_EQ(plane.GetPtOnPlan(AcGePoint3d(1, 1, 0), on), 0);
  EXPECT_DOUBLE_EQ(on.z, 9);
  double angle = 7;
  EXPECT_EQ(plane.GetAngle(angle), 0);
  EXPECT_EQ(angle, 7);
  // A vertical plane has no height above a plan point.
  ASSERT_EQ(plane.InitData(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 1)), 1);
  EXPECT_EQ(plane.GetPtOnPlan(AcGePoint3d(1, 1, 0), on), 0);
  EXPECT_NEAR(plane.GetAngle(), std::numbers::pi / 2, 1e-12);
}
