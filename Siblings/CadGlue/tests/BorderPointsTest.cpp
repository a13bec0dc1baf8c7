// Points ordered along a border, and two arcs in a row on one circle.
#include <gtest/gtest.h>

#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"

namespace borderpointstest {

// Along a line and along an arc that runs clockwise: the order follows the
// border, not the plan axes.
TEST(BorderPointsTest, SortsAlongTheBorder)
{
    AcGePoint3dArray pts{{7, 0, 0}, {0, 0, 0}, {3, 0, 0}, {10, 0, 0}};
    ASSERT_EQ(QnFun::ent::SortPoints(pts, CGeBorder({10, 0, 0}, {0, 0, 0})), 1);
    EXPECT_EQ(pts, (AcGePoint3dArray{{10, 0, 0}, {7, 0, 0}, {3, 0, 0}, {0, 0, 0}}));

    // Upper half circle of radius 10 from (-10, 0) to (10, 0), clockwise.
    AcGePoint3dArray onArc{{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {-6, 8, 0}};
    ASSERT_EQ(QnFun::ent::SortPoints(onArc, CGeBorder({-10, 0, 0}, {10, 0, 0}, -1.0)), 1);
    EXPECT_EQ(onArc, (AcGePoint3dArray{{-10, 0, 0}, {-6, 8, 0}, {0, 10, 0}, {10, 0, 0}}));

    AcGePoint3dArray kept{{2, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(QnFun::ent::SortPoints(kept, CGeBorder({5, 5, 0}, {5, 5, 0})), 0);
    EXPECT_EQ(kept, (AcGePoint3dArray{{2, 0, 0}, {1, 0, 0}}));
}

TEST(BorderPointsTest, ArcsOnOneCircle)
{
    // Quarter arcs of the circle of radius 10 about the origin (bulge
    // tan(pi / 8) each); the last case's second arc has radius 10.5.
    const double q = 0.41421356237309503;
    struct Case {
        AcGePoint3d p2;
        double b1, b2;
        int same;
    } cases[] = {
        {{-10, 0, 0}, q, q, 1},        // on around the circle
        {{-10, 0, 0}, q, 0.0, 0},      // the second is straight
        {{-10, 0, 0}, q, -q, 0},       // bulging the other way: another circle
        {{-10.5, 0, 0}, q, q, 0},      // a larger circle
    };
    for (const Case& c : cases)
        EXPECT_EQ(QnFun::geo::IsSameArc({10, 0, 0}, {0, 10, 0}, c.p2, c.b1, c.b2, 0.001), c.same)
            << c.p2.x << " " << c.b2;
}

}  // namespace borderpointstest
