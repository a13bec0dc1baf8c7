// Outlines and records that hold no section: self-crossing outlines, sides
// of no length after rounding, arcs of no finite height, sizes and
// placements of no finite value; matches that fail and leave what the
// caller passed; a normal form that hangs on where the outline begins.
#include <gtest/gtest.h>

#include <limits>

#include "ShapeCalc/GeoTypeCreate.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "ShapeCalc/SectionMatching.h"
#include "ShapeCalc/StandardSection.h"
#include "ShapeTestUtil.h"

using namespace shapetest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record that a failed call must leave as it was.
CGeoTypeParam Held() {
  CGeoTypeParam rec = Record(CGeoTypeParam::kRectangle, {7, 8});
  rec.m_basePoint.set(1, 2, 3);
  return rec;
}

void ExpectHeld(const CGeoTypeParam& rec, const char* what) {
  EXPECT_EQ(rec.m_type, CGeoTypeParam::kRectangle) << what;
  EXPECT_EQ(rec.m_dims, (std::vector<double>{7, 8})) << what;
  EXPECT_EQ(rec.m_basePoint, AcGePoint3d(1, 2, 3)) << what;
}

}  // namespace

// Outlines that hold no section although their sides pass a measurer's
// tests: sides that cross each other (a bow tie read as a trapezoid,
// right-angled sides read as a Z, a T or an F, each rebuilt as another
// shape), and a side that rounds to no length (a record of size 0 builds
// nothing).
TEST(SectionFaults, CrossedOrVanishingOutlinesAreNoSection) {
  const struct {
    const char* what;
    AcGePoint2dArray pts;
  } cases[] = {
      {"bow tie, first and third side parallel", {{0, 0}, {400, 0}, {0, 200}, {400, 200}}},
      {"bow tie, second and fourth side parallel", {{0, 200}, {400, 0}, {400, 200}, {0, 0}}},
      {"eight sides read as a Z", {{0, 0}, {50, 0}, {50, -300}, {-50, -300}, {-50, -550}, {-300, -550}, {-300, -750}, {0, -750}}},
      {"eight sides read as a T", {{0, 0}, {100, 0}, {100, -100}, {-150, -100}, {-150, -400}, {100, -400}, {100, -700}, {0, -700}}},
      {"ten sides read as an F",
       {{0, 0}, {50, 0}, {50, 200}, {200, 200}, {200, -50}, {50, -50}, {50, -400}, {-200, -400}, {-200, -600}, {0, -600}}},
      {"rectangle 0.4 wide", {{0, 0}, {0.4, 0}, {0.4, 200}, {0, 200}}},
      {"rectangle 0.4 by 0.3", {{0, 0}, {0.4, 0}, {0.4, 0.3}, {0, 0.3}}},
      {"trapezoid with a top of 0.4", {{0, 0}, {400, 0}, {200.2, 200}, {199.8, 200}}},
      // Within the angle tolerance a large outline may lean: its sides pass
      // the sloped measurer, but the section read rebuilds 50 units off.
      {"SZCT whose bottom is moved 50 aside",
       {{-12450, 0}, {12550, 0}, {12500, 15000}, {25000, 35000}, {-25000, 35000}, {-12500, 15000}}},
  };
  for (const auto& c : cases) {
    CGeoTypeParam rec = Held();
    EXPECT_FALSE(CGeoTypeManage::GetGeoParam(rec, c.pts)) << c.what;
    ExpectHeld(rec, c.what);
    EXPECT_EQ(CGeoTypeManage::GetGeoType(*MakePoly(std::vector<AcGePoint2d>(c.pts.begin(), c.pts.end()))),
              CGeoTypeParam::kNoType)
        << c.what;
  }
  // The bow tie's corners in outline order are still a trapezoid.
  CGeoTypeParam rec;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(rec, AcGePoint2dArray{{0, 0}, {400, 0}, {300, 200}, {100, 200}}));
  EXPECT_EQ(rec.m_type, CGeoTypeParam::kIsoscelesTrapezoid);
}

// A two-vertex arc outline whose bulge has no finite value, or is so large
// that the arc has no finite height, gives no segment.
TEST(SectionFaults, ArcsOfNoFiniteHeightAreNoSegment) {
  const AcGePoint2dArray chord = {{0, 0}, {1000, 0}};
  for (const std::vector<double>& bulges :
       {std::vector<double>{kInf, 0}, std::vector<double>{0, kInf}, std::vector<double>{1e300, 0},
        std::vector<double>{0, -kInf}}) {
    CGeoTypeParam rec = Held();
    EXPECT_FALSE(CGeoTypeManage::GetGeoParam(rec, chord, bulges)) << bulges[0] << " " << bulges[1];
    ExpectHeld(rec, "arc");
  }
}

