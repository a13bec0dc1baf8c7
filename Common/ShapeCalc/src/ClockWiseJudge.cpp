#include "ShapeCalc/ClockWiseJudge.h"

#include <cmath>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc2d.h"
#include "SideMath.h"

namespace {

// The arc's midpoint from its centre and the direction angles of its ends.
AcGePoint2d ArcMidPoint(const AcGePoint2d& start, const AcGePoint2d& end, double bulge) {
  AcGeCircArc2d arc;
  arc.set(start, end, bulge, Adesk::kFalse);
  const AcGePoint2d c = arc.center();
  const double a1 = (start - c).angle();
  const double a2 = (end - c).angle();
  double mid;
  if (bulge < 0.0) {
    double sweep = a1 - a2;
    if (sweep < 0.0) sweep += shapecalc::kTwoPi;
    mid = a1 - sweep / 2.0;
  } else {
    double sweep = a2 - a1;
    if (sweep < 0.0) sweep += shapecalc::kTwoPi;
    mid = a1 + sweep / 2.0;
  }
  return c + AcGeVector2d(std::cos(mid), std::sin(mid)) * arc.radius();
}

}  // namespace

double CClockWiseJudge::AreaOfPolygon(const AcGePoint2dArray& points) {
  const std::size_t n = points.size();
  if (n < 3) return 0.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& prev = points[(i + n - 1) % n];
    const AcGePoint2d& next = points[(i + 1) % n];
    sum += points[i].y * (prev.x - next.x);
  }
  return sum / 2.0;
}

double CClockWiseJudge::AreaOfPolygon(const AcGePoint3dArray& points) {
  AcGePoint2dArray flat;
  flat.reserve(points.size());
  for (const AcGePoint3d& p : points) flat.emplace_back(p.x, p.y);
  return AreaOfPolygon(flat);
}

bool CClockWiseJudge::IsConterClock(const AcGePoint2dArray& points) { return AreaOfPolygon(points) > 0.0; }
bool CClockWiseJudge::IsConterClock(const AcGePoint3dArray& points) { return AreaOfPolygon(points) > 0.0; }

bool CClockWiseJudge::IsConterClock(const AcGePoint2dArray& points, const std::vector<double>& bulges) {
  const std::size_t n = points.size();
  if (n < 2 || bulges.size() != n) return true;
  // Each arc adds its midpoint, so that the polygon follows the arcs' side.
  AcGePoint2dArray aux;
  aux.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    aux.push_back(points[i]);
    if (std::fabs(bulges[i]) > 1e-6) aux.push_back(ArcMidPoint(points[i], points[(i + 1) % n], bulges[i]));
  }
  return IsConterClock(aux);
}

bool CClockWiseJudge::IsConterClock(const AcDbPolyline* poly) {
  if (!poly) return true;
  AcGePoint2dArray points;
  std::vector<double> bulges;
  for (unsigned int i = 0; i < poly->numVerts(); ++i) {
    AcGePoint2d p;
    double b = 0.0;
    poly->getPointAt(i, p);
    poly->getBulgeAt(i, b);
    points.push_back(p);
    bulges.push_back(b);
  }
  return IsConterClock(points, bulges);
}

bool CClockWiseJudge::IsClockWise(const AcGePoint2dArray& points) { return !IsConterClock(points); }
bool CClockWiseJudge::IsClockWise(const AcGePoint3dArray& points) { return !IsConterClock(points); }
bool CClockWiseJudge::IsClockWise(const AcGePoint2dArray& points, const std::vector<double>& bulges) {
  return !IsConterClock(points, bulges);
}
bool CClockWiseJudge::IsClockWise(const AcDbPolyline* poly) { return !IsConterClock(poly); }
