#include "ShapeCalc/Barycenter.h"

#include <cmath>
#include <limits>

#include "Host/AcDbPolyline.h"

bool CBarycenter::GetBarycenter(const AcGePoint2dArray& points, AcGePoint2d& center) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  double a = 0.0, cx = 0.0, cy = 0.0, magnitude = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& p = points[i];
    const AcGePoint2d& q = points[(i + 1) % n];
    const double c = p.x * q.y - q.x * p.y;
    a += c;
    magnitude += std::fabs(p.x * q.y) + std::fabs(q.x * p.y);
    cx += (p.x + q.x) * c;
    cy += (p.y + q.y) * c;
  }
  // A polygon without area has no centroid: the formula would divide by 0.
  // An area within the rounding of its terms is no area either (points on
  // a line far from the origin leave a little noise).
  if (std::fabs(a) <= 8.0 * static_cast<double>(n) * std::numeric_limits<double>::epsilon() * magnitude)
    return false;
  a /= 2.0;
  center.set(cx / (6.0 * a), cy / (6.0 * a));
  return true;
}

bool CBarycenter::GetBarycenter(const AcGePoint3dArray& points, AcGePoint3d& center) {
  AcGePoint2dArray flat;
  flat.reserve(points.size());
  for (const AcGePoint3d& p : points) flat.emplace_back(p.x, p.y);
  AcGePoint2d c;
  if (!GetBarycenter(flat, c)) return false;
  center.set(c.x, c.y, 0.0);
  return true;
}

bool CBarycenter::GetBarycenter(const AcDbPolyline& poly, AcGePoint2d& center) {
  const unsigned int n = poly.numVerts();
  if (n < 2 || !poly.isClosed()) return false;
  AcGePoint2dArray points(n);
  for (unsigned int i = 0; i < n; ++i) poly.getPointAt(i, points[i]);
  if (n == 2) {
    center.set((points[0].x + points[1].x) / 2.0, (points[0].y + points[1].y) / 2.0);
    return true;
  }
  return GetBarycenter(points, center);
}

bool CBarycenter::GetBarycenter(const AcDbPolyline& poly, AcGePoint3d& center) {
  AcGePoint2d c;
  if (!GetBarycenter(poly, c)) return false;
  center.x = c.x;
  center.y = c.y;
  return true;
}