// A record whose sizes or placement have no finite value builds nothing and
// leaves the polyline as it was.
TEST(SectionFaults, RecordsOfNoFiniteSizeOrPlacementBuildNothing) {
  CGeoTypeParam moved = Record(CGeoTypeParam::kRectangle, {400, 200});
  moved.m_matrix.setTranslation(AcGeVector3d(kNaN, 0, 0));
  CGeoTypeParam turned = Record(CGeoTypeParam::kRectangle, {400, 200});
  turned.m_matrix(0, 0) = kInf;
  const struct {
    const char* what;
    CGeoTypeParam rec;
  } cases[] = {
      {"infinite width", Record(CGeoTypeParam::kRectangle, {kInf, 200})},
      {"infinite diameter", Record(CGeoTypeParam::kCircle, {kInf})},
      {"infinite flange", Record(CGeoTypeParam::kTSection, {150, 300, kInf, 120, 400})},
      {"NaN height", Record(CGeoTypeParam::kRectangle, {400, kNaN})},
      {"sizes whose sum has no finite value", Record(CGeoTypeParam::kTSection, {1.7e308, 1.7e308, 1, 1, 1})},
      {"chord too long for its height", Record(CGeoTypeParam::kCircularSegment, {1e200, 1})},
      {"NaN translation", moved},
      {"infinite rotation entry", turned},
  };
  for (const auto& c : cases) {
    auto poly = MakePoly({{1, 1}, {5, 1}, {5, 5}});
    EXPECT_FALSE(CGeoTypeCreate::CreateFromGeoParam(*poly, c.rec)) << c.what;
    EXPECT_EQ(Corners(*poly), (std::vector<AcGePoint2d>{{1, 1}, {5, 1}, {5, 5}})) << c.what;
  }
}

// Outlines of the same corner count and area that do not match leave the
// caller's matrix, mirror flag and angle as they were.
TEST(SectionFaults, AFailedMatchLeavesItsOutputs) {
  auto rect = MakePoly({{0, 0}, {400, 0}, {400, 200}, {0, 200}});
  auto leaning = MakePoly({{0, 0}, {400, 0}, {500, 200}, {100, 200}});  // also 80000
  const AcGeMatrix3d before = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  AcGeMatrix3d m = before;
  EXPECT_FALSE(CSectionMatching::GetMatrix(*rect, *leaning, m));
  EXPECT_EQ(m, before);
  CSectionMatching matching;
  ASSERT_TRUE(matching.SetSourceSection(*rect));
  EXPECT_FALSE(matching.GetMatrix(*leaning, m));
  EXPECT_EQ(m, before);
  bool mirrored = true;
  double angle = 7;
  EXPECT_FALSE(CSectionMatching::GetMatrix(*rect, *leaning, mirrored, angle));
  EXPECT_TRUE(mirrored);
  EXPECT_EQ(angle, 7.0);
  // A match still gives its transform.
  EXPECT_TRUE(CSectionMatching::GetMatrix(*rect, *MakePoly({{1000, 0}, {1400, 0}, {1400, 200}, {1000, 200}}), m));
  EXPECT_EQ(m, AcGeMatrix3d::translation(AcGeVector3d(1000, 0, 0)));
  EXPECT_TRUE(CSectionMatching::GetMatrix(*rect, *rect, mirrored, angle));
  EXPECT_FALSE(mirrored);
  EXPECT_EQ(angle, 0.0);
}

// Vertices less than 1.0 apart in x, one after another lower (x 0, 0.8 and
// 1.6): the normal form is the same from every start vertex and in both
// directions.
TEST(SectionFaults, TheNormalFormDoesNotHangOnTheStartVertex) {
  const std::vector<AcGePoint2d> outline = {{0, 30}, {0.8, 20}, {1.6, 10}, {50, 60}};
  AcGePoint2dArray first(outline.begin(), outline.end());
  ASSERT_TRUE(CStandardSection::Standardization(first));
  for (bool reverse : {false, true})
    for (std::size_t start = 0; start < outline.size(); ++start) {
      const std::vector<AcGePoint2d> drawn = Rotated(outline, start, reverse);
      AcGePoint2dArray pts(drawn.begin(), drawn.end());
      ASSERT_TRUE(CStandardSection::Standardization(pts));
      EXPECT_EQ(pts, first) << "from " << start << (reverse ? " backwards" : "");
    }
}
