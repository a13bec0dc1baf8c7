// The measurers' own cases: mirrored and turned sections, rounding, arcs,
// and the outlines that are not sections of the catalogue.
#include <gtest/gtest.h>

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
