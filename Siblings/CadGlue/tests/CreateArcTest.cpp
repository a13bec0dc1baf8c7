// Arcs about a centre from a start point to an end point.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"

namespace {

// Two points on a circle bound two arcs, and the last argument picks one. The arcs are never
// appended to a database, so the test owns and deletes them.
TEST(CreateArcTest, RunsCounterClockwiseOrClockwiseFromTheStart)
{
    const AcGePoint3d c(10, 20, 5);
    std::unique_ptr<AcDbArc> ccw(QnFun::ent::CreateArc(c, AcGePoint3d(20, 20, 5), AcGePoint3d(10, 30, 5), true));
    ASSERT_NE(ccw, nullptr);
    EXPECT_DOUBLE_EQ(ccw->radius(), 10);
    double length = 0, end = 0;
    ASSERT_EQ(ccw->getEndParam(end), Acad::eOk);
    ASSERT_EQ(ccw->getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, 10 * M_PI / 2, 1e-9);  // the quarter from +x to +y
    AcGePoint3d start;
    ccw->getStartPoint(start);
    // The start given stays the start of the counter-clockwise arc.
    EXPECT_NEAR(start.distanceTo(AcGePoint3d(20, 20, 5)), 0, 1e-9);

    std::unique_ptr<AcDbArc> cw(QnFun::ent::CreateArc(c, AcGePoint3d(20, 20, 5), AcGePoint3d(10, 30, 5), false));
    ASSERT_NE(cw, nullptr);
    ASSERT_EQ(cw->getEndParam(end), Acad::eOk);
    ASSERT_EQ(cw->getDistAtParam(end, length), Acad::eOk);
    EXPECT_NEAR(length, 10 * 3 * M_PI / 2, 1e-9);  // the other three quarters

    // A start or an end on the centre has no direction from it, and a coordinate that is no number
    // cannot place the arc; each gives null instead of a degenerate arc.
    EXPECT_EQ(QnFun::ent::CreateArc(c, c, AcGePoint3d(10, 30, 5), true), nullptr);
    EXPECT_EQ(QnFun::ent::CreateArc(c, AcGePoint3d(20, 20, 5), c, true), nullptr);
    EXPECT_EQ(QnFun::ent::CreateArc(c, AcGePoint3d(NAN, 20, 5), AcGePoint3d(10, 30, 5), true), nullptr);
}

}  // namespace
