// Coordinates of a vector in a plane's (possibly skew) u, v basis.
#pragma once

#include <cmath>

#include "Host/AcGeVector2d.h"
#include "Host/AcGeVector3d.h"

namespace gemath {

// The (a, b) minimising |w - (a u + b v)|: exact for a vector in the plane.
inline AcGeVector2d decompose(const AcGeVector3d& w, const AcGeVector3d& u, const AcGeVector3d& v) {
  const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
  const double wu = w.dotProduct(u), wv = w.dotProduct(v);
  const double det = uu * vv - uv * uv;
  if (det == 0.0) return {0.0, 0.0};
  return {(wu * vv - wv * uv) / det, (wv * uu - wu * uv) / det};
}

// The host's arbitrary-axis rule: the x axis of the coordinate system whose
// z axis is the unit normal n.
inline AcGeVector3d arbitraryXAxis(const AcGeVector3d& n) {
  const double limit = 1.0 / 64.0;
  AcGeVector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? AcGeVector3d(0, 1, 0).crossProduct(n)
                                                                        : AcGeVector3d(0, 0, 1).crossProduct(n);
  const double len = ax.length();
  return len > 0.0 ? ax / len : AcGeVector3d(1, 0, 0);
}

}  // namespace gemath
