/*
 * Builds, combines and examines 4x4 matrices for points in space, covering motions, mirrors,
 * projections and changes of frame. Points count as columns: columns 0 to 2 are the images of the
 * axes, column 3 is the translation, and the setTo methods leave the bottom row at 0 0 0 1. The
 * right factor of a product acts first. Most setters start from the identity, fill in the upper
 * 3x3 part and finish with setTranslation, and the static functions at the end wrap them around a
 * temporary. The heavy arithmetic is done by gemath.
 */
#include "Host/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>

#include "Host/AcGeLine3d.h"
#include "Host/AcGePlane.h"
#include "ge/MatrixOps.h"
#include "ge/PlaneBasis.h"

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

namespace {

// Reads the top three rows only; the bottom row is not part of an axis or of the translation.
AcGeVector3d column(const AcGeMatrix3d& m, int j) { return {m.entry[0][j], m.entry[1][j], m.entry[2][j]}; }

// Leaves the bottom row alone, so callers that build a whole matrix set the identity first.
void setColumn(AcGeMatrix3d& m, int j, double x, double y, double z) {
  m.entry[0][j] = x;
  m.entry[1][j] = y;
  m.entry[2][j] = z;
}

// Unit vector, or the vector as it is when it has no length.
AcGeVector3d unit(const AcGeVector3d& v) {
  const double l = v.length();
  // The test avoids a division by zero; a zero vector comes back as zero and not as NaN.
  return l > 0.0 ? v / l : v;
}

}  // namespace

AcGeMatrix3d::AcGeMatrix3d() { setToIdentity(); }

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& mat) const {
  AcGeMatrix3d r;
  gemath::multiply<4>(entry, mat.entry, r.entry);
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& mat) { return postMultBy(mat); }

// The new transform acts after the present one. The array is read and written in the same call, so
// multiply must allow overlap.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& leftSide) {
  gemath::multiply<4>(leftSide.entry, entry, entry);
  return *this;
}

// The new transform acts before the present one.
AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& rightSide) {
  gemath::multiply<4>(entry, rightSide.entry, entry);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& mat1, const AcGeMatrix3d& mat2) {
  gemath::multiply<4>(mat1.entry, mat2.entry, entry);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::invert() {
  gemath::invertSquare<4>(entry, entry, gemath::kSingularRelTol);
  return *this;
}

// Works on a copy, and like invert it does not report a singular matrix.
AcGeMatrix3d AcGeMatrix3d::inverse() const {
  AcGeMatrix3d r(*this);
  return r.invert();
}

// Raises the tolerance to at least kSingularRelTol. Failure is not reported; the Boolean version
// below does that.
AcGeMatrix3d AcGeMatrix3d::inverse(const AcGeTol& tol) const {
  AcGeMatrix3d r(*this);
  gemath::invertSquare<4>(entry, r.entry, std::max(tol.equalVector(), gemath::kSingularRelTol));
  return r;
}

// The caller's tol is used without a lower limit, and the result tells whether the inversion
// worked.
Adesk::Boolean AcGeMatrix3d::inverse(AcGeMatrix3d& inv, double tol) const {
  return gemath::invertSquare<4>(entry, inv.entry, tol);
}

Adesk::Boolean AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
  // Scratch space only: the question is whether an inversion succeeds, not what it yields.
  double inv[4][4];
  return !gemath::invertSquare<4>(entry, inv, std::max(tol.equalVector(), gemath::kSingularRelTol));
}

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
  // Covers only the entries above the diagonal, as swapping each pair twice would change nothing.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d r(*this);
  return r.transposeIt();
}

Adesk::Boolean AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& mat, const AcGeTol& tol) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // The top three entries of the last column are distances, so they get the point tolerance.
      const double t = (j == 3 && i < 3) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[i][j] - mat.entry[i][j]) > t) return Adesk::kFalse;
    }
  return Adesk::kTrue;
}

