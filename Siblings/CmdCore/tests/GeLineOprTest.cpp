// Borders of curves, and borders against outlines and other borders.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CmdCore/GeLineOpr.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "PlanPoint.h"

namespace {

// Stands for the one shared instance, so a test keeps its own inputs and results in locals and
// leaves nothing set for the next.
CGeLineOpr& Op() { return *CGeLineOpr::Instance(); }

// Each curve goes into model space and is turned into a border by its id. A curve that one line or
// arc segment cannot express gives a null border, as does a null id.
TEST(GeLineOpr, BordersOfDrawingCurves)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // Closes the entity once it is appended, because CreateBorder gets only the id and has to open
    // the object itself.
    auto add = [&](AcDbEntity* e) {
        AcDbObjectId id;
        ms->appendAcDbEntity(id, e);
        e->close();
        return id;
    };
    const AcDbObjectId line = add(new AcDbLine(P(0, 0), P(300, 400)));
    // Seen from below, a counter-clockwise arc runs clockwise in plan.
    const AcDbObjectId arc = add(new AcDbArc(P(0, 0), AcGeVector3d(0, 0, -1), 100.0, 0.0, std::numbers::pi / 2.0));
    // Two vertices in an open polyline make a single segment, so this one can become a border.
    // Bulge 1 is a half circle.
    auto* one = new AcDbPolyline;
    one->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    one->addVertexAt(1, AcGePoint2d(10, 0));
    const AcDbObjectId seg = add(one);
    auto* two = new AcDbPolyline;
    // Vertices (0,0), (1,1) and (2,4) give two segments, one too many for a border.
    for (unsigned int i = 0; i < 3; ++i) two->addVertexAt(i, AcGePoint2d(i, i * i));
    const AcDbObjectId poly2 = add(two);
    const AcDbObjectId circle = add(new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 5.0));
    ms->close();

    const CGeBorder bl = Op().CreateBorder(line);
    EXPECT_DOUBLE_EQ(bl.GetLength(), 500.0);
    EXPECT_EQ(bl.GetAttachObj(), line);
    const CGeBorder ba = Op().CreateBorder(arc);
    // A bulge is the tangent of a quarter of the sweep: for 90 degrees that is tan(pi/8), about
    // 0.414, negative because the arc runs clockwise in plan.
    EXPECT_NEAR(ba.GetBulge(), -std::tan(std::numbers::pi / 8.0), 1e-12);
    EXPECT_NEAR(ba.GetPointBegin().x, -100.0, 1e-9);  // angle 0 about -Z points along -X
    EXPECT_NEAR(ba.GetPointEnd().y, 100.0, 1e-9);
    EXPECT_NEAR(Op().CreateBorder(seg).GetBulge(), 1.0, 1e-15);
    EXPECT_EQ(Op().CreateBorder(poly2).IsNull(), 1);
    EXPECT_EQ(Op().CreateBorder(circle).IsNull(), 1);
    EXPECT_EQ(Op().CreateBorder(AcDbObjectId()).IsNull(), 1);
}

