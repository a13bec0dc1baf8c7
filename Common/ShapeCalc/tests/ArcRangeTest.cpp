// Angle ranges of arcs: spans across the zero direction, merging and
// overlaps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "Host/AcGeCircArc2d.h"
#include "ShapeCalc/ArcAngleRangeCal.h"
#include "ShapeTestUtil.h"

using shapetest::kPi;

TEST(ArcRanges, SpansAcrossZero) {
  for (auto set : {+[](CArcAngleRangeCal& r) { r.SetAngleRange(3 * kPi / 2, kPi / 2, false); },
                   +[](CArcAngleRangeCal& r) { r.SetAngleRange(kPi / 2, 3 * kPi / 2, true); },
                   +[](CArcAngleRangeCal& r) { r.SetAngleRange(-kPi / 2, kPi / 2, false); }}) {
    CArcAngleRangeCal r;
    EXPECT_FALSE(r.IsValid());
    set(r);
    ASSERT_TRUE(r.IsValid());
    EXPECT_EQ(r.StartAngles(), (std::vector<double>{3 * kPi / 2, 0}));
    EXPECT_EQ(r.EndAngles(), (std::vector<double>{2 * kPi, kPi / 2}));
    EXPECT_DOUBLE_EQ(r.EndAngle(), 5 * kPi / 2);
    EXPECT_TRUE(r.IsInRange(0));
    EXPECT_TRUE(r.IsInRange(2 * kPi));
    EXPECT_TRUE(r.IsInRange(kPi / 2));  // ends included
    EXPECT_FALSE(r.IsInRange(kPi));
    CArcAngleRangeCal copy = r;
    r.Release();
    EXPECT_FALSE(r.IsValid());
    EXPECT_TRUE(copy.IsInRange(-0.1));
  }
  // From an arc: the quarter from (1, 0) to (0, 1) about the origin.
  CArcAngleRangeCal arc(AcGeCircArc2d(AcGePoint2d(0, 0), 1, 0, kPi / 2));
  EXPECT_TRUE(arc.IsInRange(kPi / 4));
  EXPECT_FALSE(arc.IsInRange(kPi));
}

TEST(ArcRanges, Merging) {
  double s = 0, e = 1;
  EXPECT_FALSE(CArcAngleRangeCal::GetArcUnitedAngle(s, e, 1, 2, 0));  // touching
  EXPECT_TRUE(CArcAngleRangeCal::GetArcUnitedAngle(s, e, 1, 2, 0.01));
  EXPECT_DOUBLE_EQ(s, 0);
  EXPECT_DOUBLE_EQ(e, 2.01);
  // [0, 7] is more than a full turn beyond its start: the whole circle.
  s = 0, e = 4;
  EXPECT_TRUE(CArcAngleRangeCal::GetArcUnitedAngle(s, e, 3, 7, 0));
  EXPECT_DOUBLE_EQ(s, 0);
  EXPECT_DOUBLE_EQ(e, 2 * kPi);
  // Ranges that overlap only across zero overlap all the same (350-370 and
  // 5-8 degrees), whichever is asked, and unite into the one across zero.
  CArcAngleRangeCal a, b;
  a.SetAngleRange(350 * kPi / 180, 10 * kPi / 180, false);
  b.SetAngleRange(5 * kPi / 180, 8 * kPi / 180, false);
  EXPECT_TRUE(a.HasRepeatSeg(b));
  EXPECT_TRUE(b.HasRepeatSeg(a));
  EXPECT_TRUE(a.IsInRange(7 * kPi / 180));
  for (bool across : {true, false}) {
    double s1 = across ? a.StartAngle() : b.StartAngle(), e1 = across ? a.EndAngle() : b.EndAngle();
    const double s2 = across ? b.StartAngle() : a.StartAngle(), e2 = across ? b.EndAngle() : a.EndAngle();
    ASSERT_TRUE(CArcAngleRangeCal::GetArcUnitedAngle(s1, e1, s2, e2, 0));
    EXPECT_NEAR(s1, 350 * kPi / 180, 1e-12);
    EXPECT_NEAR(e1, 370 * kPi / 180, 1e-12);
  }
  // 20-30 degrees meets 350-370 neither where it stands nor a turn away.
  b.SetAngleRange(20 * kPi / 180, 30 * kPi / 180, false);
  EXPECT_FALSE(a.HasRepeatSeg(b));
  EXPECT_FALSE(b.HasRepeatSeg(a));
  b.SetAngleRange(0, 355 * kPi / 180, false);
  EXPECT_TRUE(a.HasRepeatSeg(b));
  EXPECT_TRUE(CArcAngleRangeCal::HasRepeatSeg(AcGeCircArc2d(AcGePoint2d(0, 0), 1, 0, 2),
                                              AcGeCircArc2d(AcGePoint2d(50, 0), 3, 1, 3)));
}

