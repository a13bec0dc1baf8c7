// The catalogue built as drawn and read back; every code turned, moved and
// recognised from each start vertex in both directions, and rebuilt onto
// the drawn corners.
#include <gtest/gtest.h>

#include "ShapeCalc/GeoTypeCreate.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "ShapeTestUtil.h"

using namespace shapetest;

namespace {

struct Section {
  CGeoTypeParam::GeometricalType type;
  std::vector<double> dims;
};

const Section kCatalogue[] = {
    {CGeoTypeParam::kRectangle, {400, 200}},
    {CGeoTypeParam::kCircle, {1000}},
    {CGeoTypeParam::kCircularSegment, {1000, 500}},
    {CGeoTypeParam::kIsoscelesTrapezoid, {300, 500, 250}},
    {CGeoTypeParam::kHexagon, {250}},
    {CGeoTypeParam::kOctagon, {250}},
    {CGeoTypeParam::kLSection, {200, 400, 300, 150}},
    {CGeoTypeParam::kTSection, {150, 300, 250, 120, 400}},
    {CGeoTypeParam::kZSection, {150, 120, 200, 100, 300, 100}},
    {CGeoTypeParam::kFSection, {300, 200, 150, 200, 100, 150, 120}},
    {CGeoTypeParam::kCross, {100, 200, 150, 120, 200, 80}},
    {CGeoTypeParam::kI1Section, {150, 400, 300, 100, 400, 120}},
    {CGeoTypeParam::kI2Section, {150, 400, 300, 100, 400, 120, 50, 60}},
    {CGeoTypeParam::kSZCT, {500, 250, 200, 150}},
    {CGeoTypeParam::kZDCSZCT, {350, 80, 250, 200, 150}},
};

// The outline of the section in its own frame, as built.
std::unique_ptr<AcDbPolyline> Built(const Section& s) {
  auto poly = std::make_unique<AcDbPolyline>();
  EXPECT_TRUE(CGeoTypeCreate::CreateOriginalGeo(*poly, Record(s.type, s.dims))) << s.type;
  return poly;
}

// Recognises the corners with the bulges (one per corner), rebuilds the
// record and tells whether the rebuilt corners lie on the drawn ones.
::testing::AssertionResult RoundTrip(const std::vector<AcGePoint2d>& pts, const std::vector<double>& bulges,
                                     CGeoTypeParam::GeometricalType type, double tol = 1e-6) {
  CGeoTypeParam rec;
  auto drawn = MakePoly(pts, bulges);
  if (!CGeoTypeManage::GetGeoParam(rec, *drawn)) return ::testing::AssertionFailure() << "not recognised";
  if (rec.m_type != type) return ::testing::AssertionFailure() << "code " << rec.m_type;
  AcDbPolyline rebuilt;
  if (!CGeoTypeCreate::CreateFromGeoParam(rebuilt, rec)) return ::testing::AssertionFailure() << "not rebuilt";
  if (type == CGeoTypeParam::kCircle) {
    // A circle's record has no angle: its rebuilt vertices lie on the drawn
    // circle, not necessarily on the drawn vertices.
    const AcGePoint2d c((pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2);
    for (const AcGePoint2d& p : Corners(rebuilt))
      if (std::fabs(p.distanceTo(c) - pts[0].distanceTo(c)) > tol) return ::testing::AssertionFailure() << "off the circle";
    return ::testing::AssertionSuccess();
  }
  if (!SameCorners(Corners(rebuilt), pts, tol)) return ::testing::AssertionFailure() << "rebuilt elsewhere";
  if (rebuilt.numVerts() == 2) {
    // Arcs: the rebuilt outline's points at the middle of each side agree.
    for (unsigned int i = 0; i < 2; ++i) {
      AcGePoint3d a, b;
      rebuilt.getPointAtParam(i + 0.5, a);
      bool found = false;
      for (unsigned int j = 0; j < 2; ++j) {
        drawn->getPointAtParam(j + 0.5, b);
        found = found || a.distanceTo(b) <= tol;
      }
      if (!found) return ::testing::AssertionFailure() << "arc " << i << " elsewhere";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Catalogue, BuiltOutlinesStartAtTheirLowerLeftCorner) {
  auto rect = Built(kCatalogue[0]);
  EXPECT_EQ(Corners(*rect), (std::vector<AcGePoint2d>{{-200, -100}, {200, -100}, {200, 100}, {-200, 100}}));
  EXPECT_TRUE(rect->isClosed());
  EXPECT_EQ(Bulges(*rect), (std::vector<double>{0, 0, 0, 0}));
  // T: the flange's lower-left corner (-d1/2-d0, -d3/2) = (-300, -60), then
  // (-150, -60) and down the stem.
  auto t = Built(kCatalogue[7]);
  EXPECT_EQ(Corners(*t)[0], AcGePoint2d(-300, -60));
  EXPECT_EQ(Corners(*t)[1], AcGePoint2d(-150, -60));
  EXPECT_EQ(Corners(*t)[2], AcGePoint2d(-150, -460));
  // Hexagon of side 250: starts at its left-most vertex (-250, 0).
  auto hex = Built(kCatalogue[4]);
  EXPECT_NEAR(Corners(*hex)[0].x, -250.0, 1e-9);
  EXPECT_NEAR(Corners(*hex)[0].y, 0.0, 1e-9);
  // Octagon: the lower of its two left-most vertices, x = -(125 + 250/sqrt 2)
  // = -301.78, y = -125.
  auto oct = Built(kCatalogue[5]);
  EXPECT_NEAR(Corners(*oct)[0].x, -301.7766952966369, 1e-9);
  EXPECT_NEAR(Corners(*oct)[0].y, -125.0, 1e-9);
  // A half circle: height = radius, bulge exactly 1.
  auto half = Built(kCatalogue[2]);
  EXPECT_EQ(Bulges(*half), (std::vector<double>{0.0, 1.0}));
  // Trapezoid 300 / 500 with legs 250: h = sqrt(250^2 - 100^2) = 229.13.
  auto trap = Built(kCatalogue[3]);
  EXPECT_NEAR(Corners(*trap)[2].y, std::sqrt(250.0 * 250.0 - 100.0 * 100.0) / 2.0, 1e-9);
}

TEST(Catalogue, PointsOverloadAndPlacement) {
  CGeoTypeParam rec = Record(CGeoTypeParam::kLSection, {200, 400, 300, 150});
  rec.m_matrix = AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis) * AcGeMatrix3d::kIdentity;
  rec.m_matrix.setTranslation(AcGeVector3d(1000, 500, 0));
  AcGePoint3dArray pts;
  std::vector<double> bulges;
  ASSERT_TRUE(CGeoTypeCreate::CreateOriginalGeo(pts, bulges, rec));
  ASSERT_EQ(pts.size(), 6u);
  EXPECT_EQ(pts[0], AcGePoint3d(-100, -75, 0));
  AcDbPolyline placed;
  ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(placed, rec));
  const std::vector<AcGePoint2d> corners = Corners(placed);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d q = rec.m_matrix * pts[i];
    EXPECT_NEAR(corners[i].x, q.x, 1e-9);
    EXPECT_NEAR(corners[i].y, q.y, 1e-9);
  }
  // A polyline with vertices is replaced by CreateFromGeoParam.
  auto old = MakePoly({{1, 1}, {5, 1}, {5, 5}});
  old->setColorIndex(4);
  ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(*old, rec));
  EXPECT_TRUE(SameCorners(Corners(*old), corners, 1e-9));
  EXPECT_EQ(old->colorIndex(), 4);
}

