// Arcs built from two points and a bulge, checked against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Host/AcGeBulge.h"
#include "Host/AcGeCircArc2d.h"

namespace {


struct BulgeCase {
  const char* name;
  double bulge;
};

// A chord that runs along no axis, so swapped coordinates or a wrong side
// of the chord show up.
const AcGePoint2d kP(1.0, 2.0), kQ(4.0, 6.0);  // chord length 5

class BulgeArc : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(BulgeArc, MatchesClosedForm) {
  const double b = GetParam().bulge;
  const double c = 5.0;
  const double theta = 4.0 * std::atan(std::fabs(b));  // unsigned sweep
  const double r = c / (2.0 * std::sin(theta / 2.0));
  const AcGePoint2d mid(2.5, 4.0);
  const AcGeVector2d left(-4.0 / c, 3.0 / c);  // unit normal to the left of P->Q
  // The centre sits r cos(theta/2) off the chord: to the left for a
  // counter-clockwise arc, to the right for a clockwise one.
  const AcGePoint2d centre = mid + left * ((b > 0 ? 1.0 : -1.0) * r * std::cos(theta / 2.0));
  // Signed segment area; for tiny sweeps the parabola 2/3 * chord * height
  // avoids the cancellation in theta - sin(theta).
  const double height = std::fabs(b) * c / 2.0;
  const double area = (theta < 1e-3 ? 2.0 / 3.0 * c * height : r * r * (theta - std::sin(theta)) / 2.0) *
                      (b > 0 ? 1.0 : -1.0);
  const double tolLen = 1e-9 * r;

  const AcGeCircArc2d arc(kP, kQ, b, Adesk::kFalse);
  EXPECT_NEAR(arc.radius(), r, tolLen);
  EXPECT_NEAR(arc.center().x, centre.x, tolLen);
  EXPECT_NEAR(arc.center().y, centre.y, tolLen);
  EXPECT_NEAR(arc.length(), r * theta, 1e-9);
  EXPECT_EQ(arc.isClockWise() != 0, b < 0);
  EXPECT_NEAR(arc.sweep(), b > 0 ? theta : -theta, 1e-12);
  EXPECT_NEAR(arc.endAng() - arc.startAng(), theta, 1e-12);
  // The ends are the polyline's vertices within the global tolerance, even
  // when the centre lies far off.
  EXPECT_TRUE(arc.startPoint() == kP);
  EXPECT_TRUE(arc.endPoint() == kQ);
  EXPECT_TRUE(arc.isOn(kP));
  EXPECT_TRUE(arc.isOn(kQ));
  // The arc's middle lies `height` off the chord: right of P->Q for a
  // positive bulge, left for a negative one.
  const AcGeVector2d off = arc.midPoint() - mid;
  EXPECT_NEAR(off.dotProduct(left), b > 0 ? -height : height, 1e-9);

