// Distances along a direction, points projected on planes and the segment of
// a polyline that holds a point.
#include <gtest/gtest.h>

#include <cmath>

#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"

namespace {

TEST(ProjectionTest, DistanceAlongADirectionIsSignedAndScaleFree)
{
    const AcGePoint3d p(1, 2, 3);
    struct Case {
        AcGeVector3d dir;
        AcGePoint3d q;
        double expected;
    };
    const Case cases[] = {
        {{10, 0, 0}, {6, 100, -7}, 5.0},                  // only the part along the direction counts
        {{-1, 0, 0}, {6, 2, 3}, -5.0},                     // q behind p
        {{1, 1, 0}, {2, 3, 3}, std::sqrt(2.0)},
        {{0, 0, 0}, {60, 2, 3}, 0.0},                      // no direction
    };
    for (const Case& c : cases)
        EXPECT_NEAR(QnFun::geo::GetProjectionDist(p, c.dir, c.q), c.expected, 1e-12) << c.dir.x << "," << c.dir.y;
}

TEST(ProjectionTest, PointOfAPlaneAboveOrBelowAndTheFoot)
{
    // z = 1000 + x / 10, the normal given unscaled and pointing down.
    const AcGePlane slope(AcGePoint3d(0, 0, 1000), AcGeVector3d(1, 0, -10));
    struct Case {
        AcGePlane plane;
        AcGePoint3d point;
        int vertical;
        AcGePoint3d expected;
    };
    const Case cases[] = {
        {slope, {500, 70, 0}, 1, {500, 70, 1050}},
        {slope, {500, 70, 5000}, 1, {500, 70, 1050}},
        {AcGePlane(AcGePoint3d(0, 0, 300), AcGeVector3d(0, 0, 2)), {4, 5, 0}, 0, {4, 5, 300}},
        {AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 1)), {0, 0, 10}, 0, {0, -5, 5}},
        // An upright plane is never above or below: the foot instead.
        {AcGePlane(AcGePoint3d(100, 0, 0), AcGeVector3d(1, 0, 0)), {300, 7, 9}, 1, {100, 7, 9}},
    };
    for (const Case& c : cases) {
        const AcGePoint3d got = QnFun::geo::GetProjectionPoint(c.plane, c.point, c.vertical);
        EXPECT_NEAR(got.distanceTo(c.expected), 0, 1e-9) << got.x << "," << got.y << "," << got.z;
    }
}

TEST(PtIndexTest, SegmentHoldingAPointOnLinesArcsAndTheClosingSide)
{
    // A 100 square at elevation 50 whose top edge bulges up by a half circle.
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(100, 0));
    pl.addVertexAt(2, AcGePoint2d(100, 100), 1.0);
    pl.addVertexAt(3, AcGePoint2d(0, 100));
    pl.setElevation(50);
    pl.setClosed(true);
    struct Case {
        AcGePoint3d point;
        int expected;  // -1: on no segment
    };
    const Case cases[] = {
        {{40, 0, 0}, 0},       // plan only: the height does not matter
        {{100, 0, 50}, 0},     // a shared vertex: the lower index
        {{100, 30, 50}, 1},
        {{50, 150, 50}, 2},    // the top of the arc
        {{50, 100, 50}, -1},   // the chord under the arc is no segment
        {{0, 60, 50}, 3},      // the closing side
        {{40, 0.0005, 50}, 0}, // within the tolerance
        {{40, 0.01, 50}, -1},
    };
    for (const Case& c : cases) {
        int index = -1;
        const int found = QnPoly::GetPtIndex(&pl, c.point, index);
        EXPECT_EQ(found, c.expected >= 0 ? 1 : 0) << c.point.x << "," << c.point.y;
        EXPECT_EQ(index, c.expected) << c.point.x << "," << c.point.y;
    }
    // Open, the closing side is no segment; no polyline gives nothing.
    pl.setClosed(false);
    int index = 7;
    EXPECT_EQ(QnPoly::GetPtIndex(&pl, AcGePoint3d(0, 60, 50), index), 0);
    EXPECT_EQ(QnPoly::GetPtIndex(nullptr, AcGePoint3d(0, 0, 0), index), 0);
    EXPECT_EQ(index, 7);
}

}  // namespace
