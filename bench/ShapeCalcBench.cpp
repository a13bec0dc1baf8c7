// Section matching and recognition, timed on 1,000 and 10,000 outlines.
// Matching: one source L against turned copies, mirrored copies and L's of
// other sizes (the source's mirror data is built once, so the time per
// target stays flat). Recognition: every catalogue section, turned and
// moved, in turn. Prints each time, the time per outline and the counts.
// Then one outline of 1,000 to 16,000 vertices (a circle of chords, a
// staircase), the least time of three reads: the time per vertex and its
// growth per doubling.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "ShapeCalc/GeoTypeCreate.h"
#include "ShapeCalc/GeoTypeManage.h"
#include "ShapeCalc/SectionMatching.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Section {
  CGeoTypeParam::GeometricalType type;
  std::vector<double> dims;
};

const Section kMixed[] = {
    {CGeoTypeParam::kRectangle, {400, 200}},
    {CGeoTypeParam::kCircle, {1000}},
    {CGeoTypeParam::kCircularSegment, {1000, 250}},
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

// The section placed by a turn about Z, an optional mirror image and a move.
std::unique_ptr<AcDbPolyline> Placed(const Section& s, double angle, bool mirrored, double x, double y) {
  CGeoTypeParam p;
  p.m_type = s.type;
  p.m_dims = s.dims;
  AcGeMatrix3d m = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
  if (mirrored) m = m * AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  m.setTranslation(AcGeVector3d(x, y, 0));
  p.m_matrix = m;
  auto poly = std::make_unique<AcDbPolyline>();
  CGeoTypeCreate::CreateFromGeoParam(*poly, p);
  return poly;
}

template <class F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  const Section source = {CGeoTypeParam::kLSection, {200, 400, 300, 150}};
  const Section other = {CGeoTypeParam::kLSection, {200, 450, 300, 150}};
  for (int n : {1000, 10000}) {
    std::vector<std::unique_ptr<AcDbPolyline>> targets;
    for (int i = 0; i < n; ++i)
      targets.push_back(Placed(i % 3 == 2 ? other : source, i * 0.37, i % 3 == 1, i * 10.0, -i * 5.0));
    auto src = Placed(source, 0.0, false, 0, 0);
    int matched = 0;
    const double t = Seconds([&] {
      CSectionMatching matching;
      matching.SetSourceSection(*src);
      for (const auto& target : targets) {
        AcGeMatrix3d m;
        matched += matching.GetMatrix(*target, m);
      }
    });
    std::printf("GetMatrix   one source, %6d targets: %8.3f s, %7.2f us per target, %6d matched\n", n, t,
                t / n * 1e6, matched);
  }
  for (int n : {1000, 10000}) {
    std::vector<std::unique_ptr<AcDbPolyline>> outlines;
    const int kinds = static_cast<int>(std::size(kMixed));
    for (int i = 0; i < n; ++i) outlines.push_back(Placed(kMixed[i % kinds], i * 0.37, false, i * 10.0, i * 3.0));
    int recognised = 0;
    const double t = Seconds([&] {
      CGeoTypeParam rec;
      for (const auto& poly : outlines) recognised += CGeoTypeManage::GetGeoParam(rec, *poly);
    });
    std::printf("GetGeoParam mixed outlines, %6d:      %8.3f s, %7.2f us per outline, %6d recognised\n", n, t,
                t / n * 1e6, recognised);
  }
  // One outline of many vertices: a circle of short chords, and a staircase
  // whose sides all meet at right angles (so the perpendicular walk runs the
  // whole outline). The vertex walk must stay linear, so the time per vertex
  // stays flat as n grows; each line gives the type read (0: no section).
  struct Long {
    const char* name;
    void (*fill)(AcDbPolyline&, int);
  };
  const Long longs[] = {
      {"circle",
       [](AcDbPolyline& poly, int n) {
         for (int i = 0; i < n; ++i) {
           const double a = 2 * kPi * i / n;
           poly.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(5000 * std::cos(a), 5000 * std::sin(a)));
         }
       }},
      {"stairs",
       [](AcDbPolyline& poly, int n) {
         const int steps = (n - 2) / 2;
         const double s = 10.0, w = steps * s;
         unsigned k = 0;
         poly.addVertexAt(k++, AcGePoint2d(0, 0));
         poly.addVertexAt(k++, AcGePoint2d(w, 0));
         for (int j = 1; j <= steps; ++j) {
           poly.addVertexAt(k++, AcGePoint2d(w - (j - 1) * s, j * s));
           poly.addVertexAt(k++, AcGePoint2d(w - j * s, j * s));
         }
       }},
  };
  for (const Long& shape : longs) {
    double previous = 0;
    for (int n : {1000, 2000, 4000, 8000, 16000}) {
      AcDbPolyline poly;
      shape.fill(poly, n);
      poly.setClosed(true);
      CGeoTypeParam rec;
      bool found = false;
      double t = 0;
      for (int run = 0; run < 3; ++run) {
        const double once = Seconds([&] { found = CGeoTypeManage::GetGeoParam(rec, poly); });
        t = run == 0 ? once : std::min(t, once);
      }
      std::printf("GetGeoParam one %-6s of %6u vertices: %8.3f s, %7.3f us per vertex, type %d", shape.name,
                  poly.numVerts(), t, t / n * 1e6, found ? static_cast<int>(rec.m_type) : 0);
      if (previous > 0) std::printf(", x%.2f for x2 vertices", t / previous);
      std::printf("\n");
      previous = t;
    }
  }
  return 0;
}
