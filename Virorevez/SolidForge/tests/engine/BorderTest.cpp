// Borders against component boundaries and outlines: borders within another
// component's boundary, distances between borders, splitting at an outline,
// relations to an outline and parallel borders nearby.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "BoundaryOp.h"
#include "PolylineFixture.h"
#include "SolidForge/CalAlg_Common.h"

namespace sfborder_test {
namespace {

using sftest::BoundaryTest;
using sftest::Polyline;
using sftest::Vertex;

// The square 0..1000 in plan, counter-clockwise from the origin.
const std::vector<Vertex> kSquare{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};

CGeBorder Line(double x0, double y0, double x1, double y1)
{
    return CGeBorder(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

void ExpectBorder(const CGeBorder& b, double x0, double y0, double x1, double y1)
{
    EXPECT_NEAR(b.GetPointBegin().x, x0, 1e-6);
    EXPECT_NEAR(b.GetPointBegin().y, y0, 1e-6);
    EXPECT_NEAR(b.GetPointEnd().x, x1, 1e-6);
    EXPECT_NEAR(b.GetPointEnd().y, y1, 1e-6);
}

// The rectangle 500..1500 x 200..800 overlaps the square: its sides 0 and 2
// cross the square's outline, side 1 lies outside, side 3 inside.
TEST_F(BoundaryTest, BordersOfOneBoundaryWithinAnother)
{
    const AcDbObjectId square = Component(kSquare);
    const AcDbObjectId rect = Component({{500, 200, 0}, {1500, 200, 0}, {1500, 800, 0}, {500, 800, 0}});

    std::vector<CGeBorder> found{Line(7, 7, 8, 8)};
    ASSERT_EQ(CCalAlg_Common::GetBordersInComBoundary(square, rect, {1, 3}, found), 1);
    ASSERT_EQ(found.size(), 3u);  // appended after what was there
    ExpectBorder(found[1], 500, 200, 1500, 200);  // whole, not only its inside part
    ExpectBorder(found[2], 1500, 800, 500, 800);

    found.clear();
    ASSERT_EQ(CCalAlg_Common::GetBordersInComBoundary(square, rect, {}, found), 1);
    ASSERT_EQ(found.size(), 3u);
    ExpectBorder(found[2], 500, 800, 500, 200);

    // A drawing object that no operation object handles.
    const AcDbObjectId loose = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    found.clear();
    EXPECT_EQ(CCalAlg_Common::GetBordersInComBoundary(loose, rect, {}, found), 0);
    EXPECT_EQ(CCalAlg_Common::GetBordersInComBoundary(square, loose, {}, found), 0);
    EXPECT_TRUE(found.empty());
}

TEST_F(BoundaryTest, BorderWithinAFourSidedBoundary)
{
    const AcDbObjectId square = Component(kSquare);
    // The same square with a fifth vertex in its bottom side.
    const AcDbObjectId five = Component({{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}});
    const AcDbObjectId loose = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    struct Case {
        const char* what;
        AcDbObjectId id;
        CGeBorder border;
        int inside;
    } cases[] = {
        {"wholly inside", square, Line(100, 500, 900, 500), 1},
        {"inside over 49.9", square, Line(-100, 500, 49.9, 500), 0},
        {"inside over 50", square, Line(-100, 500, 50, 500), 1},
        {"across, inside over 1000", square, Line(-100, 500, 1100, 500), 1},
        {"outside", square, Line(-500, 500, -100, 500), 0},
        {"five sides", five, Line(100, 500, 900, 500), 0},
        {"no operation object", loose, Line(100, 500, 900, 500), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CCalAlg_Common::IsBorderInComBoundary(c.id, c.border), c.inside) << c.what;
}

TEST(BorderDistanceTest, SmallestDistanceToAList)
{
    const double q = std::tan(std::numbers::pi / 8);  // a quarter circle
    const CGeBorder arc1000(AcGePoint3d(1000, 0, 0), AcGePoint3d(0, 1000, 0), q);
    const CGeBorder arc1200(AcGePoint3d(1200, 0, 0), AcGePoint3d(0, 1200, 0), q);
    struct Case {
        const char* what;
        CGeBorder border;
        std::vector<CGeBorder> list;
        double dist;
    } cases[] = {
        {"parallel lines", Line(0, 0, 1000, 0), {Line(200, 300, 800, 300)}, 300},
        // The plane runs along the border: a shorter neighbour further along
        // still counts by its distance across.
        {"the nearest of three", Line(0, 0, 1000, 0),
         {Line(0, -500, 1000, -500), Line(3000, 120, 3500, 120), Line(0, 400, 1000, 400)}, 120},
        {"concentric arcs", arc1000, {arc1200}, 200},
        // Borders of different kinds, or arcs about different centres, are
        // as far apart as their nearest points: the half circle of radius
        // 500 from (7400, 0) starts 6400 beyond the line's end.
        {"line and a far arc", Line(0, 0, 1000, 0), {CGeBorder(AcGePoint3d(7400, 0, 0), AcGePoint3d(8400, 0, 0), 1)},
         6400},
        {"arc and a far line", arc1000, {Line(3000, 0, 3000, 1000)}, 2000},
        // The other quarter, about (5000, 0), ends at (5000, 1000); the
        // nearest point of the first arc lies on the line from the origin
        // to it (at 11.3 degrees, within the arc): |(5000, 1000)| - 1000.
        {"arcs about different centres", arc1000,
         {CGeBorder(AcGePoint3d(6000, 0, 0), AcGePoint3d(5000, 1000, 0), q)}, std::hypot(5000.0, 1000.0) - 1000},
        // Nothing to be near to.
        {"empty list", Line(0, 0, 1000, 0), {}, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        const double dist = CCalAlg_Common::GetMinBorderDistance(c.border, c.list);
        if (std::isinf(c.dist))
            EXPECT_EQ(dist, c.dist) << c.what;
        else
            EXPECT_NEAR(dist, c.dist, 1e-6) << c.what;
    }
}

TEST(SplitBorderTest, PiecesInOrderFromTheBegin)
{
    const auto square = Polyline(kSquare, true);
    std::vector<CGeBorder> pieces{Line(7, 7, 8, 8)};
    ASSERT_EQ(CCalAlg_Common::SplitBorderByPolyline(Line(-500, 500, 1500, 500), square.get(), pieces), 1);
    ASSERT_EQ(pieces.size(), 4u);
    ExpectBorder(pieces[1], -500, 500, 0, 500);
    ExpectBorder(pieces[2], 0, 500, 1000, 500);
    ExpectBorder(pieces[3], 1000, 500, 1500, 500);

    // Met at its begin: no piece without length.
    pieces.clear();
    ASSERT_EQ(CCalAlg_Common::SplitBorderByPolyline(Line(0, 500, 1500, 500), square.get(), pieces), 1);
    ASSERT_EQ(pieces.size(), 2u);
    ExpectBorder(pieces[0], 0, 500, 1000, 500);
    ExpectBorder(pieces[1], 1000, 500, 1500, 500);

    // Not cut: the border itself.
    pieces.clear();
    ASSERT_EQ(CCalAlg_Common::SplitBorderByPolyline(Line(100, 100, 200, 200), square.get(), pieces), 1);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectBorder(pieces[0], 100, 100, 200, 200);

    // 0.5 above the top side: apart at the default tolerance, along it at 1.
    pieces.clear();
    ASSERT_EQ(CCalAlg_Common::SplitBorderByPolyline(Line(-500, 1000.5, 1500, 1000.5), square.get(), pieces), 1);
    EXPECT_EQ(pieces.size(), 1u);
    pieces.clear();
    ASSERT_EQ(CCalAlg_Common::SplitBorderByPolyline(Line(-500, 1000.5, 1500, 1000.5), square.get(), pieces, 1.0), 1);
    ASSERT_EQ(pieces.size(), 3u);
    ExpectBorder(pieces[1], 0, 1000.5, 1000, 1000.5);
}

TEST(SplitBorderTest, ArcPiecesKeepTheirCircle)
{
    // The half circle of radius 900 about (500, 0), from (1400, 0) over the
    // top to (-400, 0), cut by the square's sides x = 0 and x = 1000.
    const auto square = Polyline(kSquare, true);
    const CGeBorder arc(AcGePoint3d(1400, 0, 0), AcGePoint3d(-400, 0, 0), 1.0);
    std::vector<CGeBorder> pieces;
    ASSERT_EQ(CCalAlg_Common::SplitBorderByPolyline(arc, square.get(), pieces), 1);
    ASSERT_EQ(pieces.size(), 3u);
    double sweep = 0;
    for (const CGeBorder& p : pieces) {
        EXPECT_NEAR(p.GetPointCent().x, 500, 1e-6);
        EXPECT_NEAR(p.GetPointCent().y, 0, 1e-6);
        EXPECT_NEAR(p.GetRadius(), 900, 1e-6);
        sweep += 4 * std::atan(p.GetBulge());
    }
    EXPECT_NEAR(sweep, std::numbers::pi, 1e-9);
    // The side x = 1000 meets the circle where y = sqrt(900^2 - 500^2).
    ExpectBorder(pieces[0], 1400, 0, 1000, std::sqrt(560000.0));
}

TEST(BorderRelationTest, CodesOfTheOutlineQuery)
{
    const auto square = Polyline(kSquare, true);
    struct Case {
        const char* what;
        CGeBorder border;
        int code;
    } cases[] = {
        {"inside", Line(100, 100, 900, 100), 1},
        {"on the outline", Line(100, 0, 900, 0), 2},
        {"outside", Line(-500, 100, -100, 100), 0},
        {"crossing (code above 2)", Line(-500, 500, 500, 500), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(CCalAlg_Common::GetBorderRelation(square.get(), c.border), c.code) << c.what;
    EXPECT_EQ(CCalAlg_Common::GetBorderRelation(nullptr, Line(100, 100, 900, 100)), 3);
}

TEST(ParallelBorderTest, ParallelWithinOne)
{
    const auto square = Polyline(kSquare, true);
    const auto empty = Polyline({}, true);
    const auto point = Polyline({{5, 5, 0}, {5, 5, 0}}, true);
    struct Case {
        const char* what;
        const AcDbPolyline* outline;
        CGeBorder border;
        int nearby;
    } cases[] = {
        {"0.5 beside the bottom", square.get(), Line(200, -0.5, 800, -0.5), 1},
        {"turned 0.05 rad, touching", square.get(), Line(0, -1, 1000, 49.04), 1},
        {"2 beside the bottom", square.get(), Line(200, -2, 800, -2), 0},
        {"across a side", square.get(), Line(500, -100, 500, 100), 0},
        {"beside, but beyond the side's end", square.get(), Line(1200, 0.5, 1500, 0.5), 0},
        // An outline without borders of length has none nearby.
        {"empty outline", empty.get(), Line(0, 0, 100, 0), 0},
        {"outline of one point", point.get(), Line(0, 0, 100, 0), 0},
        {"no outline", nullptr, Line(0, 0, 100, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCalAlg_Common::HasParallelBorderNearby(c.outline, c.border), c.nearby) << c.what;
}

}  // namespace
}  // namespace sfborder_test
