// Intersections of lines, arcs, circles, ellipses and polylines with the
// four extend modes, in 3D and projected onto a plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "EntTestUtil.h"

namespace {

using namespace enttest;
using Make = std::function<std::unique_ptr<AcDbEntity>()>;

std::unique_ptr<AcDbEntity> line(double x0, double y0, double x1, double y1) {
  return std::make_unique<AcDbLine>(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}
std::unique_ptr<AcDbEntity> arc(double cx, double cy, double r, double a0, double a1) {
  return std::make_unique<AcDbArc>(AcGePoint3d(cx, cy, 0), r, a0, a1);
}
std::unique_ptr<AcDbEntity> circle(double cx, double cy, double r) {
  return std::make_unique<AcDbCircle>(AcGePoint3d(cx, cy, 0), AcGeVector3d(0, 0, 1), r);
}

bool contains(const AcGePoint3dArray& pts, const AcGePoint3d& p) {
  // Touching points are found to about the square root of the rounding.
  return std::any_of(pts.begin(), pts.end(), [&](const AcGePoint3d& q) { return near3(q, p, 1e-6); });
}

struct Case {
  const char* name;
  Make a, b;
  // Points expected with kOnBothOperands, kExtendThis, kExtendArg, kExtendBoth.
  std::vector<AcGePoint3d> expected[4];
};

TEST(Intersect, ModesTable) {
  constexpr double h = 1.0 / 3.0;
  Case cases[] = {
      {"crossing lines", [] { return line(0, 0, 10, 0); }, [] { return line(5, -5, 5, 5); },
       {{{5, 0, 0}}, {{5, 0, 0}}, {{5, 0, 0}}, {{5, 0, 0}}}},
      {"arg beyond this line's end", [] { return line(0, 0, 10, 0); }, [] { return line(15, -5, 15, 5); },
       {{}, {{15, 0, 0}}, {}, {{15, 0, 0}}}},
      {"both too short", [] { return line(0, 0, 10, 0); }, [] { return line(20, 1, 20, 2); },
       {{}, {}, {}, {{20, 0, 0}}}},
      {"parallel lines", [] { return line(0, 0, 10, 0); }, [] { return line(0, 1, 10, 1); }, {{}, {}, {}, {}}},
      {"colinear overlap", [] { return line(0, 0, 10, 0); }, [] { return line(5, 0, 15, 0); }, {{}, {}, {}, {}}},
      {"line through circle", [] { return line(-10, 0, 10, 0); }, [] { return circle(0, 0, 5); },
       {{{-5, 0, 0}, {5, 0, 0}}, {{-5, 0, 0}, {5, 0, 0}}, {{-5, 0, 0}, {5, 0, 0}}, {{-5, 0, 0}, {5, 0, 0}}}},
      {"tangent line", [] { return line(-10, 5, 10, 5); }, [] { return circle(0, 0, 5); },
       {{{0, 5, 0}}, {{0, 5, 0}}, {{0, 5, 0}}, {{0, 5, 0}}}},
      {"quarter arc and line", [] { return arc(0, 0, 5, 0, kPi / 2); }, [] { return line(-10, 3, 10, 3); },
       {{{4, 3, 0}}, {{4, 3, 0}, {-4, 3, 0}}, {{4, 3, 0}}, {{4, 3, 0}, {-4, 3, 0}}}},
      {"short line inside the circle", [] { return arc(0, 0, 5, 0, kPi / 2); }, [] { return line(0, 3, 1, 3); },
       {{}, {}, {{4, 3, 0}}, {{4, 3, 0}, {-4, 3, 0}}}},
      // Upper half of circle A against the left half of circle B: one of
      // the two circle crossings lies on both arcs.
      {"arc and arc", [] { return arc(0, 0, 5, 0, kPi); }, [] { return arc(8, 0, 5, kPi / 2, 1.5 * kPi); },
       {{{4, 3, 0}}, {{4, 3, 0}, {4, -3, 0}}, {{4, 3, 0}}, {{4, 3, 0}, {4, -3, 0}}}},
      {"concentric circles", [] { return circle(0, 0, 5); }, [] { return circle(0, 0, 3); }, {{}, {}, {}, {}}},
      {"ellipse and line",
       [] { return std::make_unique<AcDbEllipse>(AcGePoint3d(), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5); },
       [] { return line(2, -5, 2, 5); },
       {{{2, -std::sqrt(3.0), 0}, {2, std::sqrt(3.0), 0}},
        {{2, -std::sqrt(3.0), 0}, {2, std::sqrt(3.0), 0}},
        {{2, -std::sqrt(3.0), 0}, {2, std::sqrt(3.0), 0}},
        {{2, -std::sqrt(3.0), 0}, {2, std::sqrt(3.0), 0}}}},
      {"ellipse and circle",
       [] { return std::make_unique<AcDbEllipse>(AcGePoint3d(), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5); },
       [] { return circle(0, 0, 2); },
       {{{0, 2, 0}, {0, -2, 0}}, {{0, 2, 0}, {0, -2, 0}}, {{0, 2, 0}, {0, -2, 0}}, {{0, 2, 0}, {0, -2, 0}}}},
      {"bulged square and a vertical line", [] { return std::unique_ptr<AcDbEntity>(bulgedSquare(1.0)); },
       [] { return line(50, -100, 50, 200); },
       {{{50, -50, 0}, {50, 100, 0}}, {{50, -50, 0}, {50, 100, 0}}, {{50, -50, 0}, {50, 100, 0}},
        {{50, -50, 0}, {50, 100, 0}}}},
      // Through a corner: the two sides meeting there give one point.
      {"through a vertex", [] { return std::unique_ptr<AcDbEntity>(bulgedSquare(1.0)); },
       [] { return line(90, 110, 110, 90); },
       {{{100, 100, 0}}, {{100, 100, 0}}, {{100, 100, 0}}, {{100, 100, 0}}}},
      // An open polyline extends only beyond its two ends.
      {"open polyline ends", [] { return std::unique_ptr<AcDbEntity>(polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false)); },
       [] { return line(-5, -5, -5, 5); }, {{}, {{-5, 0, 0}}, {}, {{-5, 0, 0}}}},
      {"arc segment of a polyline",
       [] { return std::unique_ptr<AcDbEntity>(polyline({{0, 0, 1}, {10, 0, 0}}, false)); },
       [] { return line(5 + 5 * std::cos(h), -10, 5 + 5 * std::cos(h), 10); },
       {{{5 + 5 * std::cos(h), -5 * std::sin(h), 0}},
        {{5 + 5 * std::cos(h), -5 * std::sin(h), 0}, {5 + 5 * std::cos(h), 5 * std::sin(h), 0}},
        {{5 + 5 * std::cos(h), -5 * std::sin(h), 0}},
        {{5 + 5 * std::cos(h), -5 * std::sin(h), 0}, {5 + 5 * std::cos(h), 5 * std::sin(h), 0}}}},
  };
  const AcDb::Intersect modes[4] = {AcDb::kOnBothOperands, AcDb::kExtendThis, AcDb::kExtendArg, AcDb::kExtendBoth};
  for (const auto& c : cases) {
    auto a = c.a();
    auto b = c.b();
    for (int m = 0; m < 4; ++m) {
      AcGePoint3dArray pts = meet(*a, *b, modes[m]);
      EXPECT_EQ(pts.size(), c.expected[m].size()) << c.name << ", mode " << m;
      for (const auto& p : c.expected[m]) EXPECT_TRUE(contains(pts, p)) << c.name << ", mode " << m;
      // The other way round gives the same points with the modes swapped.
      AcGePoint3dArray back = meet(*b, *a, modes[m == 1 ? 2 : m == 2 ? 1 : m]);
      EXPECT_EQ(back.size(), c.expected[m].size()) << c.name << " swapped, mode " << m;
    }
  }
}

TEST(Intersect, AppendsToWhatTheCallerHas) {
  auto a = line(0, 0, 10, 0);
  auto b = line(5, -5, 5, 5);
  AcGePoint3dArray pts{AcGePoint3d(5, 0, 0)};
  ASSERT_EQ(a->intersectWith(b.get(), AcDb::kOnBothOperands, pts), Acad::eOk);
  EXPECT_EQ(pts.size(), 2u);
  EXPECT_EQ(a->intersectWith(nullptr, AcDb::kOnBothOperands, pts), Acad::eNullEntityPointer);
}

TEST(Intersect, SlopedChainAndVerticalLine) {
  // A rising 3D chain met by a short vertical line that must be extended.
  AcDb3dPolyline chain(AcDb::k3dSimplePoly, AcGePoint3dArray{{0, 0, 0}, {10, 0, 10}, {20, 0, 10}});
  AcDbLine post(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 0, 1));
  EXPECT_TRUE(meet(chain, post, AcDb::kOnBothOperands).empty());
  AcGePoint3dArray pts = meet(chain, post, AcDb::kExtendArg);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_TRUE(near3(pts[0], AcGePoint3d(5, 0, 5)));
  // A line that passes beside the chain does not meet it.
  AcDbLine beside(AcGePoint3d(5, 1e-3, 0), AcGePoint3d(5, 1e-3, 1));
  EXPECT_TRUE(meet(chain, beside, AcDb::kExtendBoth).empty());
}

