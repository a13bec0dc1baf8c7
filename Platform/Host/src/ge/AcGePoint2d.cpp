/*
 * Transforms, measures and compares 2D points. Matrix changes go through operator*, while rotation
 * and scaling work on the offset from a reference point and add it back. The changing methods work
 * in place and return the point, so calls can be chained.
 */
#include "Host/AcGePoint2d.h"

#include <cmath>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeMatrix2d.h"

const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

// The third column is added as the translation. The bottom row is not read, so the matrix is taken
// as affine.
AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p) {
  return {m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2],
          m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2]};
}

AcGePoint2d& AcGePoint2d::setToProduct(const AcGeMatrix2d& mat, const AcGePoint2d& pnt) { return *this = mat * pnt; }

AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& mat) { return *this = mat * *this; }

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
  AcGeVector2d v = *this - wrtPoint;
  v.rotateBy(angle);
  return *this = wrtPoint + v;
}

AcGePoint2d& AcGePoint2d::mirror(const AcGeLine2d& line) {
  const AcGePoint2d foot = line.closestPointTo(*this);
  // Steps as far beyond the foot as the point lay before it: (1,2) mirrored in the x axis has foot
  // (1,0) and ends at (1,-2).
  return *this = foot + (foot - *this);
}

AcGePoint2d& AcGePoint2d::scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * scaleFactor;
}

AcGePoint2d& AcGePoint2d::setToSum(const AcGePoint2d& pnt, const AcGeVector2d& vec) { return *this = pnt + vec; }

double AcGePoint2d::distanceTo(const AcGePoint2d& pnt) const { return std::hypot(x - pnt.x, y - pnt.y); }

// A distance exactly equal to the tolerance still counts as equal.
Adesk::Boolean AcGePoint2d::isEqualTo(const AcGePoint2d& pnt, const AcGeTol& tol) const {
  return distanceTo(pnt) <= tol.equalPoint();
}
