// The measurers' own cases: mirrored and turned sections, rounding, arcs,
// the outlines that are not sections of the catalogue, tricky outlines
// read as pinned, and outlines of many corners turned down in one walk.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "ShapeCalc/GeoTypeCreate.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "ShapeTestUtil.h"

using namespace shapetest;

namespace {

std::vector<AcGePoint2d> BuiltCorners(CGeoTypeParam::GeometricalType type, std::vector<double> dims) {
  AcDbPolyline poly;
  EXPECT_TRUE(CGeoTypeCreate::CreateOriginalGeo(poly, Record(type, std::move(dims))));
  return Corners(poly);
}

// Exact turns by pi and by a quarter turn about the origin.
std::vector<AcGePoint2d> TurnedHalf(const std::vector<AcGePoint2d>& pts) {
  std::vector<AcGePoint2d> out;
  for (const AcGePoint2d& p : pts) out.emplace_back(-p.x, -p.y);
  return out;
}
std::vector<AcGePoint2d> TurnedQuarter(const std::vector<AcGePoint2d>& pts) {
  std::vector<AcGePoint2d> out;
  for (const AcGePoint2d& p : pts) out.emplace_back(-p.y, p.x);
  return out;
}

bool Rebuilds(const CGeoTypeParam& rec, const std::vector<AcGePoint2d>& drawn, double tol) {
  AcDbPolyline rebuilt;
  return CGeoTypeCreate::CreateFromGeoParam(rebuilt, rec) && SameCorners(Corners(rebuilt), drawn, tol);
}

}  // namespace

