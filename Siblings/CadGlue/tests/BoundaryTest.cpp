// Rectangles by two corners, the points of a curve, same-class tests and
// the loops a set of curves encloses.
#include <gtest/gtest.h>

#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "DrawingFixture.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"

namespace {

class BoundaryTest : public cadgluetest::DrawingTest {
 protected:
    AcDbObjectId L(double x0, double y0, double x1, double y1)
    {
        return Append(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
    }
};

TEST_F(BoundaryTest, RectangleByTwoCorners)
{
    AcGePoint3d lo, hi;
    QnFun::geo::GetMinAndMaxPt(AcGePoint3d(5, 1, 0), AcGePoint3d(2, 7, 3), lo, hi);
    // The corners are sorted per axis, z included: x 5 and 2, y 1 and 7, z 0 and 3 give (2,1,0)
    // and (5,7,3).
    EXPECT_TRUE(lo.isEqualTo(AcGePoint3d(2, 1, 0)));
    EXPECT_TRUE(hi.isEqualTo(AcGePoint3d(5, 7, 3)));
    AcDbObjectId rect;
    ASSERT_EQ(QnFun::ent::CreateRecBy2Pt(AcGePoint3d(5, 1, 0), AcGePoint3d(2, 7, 0), rect), 1);
    AcDbObjectPointer<AcDbPolyline> pl(rect, AcDb::kForRead);
    ASSERT_TRUE(pl);
    EXPECT_EQ(pl->numVerts(), 4u);
    EXPECT_TRUE(pl->isClosed());
    double area = 0;
    pl->getArea(area);
    // The sides are 3 and 6 long. The sign is dropped so that the test does not depend on which
    // way the rectangle runs.
    EXPECT_NEAR(std::fabs(area), 18, 1e-9);
    AcDbObjectId none;
    // Both corners share x = 1, so the rectangle would have no width and is refused.
    EXPECT_EQ(QnFun::ent::CreateRecBy2Pt(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 5, 0), none), 0);
}

TEST_F(BoundaryTest, PointsAndBulgesOfCurvesAndTheirClasses)
{
    const AcDbObjectId line = L(0, 0, 10, 0);
    const AcDbObjectId arc = Append(new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, 3.14159265358979323846 / 2));
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(QnFun::geo::GetCurPtAndBulge(arc, pts, bulges), 1);
    ASSERT_EQ(pts.size(), 2u);
    // The bulge is the tangent of a quarter of the sweep: pi / 2 gives tan(pi / 8), about 0.414.
    EXPECT_NEAR(bulges[0], std::tan(3.14159265358979323846 / 8), 1e-12);
    EXPECT_TRUE(pts[1].isEqualTo(AcGePoint3d(0, 10, 0)));
    ASSERT_EQ(QnFun::geo::GetCurPtAndBulge(line, pts, bulges), 1);
    // The arrays still held the arc's two points, so exactly two zeros show that they are
    // refilled, not added to.
    EXPECT_EQ(bulges, (AcGeDoubleArray{0, 0}));
    EXPECT_EQ(QnFun::ent::IsSameClass(line, L(1, 1, 2, 2)), 1);
    EXPECT_EQ(QnFun::ent::IsSameClass(line, arc), 0);
    EXPECT_EQ(QnFun::ent::IsSameClass(line, AcDbObjectId()), 0);
}

TEST_F(BoundaryTest, OnlyCurvesThatCloseALoopGiveABoundary)
{
    // An L encloses nothing.
    AcDbObjectIdArray boundaries;
    const AcDbObjectIdArray l = {L(0, 0, 10, 0), L(10, 0, 10, 10)};
    EXPECT_EQ(QnFun::ent::CreateBoundary(l, boundaries), 0);
    EXPECT_TRUE(boundaries.empty());
    // A square with a spur: one boundary, the curves kept.
    const AcDbObjectIdArray ring = {L(0, 20, 10, 20), L(10, 20, 10, 30), L(10, 30, 0, 30), L(0, 30, 0, 20),
                                    L(10, 30, 20, 40)};
    // The spur leaves the corner (10,30) and ends free at (20,40), so it closes no second loop.
    // The failed call before left the array empty, which makes the square's boundary entry 0.
    ASSERT_EQ(QnFun::ent::CreateBoundary(ring, boundaries), 1);
    ASSERT_EQ(boundaries.size(), 1u);
    EXPECT_EQ(QnPoly::IsClose(boundaries[0]), 1);
    for (const AcDbObjectId& id : ring) EXPECT_FALSE(id.isErased());
}

}  // namespace
