// Offsets of outlines, outline cleaning and copies, the plumb-line test, the
// far points of a sloped plane, z ranges and list order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "SolidForge/CalAlg_Common.h"

#include "PolylineFixture.h"

namespace sfoffset_test {
namespace {

using sftest::Vertex;

// Keeps only the positions and drops each vertex's bulge, so a test that cares about arcs has to
// read the bulges itself.
std::vector<AcGePoint2d> Corners(const AcDbPolyline& pl)
{
    std::vector<AcGePoint2d> out;
    for (const Vertex& v : sftest::VerticesOf(pl)) out.emplace_back(v.x, v.y);
    return out;
}

// Corners are compared index by index, so the start vertex and the running direction must match as
// well as the shape. A failed ASSERT here leaves only this helper, and the calling test goes on.
void ExpectCorners(const AcDbPolyline* pl, const std::vector<AcGePoint2d>& expected)
{
    ASSERT_NE(pl, nullptr);
    const std::vector<AcGePoint2d> got = Corners(*pl);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i].isEqualTo(expected[i], AcGeTol(1e-6, 1e-12)))
            << i << ": (" << got[i].x << ", " << got[i].y << ")";
}

// Counter-clockwise from the origin, with the closing edge from (0, 1000) back to (0, 0) implied
// rather than repeated as a fifth point.
const std::vector<AcGePoint3d> kSquare = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};

TEST(OffsetTest, SquareGrowsBy100ForEitherVertexOrder)
{
    const std::vector<double> bulges(4, 0.0);
    // Reversing the list makes it start at (0, 1000), which is why the clockwise result below is
    // expected to start at (-100, 1100).
    const std::vector<AcGePoint3d> clockwise(kSquare.rbegin(), kSquare.rend());
    std::unique_ptr<AcDbPolyline> ccw(CCalAlg_Common::CreateOffsetPolyline(kSquare, bulges, 100));
    std::unique_ptr<AcDbPolyline> cw(CCalAlg_Common::CreateOffsetPolyline(clockwise, bulges, 100));
    // A positive distance grows the outline for both directions. The corner (0, 0) sits between
    // the left and bottom edges, each moved out by 100, so it lands on (-100, -100).
    ExpectCorners(ccw.get(), {{-100, -100}, {1100, -100}, {1100, 1100}, {-100, 1100}});
    ExpectCorners(cw.get(), {{-100, 1100}, {1100, 1100}, {1100, -100}, {-100, -100}});
    EXPECT_TRUE(ccw->isClosed());
    EXPECT_TRUE(ccw->normal().isEqualTo(AcGeVector3d::kZAxis));
}

TEST(OffsetTest, TinyDistanceCopiesAndBadInputGivesNothing)
{
    // The source is left open and has one arc edge, so the copy can be checked both for being
    // closed and for keeping its bulge.
    const auto pl = sftest::Polyline({{0, 0, 0}, {1000, 0, 0.3}, {1000, 1000, 0}, {0, 1000, 0}}, false);
    AcDbPolyline* copy = nullptr;
    EXPECT_EQ(CCalAlg_Common::OffsetPolyline(pl.get(), 0.00005, copy), 1);
    // Ownership is taken before the checks, so the copy is freed even when one of them fails.
    std::unique_ptr<AcDbPolyline> owned(copy);
    ExpectCorners(copy, Corners(*pl));
    EXPECT_TRUE(copy->isClosed());
    double bulge = 0;
    copy->getBulgeAt(1, bulge);
    EXPECT_DOUBLE_EQ(bulge, 0.3);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One vertex or none encloses nothing, and a distance that is no number gives no corners; each
    // case yields a null pointer.
    EXPECT_EQ(CCalAlg_Common::CreateOffsetPolyline({{0, 0, 0}}, {0}, 100), nullptr);
    EXPECT_EQ(CCalAlg_Common::CreateOffsetPolyline({}, {}, 100), nullptr);
    EXPECT_EQ(CCalAlg_Common::CreateOffsetPolyline(kSquare, {0, 0, 0, 0}, nan), nullptr);
    // The pointer starts out non-null and is never dereferenced: it shows that the call itself
    // clears the output. A null source still returns 1, so callers must test the pointer and not
    // the return value.
    AcDbPolyline* none = reinterpret_cast<AcDbPolyline*>(1);
    EXPECT_EQ(CCalAlg_Common::OffsetPolyline(nullptr, 100, none), 1);
    EXPECT_EQ(none, nullptr);
}