TEST(ArcRanges, Overlaps) {
  struct Case {
    double s1, e1, s2, e2, result, s, e;
  } cases[] = {
      {0, 1, 0.5, 2, 0.5, 0.5, 1},
      {0, 1, 2, 3, -1e-5, 0, 1},
      {5, 1, 0.5, 2, 0.5, 0.5, 1},       // the first wraps
      {0.5, 2, 5, 1, 0.5, 0.5, 1},       // the second wraps
      {5, 1, 6, 0.5, 0.5 + 2 * kPi - 6, 6, 0.5 + 2 * kPi},  // both wrap
  };
  for (const Case& c : cases) {
    double s = c.s1, e = c.e1;
    EXPECT_NEAR(CArcAngleRangeCal::GetRepeatAng(s, e, c.s2, c.e2), c.result, 1e-12) << c.s1 << " " << c.s2;
    EXPECT_NEAR(s, c.s, 1e-12);
    EXPECT_NEAR(e, c.e, 1e-12);
  }
  double a = -kPi / 2, b = 5 * kPi;
  CArcAngleRangeCal::StandardAngle(a);
  CArcAngleRangeCal::StandardAngle(b);
  EXPECT_DOUBLE_EQ(a, 3 * kPi / 2);
  EXPECT_NEAR(b, kPi, 1e-12);
  double two = 2 * kPi;
  CArcAngleRangeCal::StandardAngle(two);
  EXPECT_EQ(two, 2 * kPi);
  double s = 1, e = 5;
  CArcAngleRangeCal::StandardArcAng(s, e, true);
  EXPECT_EQ(s, 5);
  EXPECT_DOUBLE_EQ(e, 1 + 2 * kPi);
}

// Angles of many turns, or of no finite value, are brought into range
// without stepping a turn at a time (1e17 minus 2pi is 1e17 again).
TEST(ArcRanges, FarAnglesAreNormalisedAtOnce) {
  struct Case {
    double angle;
    bool finite;
  } cases[] = {{1e17, true}, {-1e17, true}, {1e300, true}, {-1e6, true},
               {std::numeric_limits<double>::infinity(), false},
               {-std::numeric_limits<double>::infinity(), false},
               {std::numeric_limits<double>::quiet_NaN(), false}};
  for (const Case& c : cases) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto out = std::make_shared<std::atomic<double>>(0.0);
    const double angle = c.angle;
    std::thread([done, out, angle] {
      double a = angle;
      CArcAngleRangeCal::StandardAngle(a);
      out->store(a);
      done->store(true);
    }).detach();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done->load() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(done->load()) << "no answer for " << c.angle;
    if (c.finite) {
      EXPECT_GE(out->load(), 0.0) << c.angle;
      EXPECT_LE(out->load(), 2 * kPi) << c.angle;
    } else {
      EXPECT_TRUE(std::isnan(out->load())) << c.angle;
    }
  }
  // A few turns away: the same value as stepping by whole turns.
  double a = 5 * kPi / 2, b = -kPi / 2, full = 2 * kPi;
  CArcAngleRangeCal::StandardAngle(a);
  CArcAngleRangeCal::StandardAngle(b);
  CArcAngleRangeCal::StandardAngle(full);
  EXPECT_EQ(a, 5 * kPi / 2 - 2 * kPi);
  EXPECT_EQ(b, -kPi / 2 + 2 * kPi);
  EXPECT_EQ(full, 2 * kPi);  // a full turn stays a full turn
}