Adesk::Boolean AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const {
  const AcGeVector3d c0 = column(*this, 0), c1 = column(*this, 1), c2 = column(*this, 2);
  if (c0.isZeroLength(tol) || c1.isZeroLength(tol) || c2.isZeroLength(tol)) return Adesk::kFalse;
  // All three pairs must be checked, since two right angles do not ensure the third.
  return c0.isPerpendicularTo(c1, tol) && c1.isPerpendicularTo(c2, tol) && c0.isPerpendicularTo(c2, tol);
}

Adesk::Boolean AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  if (!isScaledOrtho(tol)) return Adesk::kFalse;
  const double l0 = column(*this, 0).length(), l1 = column(*this, 1).length(), l2 = column(*this, 2).length();
  const double big = std::max({l0, l1, l2});
  // Relative to the longest axis, so the test is equally strict for tiny and for huge scales.
  const double t = tol.equalVector() * big;
  return std::fabs(l0 - l1) <= t && std::fabs(l1 - l2) <= t;
}

// Returns the greatest of the three axis lengths, which under unequal scaling is not the factor
// for every direction.
double AcGeMatrix3d::scale() const {
  return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

double AcGeMatrix3d::det() const { return gemath::determinant<4>(entry); }

// The largest absolute entry, with translation and bottom row included: the identity gives 1, and
// a shift by (50,0,0) gives 50.
double AcGeMatrix3d::norm() const {
  double n = 0.0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) n = std::max(n, std::fabs(entry[i][j]));
  return n;
}

AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& vec) {
  setColumn(*this, 3, vec.x, vec.y, vec.z);
  return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const { return column(*this, 3); }

// Maps frame coordinates to outer ones, with (0,0,0) going to origin. The axes are taken as they
// are, so skewed or scaled frames are possible.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  setToIdentity();
  setColumn(*this, 0, xAxis.x, xAxis.y, xAxis.z);
  setColumn(*this, 1, yAxis.x, yAxis.y, yAxis.z);
  setColumn(*this, 2, zAxis.x, zAxis.y, zAxis.z);
  setColumn(*this, 3, origin.x, origin.y, origin.z);
  return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
  const AcGeVector3d t = column(*this, 3);
  origin.set(t.x, t.y, t.z);
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& vec) {
  setToIdentity();
  return setTranslation(vec);
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  setToIdentity();
  const double len = axis.length();
  // A zero axis names no direction, so the identity stays and the division below is avoided.
  if (len == 0.0) return *this;
  const AcGeVector3d k = axis / len;
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  entry[0][0] = t * k.x * k.x + c;
  entry[0][1] = t * k.x * k.y - s * k.z;
  entry[0][2] = t * k.x * k.z + s * k.y;
  entry[1][0] = t * k.x * k.y + s * k.z;
  entry[1][1] = t * k.y * k.y + c;
  entry[1][2] = t * k.y * k.z - s * k.x;
  entry[2][0] = t * k.x * k.z - s * k.y;
  entry[2][1] = t * k.y * k.z + s * k.x;
  entry[2][2] = t * k.z * k.z + c;
  // The translation is still zero here, so this is the purely rotated center. The difference then
  // pins the center: a quarter turn about z at (1,0,0) has rc = (0,1,0) and translation (1,-1,0).
  const AcGeVector3d rc = *this * center.asVector();
  return setTranslation(center.asVector() - rc);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scaleAll, const AcGePoint3d& center) {
  setToIdentity();
  entry[0][0] = entry[1][1] = entry[2][2] = scaleAll;
  // Makes up for the drift of the center, which scaling alone would move to scaleAll * center.
  return setTranslation(center.asVector() * (1.0 - scaleAll));
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
  const AcGeVector3d n = plane.normal();
  // Distance of the plane from the origin along n. For the plane z = 3 it is 3, the translation
  // becomes 6 in z, and a point at z = 1 lands at -1 + 6 = 5.
  const double on = plane.pointOnPlane().asVector().dotProduct(n);
  setToIdentity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * n[i] * n[j];
  return setTranslation(n * (2.0 * on));
}