  AcGePoint2d hc;
  double hr = 0, hs = 0;
  ASSERT_TRUE(acgeBulgeToArc(kP, kQ, b, hc, hr, hs));
  EXPECT_NEAR(hr, r, tolLen);
  EXPECT_NEAR(hc.distanceTo(centre), 0.0, tolLen);
  EXPECT_NEAR(hs, b > 0 ? theta : -theta, 1e-12);
  EXPECT_NEAR(acgeBulgeSegmentLength(kP, kQ, b), r * theta, 1e-9);
  EXPECT_NEAR(acgeBulgeSegmentArea(kP, kQ, b), area, std::fabs(area) * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, BulgeArc,
                         ::testing::Values(BulgeCase{"HalfCircle", 1.0}, BulgeCase{"HalfCircleClockwise", -1.0},
                                           BulgeCase{"QuarterCircle", std::tan(std::numbers::pi / 8.0)},
                                           BulgeCase{"QuarterCircleClockwise", -std::tan(std::numbers::pi / 8.0)},
                                           BulgeCase{"NearlyStraight", 1e-6}, BulgeCase{"MajorArc", 10.0},
                                           BulgeCase{"MajorArcClockwise", -10.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulgeArc, FlagTrueReadsTheBulgeAsTheArcHeight) {
  // Height 2.5 over a chord of 5 is a half circle of radius 2.5.
  const AcGeCircArc2d arc(kP, kQ, 2.5);
  EXPECT_NEAR(arc.radius(), 2.5, 1e-12);
  EXPECT_NEAR(arc.center().distanceTo(AcGePoint2d(2.5, 4.0)), 0.0, 1e-12);
  EXPECT_NEAR(arc.sweep(), std::numbers::pi, 1e-12);
  // The same arc from the polyline bulge.
  const AcGeCircArc2d same(kP, kQ, 1.0, Adesk::kFalse);
  EXPECT_TRUE(arc.isEqualTo(same, AcGeTol(1e-9, 1e-9)));
}

TEST(BulgeArc, AnglesAreMeasuredFromTheXAxis) {
  // Quarter circle about the origin from (1,0) to (0,1), counter-clockwise.
  const AcGeCircArc2d ccw(AcGePoint2d(1, 0), AcGePoint2d(0, 1), std::tan(std::numbers::pi / 8.0), Adesk::kFalse);
  EXPECT_NEAR(ccw.startAng(), 0.0, 1e-12);
  EXPECT_NEAR(ccw.endAng(), std::numbers::pi / 2.0, 1e-12);
  // Clockwise from (0,1) to (1,0): angles run clockwise from the x axis.
  const AcGeCircArc2d cw(AcGePoint2d(0, 1), AcGePoint2d(1, 0), -std::tan(std::numbers::pi / 8.0), Adesk::kFalse);
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_NEAR(cw.center().distanceTo(AcGePoint2d(0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(cw.startAng(), 3.0 * std::numbers::pi / 2.0, 1e-12);
  EXPECT_NEAR(cw.endAng(), 2.0 * std::numbers::pi, 1e-12);
}

TEST(BulgeArc, ZeroBulgeIsAStraightSegment) {
  AcGePoint2d c(7, 7);
  double r = 3, s = 3;
  EXPECT_FALSE(acgeBulgeToArc(kP, kQ, 0.0, c, r, s));
  EXPECT_EQ(c.x, 7.0);  // outputs untouched
  EXPECT_FALSE(acgeBulgeToArc(kP, kP, 1.0, c, r, s));
  EXPECT_DOUBLE_EQ(acgeBulgeSegmentLength(kP, kQ, 0.0), 5.0);
  EXPECT_EQ(acgeBulgeSegmentArea(kP, kQ, 0.0), 0.0);
  const AcGePoint2d m = acgeBulgePointAt(kP, kQ, 0.0, 0.5);
  EXPECT_NEAR(m.distanceTo(AcGePoint2d(2.5, 4.0)), 0.0, 1e-12);
}

TEST(BulgeArc, PointAtFractionFollowsTheArc) {
  // Half circle over (0,0)-(2,0) with positive bulge passes below the chord.
  const AcGePoint2d half = acgeBulgePointAt(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 1.0, 0.5);
  EXPECT_NEAR(half.x, 1.0, 1e-12);
  EXPECT_NEAR(half.y, -1.0, 1e-12);
  const AcGePoint2d end = acgeBulgePointAt(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 1.0, 1.0);
  EXPECT_NEAR(end.distanceTo(AcGePoint2d(2, 0)), 0.0, 1e-12);
}

TEST(BulgeArc, SegmentAreaCompletesAPolygonArea) {
  // A unit square whose top edge, run from (1,1) to (0,1), bulges outward
  // into a half circle: counter-clockwise outline, positive bulge.
  const AcGePoint2d pts[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const double bulges[4] = {0, 0, 1.0, 0};
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const AcGePoint2d& a = pts[i];
    const AcGePoint2d& b = pts[(i + 1) % 4];
    area += (a.x * b.y - b.x * a.y) / 2.0 + acgeBulgeSegmentArea(a, b, bulges[i]);
  }
  EXPECT_NEAR(area, 1.0 + std::numbers::pi / 8.0, 1e-12);
}

}  // namespace