TEST(Measurers, MirroredTurnedAndRoundedSections) {
  using T = CGeoTypeParam;
  const auto L = BuiltCorners(T::kLSection, {200, 400, 300, 150});
  const auto Tee = BuiltCorners(T::kTSection, {150, 300, 250, 120, 400});
  const auto Z = BuiltCorners(T::kZSection, {150, 120, 200, 100, 300, 100});
  const auto F = BuiltCorners(T::kFSection, {300, 200, 150, 200, 100, 150, 120});
  // The cross [100, 200, 150, 120, 200, 80] in the builder's own vertex
  // order (x = 100, a = 100), before its start moves to the left-most corner.
  const std::vector<AcGePoint2d> X = {{-100, -180}, {100, -180}, {100, -100}, {250, -100}, {250, 100}, {100, 100},
                                      {100, 220},   {-100, 220}, {-100, 100}, {-200, 100}, {-200, -100}, {-100, -100}};
  const auto I1 = BuiltCorners(T::kI1Section, {150, 400, 300, 100, 400, 120});
  const auto Zd = BuiltCorners(T::kZDCSZCT, {250, 80, 350, 200, 150});
  const auto Sz = BuiltCorners(T::kSZCT, {500, 250, 200, 150});
  struct Case {
    const char* what;
    std::vector<AcGePoint2d> drawn;
    T::GeometricalType type;
    std::vector<double> dims;
    double angle;
    int mirrored;
    AcGePoint2d base;
    double rebuildTol;
  } cases[] = {
      // The mirrored L reads as an L with its legs exchanged, a quarter turn.
      {"mirrored L", MirroredX(L), T::kLSection, {150, 300, 400, 200}, kPi / 2, 0, {0, 0}, 1e-6},
      {"mirrored T", MirroredX(Tee), T::kTSection, {250, 300, 150, 120, 400}, 0, 0, {0, 0}, 1e-6},
      // a = 0 for the web, then 2pi - 0 for the mirror image.
      {"mirrored Z", MirroredX(Z), T::kZSection, {150, 120, 200, 100, 300, 100}, 2 * kPi, 1, {0, 0}, 1e-6},
      // Turned by pi: the other flange (y 350 ... 450 before the turn) is the
      // bottom one, the centre of its thickness (0, -400).
      {"Z turned by pi", TurnedHalf(Z), T::kZSection, {200, 120, 150, 100, 300, 100}, 0, 0, {0, -400}, 1e-6},
      {"mirrored F", MirroredX(F), T::kFSection, {300, 200, 150, 200, 100, 150, 120}, kPi / 2 - kPi / 2, 1, {0, 0}, 1e-6},
      {"cross a quarter turn", TurnedQuarter(X), T::kCross, {100, 200, 150, 120, 200, 80}, kPi / 2, 0, {0, 0}, 1e-6},
      {"mirrored cross", MirroredX(X), T::kCross, {150, 200, 100, 120, 200, 80}, 0, 0, {0, 0}, 1e-6},
      // The top flange 460 ... 560 turned to -560 ... -460: its middle -510.
      {"I1 turned by pi", TurnedHalf(I1), T::kI1Section, {150, 300, 400, 120, 400, 100}, 0, 0, {0, -510}, 1e-6},
      // Bottom shorter than top: read upside down. Widening (350 - 250)/2 + 80
      // - (350 - 250)/2 ... the knee lies 80 beyond the 250 face, so 30
      // beyond the 350 one: (250/2 + 80) - 350/2 = 30.
      {"ZDCSZCT upside down", Zd, T::kZDCSZCT, {350, 30, 250, 150, 200}, kPi, 0, {0, 0}, 1e-6},
      {"SZCT turned by pi", TurnedHalf(Sz), T::kSZCT, {500, 250, 200, 150}, kPi, 0, {0, 0}, 1e-6},
      // No top haunch: the bottom one keeps it from being all right angles.
      {"I2 without top haunch", BuiltCorners(T::kI2Section, {150, 400, 300, 100, 400, 120, 0, 60}), T::kI2Section,
       {150, 400, 300, 100, 400, 120, 0, 60}, 0, 0, {0, 0}, 1e-6},
      // End faces 350.4 and 250.3 read as 350 and 250; the knee's widening
      // is measured from the rounded bottom: 350.4/2 + 80 + 350.4/2 - 350 =
      // 80.4. The corners rebuilt within 0.2.
      {"ZDCSZCT rounded", BuiltCorners(T::kZDCSZCT, {350.4, 80, 250.3, 200, 150}), T::kZDCSZCT,
       {350, 80.4, 250, 200, 150}, 0, 0, {0, 0}, 0.5},
      // Whole units; the base point is the exact centre.
      {"399.6 x 200.4", {{0, 0}, {399.6, 0}, {399.6, 200.4}, {0, 200.4}}, T::kRectangle, {400, 200}, 0, 0,
       {199.8, 100.2}, 0.5},
      // First side along -X, second along +Y: the second is the width.
      {"rectangle from -X", {{400, 0}, {0, 0}, {0, 200}, {400, 200}}, T::kRectangle, {200, 400}, kPi / 2, 0,
       {200, 100}, 1e-6},
  };
  for (const Case& c : cases) {
    CGeoTypeParam rec;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, AcGePoint2dArray(c.drawn.begin(), c.drawn.end()))) << c.what;
    EXPECT_EQ(rec.m_type, c.type) << c.what;
    ASSERT_EQ(rec.m_dims.size(), c.dims.size()) << c.what;
    for (std::size_t i = 0; i < c.dims.size(); ++i) EXPECT_NEAR(rec.m_dims[i], c.dims[i], 1e-6) << c.what << " d" << i;
    EXPECT_NEAR(rec.m_angle, c.angle, 1e-9) << c.what;
    EXPECT_EQ(rec.m_mirrored, c.mirrored) << c.what;
    EXPECT_NEAR(rec.m_basePoint.x, c.base.x, 1e-6) << c.what;
    EXPECT_NEAR(rec.m_basePoint.y, c.base.y, 1e-6) << c.what;
    EXPECT_TRUE(Rebuilds(rec, c.drawn, c.rebuildTol)) << c.what;
  }
}

TEST(Measurers, RegularPolygonsKeepTheirRawSide) {
  // A hexagon of side 250.3 turned by 100 degrees: 100 - 60 = 40 degrees.
  const auto hex = Placed(BuiltCorners(CGeoTypeParam::kHexagon, {250.3}), 100 * kPi / 180, {50, 60});
  CGeoTypeParam rec;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, AcGePoint2dArray(hex.begin(), hex.end())));
  EXPECT_EQ(rec.m_type, CGeoTypeParam::kHexagon);
  EXPECT_NEAR(rec.m_dims.at(0), 250.3, 1e-9);
  EXPECT_NEAR(rec.m_angle, 40 * kPi / 180, 1e-9);
  EXPECT_NEAR(rec.m_basePoint.x, 50, 1e-9);
  EXPECT_NEAR(rec.m_basePoint.y, 60, 1e-9);
}