TEST(Catalogue, BadRecordsBuildNothing) {
  const Section bad[] = {
      {CGeoTypeParam::kNoType, {400, 200}},  {CGeoTypeParam::kUnused6, {1, 2}},
      {CGeoTypeParam::kUnused10, {1, 2}},     {CGeoTypeParam::kPentagon, {250}},
      {static_cast<CGeoTypeParam::GeometricalType>(19), {1}},
      {static_cast<CGeoTypeParam::GeometricalType>(-3), {1}},
      {CGeoTypeParam::kRectangle, {400}},     {CGeoTypeParam::kCircle, {}},
      {CGeoTypeParam::kI2Section, {150, 400, 300, 100, 400, 120}},
      // Legs shorter than half the difference of the widths: |500-300|/2 = 100 > 90.
      {CGeoTypeParam::kIsoscelesTrapezoid, {300, 500, 90}},
      // Sizes of no length, or negative ones.
      {CGeoTypeParam::kCircularSegment, {1000, 0}},   {CGeoTypeParam::kCircularSegment, {1000, -250}},
      {CGeoTypeParam::kCircularSegment, {0, 500}},    {CGeoTypeParam::kRectangle, {-400, 200}},
      {CGeoTypeParam::kRectangle, {0, 200}},          {CGeoTypeParam::kCircle, {-1000}},
      {CGeoTypeParam::kLSection, {200, -400, 300, 150}}, {CGeoTypeParam::kHexagon, {0}},
      {CGeoTypeParam::kTSection, {150, 300, 250, 0, 400}},
      {CGeoTypeParam::kI2Section, {150, 400, 300, 100, 400, 120, 50, -60}},
  };
  for (const Section& s : bad) {
    auto poly = MakePoly({{1, 1}, {5, 1}, {5, 5}});
    EXPECT_FALSE(CGeoTypeCreate::CreateFromGeoParam(*poly, Record(s.type, s.dims))) << s.type;
    EXPECT_EQ(Corners(*poly), (std::vector<AcGePoint2d>{{1, 1}, {5, 1}, {5, 5}})) << s.type;
    AcDbPolyline empty;
    EXPECT_FALSE(CGeoTypeCreate::CreateOriginalGeo(empty, Record(s.type, s.dims))) << s.type;
    EXPECT_EQ(empty.numVerts(), 0u);
    AcGePoint3dArray pts = {{7, 7, 7}};
    std::vector<double> bulges = {7};
    EXPECT_FALSE(CGeoTypeCreate::CreateOriginalGeo(pts, bulges, Record(s.type, s.dims))) << s.type;
    EXPECT_EQ(pts.size(), 1u);
    EXPECT_EQ(bulges, std::vector<double>{7});
  }
}

