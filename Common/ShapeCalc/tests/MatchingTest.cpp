// Section matching: turned, moved and mirrored copies, and what never
// matches.
#include <gtest/gtest.h>

#include "ShapeCalc/SectionMatching.h"
#include "ShapeTestUtil.h"

using namespace shapetest;

namespace {

std::unique_ptr<AcDbPolyline> Rect(double w, double h, AcGePoint2d c) {
  return MakePoly({{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}, {c.x - w / 2, c.y + h / 2}});
}

// Every corner of the source carried by m lies on a corner of the target.
bool Carries(const AcGeMatrix3d& m, const AcDbPolyline& source, const AcDbPolyline& target) {
  std::vector<AcGePoint2d> moved;
  for (const AcGePoint2d& p : Corners(source)) {
    const AcGePoint3d q = m * AcGePoint3d(p.x, p.y, 0);
    moved.emplace_back(q.x, q.y);
  }
  return SameCorners(moved, Corners(target), 1e-6);
}

}  // namespace

TEST(Matching, TurnedRectangle) {
  auto a = Rect(400, 200, {0, 0}), b = Rect(200, 400, {1000, 500});
  AcGeMatrix3d m;
  ASSERT_TRUE(CSectionMatching::GetMatrix(*a, *b, m));
  // A quarter turn clockwise: (-200, -100) about the origin to (-100, 200),
  // then by (1000, 500) to (900, 700).
  const AcGePoint3d q = m * AcGePoint3d(-200, -100, 0);
  EXPECT_NEAR(q.x, 900, 1e-9);
  EXPECT_NEAR(q.y, 700, 1e-9);
  EXPECT_TRUE(Carries(m, *a, *b));
  bool mirrored = true;
  double angle = 0;
  ASSERT_TRUE(CSectionMatching::GetMatrix(*a, *b, mirrored, angle));
  EXPECT_FALSE(mirrored);
  EXPECT_NEAR(angle, 3 * kPi / 2, 1e-9);
  EXPECT_TRUE(CSectionMatching::IsSectionMatching(*a, *b));
}

TEST(Matching, CopiesAndMirrorImages) {
  auto l = MakePoly(kL);
  auto copy = MakePoly(Placed(kL, 0, {3000, -700}));
  AcGeMatrix3d m;
  ASSERT_TRUE(CSectionMatching::GetMatrix(*l, *copy, m));
  EXPECT_EQ(m, AcGeMatrix3d::translation(AcGeVector3d(3000, -700, 0)));
  bool mirrored = true;
  double angle = 1;
  ASSERT_TRUE(CSectionMatching::GetMatrix(*l, *copy, mirrored, angle));
  EXPECT_FALSE(mirrored);
  EXPECT_EQ(angle, 0.0);

  // The mirror image, turned by 40 degrees and moved: only the mirrored
  // attempt fits.
  auto image = MakePoly(Placed(MirroredX(kL), 40 * kPi / 180, {-2000, 900}));
  ASSERT_TRUE(CSectionMatching::GetMatrix(*l, *image, m));
  EXPECT_TRUE(Carries(m, *l, *image));
  ASSERT_TRUE(CSectionMatching::GetMatrix(*l, *image, mirrored, angle));
  EXPECT_TRUE(mirrored);
}

TEST(Matching, InstanceServesManyTargets) {
  CSectionMatching matching;
  auto l = MakePoly(kL);
  ASSERT_TRUE(matching.SetSourceSection(*l));
  for (int i = 0; i < 3; ++i) {
    // Alternately a turned copy and a turned mirror image.
    auto target = MakePoly(Placed(i % 2 ? MirroredX(kL) : kL, i * 0.7, {i * 1000.0, 0}));
    AcGeMatrix3d m;
    ASSERT_TRUE(matching.GetMatrix(*target, m)) << i;
    EXPECT_TRUE(Carries(m, *l, *target)) << i;
  }
  CSectionMatching copied = matching;
  auto target = MakePoly(Placed(MirroredX(kL), 2.0, {5, 5}));
  AcGeMatrix3d m;
  EXPECT_TRUE(copied.GetMatrix(*target, m));
}

TEST(Matching, WhatDoesNotMatch) {
  auto a = Rect(400, 200, {0, 0});
  AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  const AcGeMatrix3d before = m;
  // Scaled by 1.5: the area differs by 100000 and the lengths by 112.
  auto scaled = Rect(600, 300, {0, 0});
  EXPECT_FALSE(CSectionMatching::GetMatrix(*a, *scaled, m));
  EXPECT_EQ(m, before);
  // Areas 100.5 apart although every corner lies within 0.013 of the
  // other's: 4000 x 2000 against 4000 x 2000.025125 (4000 * 0.025125 = 100.5).
  auto big = Rect(4000, 2000, {0, 0}), taller = Rect(4000, 2000.025125, {0, 0});
  double area = 0;
  taller->getArea(area);
  ASSERT_NEAR(area - 8000000.0, 100.5, 1e-6);
  EXPECT_FALSE(CSectionMatching::IsSectionMatching(*big, *taller));
  EXPECT_TRUE(CSectionMatching::IsSectionMatching(*big, *Rect(4000, 2000.02, {0, 0})));  // 80 apart
  // Another vertex count; an arc bulging the other way (bulge 0.5 against
  // -0.5 on the top side).
  EXPECT_FALSE(CSectionMatching::IsSectionMatching(*a, *MakePoly(kL)));
  auto up = MakePoly({{-200, -100}, {200, -100}, {200, 100}, {-200, 100}}, {0, 0, 0.2, 0});
  auto down = MakePoly({{-200, -100}, {200, -100}, {200, 100}, {-200, 100}}, {0, 0, -0.2, 0});
  EXPECT_TRUE(CSectionMatching::IsSectionMatching(*up, *MakePoly({{-200, -100}, {200, -100}, {200, 100}, {-200, 100}}, {0, 0, 0.2, 0})));
  EXPECT_FALSE(CSectionMatching::IsSectionMatching(*up, *down));

  // A source set from an open polyline: nothing matches afterwards.
  CSectionMatching matching;
  auto open = MakePoly({{-200, -100}, {200, -100}, {200, 100}, {-200, 100}}, {}, false);
  EXPECT_FALSE(matching.SetSourceSection(*open));
  EXPECT_FALSE(matching.GetMatrix(*a, m));
  EXPECT_FALSE(matching.GetMatrix(*Rect(400, 200, {9, 9}), m));
  EXPECT_EQ(m, before);
  EXPECT_FALSE(CSectionMatching::GetMatrix(*open, *a, m));
  bool mirrored = true;
  double angle = 7;
  EXPECT_FALSE(CSectionMatching::GetMatrix(*a, *open, mirrored, angle));
  EXPECT_TRUE(mirrored);
  EXPECT_EQ(angle, 7.0);
}