TEST(Intersect, ArcsInOtherPlanes) {
  // A vertical circle in the XZ plane through a horizontal one.
  AcDbCircle flat(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 5.0);
  AcDbCircle upright(AcGePoint3d(3, 0, 0), AcGeVector3d(0, 1, 0), 4.0);
  AcGePoint3dArray pts = meet(flat, upright, AcDb::kOnBothOperands);
  // The upright circle meets the XY plane at x = -1 and x = 7, neither on
  // the flat circle.
  EXPECT_TRUE(pts.empty());
  AcDbCircle upright2(AcGePoint3d(1, 0, 0), AcGeVector3d(0, 1, 0), 4.0);
  pts = meet(flat, upright2, AcDb::kOnBothOperands);
  ASSERT_EQ(pts.size(), 1u);  // (5, 0, 0) touches; (-3, 0, 0) is inside the flat circle
  EXPECT_TRUE(near3(pts[0], AcGePoint3d(5, 0, 0)));
  // A line piercing an arc's plane on the arc.
  AcDbLine pierce(AcGePoint3d(3, 4, -1), AcGePoint3d(3, 4, 1));
  pts = meet(flat, pierce, AcDb::kOnBothOperands);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_TRUE(near3(pts[0], AcGePoint3d(3, 4, 0)));
}

TEST(Intersect, ProjectedOntoAPlane) {
  AcDbLine low(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbLine high(AcGePoint3d(5, -5, 5), AcGePoint3d(5, 5, 7));
  EXPECT_TRUE(meet(low, high, AcDb::kOnBothOperands).empty());  // skew
  AcGePlane xy(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));
  AcGePoint3dArray pts;
  ASSERT_EQ(high.intersectWith(&low, AcDb::kOnBothOperands, xy, pts), Acad::eOk);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_TRUE(near3(pts[0], AcGePoint3d(5, 0, 6)));  // given on the calling line
  pts.clear();
  // An outline above a path: the path counts as extended.
  auto outline = bulgedSquare(0.0);
  outline->setElevation(30);
  AcDbLine path(AcGePoint3d(-20, 50, 0), AcGePoint3d(-10, 50, 0));
  ASSERT_EQ(outline->intersectWith(&path, AcDb::kExtendArg, xy, pts), Acad::eOk);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(contains(pts, AcGePoint3d(0, 50, 30)));
  EXPECT_TRUE(contains(pts, AcGePoint3d(100, 50, 30)));
}

}  // namespace