// Regular polygons whose corners were rounded as a drawing rounds them are
// still regular; equal sides with corners that take turns are not.
TEST(Measurers, RegularPolygonsWithRoundedCorners) {
  // n corners of side 300 about (1234.5, -678.9), the first at `turn`.
  auto drawn = [](int n, double turn, double step) {
    const double radius = 300 / (2 * std::sin(kPi / n));
    AcGePoint2dArray pts;
    for (int i = 0; i < n; ++i) {
      const double a = turn + 2 * kPi * i / n;
      pts.emplace_back(std::round((1234.5 + radius * std::cos(a)) / step) * step,
                       std::round((-678.9 + radius * std::sin(a)) / step) * step);
    }
    return pts;
  };
  using T = CGeoTypeParam;
  const struct {
    int n;
    T::GeometricalType type;
  } shapes[] = {{5, T::kPentagon}, {6, T::kHexagon}, {8, T::kOctagon}};
  for (const auto& shape : shapes)
    for (double step : {1e-4, 1e-3, 0.1})
      for (double turn : {0.0, 0.3, 1.1}) {
        SCOPED_TRACE(testing::Message() << shape.n << " sides, rounded to " << step << ", turned " << turn);
        const AcGePoint2dArray pts = drawn(shape.n, turn, step);
        CGeoTypeParam rec;
        const bool found = CGeoTypeManage::GetGeoParam(rec, pts);
        EXPECT_TRUE(found);
        EXPECT_EQ(rec.m_type, found ? shape.type : T::kNoType);
        if (!found) continue;
        if (shape.type == T::kPentagon) continue;  // no dimensions, no builder
        EXPECT_NEAR(rec.m_dims.at(0), 300, 0.2);
        EXPECT_TRUE(Rebuilds(rec, std::vector<AcGePoint2d>(pts.begin(), pts.end()), 0.5));
      }

  // Sides of 300 turning by two angles in turn: corners of 118 and 122
  // degrees (six sides), of 134 and 136 degrees (eight sides).
  auto alternating = [](int n, double turnA, double turnB) {
    AcGePoint2dArray pts;
    AcGePoint2d p(100, 100);
    double a = 0.0;
    for (int i = 0; i < n; ++i) {
      pts.push_back(p);
      p += AcGeVector2d(300 * std::cos(a), 300 * std::sin(a));
      a += (i % 2 ? turnB : turnA) * kPi / 180;
    }
    return pts;
  };
  EXPECT_NE(CGeoTypeManage::GetGeoType(alternating(6, 62, 58)), T::kHexagon);
  EXPECT_EQ(CGeoTypeManage::GetGeoType(alternating(8, 46, 44)), T::kNoType);
}

TEST(Measurers, ArcOutlines) {
  const AcGePoint2dArray chord = {{-500, 0}, {500, 0}};
  struct Case {
    std::vector<double> bulges;
    CGeoTypeParam::GeometricalType type;
    std::vector<double> dims;
  } cases[] = {
      {{1, 1}, CGeoTypeParam::kCircle, {1000}},
      {{-1, -1}, CGeoTypeParam::kCircle, {1000}},
      {{0, 1}, CGeoTypeParam::kCircularSegment, {1000, 500}},
      {{1, 0}, CGeoTypeParam::kCircularSegment, {1000, 500}},
      {{0, -1}, CGeoTypeParam::kCircularSegment, {1000, 500}},
      // Bulge 0.5 on a chord of 1000: height 0.5 * 1000 / 2 = 250.
      {{0.5, 0}, CGeoTypeParam::kCircularSegment, {1000, 250}},
      {{0, 0.5}, CGeoTypeParam::kCircularSegment, {1000, 250}},
  };
  for (const Case& c : cases) {
    CGeoTypeParam rec;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, chord, c.bulges)) << c.bulges[0] << "," << c.bulges[1];
    EXPECT_EQ(rec.m_type, c.type);
    ASSERT_EQ(rec.m_dims.size(), c.dims.size());
    for (std::size_t i = 0; i < c.dims.size(); ++i) EXPECT_NEAR(rec.m_dims[i], c.dims[i], 1e-9);
    EXPECT_NEAR(rec.m_basePoint.x, 0.0, 1e-9);  // the chord's midpoint
    EXPECT_NEAR(rec.m_basePoint.y, 0.0, 1e-9);
    auto poly = MakePoly({chord[0], chord[1]}, c.bulges);
    EXPECT_EQ(CGeoTypeManage::GetGeoType(*poly), c.type);
  }
  CGeoTypeParam rec;
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam(rec, chord, {1, -1}));   // two half arcs over each other
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam(rec, chord, {1, 0.5}));  // a half circle and another arc
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam(rec, chord, {0.3, 0.5}));
  EXPECT_EQ(rec.m_type, CGeoTypeParam::kNoType);
}