// In space this turns a right-handed frame into a left-handed one, which the 2D version does not.
AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& pnt) {
  setToIdentity();
  entry[0][0] = entry[1][1] = entry[2][2] = -1.0;
  return setTranslation(pnt.asVector() * 2.0);
}

// Amounts to half a turn about the line, so handedness is kept.
AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line) {
  const AcGeVector3d d = line.direction();
  const AcGeVector3d o = line.pointOnLine().asVector();
  // p' = 2 foot - p with foot = o + d (d . (p - o))
  setToIdentity();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = 2.0 * d[i] * d[j] - (i == j ? 1.0 : 0.0);
  // The bracket is the foot of the origin on the line. For a line along z through (1,0,0) the
  // translation is (2,0,0), and (3,0,0) goes to (-1,0,0).
  return setTranslation((o - d * o.dotProduct(d)) * 2.0);
}

// Slides points along projectDir onto the plane; its length and sign cancel out. For the plane z =
// 0 and direction (1,0,-1), dn is -1 and (0,0,2) lands on (2,0,0). The result flattens space, so
// it has no inverse.
AcGeMatrix3d& AcGeMatrix3d::setToProjection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir) {
  const AcGeVector3d n = projectionPlane.normal();
  const double dn = projectDir.dotProduct(n);
  setToIdentity();
  // A direction along the plane never reaches it and would divide by almost zero. The bound scales
  // with the direction's length, so a zero direction also ends here, and the caller gets the
  // identity.
  if (std::fabs(dn) <= AcGeContext::gTol.equalVector() * projectDir.length()) return *this;
  // p' = p - dir ((p - o) . n) / (dir . n)
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] -= projectDir[i] * n[j] / dn;
  const double on = projectionPlane.pointOnPlane().asVector().dotProduct(n);
  return setTranslation(projectDir * (on / dn));
}

// Carries the source frame onto the target frame.
AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  AcGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  // The inverse acts first and yields coordinates in the source frame, which to then places in the
  // target. This needs three source axes that do not lie in one plane.
  return *this = to * from.inverse();
}

// The normal alone leaves the turn about it open, so gemath::arbitraryXAxis settles the x axis.
// The frame sits at the world origin and has no translation.
AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  const AcGeVector3d n = unit(normal);
  const AcGeVector3d ax = gemath::arbitraryXAxis(n);
  // The order n cross ax matters: reversed, it would make a left-handed frame.
  return setCoordSystem(AcGePoint3d::kOrigin, ax, n.crossProduct(ax), n);
}

// Takes origin and in-plane axes from the plane itself, so its own coordinates are kept instead of
// a frame derived from the normal.
AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane) {
  AcGePoint3d origin;
  AcGeVector3d a1, a2;
  plane.getCoordSystem(origin, a1, a2);
  return setCoordSystem(origin, a1, a2, plane.normal());
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  setToPlaneToWorld(normal);
  // Inverting the opposite transform keeps the two directions consistent with each other.
  return invert();
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane) {
  setToPlaneToWorld(plane);
  // A plain transpose would not do, as this matrix also carries the plane's origin as translation.
  return invert();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& vec) { return AcGeMatrix3d().setToTranslation(vec); }

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double scaleAll, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(scaleAll, center);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) { return AcGeMatrix3d().setToMirroring(plane); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& pnt) { return AcGeMatrix3d().setToMirroring(pnt); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line) { return AcGeMatrix3d().setToMirroring(line); }

// Gives the identity when projectDir runs along the plane, as the setter does.
AcGeMatrix3d AcGeMatrix3d::projection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir) {
  return AcGeMatrix3d().setToProjection(projectionPlane, projectDir);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis,
                                           toYAxis, toZAxis);
}

// The versions taking a normal use a frame at the world origin, while those taking a plane use the
// plane's own origin and axes. For one plane the two can therefore give different coordinates.
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return AcGeMatrix3d().setToWorldToPlane(normal); }
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane) { return AcGeMatrix3d().setToWorldToPlane(plane); }
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) { return AcGeMatrix3d().setToPlaneToWorld(normal); }
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane) { return AcGeMatrix3d().setToPlaneToWorld(plane); }
