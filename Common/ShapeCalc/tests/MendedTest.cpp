// Segments rebuilt where they were drawn, major arcs, the pentagon's record,
// and recognition that takes a reading only when it rebuilds the outline.
#include <gtest/gtest.h>

#include "ShapeCalc/GeoTypeCreate.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "ShapeTestUtil.h"

using namespace shapetest;

namespace {

// The section built, turned by 30 degrees and moved to (1000, 500).
std::unique_ptr<AcDbPolyline> Drawn(CGeoTypeParam::GeometricalType type, std::vector<double> dims) {
  CGeoTypeParam rec = Record(type, std::move(dims));
  rec.m_matrix = AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis);
  rec.m_matrix.setTranslation(AcGeVector3d(1000, 500, 0));
  auto poly = std::make_unique<AcDbPolyline>();
  EXPECT_TRUE(CGeoTypeCreate::CreateFromGeoParam(*poly, rec));
  return poly;
}

// Points along the outline (every side at its quarters) lie within tol of
// the other outline's points at the same places, side for side.
bool SameOutline(const AcDbPolyline& a, const AcDbPolyline& b, double tol) {
  if (a.numVerts() != b.numVerts()) return false;
  const unsigned int n = a.numVerts();
  for (unsigned int shift = 0; shift < n; ++shift) {
    bool all = true;
    for (unsigned int i = 0; i < n && all; ++i)
      for (double f : {0.0, 0.25, 0.5, 0.75}) {
        AcGePoint3d p, q;
        a.getPointAtParam(i + f, p);
        b.getPointAtParam((i + shift) % n + f, q);
        all = all && p.distanceTo(q) <= tol;
      }
    if (all) return true;
  }
  return false;
}

// Recognised from every start vertex, in both directions, as the code, and
// rebuilt onto the drawn corners.
void ExpectFromEveryStart(const std::vector<AcGePoint2d>& corners, CGeoTypeParam::GeometricalType type) {
  for (bool reverse : {false, true})
    for (std::size_t first = 0; first < corners.size(); ++first) {
      const std::vector<AcGePoint2d> pts = Rotated(corners, first, reverse);
      CGeoTypeParam rec;
      ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, AcGePoint2dArray(pts.begin(), pts.end())))
          << "from " << first << (reverse ? " backwards" : "");
      EXPECT_EQ(rec.m_type, type) << "from " << first << (reverse ? " backwards" : "");
      AcDbPolyline rebuilt;
      ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(rebuilt, rec));
      EXPECT_TRUE(SameCorners(Corners(rebuilt), pts, 1e-6)) << "from " << first << (reverse ? " backwards" : "");
    }
}

}  // namespace

TEST(Mended, ShallowSegmentRebuildsWhereItWasDrawn) {
  // Chord 1000, height 250: the arc's centre lies 375 below the chord
  // (R = 250/2 + 1000^2/(8*250) = 625), where the segment used to be rebuilt.
  auto drawn = Drawn(CGeoTypeParam::kCircularSegment, {1000, 250});
  CGeoTypeParam rec;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, *drawn));
  EXPECT_EQ(rec.m_type, CGeoTypeParam::kCircularSegment);
  ASSERT_EQ(rec.m_dims.size(), 2u);
  EXPECT_NEAR(rec.m_dims[0], 1000, 1e-6);
  EXPECT_NEAR(rec.m_dims[1], 250, 1e-6);
  EXPECT_NEAR(rec.m_basePoint.x, 1000, 1e-6);  // the chord's midpoint
  EXPECT_NEAR(rec.m_basePoint.y, 500, 1e-6);
  AcDbPolyline rebuilt;
  ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(rebuilt, rec));
  EXPECT_TRUE(SameOutline(rebuilt, *drawn, 1e-6));
}