// One code has to describe the whole border. Touching a side does not change inside or outside,
// and a border partly along a side and partly beyond it counts as outside.
TEST(GeLineOpr, BorderAgainstOutline)
{
    AcDbPolyline sq;
    const double v[][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    for (unsigned int i = 0; i < 4; ++i) sq.addVertexAt(i, AcGePoint2d(v[i][0], v[i][1]));
    sq.setClosed(true);
    struct Case {
        const char* what;
        CGeBorder b;
        int code;
    } cases[] = {
        {"inside", CGeBorder(P(100, 100), P(900, 900)), eBorderInside},
        {"inside, touching a side", CGeBorder(P(500, 500), P(1000, 500)), eBorderInside},
        {"on a side", CGeBorder(P(200, 0), P(800, 0)), eBorderOn},
        {"on, within tolerance", CGeBorder(P(200, 0.5), P(800, -0.5)), eBorderOn},
        {"outside", CGeBorder(P(1100, 0), P(1100, 1000)), eBorderOutside},
        {"outside, partly along a side", CGeBorder(P(500, 0), P(1500, 0)), eBorderOutside},
        {"crossing", CGeBorder(P(500, 500), P(1500, 500)), eBorderCross},
        {"arc bulging out", CGeBorder(P(1000, 200), P(1000, 800), 1.0), eBorderOutside},
        {"arc bulging in", CGeBorder(P(1000, 200), P(1000, 800), -1.0), eBorderInside},
    };
    // The tolerance of 1.0 lets the border that is 0.5 off the bottom side count as on it. Both
    // arcs have their chord on the right side, so the bulge sign decides: +1 swings out to x =
    // 1300, -1 swings in to x = 700.
    for (const auto& c : cases) EXPECT_EQ(Op().GetBorderAllRelation(&sq, c.b, 1.0), c.code) << c.what;
    EXPECT_EQ(Op().GetBorderAllRelation(nullptr, cases[0].b, 1.0), -1);
}

TEST(GeLineOpr, ParallelWithinAngle)
{
    const CGeBorder x(P(0, 0), P(1000, 0));
    // The limit of 0.087 radians is about 5 degrees. This border is 0.08 off and runs the opposite
    // way, so direction reversed still counts as parallel; the next one, at 0.1, is over the
    // limit.
    EXPECT_EQ(Op().IsParallel(x, CGeBorder(P(0, 100), P(-1000, 100 + 1000 * std::tan(0.08))), 0.087, 1.0), 1);
    EXPECT_EQ(Op().IsParallel(x, CGeBorder(P(0, 100), P(1000, 100 + 1000 * std::tan(0.1))), 0.087, 1.0), 0);
    EXPECT_EQ(Op().IsParallel(x, CGeBorder(P(0, 0), P(0.5, 0)), 0.087, 1.0), 0);  // too short for a direction
    const CGeBorder arc(P(100, 0), P(-100, 0), 1.0);
    // Arcs are parallel when they share a centre within the tolerance, whatever their radii: 100
    // and 300 here, both about the origin. The next arc's centre is at x = 10, too far off.
    EXPECT_EQ(Op().IsParallel(arc, CGeBorder(P(0, 300), P(0, -300), 1.0), 0.087, 1.0), 1);
    EXPECT_EQ(Op().IsParallel(arc, CGeBorder(P(10, 300), P(10, -300), 1.0), 0.087, 1.0), 0);
    EXPECT_EQ(Op().IsParallel(arc, x, 0.087, 1.0), 0);
}

TEST(GeLineOpr, SubtractLeavesTheUncoveredPieces)
{
    const CGeBorder face(P(0, 0), P(10000, 0));
    // The first two overlap and together cover 2000 to 4000, the second running backwards and half
    // a unit off. The third covers from 6000 past the face's end, and the fourth lies 10 away,
    // beyond the tolerance, so it covers nothing. That leaves 0 to 2000 and 4000 to 6000.
    const std::vector<CGeBorder> list{CGeBorder(P(2000, 0), P(3000, 0)), CGeBorder(P(4000, 0.5), P(2500, 0)),
                                      CGeBorder(P(12000, 0), P(6000, 0)), CGeBorder(P(0, 10), P(10000, 10))};
    // Starts with a leftover border: the count of two below shows that Subtract replaces the
    // contents of its output.
    std::vector<CGeBorder> rest{CGeBorder(P(1, 1), P(2, 2))};
    ASSERT_EQ(Op().Subtract(face, list, rest, 1.0), 1);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_NEAR(rest[0].GetPointEnd().x, 2000.0, 1e-9);
    EXPECT_NEAR(rest[1].GetPointBegin().x, 4000.0, 1e-3);
    EXPECT_NEAR(rest[1].GetPointEnd().x, 6000.0, 1e-9);
    // What is left of that is the part along the list.
    std::vector<CGeBorder> along;
    Op().Subtract(face, rest, along, 1.0);
    ASSERT_EQ(along.size(), 2u);
    // The covered stretches are 2000 to 4000 and 6000 to 10000, 6000 together.
    EXPECT_NEAR(along[0].GetLength() + along[1].GetLength(), 6000.0, 1e-3);

    // A half circle less its first quarter leaves the second, with its bulge.
    const CGeBorder half(P(100, 0), P(-100, 0), 1.0);
    ASSERT_EQ(Op().Subtract(half, {CGeBorder(P(100, 0), P(0, 100), std::tan(std::numbers::pi / 8.0))}, rest, 1.0), 1);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_NEAR(rest[0].GetBulge(), std::tan(std::numbers::pi / 8.0), 1e-9);
    EXPECT_NEAR(rest[0].GetPointBegin().y, 100.0, 1e-9);
    EXPECT_EQ(Op().Subtract(CGeBorder(), list, rest, 1.0), 0);
}

TEST(GeLineOpr, MeetingPointsWithDirections)
{
    // Three walls: a line crossing two others, which meet at their ends.
    const std::vector<CGeBorder> walls{CGeBorder(P(0, 0), P(1000, 0)), CGeBorder(P(1000, 0), P(1000, 1000)),
                                       CGeBorder(P(500, -500), P(500, 500))};
    AcGePoint3dArray pts;
    std::vector<AcGeVector3d> dirs;
    // The last two arguments are unique and extend. Walls 1 and 2 are parallel, so the only
    // meetings are the crossing at (500, 0) and the shared end at (1000, 0).
    ASSERT_EQ(Op().GetBorderInsectPt(walls, pts, dirs, 1, 0), 1);
    ASSERT_EQ(pts.size(), 2u);
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_NEAR(pts[0].x, 500.0, 1e-9);  // along wall 0 first
    EXPECT_NEAR(pts[1].x, 1000.0, 1e-9);
    // Directions run index for index with the points; this one is that of wall 0.
    EXPECT_NEAR(dirs[0].x, 1.0, 1e-12);
    // Extended, wall 1's line meets wall 2's nowhere new but wall 0's line
    // again at (1000, 0): with unique nothing repeats.
    pts.clear();
    dirs.clear();
    // The two meet only when both are extended: the first stops at x = 100 and the second starts
    // at y = 50, while their lines cross at (200, 0).
    Op().GetBorderInsectPt({CGeBorder(P(0, 0), P(100, 0)), CGeBorder(P(200, 50), P(200, 100))}, pts, dirs, 1, 1);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_NEAR(pts[0].x, 200.0, 1e-9);
}

}  // namespace
