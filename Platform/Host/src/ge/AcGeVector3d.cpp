/*
 * Provides the 3D vector arithmetic that the plane and point code builds on: rotation, mirroring,
 * angles, projection and tolerance tests. The short overloads forward to ones that take an
 * AcGeError and drop it, so failures show only through the longer forms. Where an operation cannot
 * be done, normalising and projecting return the vector unchanged, and the direction tests answer
 * false. Plane conversions use the stored axes and ignore the plane's origin.
 */
#include "Host/AcGeVector3d.h"

#include <cmath>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlanarEnt.h"
#include "ge/GeMath.h"
#include "ge/PlaneBasis.h"

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

// The fourth column and row are not used, so translation and perspective do not affect a vector.
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  return {m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
          m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
          m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z};
}

AcGeVector3d::AcGeVector3d(const AcGePlanarEnt& plane, const AcGeVector2d& vec) { set(plane, vec); }

AcGeVector3d& AcGeVector3d::set(const AcGePlanarEnt& plane, const AcGeVector2d& vec) {
  // get() fills all three values, but the origin is not used, because a vector has no position.
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.get(origin, u, v);
  return *this = u * vec.x + v * vec.y;
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& vec) {
  return *this = mat * vec;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& mat) { return *this = mat * *this; }

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  const double len = axis.length();
  // Without an axis there is no rotation to make, and the division below would fail.
  if (len == 0.0) return *this;
  const AcGeVector3d k = axis / len;
  const double c = std::cos(angle), s = std::sin(angle);
  // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos)
  return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane) {
  const double len = normalToPlane.length();
  if (len == 0.0) return *this;
  const AcGeVector3d n = normalToPlane / len;
  // Reverses the part along the normal and keeps the part in the plane: (1,2,3) with normal
  // (0,0,1) becomes (1,2,-3).
  return *this -= n * (2.0 * dotProduct(n));
}

AcGeVector3d& AcGeVector3d::setToSum(const AcGeVector3d& a, const AcGeVector3d& b) { return *this = a + b; }

AcGeVector2d AcGeVector3d::convert2d(const AcGePlanarEnt& plane) const {
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.get(origin, u, v);
  return gemath::decompose(*this, u, v);
}

// Only the direction of this vector matters, as it is scaled to unit length first. The zero vector
// has no perpendicular to choose and gives zero back.
AcGeVector3d AcGeVector3d::perpVector() const {
  const double len = length();
  if (len == 0.0) return {0.0, 0.0, 0.0};
  return gemath::arbitraryXAxis(*this / len);
}

// The cross product length is never negative, so the angle lies in [0, pi]. Neither vector needs
// unit length, because the scale cancels between the two arguments.
double AcGeVector3d::angleTo(const AcGeVector3d& vec) const {
  return std::atan2(crossProduct(vec).length(), dotProduct(vec));
}

double AcGeVector3d::angleTo(const AcGeVector3d& vec, const AcGeVector3d& refVec) const {
  const double a = angleTo(vec);
  // refVec tells which way to count: from x to y the angle is pi/2 with refVec along +z and 3pi/2
  // along -z. If refVec is zero or at right angles to the cross product, the plain angle is
  // returned.
  if (refVec.dotProduct(crossProduct(vec)) >= 0.0) return a;
  const double r = gemath::kTwoPi - a;
  // For a tiny angle the subtraction can round to a full turn, which is turned into 0 to keep the
  // result below 2pi.
  return r >= gemath::kTwoPi ? 0.0 : r;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d v(*this);
  return v.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  AcGeError flag;
  return normalize(tol, flag);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, AcGeError& flag) {
  const double len = length();
  // This test also protects the division below. The vector keeps its short length, so the result
  // has unit length only when the flag is kOk.
  if (len <= tol.equalVector()) {
    flag = AcGe::k0This;
    return *this;
  }
  flag = AcGe::kOk;
  return *this /= len;
}

double AcGeVector3d::length() const { return std::sqrt(x * x + y * y + z * z); }

Adesk::Boolean AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

Adesk::Boolean AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

