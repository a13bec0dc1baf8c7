// Areas: outlines with arcs, point and border tests, normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AreaGeom/GeArea.h"
#include "Host/AcDbPolyline.h"
#include "TestShapes.h"
#include "PointOf.h"

namespace {


// Checks outline measures, point and border tests, conversions and clean-up against values worked
// out by hand. Before each test the fixture turns a polyline into an area: a 4000 x 3000 rectangle
// whose top side is a half circle of radius 2000 about (2000, 3000). A failed conversion in the
// set-up skips the test body, so no test reads an unfilled outline. Tests that alter an outline
// work on a copy or on one they build themselves.
class GeAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        areatest::Tunnel(tunnelPoly);
        ASSERT_EQ(tunnel.ResignFrom(&tunnelPoly), 1);
    }
    AcDbPolyline tunnelPoly;
    CGeArea tunnel;
};

TEST_F(GeAreaTest, OutlineWithArcMeasuresExactly)
{
    ASSERT_EQ(tunnel.GetBorderCount(), 4);
    EXPECT_EQ(tunnel.GetBorder(2).IsArc(), 1);  // border i starts at vertex i
    // 12,000,000 for the rectangle plus 6,283,185.3 for the half circle; the chord at y = 3000 is
    // no border, so the length leaves it out.
    EXPECT_NEAR(tunnel.GetArea(), 4000.0 * 3000.0 + std::numbers::pi * 2000.0 * 2000.0 / 2.0, 1e-6);
    EXPECT_NEAR(tunnel.GetLength(), 4000.0 + 2 * 3000.0 + std::numbers::pi * 2000.0, 1e-6);
    EXPECT_EQ(tunnel.IsConterClock(), 1);
    EXPECT_EQ(tunnel.IsClosed(), 1);
    EXPECT_THROW(tunnel.GetBorder(4), std::out_of_range);

    // The same outline run clockwise has the same area.
    CGeArea cw = tunnel;
    // Reversing a copy keeps the counter-clockwise original for the comparison; the area carries
    // no sign for the direction.
    cw.Reverse();
    EXPECT_EQ(cw.IsConterClock(), 0);
    EXPECT_NEAR(cw.GetArea(), tunnel.GetArea(), 1e-6);

    // An open polyline is closed by its chord.
    AcDbPolyline open;
    areatest::Fill(open, {{0, 0}, {10, 0}, {10, 10}}, false);
    CGeArea tri;
    ASSERT_EQ(tri.ResignFrom(&open), 1);
    // Three vertices give two drawn sides and the closing chord from (10, 10) to (0, 0).
    EXPECT_EQ(tri.GetBorderCount(), 3);
    EXPECT_NEAR(tri.GetArea(), 50.0, 1e-12);
    AcDbPolyline one;
    areatest::Fill(one, {{0, 0}});
    EXPECT_EQ(tri.ResignFrom(&one), 0);
}

