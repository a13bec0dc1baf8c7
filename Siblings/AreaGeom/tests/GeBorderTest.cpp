// Borders: lines and bulge arcs against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "PointOf.h"

namespace {


// A half circle of radius 1000 from (-1000, 0) to (1000, 0), counter-
// clockwise (through (0, -1000)); and a quarter arc of radius 1000 from
// (1000, 0) to (0, 1000), counter-clockwise about the origin.
const CGeBorder kHalf(P(-1000, 0), P(1000, 0), 1.0);
// A bulge is the tangent of a quarter of the sweep, positive when counter-clockwise: 90 degrees
// gives tan(22.5 degrees), about 0.414.
const CGeBorder kQuarter(P(1000, 0), P(0, 1000), std::tan(std::numbers::pi / 8.0));

// Compares in plan only; z is ignored, so a test that cares about height has to check it
// separately.
void ExpectPlanPt(const AcGePoint3d& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

TEST(GeBorder, ArcMeasures)
{
    EXPECT_EQ(kHalf.IsArc(), 1);
    EXPECT_NEAR(kHalf.GetLength(), std::numbers::pi * 1000.0, 1e-9);
    ExpectPlanPt(kHalf.GetPointCent(), 0, 0);
    EXPECT_NEAR(kHalf.GetRadius(), 1000.0, 1e-9);
    // This is the middle of the curve itself, not the arc's centre or the middle of its chord.
    ExpectPlanPt(kHalf.GetPointLCent(), 0, -1000);
    // Counter-clockwise: leaving (-1000, 0) downward, arriving upward.
    ExpectPlanPt(AcGePoint3d::kOrigin + kHalf.GetVectorBegin(), 0, -1);
    // Direction vectors are added to the origin to be compared as points, which also pins them to
    // unit length.
    ExpectPlanPt(AcGePoint3d::kOrigin + kHalf.GetVectorEnd(), 0, 1);
    ExpectPlanPt(AcGePoint3d::kOrigin + kHalf.GetVectorLCent(), 1, 0);
    // Left of a counter-clockwise arc is toward its centre.
    ExpectPlanPt(AcGePoint3d::kOrigin + kHalf.GetLeftVector(), 0, 1);
    // Left is judged against the curve, not the chord: both points lie below the chord, but only
    // the first lies between arc and centre.
    EXPECT_EQ(kHalf.IsLeft(P(0, -500)), 1);
    EXPECT_EQ(kHalf.IsLeft(P(0, -1500)), 0);
    ExpectPlanPt(AcGePoint3d::kOrigin + kHalf.GetDirectVct(), 1, 0);

    const CGeBorder line(P(0, 0, 10), P(300, 400, 20));
    EXPECT_EQ(line.IsArc(), 0);
    // Length is measured in plan: 300 and 400 give 500, and the rise of 10 is left out.
    EXPECT_DOUBLE_EQ(line.GetLength(), 500.0);
    const AcGePoint3d mid = line.GetPointLCent();
    ExpectPlanPt(mid, 150, 200);
    EXPECT_DOUBLE_EQ(mid.z, 15.0);  // z interpolated
    EXPECT_EQ(CGeBorder().IsNull(), 1);
    // Equal ends make a border null even with a bulge, since no circle can be fixed from a single
    // point.
    EXPECT_EQ(CGeBorder(P(1, 1), P(1, 1), 0.5).IsNull(), 1);
}

TEST(GeBorder, ClosestPointsAndDistances)
{
    // On the arc, beyond its ends, and with the arc extended to its circle.
    ExpectPlanPt(kQuarter.GetClosestPoint(P(2000, 2000)), 1000 / std::sqrt(2.0), 1000 / std::sqrt(2.0));
    // The point's angle is about -27 degrees, outside the sweep of 0 to 90, so the nearer end is
    // the answer.
    ExpectPlanPt(kQuarter.GetClosestPoint(P(1000, -500)), 1000, 0);
    ExpectPlanPt(kQuarter.GetClosestPoint(P(1000, -1000), 1), 1000 / std::sqrt(2.0), -1000 / std::sqrt(2.0));
    // From the centre all points of the arc are equally near, so a direction cannot be derived,
    // yet the distance must still be the radius.
    EXPECT_NEAR(kQuarter.GetClosestDist(P(0, 0)), 1000.0, 1e-9);
    EXPECT_NEAR(kQuarter.GetClosestDist(P(1000, -1000), 1), std::sqrt(2.0) * 1000 - 1000, 1e-9);
    EXPECT_EQ(kQuarter.IsPtOn(P(0, 1000.0000001)), 1);
    EXPECT_EQ(kQuarter.IsPtOn(P(0, 1000.01)), 0);
    EXPECT_EQ(kQuarter.IsPtOn(P(0, 1000.01), 0.1), 1);

    double d = 0.0;
    // The point is first projected onto the arc, here to its end, so the distance is the full
    // quarter: 1000 x pi / 2.
    EXPECT_EQ(kQuarter.GetDistAtPoint(P(0, 2000), d), 1);
    EXPECT_NEAR(d, std::numbers::pi * 500.0, 1e-9);
    const CGeBorder line(P(0, 0), P(100, 0));
    EXPECT_EQ(line.GetDistAtPoint(P(-20, 5), d), 0);
    // The distance is written even though the call returns 0; it is signed, and negative before
    // the begin.
    EXPECT_NEAR(d, -20.0, 1e-12);
}

TEST(GeBorder, PartsAndBulges)
{
    const double r2 = 1000 / std::sqrt(2.0);
    // Half of a quarter arc is an eighth: bulge tan(pi / 16); backwards negative.
    EXPECT_NEAR(kQuarter.GetBulgeBetween(P(1000, 0), P(r2, r2)), std::tan(std::numbers::pi / 16.0), 1e-12);
    EXPECT_NEAR(kQuarter.GetBulgeBetween(P(r2, r2), P(1000, 0)), -std::tan(std::numbers::pi / 16.0), 1e-12);
    EXPECT_EQ(CGeBorder(P(0, 0), P(1, 0)).GetBulgeBetween(P(0.2, 0), P(0.8, 0)), 0.0);

    AcGePoint3d at;
    double bulge = 0.0;
    // An arc length of 250 pi at radius 1000 is 45 degrees, and the bulge returned is that of the
    // piece from the start point to the new point.
    ASSERT_EQ(kQuarter.GetPtAtDist(P(1000, 0), std::numbers::pi * 250.0, at, bulge), 1);
    ExpectPlanPt(at, r2, r2);
    EXPECT_NEAR(bulge, std::tan(std::numbers::pi / 16.0), 1e-12);
    EXPECT_EQ(kQuarter.GetPtAtDist(P(1000, 0), -10.0, at, bulge), 0);
}

TEST(GeBorder, ExtendByPointAndByLength)
{
    // Point form: 1 moves the begin, 0 the end; a point off the border is
    // projected onto its line or circle.
    CGeBorder line(P(0, 0), P(100, 0));
    ASSERT_EQ(line.Extend(1, P(-50, 7)), 1);
    ExpectPlanPt(line.GetPointBegin(), -50, 0);
    ASSERT_EQ(line.Extend(0, P(40, 0)), 1);  // cut short
    ExpectPlanPt(line.GetPointEnd(), 40, 0);
    // The begin is now at x = -50, so an end at -60 would reverse the direction; the call refuses
    // and leaves the border as it was.
    EXPECT_EQ(line.Extend(0, P(-60, 0)), 0);  // would turn round
    ExpectPlanPt(line.GetPointEnd(), 40, 0);

    CGeBorder arc = kQuarter;
    ASSERT_EQ(arc.Extend(0, P(-2000, 0)), 1);  // on to the half circle's end
    ExpectPlanPt(arc.GetPointEnd(), -1000, 0);
    // The sweep has grown from 90 to 180 degrees, so the bulge must be recomputed: tan(45 degrees)
    // = 1.
    EXPECT_NEAR(arc.GetBulge(), 1.0, 1e-12);

    // Length form: 0 at the begin, 1 at the end; negative shortens.
    CGeBorder l2(P(0, 0), P(100, 0));
    // The end flag means the opposite of the one in the point form, and the argument order picks
    // the overload, so swapping arguments changes which end moves.
    ASSERT_EQ(l2.Extend(-1.0, 1), 1);
    ASSERT_EQ(l2.Extend(-1.0, 0), 1);
    ExpectPlanPt(l2.GetPointBegin(), 1, 0);
    ExpectPlanPt(l2.GetPointEnd(), 99, 0);
    // The line is 98 long by now; taking off all of it would leave a null border.
    EXPECT_EQ(l2.Extend(-98.0, 1), 0);

    CGeBorder a2 = kQuarter;
    ASSERT_EQ(a2.Extend(std::numbers::pi * 250.0, 0), 1);  // an eighth more at the begin
    ExpectPlanPt(a2.GetPointBegin(), 1000 / std::sqrt(2.0), -1000 / std::sqrt(2.0));
    EXPECT_NEAR(a2.GetLength(), std::numbers::pi * 750.0, 1e-9);
    // 135 degrees plus 225 makes 360, where begin and end coincide and no bulge can describe the
    // arc.
    EXPECT_EQ(a2.Extend(std::numbers::pi * 1250.0, 1), 0);  // a whole circle
}

TEST(GeBorder, MovesAndTransforms)
{
    CGeBorder line(P(0, 0), P(100, 0));
    ASSERT_EQ(line.MoveByZoom(line.GetLeftVector(), 120.0), 1);
    ExpectPlanPt(line.GetPointBegin(), 0, 120);

    // Toward the centre of a counter-clockwise arc its radius shrinks.
    CGeBorder arc = kQuarter;
    ASSERT_EQ(arc.MoveByZoom(arc.GetLeftVector(), 250.0), 1);
    EXPECT_NEAR(arc.GetRadius(), 750.0, 1e-9);
    ExpectPlanPt(arc.GetPointCent(), 0, 0);
    // Moving toward the centre keeps centre and sweep, so only the radius changes and the bulge
    // stays.
    EXPECT_NEAR(arc.GetBulge(), kQuarter.GetBulge(), 1e-15);
    // The radius is down to 750, so a move of 800 would pass the centre.
    EXPECT_EQ(arc.MoveByZoom(arc.GetLeftVector(), 800.0), 0);

    CGeBorder m = kQuarter;
    AcGeMatrix3d mirror;
    mirror.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    m.TransformBy(mirror);
    ExpectPlanPt(m.GetPointEnd(), 0, 1000);
    ExpectPlanPt(m.GetPointBegin(), -1000, 0);
    // Mirroring turns counter-clockwise into clockwise; without the change of sign the arc would
    // bend to the other side of its chord.
    EXPECT_NEAR(m.GetBulge(), -kQuarter.GetBulge(), 1e-15);
    ExpectPlanPt(m.GetPointLCent(), -1000 / std::sqrt(2.0), 1000 / std::sqrt(2.0));
}

// The code tells how a lies to b and is not symmetric: a inside b is "on other", but a reaching
// beyond b is only "along".
struct RelationCase {
    const char* what;
    CGeBorder a, b;
    int code;
};

TEST(GeBorder, RelationCodes)
{
    const RelationCase cases[] = {
        {"apart", CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(0, 5), P(10, 6)), eGeBorderApart},
        {"apart on one line", CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(20, 0), P(30, 0)), eGeBorderApartOnCarrier},
        {"apart on one circle", kQuarter, CGeBorder(P(-1000, 0), P(0, -1000), std::tan(std::numbers::pi / 8.0)),
         eGeBorderApartOnCarrier},
        {"crossing", CGeBorder(P(0, 0), P(10, 10)), CGeBorder(P(0, 10), P(10, 0)), eGeBorderMeet},
        {"end to end on one line", CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(10, 0), P(20, 0)), eGeBorderMeet},
        {"line crossing arc", CGeBorder(P(0, 0), P(2000, 2000)), kQuarter, eGeBorderMeet},
        {"tangent within tol", CGeBorder(P(-100, 1000.5), P(100, 1000.5)), kQuarter, eGeBorderMeet},
        {"partly along", CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(5, 0), P(15, 0)), eGeBorderAlong},
        {"longer than other", CGeBorder(P(0, 0), P(10, 0)), CGeBorder(P(2, 0), P(8, 0)), eGeBorderAlong},
        {"within other", CGeBorder(P(2, 0), P(8, 0)), CGeBorder(P(10, 0), P(0, 0)), eGeBorderOnOther},
        {"arc within half circle", kQuarter, CGeBorder(P(1000, 0), P(-1000, 0), 1.0), eGeBorderOnOther},
        {"arc partly along", kQuarter,
         CGeBorder(P(1000 / std::sqrt(2.0), 1000 / std::sqrt(2.0)), P(1000 / std::sqrt(2.0), -1000 / std::sqrt(2.0)),
                   -std::tan(std::numbers::pi / 8.0)),
         eGeBorderAlong},
    };
    // With a tolerance of 1.0 the line at y = 1000.5 still touches the arc, whose top is at 1000.
    for (const auto& c : cases) EXPECT_EQ(c.a.GetRelationWith(c.b, 1.0), c.code) << c.what;
    // The tolerance decides contact.
    EXPECT_EQ(CGeBorder(P(0, 0), P(10, 0)).GetRelationWith(CGeBorder(P(5, 0.5), P(5, 9)), 1e-6), eGeBorderApart);
}