Adesk::Boolean AcGeVector3d::isParallelTo(const AcGeVector3d& vec, const AcGeTol& tol) const {
  AcGeError flag;
  return isParallelTo(vec, tol, flag);
}

// The flag separates the two meanings of false: kOk means the directions differ, while k0This and
// k0Arg1 name the vector that is too short to have one. If both are too short, k0This is reported.
Adesk::Boolean AcGeVector3d::isParallelTo(const AcGeVector3d& vec, const AcGeTol& tol, AcGeError& flag) const {
  const double l1 = length(), l2 = vec.length();
  if (l1 <= tol.equalVector()) {
    flag = AcGe::k0This;
    return Adesk::kFalse;
  }
  if (l2 <= tol.equalVector()) {
    flag = AcGe::k0Arg1;
    return Adesk::kFalse;
  }
  flag = AcGe::kOk;
  return crossProduct(vec).length() / (l1 * l2) <= tol.equalVector();
}

Adesk::Boolean AcGeVector3d::isCodirectionalTo(const AcGeVector3d& vec, const AcGeTol& tol) const {
  // Vectors too short for a direction have already failed in isParallelTo, so the sign is taken
  // only from usable ones.
  return isParallelTo(vec, tol) && dotProduct(vec) > 0.0;
}

Adesk::Boolean AcGeVector3d::isPerpendicularTo(const AcGeVector3d& vec, const AcGeTol& tol) const {
  const double l1 = length(), l2 = vec.length();
  if (l1 <= tol.equalVector() || l2 <= tol.equalVector()) return Adesk::kFalse;
  // The dot product over both lengths is the cosine of the angle, which is near zero at right
  // angles.
  return std::fabs(dotProduct(vec)) / (l1 * l2) <= tol.equalVector();
}

AcGeVector3d AcGeVector3d::project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                                   const AcGeTol& tol) const {
  AcGeError flag;
  return project(planeNormal, projectDirection, tol, flag);
}

AcGeVector3d AcGeVector3d::project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                                   const AcGeTol& tol, AcGeError& flag) const {
  const double nl = planeNormal.length(), dl = projectDirection.length();
  if (nl <= tol.equalVector() || dl <= tol.equalVector()) {
    // If both arguments are too short, the plane normal is the one reported.
    flag = nl <= tol.equalVector() ? AcGe::k0Arg1 : AcGe::k0Arg2;
    return *this;
  }
  const double dn = projectDirection.dotProduct(planeNormal);
  // A direction at right angles to the normal runs along the plane and can never reach it.
  // Checking the cosine rather than dn keeps the test independent of the lengths and keeps the
  // division below away from zero.
  if (std::fabs(dn) / (nl * dl) <= tol.equalVector()) {
    flag = AcGe::kPerpendicularArg1Arg2;
    return *this;
  }
  flag = AcGe::kOk;
  // Slides along projectDirection until nothing is left along the normal. For (1,2,3), normal
  // (0,0,1) and direction (1,0,1) the factor is 3 and the result (-2,2,0). The length of
  // planeNormal cancels in the quotient, so it needs no scaling.
  return *this - projectDirection * (dotProduct(planeNormal) / dn);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const {
  AcGeError flag;
  // With no tolerance argument, the global one decides when the normal is too short.
  return orthoProject(planeNormal, AcGeContext::gTol, flag);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal, const AcGeTol& tol,
                                        AcGeError& flag) const {
  const double nl = planeNormal.length();
  if (nl <= tol.equalVector()) {
    flag = AcGe::k0Arg1;
    return *this;
  }
  flag = AcGe::kOk;
  // The normal must have unit length here, since it enters the next line twice, once in the dot
  // product and once as the direction.
  const AcGeVector3d n = planeNormal / nl;
  return *this - n * dotProduct(n);
}

Adesk::Boolean AcGeVector3d::isEqualTo(const AcGeVector3d& vec, const AcGeTol& tol) const {
  return (*this - vec).length() <= tol.equalVector();
}

// Compares magnitudes, so signs do not matter, and ties go to the lower index: (-3,3,1) gives 0,
// as does the zero vector.
unsigned int AcGeVector3d::largestElement() const {
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax >= ay && ax >= az) return 0;
  return ay >= az ? 1 : 2;
}