TEST(OffsetTest, PerEdgeDistancesMoveOnlyTheirEdges)
{
    const auto pl = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, true);
    AcDbPolyline* out = nullptr;
    // Distance i belongs to the edge leaving vertex i. Edge 1 runs up x = 1000 and moves out to x
    // = 1200; the bottom and top edges stay on their own lines and are only lengthened to meet it.
    EXPECT_EQ(CCalAlg_Common::MovePolylineEdges(pl.get(), {0, 200, 0, 0}, out), 1);
    std::unique_ptr<AcDbPolyline> owned(out);
    ExpectCorners(out, {{0, 0}, {1200, 0}, {1200, 1000}, {0, 1000}});
}

TEST(OffsetTest, BorderOffsetMovesLeftAndBridgesGaps)
{
    // Edges of a counter-clockwise square move to their left, into it; moved
    // outward they no longer meet and straight links close the corners.
    const auto square = sftest::Polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, true);
    struct Case {
        double distance;
        std::vector<AcGePoint2d> expected;
    };
    // The sign follows the edge direction here, so a positive distance shrinks this square. At 10
    // the lines y = 10 and x = 90 cross at (90, 10). At -10 the bottom edge ends at (100, -10) and
    // the right one starts at (110, 0); both ends are kept, giving eight corners instead of four.
    const Case cases[] = {
        {10, {{10, 10}, {90, 10}, {90, 90}, {10, 90}}},
        {-10, {{0, -10}, {100, -10}, {110, 0}, {110, 100}, {100, 110}, {0, 110}, {-10, 100}, {-10, 0}}},
    };
    for (const Case& c : cases) {
        AcDbPolyline result;
        // The single distance serves all four edges.
        EXPECT_EQ(CCalAlg_Common::OffsetPolylineByBorders(square.get(), {c.distance}, result), 1);
        ExpectCorners(&result, c.expected);
    }
    AcDbPolyline untouched;
    // A null source is reported as 0 here, whereas OffsetPolyline returns 1 for it.
    EXPECT_EQ(CCalAlg_Common::OffsetPolylineByBorders(nullptr, {10}, untouched), 0);
    // Arcs whose bulge halving never straightens them (infinite bulges) give
    // up rather than search for corners without end.
    const double inf = std::numeric_limits<double>::infinity();
    const auto endless = sftest::Polyline({{0, 0, inf}, {100, 0, -inf}}, true);
    AcDbPolyline none;
    EXPECT_EQ(CCalAlg_Common::OffsetPolylineByBorders(endless.get(), {10}, none), 0);
}

TEST(OffsetTest, OutlineOfAreasAndCopies)
{
    const auto square = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, true);
    std::unique_ptr<AcDbPolyline> outline(CCalAlg_Common::GetOutlineOfAreas(square.get()));
    ASSERT_NE(outline, nullptr);
    double area = 0;
    outline->getArea(area);
    EXPECT_NEAR(area, 1e6, 1e-6);
    const auto open = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, false);
    // Three vertices without the closed flag bound no area, so no outline comes back.
    EXPECT_EQ(CCalAlg_Common::GetOutlineOfAreas(open.get()), nullptr);
    EXPECT_EQ(CCalAlg_Common::GetOutlineOfAreas(nullptr), nullptr);

    // The two-point polyline takes the source's first bulge and its normal.
    const auto arcs = sftest::Polyline({{0, 0, 0.5}, {10, 0, 0.2}}, false);
    std::unique_ptr<AcDbPolyline> two(
        CCalAlg_Common::CreateTwoPointPolyline(arcs.get(), AcGePoint3d(1, 2, 0), AcGePoint3d(5, 2, 0)));
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(two->isClosed());
    ExpectCorners(two.get(), {{1, 2}, {5, 2}});
    double bulge = 0;
    two->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, 0.5);

    std::unique_ptr<AcDbPolyline> closed(CCalAlg_Common::CopyAsClosedPolyline(open.get()));
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->isClosed());
    // Closing sets the flag without repeating the first vertex: the three corners stay three.
    ExpectCorners(closed.get(), Corners(*open));
    EXPECT_EQ(CCalAlg_Common::CopyAsClosedPolyline(nullptr), nullptr);
}

