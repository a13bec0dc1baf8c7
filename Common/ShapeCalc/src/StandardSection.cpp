#include "ShapeCalc/StandardSection.h"

#include <algorithm>
#include <cmath>

#include "Host/AcDbPolyline.h"
#include "ShapeCalc/ClockWiseJudge.h"

bool CStandardSection::Standardization(const AcGePoint2dArray& points, const std::vector<double>& bulges,
                                       AcGePoint2dArray& outPoints, std::vector<double>& outBulges) {
  const std::size_t n = points.size();
  if (n <= 1 || bulges.size() != n) return false;
  AcGePoint2dArray pts = points;
  std::vector<double> bs = bulges;
  if (CClockWiseJudge::IsClockWise(points, bulges)) {
    // Backwards, keeping the first vertex first: segment k of the new list
    // is old segment n-1-k run the other way.
    for (std::size_t k = 1; k < n; ++k) pts[k] = points[n - k];
    for (std::size_t k = 0; k < n; ++k) bs[k] = -bulges[n - 1 - k];
  }
  // Left-most, then lowest: of the vertices less than 1.0 right of the
  // left-most one, the lowest (then the left-most of those). Measured from
  // the left-most vertex, not from a candidate handed on, so that the start
  // does not depend on where the outline was begun.
  double left = pts[0].x;
  for (std::size_t i = 1; i < n; ++i) left = std::min(left, pts[i].x);
  std::size_t start = n;
  for (std::size_t i = 0; i < n; ++i) {
    if (!(pts[i].x - left < 1.0)) continue;
    if (start == n || pts[i].y < pts[start].y || (pts[i].y == pts[start].y && pts[i].x < pts[start].x)) start = i;
  }
  if (start == n) start = 0;  // no finite coordinates to compare
  outPoints.resize(n);
  outBulges.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    outPoints[i] = pts[(start + i) % n];
    outBulges[i] = bs[(start + i) % n];
  }
  return true;
}

bool CStandardSection::Standardization(AcGePoint2dArray& points, std::vector<double>& bulges) {
  AcGePoint2dArray p;
  std::vector<double> b;
  if (!Standardization(points, bulges, p, b)) return false;
  points = std::move(p);
  bulges = std::move(b);
  return true;
}

bool CStandardSection::Standardization(const AcGePoint2dArray& points, AcGePoint2dArray& outPoints) {
  if (points.size() < 2) return false;
  std::vector<double> b;
  AcGePoint2dArray p;
  if (!Standardization(points, std::vector<double>(points.size(), 0.0), p, b)) return false;
  outPoints = std::move(p);
  return true;
}

bool CStandardSection::Standardization(AcGePoint2dArray& points) {
  AcGePoint2dArray p;
  if (!Standardization(points, p)) return false;
  points = std::move(p);
  return true;
}

bool CStandardSection::Standardization(const AcDbPolyline& source, AcDbPolyline& target) {
  const unsigned int n = source.numVerts();
  if (n < 2 || !source.isClosed()) return false;
  // Every vertex is read before the target is touched: they may be one.
  AcGePoint2dArray points(n);
  std::vector<double> bulges(n, 0.0);
  for (unsigned int i = 0; i < n; ++i) {
    AcGePoint3d p;
    source.getPointAtParam(i, p);
    points[i].set(p.x, p.y);
    source.getBulgeAt(i, bulges[i]);
  }
  if (!Standardization(points, bulges)) return false;
  target.reset(false, 0);
  for (unsigned int i = 0; i < n; ++i) target.addVertexAt(i, points[i], bulges[i], -1.0, -1.0);
  target.setClosed(true);
  return true;
}

bool CStandardSection::Standardization(AcDbPolyline& poly) { return Standardization(poly, poly); }