TEST(Measurers, InputsReadAlike) {
  const AcGePoint2dArray rect = {{0, 0}, {400, 0}, {400, 200}, {0, 200}};
  AcGePoint3dArray high;
  for (const AcGePoint2d& p : rect) high.emplace_back(p.x, p.y, 350.0);
  CGeoTypeParam flat, lifted, open, arcs;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(flat, rect));
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(lifted, high));
  EXPECT_EQ(lifted.m_dims, flat.m_dims);
  EXPECT_EQ(lifted.m_basePoint, flat.m_basePoint);
  EXPECT_EQ(lifted.m_basePoint.z, 0.0);
  // An open polyline: the closing side is always added.
  auto openPoly = MakePoly({rect.begin(), rect.end()}, {}, false);
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(open, *openPoly));
  EXPECT_EQ(open.m_dims, flat.m_dims);
  // All bulges zero: the straight path.
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(arcs, high, {0, 0, 0, 0}));
  EXPECT_EQ(arcs.m_type, CGeoTypeParam::kRectangle);
  EXPECT_EQ(CGeoTypeManage::GetGeoType(high, {0, 0, 0, 0}), CGeoTypeParam::kRectangle);
  EXPECT_EQ(CGeoTypeManage::GetGeoType(high), CGeoTypeParam::kRectangle);
  EXPECT_EQ(CGeoTypeManage::GetGeoType(rect, {0, 0, 0, 0}), CGeoTypeParam::kRectangle);
}

