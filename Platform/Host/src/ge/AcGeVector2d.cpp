/*
 * Provides rotation, mirroring, normalising and tolerance tests for 2D vectors. The direction
 * tests divide by both lengths, so equalVector() acts there as a bound on a sine or cosine, while
 * in the length and equality tests it bounds a length. Vectors no longer than that tolerance have
 * no usable direction: normalising leaves them as they are and the direction tests answer false.
 */
#include "Host/AcGeVector2d.h"

#include <algorithm>
#include <cmath>

#include "Host/AcGeMatrix2d.h"
#include "ge/GeMath.h"

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);

// The translation column is left out, since a vector has no position; this is where it differs
// from the product with a point.
AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v) {
  return {m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y};
}

AcGeVector2d& AcGeVector2d::setToProduct(const AcGeMatrix2d& mat, const AcGeVector2d& vec) {
  return *this = mat * vec;
}

AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& mat) { return *this = mat * *this; }

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both results are computed before set() runs, so the second still sees the old x.
  return set(c * x - s * y, s * x + c * y);
}

AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& line) {
  const double l2 = line.lengthSqrd();
  // A line without length gives no direction to mirror in, so the vector stays as it is.
  if (l2 == 0.0) return *this;
  const AcGeVector2d along = line * (dotProduct(line) / l2);
  // Keeps the part along the line and reverses the rest: (1,2) in the x axis gives (2,0) - (1,2) =
  // (1,-2).
  return *this = along * 2.0 - *this;
}

AcGeVector2d& AcGeVector2d::setToSum(const AcGeVector2d& a, const AcGeVector2d& b) { return *this = a + b; }

// atan2 gives negative angles below the x axis and normAngle lifts them by a full turn, so (0,-1)
// gives 3pi/2.
double AcGeVector2d::angle() const { return gemath::normAngle(std::atan2(y, x)); }

// The sign is dropped, so the result lies in [0, pi] and does not tell which way to turn.
double AcGeVector2d::angleTo(const AcGeVector2d& vec) const {
  // atan2 of cross and dot keeps full precision near 0 and pi.
  return std::fabs(std::atan2(crossProduct(vec), dotProduct(vec)));
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  AcGeVector2d v(*this);
  return v.normalize(tol);
}

// Drops the flag, so a caller that must know whether the vector was too short needs the other
// overload.
AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
  AcGeError flag;
  return normalize(tol, flag);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol, AcGeError& flag) {
  const double len = length();
  if (len <= tol.equalVector()) {
    flag = AcGe::k0This;
    return *this;
  }
  flag = AcGe::kOk;
  x /= len;
  y /= len;
  return *this;
}

double AcGeVector2d::length() const { return std::hypot(x, y); }

Adesk::Boolean AcGeVector2d::isUnitLength(const AcGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

Adesk::Boolean AcGeVector2d::isParallelTo(const AcGeVector2d& vec, const AcGeTol& tol) const {
  const double l1 = length(), l2 = vec.length();
  if (l1 <= tol.equalVector() || l2 <= tol.equalVector()) return Adesk::kFalse;
  // The cross product over both lengths is the sine of the angle, which makes the test independent
  // of length. Opposite vectors pass as well.
  return std::fabs(crossProduct(vec)) / (l1 * l2) <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isCodirectionalTo(const AcGeVector2d& vec, const AcGeTol& tol) const {
  // The sign of the dot product rules out the opposite vectors that isParallelTo accepts.
  return isParallelTo(vec, tol) && dotProduct(vec) > 0.0;
}

Adesk::Boolean AcGeVector2d::isPerpendicularTo(const AcGeVector2d& vec, const AcGeTol& tol) const {
  const double l1 = length(), l2 = vec.length();
  if (l1 <= tol.equalVector() || l2 <= tol.equalVector()) return Adesk::kFalse;
  return std::fabs(dotProduct(vec)) / (l1 * l2) <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isEqualTo(const AcGeVector2d& vec, const AcGeTol& tol) const {
  return (*this - vec).length() <= tol.equalVector();
}