TEST(Mended, MajorArcIsBuiltAndMeasured) {
  // Chord 1000, height 750: R = 750/2 + 10^6/6000 = 541.67 < 750, so the
  // major arc; its bulge is the height over half the chord, 750/500 = 1.5.
  AcDbPolyline built;
  ASSERT_TRUE(CGeoTypeCreate::CreateOriginalGeo(built, Record(CGeoTypeParam::kCircularSegment, {1000, 750})));
  EXPECT_EQ(Bulges(built), (std::vector<double>{0.0, 1.5}));
  auto drawn = Drawn(CGeoTypeParam::kCircularSegment, {1000, 750});
  double area = 0.0;
  drawn->getArea(area);
  // More than half the circle: above pi * 500^2 / 2 = 392699.
  EXPECT_GT(area, 392699.0);
  CGeoTypeParam rec;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, *drawn));
  ASSERT_EQ(rec.m_dims.size(), 2u);
  EXPECT_NEAR(rec.m_dims[0], 1000, 1e-6);
  EXPECT_NEAR(rec.m_dims[1], 750, 1e-6);
  AcDbPolyline rebuilt;
  ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(rebuilt, rec));
  EXPECT_TRUE(SameOutline(rebuilt, *drawn, 1e-6));
}

TEST(Mended, PentagonRecordIsWritten) {
  // A regular pentagon of side 300 turned by 50 degrees about (200, 100),
  // drawn clockwise: its corners from the centre, circumradius
  // 300 / (2 sin 36) = 255.195.
  const double r = 300 / (2 * std::sin(kPi / 5));
  AcGePoint2dArray pts;
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 - kPi / 5 + 50 * kPi / 180 - i * 2 * kPi / 5;
    pts.emplace_back(200 + r * std::cos(a), 100 + r * std::sin(a));
  }
  CGeoTypeParam rec;
  rec.m_dims = {1, 2};
  rec.m_basePoint.set(7, 8, 9);
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, pts));
  EXPECT_EQ(rec.m_type, CGeoTypeParam::kPentagon);
  ASSERT_EQ(rec.m_dims.size(), 1u);
  EXPECT_NEAR(rec.m_dims[0], 300, 1e-9);
  EXPECT_NEAR(rec.m_basePoint.x, 200, 1e-9);
  EXPECT_NEAR(rec.m_basePoint.y, 100, 1e-9);
  EXPECT_EQ(rec.m_basePoint.z, 9);
  // 50 degrees reduced by the pentagon's 72: the polygon built as the
  // hexagon is (bottom side horizontal, counter-clockwise) and placed by the
  // record's matrix lies on the drawn corners.
  EXPECT_NEAR(rec.m_angle, 50 * kPi / 180, 1e-9);
  std::vector<AcGePoint2d> placed;
  AcGePoint2d p(-150, -150 / std::tan(kPi / 5));
  AcGeVector2d step(300, 0);
  for (int i = 0; i < 5; ++i) {
    const AcGePoint3d q = rec.m_matrix * AcGePoint3d(p.x, p.y, 0);
    placed.emplace_back(q.x, q.y);
    p += step;
    step.rotateBy(2 * kPi / 5);
  }
  EXPECT_TRUE(SameCorners(placed, std::vector<AcGePoint2d>(pts.begin(), pts.end()), 1e-9));
  // Still no builder.
  AcDbPolyline poly;
  EXPECT_FALSE(CGeoTypeCreate::CreateFromGeoParam(poly, rec));
}

TEST(Mended, EqualFlangeIIsNeverACross) {
  // [150, 400, 400, 100, 400, 100]: both flanges 400 wide and 100 thick;
  // from the builder's vertex 3 it passes the cross's tests.
  auto poly = std::make_unique<AcDbPolyline>();
  ASSERT_TRUE(CGeoTypeCreate::CreateOriginalGeo(*poly, Record(CGeoTypeParam::kI1Section, {150, 400, 400, 100, 400, 100})));
  ExpectFromEveryStart(Corners(*poly), CGeoTypeParam::kI1Section);
}

TEST(Mended, SlopedSectionWithParallelSlopes) {
  // [314, 65, 239, 212, 134]: one upper slope parallel, within the side
  // tolerance, to the opposite lower slope.
  auto poly = Drawn(CGeoTypeParam::kZDCSZCT, {314, 65, 239, 212, 134});
  ExpectFromEveryStart(Corners(*poly), CGeoTypeParam::kZDCSZCT);
}