TEST_F(GeAreaTest, PointsInsideOnAndOutside)
{
    struct Case {
        AcGePoint3d p;
        // A point on the outline does not count as inside: the top of the arc expects in 0 and on
        // 1.
        int in, on;
    } cases[] = {
        {P(2000, 1500), 1, 0},
        {P(2000, 4900), 1, 0},   // inside the half circle's cap
        {P(2000, 5000), 0, 1},   // its top
        {P(3500, 4500), 0, 0},   // above the chord, outside the circle
        {P(4000, 1000), 0, 1},   // on the right side
        {P(-1, 1000), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tunnel.IsPtIn(c.p), c.in) << c.p.x << "," << c.p.y;
        EXPECT_EQ(tunnel.IsPtOn(c.p), c.on) << c.p.x << "," << c.p.y;
    }
    int index = -1;
    // The point is 0.05 off the right side, within the 0.1 tolerance, and index names the border
    // that was hit.
    EXPECT_EQ(tunnel.GetPtOn(P(4000.05, 1000), index, 0.1), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(tunnel.GetPtOn(P(2000, 5000), index, 0.1), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(tunnel.IsPtOn(P(4000.5, 1000), index, 0.1), 0);
    // A miss sets index back to -1 instead of leaving the 2 of the hit before.
    EXPECT_EQ(index, -1);
}

TEST_F(GeAreaTest, BordersInsideAndCrossing)
{
    struct Case {
        const char* what;
        CGeBorder b;
        // Touching or running along the outline still counts as inside; leaving it at either end
        // or in between does not.
        int in;
    } cases[] = {
        {"inside", CGeBorder(P(100, 100), P(3900, 2900)), 1},
        {"arc inside the cap", CGeBorder(P(1000, 3000), P(3000, 3000), -1.0), 1},
        {"along a side", CGeBorder(P(4000, 0), P(4000, 2000)), 1},
        {"crossing out", CGeBorder(P(100, 100), P(5000, 100)), 0},
        {"arc running out of the cap", CGeBorder(P(2500, 3000), P(4500, 3000), -1.0), 0},
        {"outside", CGeBorder(P(5000, 0), P(6000, 0)), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(tunnel.IsBorderIn(c.b, 1e-6), c.in) << c.what;

    AcGePoint3dArray pts;
    int num = 0;
    // The points come in the order of the cutting border, which runs upward: first the bottom
    // side, then the arc's top at 3000 + 2000.
    ASSERT_EQ(tunnel.IntersectWith(CGeBorder(P(2000, -1000), P(2000, 6000)), num, pts), 1);
    ASSERT_EQ(num, 2);
    EXPECT_NEAR(pts[0].y, 0.0, 1e-9);
    EXPECT_NEAR(pts[1].y, 5000.0, 1e-9);
    EXPECT_EQ(tunnel.IntersectWith(CGeBorder(P(100, 100), P(200, 200)), num, pts), 0);
    EXPECT_EQ(num, 0);
}

TEST_F(GeAreaTest, OutlineBackToPolylineAndArrays)
{
    AcDbPolyline out;
    ASSERT_EQ(tunnel.GetPoly(&out), 1);
    ASSERT_EQ(out.numVerts(), 4u);
    EXPECT_TRUE(out.isClosed());
    double area = 0.0;
    out.getArea(area);
    EXPECT_NEAR(area, tunnel.GetArea(), 1e-6);

    AcGePoint3dArray pts;
    // The stale 9.0 shows that the call replaces the array's content and does not append to it.
    std::vector<double> bulges{9.0};
    ASSERT_EQ(tunnel.GetAreaInfo(pts, bulges), 1);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(bulges, (std::vector<double>{0.0, 0.0, 1.0, 0.0}));
    EXPECT_EQ(CGeArea().GetPoly(&out), 0);
}

TEST_F(GeAreaTest, AdjustMergesPiecesAndTurnsCounterClockwise)
{
    // A clockwise 10 x 10 square whose sides are cut into pieces, with a
    // null border and the bottom side's two halves split around the start;
    // its right side is two arcs of one half circle.
    const double q = std::tan(std::numbers::pi / 8.0);
    std::vector<CGeBorder> b{
        CGeBorder(P(5, 0), P(0, 0)),
        CGeBorder(P(0, 0), P(0, 4)),
        CGeBorder(P(0, 4), P(0, 4)),
        CGeBorder(P(0, 4), P(0, 10)),
        CGeBorder(P(0, 10), P(10, 10)),
        CGeBorder(P(10, 10), P(15, 5), -q),
        CGeBorder(P(15, 5), P(10, 0), -q),
        CGeBorder(P(10, 0), P(5, 0)),
    };
    CGeArea a;
    EXPECT_EQ(a.Set(b), 1);
    ASSERT_EQ(a.Adjust(), 1);
    // Eight pieces become four: the null border goes, and the left side, the two arcs and the
    // bottom side each join into one, the bottom across the list's end.
    EXPECT_EQ(a.GetBorderCount(), 4);
    EXPECT_EQ(a.IsConterClock(), 1);
    EXPECT_NEAR(a.GetArea(), 100.0 + std::numbers::pi * 25.0 / 2.0, 1e-9);
    int arcs = 0;
    for (const CGeBorder& x : a.Get()) arcs += x.IsArc();
    EXPECT_EQ(arcs, 1);
    for (const CGeBorder& x : a.Get()) {
        if (x.IsArc()) {
            // Two quarter arcs join into a sweep of 180 degrees, so the bulge is tan(45 degrees) =
            // 1, positive because the outline was turned round.
            EXPECT_NEAR(x.GetBulge(), 1.0, 1e-12);
        }
    }

    CGeArea flat;
    // Out and back along the same line encloses nothing, so there is no outline to normalise.
    flat.Set({CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(10, 0), P(0, 0))});
    EXPECT_EQ(flat.Adjust(), 0);
}

}  // namespace
