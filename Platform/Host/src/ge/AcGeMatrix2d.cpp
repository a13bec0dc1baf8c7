/*
 * Builds, combines and examines 3x3 matrices that move points of the plane. Points count as
 * columns: the first two columns hold the images of the axes, the third the translation, and the
 * setTo methods leave the bottom row at 0 0 1. In a product the right factor therefore acts first.
 * The setTo methods start from the identity and change the object in place, while the static
 * functions at the end run them on a temporary and return a copy. Multiplication, inversion and
 * determinant are left to gemath.
 */
#include "Host/AcGeMatrix2d.h"

#include <algorithm>
#include <cmath>

#include "Host/AcGeLine2d.h"
#include "ge/MatrixOps.h"

// Needs no values here because the default constructor already sets the identity.
const AcGeMatrix2d AcGeMatrix2d::kIdentity;

AcGeMatrix2d::AcGeMatrix2d() { setToIdentity(); }

AcGeMatrix2d& AcGeMatrix2d::setToIdentity() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& mat) const {
  AcGeMatrix2d r;
  gemath::multiply<3>(entry, mat.entry, r.entry);
  return r;
}

AcGeMatrix2d& AcGeMatrix2d::operator*=(const AcGeMatrix2d& mat) { return postMultBy(mat); }

// leftSide takes effect after the present transform.
AcGeMatrix2d& AcGeMatrix2d::preMultBy(const AcGeMatrix2d& leftSide) {
  // entry is both a factor and the target, so gemath::multiply has to cope with output that
  // overlaps its input.
  gemath::multiply<3>(leftSide.entry, entry, entry);
  return *this;
}

// rightSide takes effect before the present transform. The target again overlaps a factor.
AcGeMatrix2d& AcGeMatrix2d::postMultBy(const AcGeMatrix2d& rightSide) {
  gemath::multiply<3>(entry, rightSide.entry, entry);
  return *this;
}

// Either argument may be this same object, which again relies on multiply allowing overlap.
AcGeMatrix2d& AcGeMatrix2d::setToProduct(const AcGeMatrix2d& mat1, const AcGeMatrix2d& mat2) {
  gemath::multiply<3>(mat1.entry, mat2.entry, entry);
  return *this;
}

// Gives no sign when the matrix is singular. Use the inverse that returns a Boolean where that can
// happen.
AcGeMatrix2d& AcGeMatrix2d::invert() {
  gemath::invertSquare<3>(entry, entry, gemath::kSingularRelTol);
  return *this;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const {
  AcGeMatrix2d r(*this);
  return r.invert();
}

// Passes tol on as it is, whereas isSingular never goes below kSingularRelTol.
Adesk::Boolean AcGeMatrix2d::inverse(AcGeMatrix2d& inv, double tol) const {
  return gemath::invertSquare<3>(entry, inv.entry, tol);
}

// Tries an inversion into a scratch array and looks only at whether it worked.
Adesk::Boolean AcGeMatrix2d::isSingular(const AcGeTol& tol) const {
  double inv[3][3];
  return !gemath::invertSquare<3>(entry, inv, std::max(tol.equalVector(), gemath::kSingularRelTol));
}

AcGeMatrix2d& AcGeMatrix2d::transposeIt() {
  // j starts right of the diagonal so that each pair is swapped once; a full loop would swap
  // everything back.
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

AcGeMatrix2d AcGeMatrix2d::transpose() const {
  AcGeMatrix2d r(*this);
  return r.transposeIt();
}

Adesk::Boolean AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& mat, const AcGeTol& tol) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The two translation entries are distances and use the point tolerance; all others use the
      // vector tolerance.
      const double t = (j == 2 && i < 2) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[i][j] - mat.entry[i][j]) > t) return Adesk::kFalse;
    }
  return Adesk::kTrue;
}

// The axes may be scaled differently but must stay at right angles and keep some length.
// Translation does not matter.
Adesk::Boolean AcGeMatrix2d::isScaledOrtho(const AcGeTol& tol) const {
  const AcGeVector2d c0(entry[0][0], entry[1][0]), c1(entry[0][1], entry[1][1]);
  if (c0.isZeroLength(tol) || c1.isZeroLength(tol)) return Adesk::kFalse;
  return c0.isPerpendicularTo(c1, tol);
}

Adesk::Boolean AcGeMatrix2d::isUniScaledOrtho(const AcGeTol& tol) const {
  if (!isScaledOrtho(tol)) return Adesk::kFalse;
  const double l0 = std::hypot(entry[0][0], entry[1][0]), l1 = std::hypot(entry[0][1], entry[1][1]);
  // The tolerance grows with the scale: with equalVector at 1e-6, lengths of 1000 and 1000.0005
  // still count as equal.
  return std::fabs(l0 - l1) <= tol.equalVector() * std::max(l0, l1);
}

// With unequal scaling this is the larger factor, so columns (2,0) and (0,3) give 3.
double AcGeMatrix2d::scale() const {
  return std::max(std::hypot(entry[0][0], entry[1][0]), std::hypot(entry[0][1], entry[1][1]));
}