TEST(OffsetTest, PlumbLineMeetsCurvesOnTheWholeVertical)
{
    const AcDbLine below(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
    struct Case {
        AcGePoint3d point;
        int expected;
    };
    const Case cases[] = {
        {{500, 0, 5000}, 1},   // far above the line
        {{500, 0, -5000}, 1},  // below it too
        {{500, 10, 5000}, 0},  // beside it
        {{1500, 0, 5000}, 0},  // past its end: the curve is not extended
    };
    // The height of the point plays no part; only its place in plan against the line from x = 0 to
    // x = 1000 decides.
    for (const Case& c : cases) EXPECT_EQ(CCalAlg_Common::IsCurveOnPlumbLine(c.point, &below), c.expected);
    EXPECT_EQ(CCalAlg_Common::IsCurveOnPlumbLine(AcGePoint3d(0, 0, 0), nullptr), 0);
}

TEST(OffsetTest, PlaneFarPoints)
{
    const auto square = sftest::Polyline({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, true);
    AcGePoint3d high, low;
    // Level (whatever the normal's sense): the first vertex at the plane's height, twice.
    EXPECT_EQ(CCalAlg_Common::GetPlaneFarPoints(square.get(), AcGePlane(AcGePoint3d(7, 7, 300), AcGeVector3d(0, 0, -1)),
                                                high, low),
              1);
    // The height 300 comes from the plane, while x and y come from the outline's first vertex, not
    // from the plane's origin (7, 7).
    EXPECT_TRUE(high.isEqualTo(AcGePoint3d(0, 0, 300)));
    EXPECT_TRUE(low.isEqualTo(AcGePoint3d(0, 0, 300)));
    // z = x / 10 + 50: highest over x = 1000, lowest over x = 0 (the first
    // vertex of each side).
    EXPECT_EQ(CCalAlg_Common::GetPlaneFarPoints(square.get(), AcGePlane(AcGePoint3d(0, 0, 50), AcGeVector3d(-1, 0, 10)),
                                                high, low),
              1);
    // At x = 1000 the plane stands at 1000 / 10 + 50 = 150. The vertices (1000, 0) and (1000,
    // 1000) tie, and the earlier one is kept.
    EXPECT_TRUE(high.isEqualTo(AcGePoint3d(1000, 0, 150)));
    EXPECT_TRUE(low.isEqualTo(AcGePoint3d(0, 0, 50)));
    EXPECT_EQ(CCalAlg_Common::GetPlaneFarPoints(nullptr, AcGePlane(), high, low), 0);
}

TEST(OffsetTest, MinMaxZAndWhichComesFirst)
{
    // The -1 marks values not yet written: an empty list returns 0 and leaves top as it was.
    double top = -1, bottom = -1;
    EXPECT_EQ(CCalAlg_Common::GetMinMaxZ({}, top, bottom), 0);
    EXPECT_EQ(top, -1);
    EXPECT_EQ(CCalAlg_Common::GetMinMaxZ({{1, 2, 7}}, top, bottom), 1);
    EXPECT_EQ(top, 7);
    EXPECT_EQ(bottom, 7);
    EXPECT_EQ(CCalAlg_Common::GetMinMaxZ({{0, 0, 3}, {0, 0, -4}, {0, 0, 9}}, top, bottom), 1);
    EXPECT_EQ(top, 9);
    EXPECT_EQ(bottom, -4);

    AcDbLine a, b, c;
    const std::vector<AcDbEntity*> list = {&a, &b};
    struct Case {
        const AcDbEntity *first, *second;
        int expected;
    };
    // The result is 0 when the first entity leads, 1 when the second does and 2 when neither is
    // listed. The same entity twice gives 0, and a listed entity wins over c, which is not in the
    // list.
    const Case cases[] = {{&a, &b, 0}, {&b, &a, 1}, {&a, &a, 0}, {&c, &b, 1}, {&c, nullptr, 2}};
    for (const Case& k : cases) EXPECT_EQ(CCalAlg_Common::WhichComesFirst(list, k.first, k.second), k.expected);
}

}  // namespace
}  // namespace sfoffset_test