TEST(GeBorder, Intersections)
{
    AcGePoint3dArray pts;
    int num = 0;
    const CGeBorder diag(P(0, 0), P(2000, 2000));
    ASSERT_EQ(diag.IntersectWith(kQuarter, num, pts), 1);
    ASSERT_EQ(num, 1);
    ExpectPlanPt(pts[0], 1000 / std::sqrt(2.0), 1000 / std::sqrt(2.0));

    // Along each other: the ends of the common stretch.
    pts.clear();
    CGeBorder(P(0, 0), P(10, 0)).IntersectWith(CGeBorder(P(5, 0), P(15, 0)), num, pts);
    // For borders that overlap, two points mark the ends of the shared stretch, not two separate
    // crossings.
    ASSERT_EQ(num, 2);
    ExpectPlanPt(pts[0], 5, 0);
    ExpectPlanPt(pts[1], 10, 0);

    // Extended sides meet where the borders do not.
    pts.clear();
    const CGeBorder a(P(0, 0), P(10, 0)), b(P(20, 5), P(20, 15));
    EXPECT_EQ(a.IntersectSides(b, eGeExtendNone, eGeExtendNone, pts), 0);
    // The lines y = 0 and x = 20 meet at (20, 0), beyond the end of a and below the begin of b.
    EXPECT_EQ(a.IntersectSides(b, eGeExtendBoth, eGeExtendBoth, pts), 1);
    ExpectPlanPt(pts[0], 20, 0);
    pts.clear();
    EXPECT_EQ(CGeBorder(P(0, 1500), P(10, 1500)).IntersectSides(kQuarter, eGeExtendBoth, eGeExtendBoth, pts), 0);
    // Extending an arc means its whole circle: the line y = 500 cuts it at x = -866 and 866, while
    // y = 1500 passes above it.
    EXPECT_EQ(CGeBorder(P(0, 500), P(10, 500)).IntersectSides(kQuarter, eGeExtendBoth, eGeExtendBoth, pts), 2);

    // With a closed polyline: the crossings along the border.
    AcDbPolyline sq;
    sq.addVertexAt(0, AcGePoint2d(0, 0));
    sq.addVertexAt(1, AcGePoint2d(100, 0));
    sq.addVertexAt(2, AcGePoint2d(100, 100));
    sq.addVertexAt(3, AcGePoint2d(0, 100));
    // Closing adds the side from (0, 100) to (0, 0), on which the second crossing lies.
    sq.setClosed(true);
    pts.clear();
    ASSERT_EQ(CGeBorder(P(150, 50), P(-50, 50)).IntersectWith(&sq, num, pts, 1.0), 1);
    ASSERT_EQ(num, 2);
    ExpectPlanPt(pts[0], 100, 50);
    ExpectPlanPt(pts[1], 0, 50);
}