TEST(Measurers, OutlinesOutsideTheCatalogueLeaveTheRecord) {
  const double h = std::sqrt(250.0 * 250.0 - 100.0 * 100.0);
  // Regular polygon corners of n sides (side 100).
  auto regular = [](int n) {
    AcGePoint2dArray pts;
    AcGePoint2d p(0, 0);
    AcGeVector2d step(100, 0);
    for (int i = 0; i < n; ++i) {
      pts.push_back(p);
      p += step;
      step.rotateBy(2 * kPi / n);
    }
    return pts;
  };
  struct Case {
    const char* what;
    AcGePoint2dArray pts;
    std::vector<double> bulges;
  } cases[] = {
      // Legs 250 and 252: the right one ends 2 further along.
      {"legs 2 apart", {{-250, 0}, {250, 0}, {150 + 2 * 100 / 250.0, h + 2 * h / 250.0}, {-150, h}}, {}},
      {"parallelogram", {{0, 0}, {400, 0}, {500, 200}, {100, 200}}, {}},
      {"right-angled trapezoid", {{0, 0}, {400, 0}, {300, 200}, {0, 200}}, {}},
      {"triangle", {{0, 0}, {400, 0}, {0, 300}}, {}},
      {"heptagon", regular(7), {}},
      {"nonagon", regular(9), {}},
      {"11 sides", regular(11), {}},
      {"ten sides not square", regular(10), {}},
      {"eight sides neither", {{0, 0}, {100, 0}, {150, 50}, {150, 150}, {100, 200}, {0, 200}, {-60, 150}, {-50, 50}}, {}},
      {"mixed arcs", {{0, 0}, {400, 0}, {400, 200}, {0, 200}}, {0, 0.3, 0, 0}},
      {"too few points", {{0, 0}, {400, 0}}, {}},
      {"bulges of another length", {{0, 0}, {400, 0}, {400, 200}}, {0, 0}},
      {"one point with a bulge", {{0, 0}}, {1}},
      // Every corner on one point: sides of no length and no direction.
      {"six corners on one point", AcGePoint2dArray(6, AcGePoint2d(10, 10)), {}},
      {"five corners on one point", AcGePoint2dArray(5, AcGePoint2d(10, 10)), {}},
      {"eight corners on one point", AcGePoint2dArray(8, AcGePoint2d(10, 10)), {}},
      {"circle on one point", {{10, 10}, {10, 10}}, {1, 1}},
      {"segment on one point", {{10, 10}, {10, 10}}, {0, 0.5}},
  };
  for (const Case& c : cases) {
    CGeoTypeParam rec;
    rec.m_type = CGeoTypeParam::kOctagon;
    rec.m_dims = {1, 2, 3};
    rec.m_basePoint.set(7, 8, 9);
    rec.m_angle = 0.25;
    rec.m_mirrored = 1;
    rec.m_matrix = AcGeMatrix3d::translation(AcGeVector3d(4, 5, 6));
    const bool got = c.bulges.empty() ? CGeoTypeManage::GetGeoParam(rec, c.pts)
                                      : CGeoTypeManage::GetGeoParam(rec, c.pts, c.bulges);
    EXPECT_FALSE(got) << c.what;
    EXPECT_EQ(rec.m_type, CGeoTypeParam::kOctagon) << c.what;
    EXPECT_EQ(rec.m_dims, (std::vector<double>{1, 2, 3})) << c.what;
    EXPECT_EQ(rec.m_basePoint, AcGePoint3d(7, 8, 9)) << c.what;
    EXPECT_EQ(rec.m_angle, 0.25) << c.what;
    EXPECT_EQ(rec.m_mirrored, 1) << c.what;
    EXPECT_EQ(rec.m_matrix, AcGeMatrix3d::translation(AcGeVector3d(4, 5, 6))) << c.what;
    const CGeoTypeParam::GeometricalType type =
        c.bulges.empty() ? CGeoTypeManage::GetGeoType(c.pts) : CGeoTypeManage::GetGeoType(c.pts, c.bulges);
    EXPECT_EQ(type, CGeoTypeParam::kNoType) << c.what;
  }
}

namespace {

// n corners on a circle of radius r about the origin, the first at angle 0.
AcGePoint2dArray CircleOfChords(int n, double r) {
  AcGePoint2dArray pts;
  for (int i = 0; i < n; ++i) pts.emplace_back(r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n));
  return pts;
}

// Every side cut into `parts` equal pieces: runs of corners in one line.
AcGePoint2dArray SidesCut(const AcGePoint2dArray& pts, int parts) {
  AcGePoint2dArray out;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint2d &a = pts[i], &b = pts[(i + 1) % pts.size()];
    for (int k = 0; k < parts; ++k) out.emplace_back(a.x + (b.x - a.x) * k / parts, a.y + (b.y - a.y) * k / parts);
  }
  return out;
}

// A copy of corner i put in after it, moved by (dx, dy).
AcGePoint2dArray Doubled(AcGePoint2dArray pts, std::size_t i, double dx, double dy) {
  const AcGePoint2d p(pts[i].x + dx, pts[i].y + dy);
  pts.insert(pts.begin() + static_cast<std::ptrdiff_t>(i) + 1, p);
  return pts;
}

// A staircase of `steps` right-angled steps of 10 on a base: 2 + 2 * steps
// corners, every side perpendicular to the next.
AcGePoint2dArray Stairs(int steps) {
  const double w = steps * 10.0;
  AcGePoint2dArray pts = {{0, 0}, {w, 0}};
  for (int j = 1; j <= steps; ++j) {
    pts.emplace_back(w - (j - 1) * 10.0, j * 10.0);
    pts.emplace_back(w - j * 10.0, j * 10.0);
  }
  return pts;
}

AcGePoint2dArray Array(const std::vector<AcGePoint2d>& pts) { return AcGePoint2dArray(pts.begin(), pts.end()); }

}  // namespace