TEST(RoundTrip, AsDrawnGivesTheListBack) {
  for (const Section& s : kCatalogue) {
    auto poly = Built(s);
    CGeoTypeParam rec;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, *poly)) << s.type;
    EXPECT_EQ(rec.m_type, s.type);
    ASSERT_EQ(rec.m_dims.size(), s.dims.size()) << s.type;
    for (std::size_t i = 0; i < s.dims.size(); ++i) EXPECT_NEAR(rec.m_dims[i], s.dims[i], 1e-9) << s.type << " d" << i;
    if (s.type == CGeoTypeParam::kHexagon || s.type == CGeoTypeParam::kOctagon) {
      // A regular polygon's angle lies in [0, 2pi/n].
      EXPECT_GE(rec.m_angle, -1e-12) << s.type;
      EXPECT_LE(rec.m_angle, 2 * kPi / (s.type == CGeoTypeParam::kHexagon ? 6 : 8) + 1e-12) << s.type;
    } else if (s.type != CGeoTypeParam::kCircle) {
      EXPECT_NEAR(std::remainder(rec.m_angle, 2 * kPi), 0.0, 1e-9) << s.type;
    }
    EXPECT_NEAR(rec.m_basePoint.x, 0.0, 1e-9) << s.type;
    EXPECT_NEAR(rec.m_basePoint.y, 0.0, 1e-9) << s.type;
    EXPECT_EQ(CGeoTypeManage::GetGeoType(*poly), s.type);
  }
}

TEST(RoundTrip, TurnedMovedFromEveryStartAndBothWays) {
  for (const Section& s : kCatalogue) {
    auto poly = Built(s);
    const std::vector<AcGePoint2d> own = Corners(*poly);
    const std::vector<double> ownBulges = Bulges(*poly);
    const std::vector<AcGePoint2d> placed = Placed(own, kPi / 6, {1000, 500});
    const std::size_t n = placed.size();
    for (bool reverse : {false, true}) {
      for (std::size_t first = 0; first < n; ++first) {
        std::vector<double> bulges(n);
        for (std::size_t i = 0; i < n; ++i) {
          // Run backwards, a side's bulge changes sign and moves to its
          // other end.
          bulges[i] = reverse ? -ownBulges[(first + 2 * n - i - 1) % n] : ownBulges[(first + i) % n];
        }
        EXPECT_TRUE(RoundTrip(Rotated(placed, first, reverse), bulges, s.type))
            << "code " << s.type << " from " << first << (reverse ? " backwards" : "");
      }
    }
  }
}