TEST(GeBorder, ParallelAndCurves)
{
    // Opposite directions still count as parallel, and so does a slope of 0.0001; the next case,
    // with a slope of 0.1, does not.
    EXPECT_EQ(CGeBorder(P(0, 0), P(10, 0)).IsParallelTo(CGeBorder(P(5, 3), P(-5, 3.001))), 1);
    EXPECT_EQ(CGeBorder(P(0, 0), P(10, 0)).IsParallelTo(CGeBorder(P(0, 0), P(10, 1))), 0);
    // Arcs are parallel when they share a centre, here the origin, whatever their radii.
    EXPECT_EQ(kQuarter.IsParallelTo(CGeBorder(P(500, 0), P(-500, 0), 1.0)), 1);
    EXPECT_EQ(kQuarter.IsParallelTo(CGeBorder(P(0, 0), P(10, 0))), 0);

    // The caller owns the curve that is returned, hence the unique_ptr.
    std::unique_ptr<AcDbCurve> c(kQuarter.GetCurve());
    auto* arc = AcDbArc::cast(c.get());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 1000.0, 1e-9);
    EXPECT_NEAR(arc->startAngle(), 0.0, 1e-12);
    EXPECT_NEAR(arc->endAngle(), std::numbers::pi / 2.0, 1e-12);
    // A clockwise border gives the arc running the other way.
    CGeBorder cw = kQuarter;
    cw.Reverse();
    std::unique_ptr<AcDbCurve> c2(cw.GetCurve());
    AcGePoint3d s;
    c2->getStartPoint(s);
    // The reversed border begins at (0, 1000), but its curve starts at (1000, 0), so code walking
    // the curve runs against the border.
    ExpectPlanPt(s, 1000, 0);
    EXPECT_EQ(CGeBorder().GetCurve(), nullptr);
    std::unique_ptr<AcDbCurve> l(CGeBorder(P(0, 0, 5), P(3, 4, 5)).GetCurve());
    ASSERT_NE(AcDbLine::cast(l.get()), nullptr);
}

}  // namespace