double AcGeMatrix2d::det() const { return gemath::determinant<3>(entry); }

// Replaces only the translation and keeps rotation and scale; setToTranslation clears those first.
AcGeMatrix2d& AcGeMatrix2d::setTranslation(const AcGeVector2d& vec) {
  entry[0][2] = vec.x;
  entry[1][2] = vec.y;
  return *this;
}

AcGeVector2d AcGeMatrix2d::translation() const { return {entry[0][2], entry[1][2]}; }

// The axes become columns, so the matrix turns coordinates in this frame into outer ones: (1,0)
// goes to origin + e0. The axes are stored as given, without being normalised.
AcGeMatrix2d& AcGeMatrix2d::setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& e0,
                                           const AcGeVector2d& e1) {
  setToIdentity();
  entry[0][0] = e0.x;
  entry[1][0] = e0.y;
  entry[0][1] = e1.x;
  entry[1][1] = e1.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

void AcGeMatrix2d::getCoordSystem(AcGePoint2d& origin, AcGeVector2d& e0, AcGeVector2d& e1) const {
  origin.set(entry[0][2], entry[1][2]);
  e0.set(entry[0][0], entry[1][0]);
  e1.set(entry[0][1], entry[1][1]);
}

AcGeMatrix2d& AcGeMatrix2d::setToTranslation(const AcGeVector2d& vec) {
  setToIdentity();
  return setTranslation(vec);
}

// Turns counterclockwise by an angle in radians. The translation is center minus the rotated
// center, which keeps center in place: a quarter turn about (1,0) gets translation (1,-1) and
// sends (2,0) to (1,1).
AcGeMatrix2d& AcGeMatrix2d::setToRotation(double angle, const AcGePoint2d& center) {
  const double c = std::cos(angle), s = std::sin(angle);
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  entry[0][2] = center.x - (c * center.x - s * center.y);
  entry[1][2] = center.y - (s * center.x + c * center.y);
  return *this;
}

// The translation center * (1 - scaleAll) holds the center still: factor 3 about (2,0) gives -4,
// and 3 * 2 - 4 is 2 again.
AcGeMatrix2d& AcGeMatrix2d::setToScaling(double scaleAll, const AcGePoint2d& center) {
  setToIdentity();
  entry[0][0] = entry[1][1] = scaleAll;
  entry[0][2] = center.x * (1.0 - scaleAll);
  entry[1][2] = center.y * (1.0 - scaleAll);
  return *this;
}

// Sends p to 2 pnt - p, which in the plane is the same as half a turn about pnt.
AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& pnt) {
  setToIdentity();
  entry[0][0] = entry[1][1] = -1.0;
  entry[0][2] = 2.0 * pnt.x;
  entry[1][2] = 2.0 * pnt.y;
  return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGeLine2d& line) {
  // The formula below holds only for a unit vector, hence direction() and not the stored vector.
  const AcGeVector2d d = line.direction();
  const AcGePoint2d o = line.pointOnLine();
  // p' = 2 foot - p with foot = o + d (d . (p - o))
  setToIdentity();
  entry[0][0] = 2.0 * d.x * d.x - 1.0;
  entry[0][1] = 2.0 * d.x * d.y;
  entry[1][0] = 2.0 * d.x * d.y;
  entry[1][1] = 2.0 * d.y * d.y - 1.0;
  // od measures how far o lies along d. Taking that part away leaves the foot of the origin on the
  // line, and twice the foot is the translation. For the line y = 1 it is (0,2), so (3,0) goes to
  // (3,2).
  const double od = o.x * d.x + o.y * d.y;
  entry[0][2] = 2.0 * (o.x - d.x * od);
  entry[1][2] = 2.0 * (o.y - d.y * od);
  return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                               const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                               const AcGeVector2d& toE0, const AcGeVector2d& toE1) {
  AcGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromE0, fromE1);
  to.setCoordSystem(toOrigin, toE0, toE1);
  // Read from right to left: the inverse of from turns a point into frame coordinates, and to
  // places them in the target frame. The source axes must not be parallel, or from has no inverse.
  return *this = to * from.inverse();
}

// The setter returns a reference to the temporary, and returning by value copies it before the
// temporary goes away.
AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& vec) { return AcGeMatrix2d().setToTranslation(vec); }

AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& center) {
  return AcGeMatrix2d().setToRotation(angle, center);
}

AcGeMatrix2d AcGeMatrix2d::scaling(double scaleAll, const AcGePoint2d& center) {
  return AcGeMatrix2d().setToScaling(scaleAll, center);
}

AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& pnt) { return AcGeMatrix2d().setToMirroring(pnt); }

AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGeLine2d& line) { return AcGeMatrix2d().setToMirroring(line); }

AcGeMatrix2d AcGeMatrix2d::alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                         const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                         const AcGeVector2d& toE0, const AcGeVector2d& toE1) {
  return AcGeMatrix2d().setToAlignCoordSys(fromOrigin, fromE0, fromE1, toOrigin, toE0, toE1);
}