// Outlines with runs of corners in one line, corners drawn twice a hair
// apart, tiny and real arcs, few corners and many: each reads as it always
// has (the readings pinned here), through points, points with bulges, 3D
// points and a polyline alike.
TEST(Measurers, TrickyOutlinesReadAsPinned) {
  using T = CGeoTypeParam;
  const AcGePoint2dArray rect = {{0, 0}, {400, 0}, {400, 200}, {0, 200}};
  const AcGePoint2dArray tee = Array(BuiltCorners(T::kTSection, {150, 300, 250, 120, 400}));
  const AcGePoint2dArray hex = Array(BuiltCorners(T::kHexagon, {250}));
  const AcGePoint2dArray oct = Array(BuiltCorners(T::kOctagon, {250}));
  const AcGePoint2dArray cross = Array(BuiltCorners(T::kCross, {100, 200, 150, 120, 200, 80}));
  auto moved = [](AcGePoint2dArray pts, std::size_t i, double dx, double dy) {
    pts[i].x += dx;
    pts[i].y += dy;
    return pts;
  };
  AcGePoint2dArray swapped = CircleOfChords(1000, 5000);
  std::swap(swapped[10], swapped[11]);
  AcGePoint2dArray twice = CircleOfChords(1000, 5000);
  for (std::size_t i = twice.size(); i-- > 0;) twice = Doubled(twice, i, 1e-6, 0);
  std::vector<double> oneArc(1000, 0.0);
  oneArc[500] = 0.1;
  const std::vector<double> none;
  struct Case {
    const char* what;
    AcGePoint2dArray pts;
    std::vector<double> bulges;  // empty: the points alone
    T::GeometricalType type;     // kNoType: no section, the record untouched
    std::vector<double> dims;
    AcGePoint2d base;
    double angle;
  };
  const Case cases[] = {
      // Runs of corners in one line.
      {"rectangle, a side in two", Doubled(rect, 0, 200, 0), none, T::kNoType, {}, {}, 0},
      {"rectangle, a spike back along a side", Doubled(rect, 0, -200, 0), none, T::kNoType, {}, {}, 0},
      {"rectangle, every side in two", SidesCut(rect, 2), none, T::kNoType, {}, {}, 0},
      {"rectangle, every side in three", SidesCut(rect, 3), none, T::kNoType, {}, {}, 0},
      {"T, a side in two", Doubled(tee, 0, 150, 0), none, T::kNoType, {}, {}, 0},
      {"hexagon, every side in two", SidesCut(hex, 2), none, T::kNoType, {}, {}, 0},
      {"triangle, every side in two", SidesCut({{0, 0}, {400, 0}, {200, 346.41016151377545}}, 2), none, T::kNoType,
       {}, {}, 0},
      {"triangle, a side in two", {{0, 0}, {200, 0}, {400, 0}, {0, 300}}, none, T::kNoType, {}, {}, 0},
      {"square, every side in two", SidesCut({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, 2), none, T::kNoType, {}, {},
       0},
      {"pentagon, every side in two", SidesCut(CircleOfChords(5, 300), 2), none, T::kNoType, {}, {}, 0},
      {"stairs, every side in two", SidesCut(Stairs(4), 2), none, T::kNoType, {}, {}, 0},
      {"corners on one line, 4", {{0, 0}, {100, 0}, {300, 0}, {150, 0}}, none, T::kNoType, {}, {}, 0},
      {"corners on one line, 6", {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {250, 0}, {50, 0}}, none, T::kNoType, {}, {},
       0},
      // Corners drawn twice, or a hair off.
      {"rectangle, a corner twice 1e-4 apart", Doubled(rect, 1, 1e-4, 0), none, T::kNoType, {}, {}, 0},
      {"rectangle, a corner twice 0.3 apart", Doubled(rect, 1, 0, 0.3), none, T::kNoType, {}, {}, 0},
      {"rectangle, every corner twice",
       {{0, 0}, {1e-4, 0}, {400, 0}, {400, 1e-4}, {400, 200}, {400 - 1e-4, 200}, {0, 200}, {0, 200 - 1e-4}}, none,
       T::kNoType, {}, {}, 0},
      {"rectangle, the first corner again at the end", Doubled(rect, 3, 0, -200), none, T::kNoType, {}, {}, 0},
      {"L, a corner twice", Doubled(Array(kL), 2, 0.01, 0.01), none, T::kNoType, {}, {}, 0},
      {"triangle, a corner twice", {{0, 0}, {400, 0}, {400.2, 0.1}, {0, 300}}, none, T::kNoType, {}, {}, 0},
      {"cross, a corner twice", Doubled(cross, 5, 0, 1e-5), none, T::kNoType, {}, {}, 0},
      {"T, a corner 0.3 off", moved(tee, 2, 0.3, 0), none, T::kTSection, {150, 300, 250, 120, 400},
       {-0.19500000000010687, 0}, 0.00074999985937473923},
      {"pentagon, a corner 1e-3 off", moved(CircleOfChords(5, 300), 3, 0, 1e-3), none, T::kPentagon,
       {352.67115137548382}, {-1.0658141036401503e-14, 0.00020000000000663931}, 0.94247779607693793},
      {"hexagon, a corner 0.5 off", moved(hex, 2, 0.5, 0), none, T::kHexagon, {250.00000000000017},
       {2.8421709430404007e-14, 3.5527136788005009e-14}, 1.0471975511965972},
      {"octagon, a corner 1e-3 off", moved(oct, 5, 0, -1e-3), none, T::kOctagon, {250.00000000000014},
       {2.8421709430404007e-14, -0.00024999999996566658}, 0.78539816339744828},
      // Many corners.
      {"twelve chords", CircleOfChords(12, 500), none, T::kNoType, {}, {}, 0},
      {"1,000 chords", CircleOfChords(1000, 5000), none, T::kNoType, {}, {}, 0},
      {"1,000 chords, each corner twice", twice, none, T::kNoType, {}, {}, 0},
      {"1,000 chords, two corners swapped", swapped, none, T::kNoType, {}, {}, 0},
      {"1,000 corners of stairs", Stairs(499), none, T::kNoType, {}, {}, 0},
      // Arcs, and bulges within zero. A circle keeps the angle it was given.
      {"circle of two half arcs", {{-500, 0}, {500, 0}}, {1, 1}, T::kCircle, {1000}, {0, 0}, 0.25},
      {"circle of two half arcs 1e-4 apart", {{0, 0}, {1e-4, 0}}, {1, 1}, T::kCircle, {1e-4}, {5e-5, 0}, 0.25},
      {"segment, a corner twice", {{-500, 0}, {500, 0}, {500, 1e-4}}, {0, 1, 0}, T::kNoType, {}, {}, 0},
      {"rectangle, bulges within zero", rect, {5e-8, -5e-8, 1e-7, 0}, T::kRectangle, {400, 200}, {200, 100}, 0},
      {"rectangle, a bulge past zero", rect, {0, 2e-7, 0, 0}, T::kNoType, {}, {}, 0},
      {"cross, bulges zero", cross, std::vector<double>(12, 0.0), T::kCross, {100, 200, 150, 120, 200, 80}, {0, 0}, 0},
      {"1,000 chords, bulges within zero", CircleOfChords(1000, 5000), std::vector<double>(1000, 1e-8), T::kNoType,
       {}, {}, 0},
      {"1,000 chords, one arc", CircleOfChords(1000, 5000), oneArc, T::kNoType, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcGePoint3dArray lifted;
    for (const AcGePoint2d& p : c.pts) lifted.emplace_back(p.x, p.y, 75.0);
    const std::vector<double> bulges = c.bulges.empty() ? std::vector<double>(c.pts.size(), 0.0) : c.bulges;
    CGeoTypeParam held;
    held.m_type = T::kLSection;
    held.m_dims = {1, 2, 3};
    held.m_basePoint.set(7, 8, 9);
    held.m_angle = 0.25;
    CGeoTypeParam want = held;
    if (c.type != T::kNoType) {
      want.m_type = c.type;
      want.m_dims = c.dims;
      want.m_basePoint.set(c.base.x, c.base.y, 9);
      want.m_angle = c.angle;
    }
    CGeoTypeParam byPoints = held, byBulges = held, by3d = held, by3dBulges = held, byPoly = held;
    const bool found = c.type != T::kNoType;
    if (c.bulges.empty()) {
      EXPECT_EQ(CGeoTypeManage::GetGeoParam(byPoints, c.pts), found);
      EXPECT_EQ(CGeoTypeManage::GetGeoParam(by3d, lifted), found);
    }
    EXPECT_EQ(CGeoTypeManage::GetGeoParam(byBulges, c.pts, bulges), found);
    EXPECT_EQ(CGeoTypeManage::GetGeoParam(by3dBulges, lifted, bulges), found);
    EXPECT_EQ(CGeoTypeManage::GetGeoParam(byPoly, *MakePoly({c.pts.begin(), c.pts.end()}, bulges)), found);
    EXPECT_EQ(CGeoTypeManage::GetGeoType(*MakePoly({c.pts.begin(), c.pts.end()}, bulges)), c.type);
    std::vector<const CGeoTypeParam*> read = {&byBulges, &by3dBulges, &byPoly};
    if (c.bulges.empty()) read.insert(read.end(), {&byPoints, &by3d});
    for (const CGeoTypeParam* got : read) {
      EXPECT_EQ(got->m_type, want.m_type);
      ASSERT_EQ(got->m_dims.size(), want.m_dims.size());
      for (std::size_t i = 0; i < want.m_dims.size(); ++i) EXPECT_NEAR(got->m_dims[i], want.m_dims[i], 1e-9);
      EXPECT_NEAR(got->m_basePoint.x, want.m_basePoint.x, 1e-9);
      EXPECT_NEAR(got->m_basePoint.y, want.m_basePoint.y, 1e-9);
      EXPECT_EQ(got->m_basePoint.z, 9.0);
      EXPECT_NEAR(got->m_angle, want.m_angle, 1e-12);
      EXPECT_EQ(got->m_mirrored, 0);
    }
  }
}

// An outline of many corners is no section of the catalogue and is turned
// down in every input form: a circle of chords, the same with every corner
// drawn twice, and stairs whose every side is perpendicular to the next.
// (How long the reading takes is bench_shapecalc's to measure.)
TEST(Measurers, OutlinesOfManyCornersAreTurnedDown) {
  constexpr int kCorners = 2000;
  AcGePoint2dArray twice;
  for (const AcGePoint2d& p : CircleOfChords(kCorners / 2, 1e6)) {
    twice.push_back(p);
    twice.emplace_back(p.x + 1e-6, p.y);
  }
  const struct {
    const char* what;
    AcGePoint2dArray pts;
  } outlines[] = {
      {"chords", CircleOfChords(kCorners, 1e6)},
      {"chords, each corner twice", twice},
      {"stairs", Stairs(kCorners / 2 - 1)},
  };
  for (const auto& o : outlines) {
    ASSERT_EQ(o.pts.size(), static_cast<std::size_t>(kCorners));
    AcGePoint3dArray lifted;
    for (const AcGePoint2d& p : o.pts) lifted.emplace_back(p.x, p.y, 75.0);
    const std::vector<double> zeros(o.pts.size(), 0.0);
    auto poly = MakePoly({o.pts.begin(), o.pts.end()});
    const struct {
      const char* input;
      std::function<bool(CGeoTypeParam&)> read;
    } inputs[] = {
        {"points", [&](CGeoTypeParam& r) { return CGeoTypeManage::GetGeoParam(r, o.pts); }},
        {"points and bulges", [&](CGeoTypeParam& r) { return CGeoTypeManage::GetGeoParam(r, o.pts, zeros); }},
        {"3D points", [&](CGeoTypeParam& r) { return CGeoTypeManage::GetGeoParam(r, lifted); }},
        {"3D points and bulges", [&](CGeoTypeParam& r) { return CGeoTypeManage::GetGeoParam(r, lifted, zeros); }},
        {"polyline", [&](CGeoTypeParam& r) { return CGeoTypeManage::GetGeoParam(r, *poly); }},
        {"type of the polyline",
         [&](CGeoTypeParam&) { return CGeoTypeManage::GetGeoType(*poly) != CGeoTypeParam::kNoType; }},
    };
    for (const auto& in : inputs) {
      SCOPED_TRACE(testing::Message() << o.what << " as " << in.input);
      CGeoTypeParam rec;
      EXPECT_FALSE(in.read(rec));
      EXPECT_EQ(rec.m_type, CGeoTypeParam::kNoType);
    }
  }
}
