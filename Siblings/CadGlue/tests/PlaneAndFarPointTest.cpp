// The fall direction of planes and the far point of a polyline.
#include <gtest/gtest.h>

#include <cmath>

#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"

namespace {

TEST(PlaneDircTest, FallsDownTheSlopeAndIsFlatInPlanWhenLevelOrVertical)
{
    // z = x / 10: normal (-1, 0, 10); the fall runs toward -x and down.
    const AcGeVector3d slope = QnFun::geo::GetPlaneDirc(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(-1, 0, 10)));
    EXPECT_NEAR(slope.x, -10 / std::sqrt(101.0), 1e-12);
    EXPECT_NEAR(slope.y, 0, 1e-12);
    EXPECT_NEAR(slope.z, -1 / std::sqrt(101.0), 1e-12);
    // The normal's sense does not matter.
    const AcGeVector3d flipped = QnFun::geo::GetPlaneDirc(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, -10)));
    EXPECT_TRUE(flipped.isEqualTo(slope));

    const AcGeVector3d level = QnFun::geo::GetPlaneDirc(AcGePlane(AcGePoint3d(0, 0, 7), AcGeVector3d(0, 0, -3)));
    EXPECT_EQ(level.x, 0.0);
    EXPECT_EQ(level.y, 0.0);
    const AcGeVector3d wall = QnFun::geo::GetPlaneDirc(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0)));
    EXPECT_EQ(wall.x, 0.0);
    EXPECT_EQ(wall.y, 0.0);
    EXPECT_NEAR(wall.z, -1, 1e-12);
}

TEST(FarPointTest, VerticesAndArcBulgesAlongADirection)
{
    // A 100 square whose top edge bulges up by a half circle of radius 50.
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(100, 0));
    pl.addVertexAt(2, AcGePoint2d(100, 100), 1.0);
    pl.addVertexAt(3, AcGePoint2d(0, 100));
    pl.setClosed(true);
    struct Case {
        AcGeVector3d dir;
        AcGePoint3d expected;
    };
    const Case cases[] = {
        {{0, 1, 0}, {50, 150, 0}},    // the top of the half circle
        {{1, 0, 5}, {100, 0, 0}},     // z of the direction is ignored; first vertex of the tie
        {{-1, -1, 0}, {0, 0, 0}},
        {{1, 1, 0}, {50 + 50 / std::sqrt(2.0), 100 + 50 / std::sqrt(2.0), 0}},
    };
    for (const Case& c : cases) {
        AcGePoint3d far;
        ASSERT_EQ(QnPoly::GetFarPoint(&pl, c.dir, far), 1);
        EXPECT_NEAR(far.distanceTo(c.expected), 0, 1e-9) << c.dir.x << "," << c.dir.y;
    }
}

TEST(FarPointTest, RefusesWithoutPolylineOrPlanDirection)
{
    AcDbPolyline empty;
    AcDbPolyline one;
    one.addVertexAt(0, AcGePoint2d(3, 4));
    AcGePoint3d kept(9, 9, 9);
    EXPECT_EQ(QnPoly::GetFarPoint(nullptr, AcGeVector3d(1, 0, 0), kept), 0);
    EXPECT_EQ(QnPoly::GetFarPoint(&empty, AcGeVector3d(1, 0, 0), kept), 0);
    EXPECT_EQ(QnPoly::GetFarPoint(&one, AcGeVector3d(0, 0, 1), kept), 0);
    EXPECT_TRUE(kept.isEqualTo(AcGePoint3d(9, 9, 9)));
    EXPECT_EQ(QnPoly::GetFarPoint(&one, AcGeVector3d(0, -1, 0), kept), 1);
    EXPECT_TRUE(kept.isEqualTo(AcGePoint3d(3, 4, 0)));
}

}  // namespace
