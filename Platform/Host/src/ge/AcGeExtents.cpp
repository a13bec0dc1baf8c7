// The axis-aligned boxes: AcGeExtents2d, AcGeExtents3d and AcDbExtents.
#include <algorithm>

#include "Host/AcDbExtents.h"
#include "Host/AcGeExtents2d.h"
#include "Host/AcGeExtents3d.h"

namespace {
// The host starts an empty box at these corners.
constexpr double kEmpty = 1e20;
}  // namespace

// ---- AcGeExtents2d

AcGeExtents2d::AcGeExtents2d() { reset(); }

// The corners may come in any order, since set sorts them axis by axis.
AcGeExtents2d::AcGeExtents2d(const AcGePoint2d& p1, const AcGePoint2d& p2) { set(p1, p2); }

// An empty box is stored inside out, with the lower corner far above the upper one. The first
// addPoint then pulls both corners onto its point, so the first point needs no special case.
void AcGeExtents2d::reset() {
  m_min.set(kEmpty, kEmpty);
  m_max.set(-kEmpty, -kEmpty);
}

// Sorts each axis on its own, so any two opposite corners will do: (5,0) and (1,3) give a lower
// corner of (1,0) and an upper corner of (5,3).
void AcGeExtents2d::set(const AcGePoint2d& p1, const AcGePoint2d& p2) {
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
}

// Grows the box just enough to take in pt and never shrinks it. On a freshly reset box both
// corners become pt.
AcGeExtents2d& AcGeExtents2d::addPoint(const AcGePoint2d& pt) {
  m_min.set(std::min(m_min.x, pt.x), std::min(m_min.y, pt.y));
  m_max.set(std::max(m_max.x, pt.x), std::max(m_max.y, pt.y));
  return *this;
}

AcGeExtents2d& AcGeExtents2d::addPoints(const AcGePoint2dArray& pts) {
  for (const auto& p : pts) addPoint(p);
  return *this;
}

// Adding the two corners is enough, because they carry the lowest and highest value on both axes.
AcGeExtents2d& AcGeExtents2d::addExt(const AcGeExtents2d& ext) {
  // The corners of an empty box lie at plus and minus kEmpty, so adding them would stretch this
  // box over the whole range.
  if (ext.isEmpty()) return *this;
  addPoint(ext.m_min);
  return addPoint(ext.m_max);
}

// Extends the box to cover a copy of itself moved by vec; it is not a margin on all sides. The box
// (0,0)-(2,2) with vec (3,-1) has a moved copy at (3,-1)-(5,1), and the result is (0,-1)-(5,2).
AcGeExtents2d& AcGeExtents2d::expandBy(const AcGeVector2d& vec) {
  if (isEmpty()) return *this;
  // Both moved corners are worked out before the first addPoint, which already changes m_min and
  // m_max.
  const AcGePoint2d lo = m_min + vec, hi = m_max + vec;
  addPoint(lo);
  return addPoint(hi);
}

// The result is the upright box around the four moved corners, so it can be larger than the moved
// shape. A unit square turned by 45 degrees gets a box about 1.414 wide, and turning it back does
// not restore the old size.
AcGeExtents2d& AcGeExtents2d::transformBy(const AcGeMatrix2d& xfm) {
  if (isEmpty()) return *this;
  // The corners are copied first because reset overwrites m_min and m_max.
  const AcGePoint2d c[4] = {m_min, {m_max.x, m_min.y}, m_max, {m_min.x, m_max.y}};
  reset();
  for (const auto& p : c) addPoint(xfm * p);
  return *this;
}

// The border belongs to the box, and the tolerance moves every side outward by equalPoint.
bool AcGeExtents2d::contains(const AcGePoint2d& pt, const AcGeTol& tol) const {
  const double t = tol.equalPoint();
  return pt.x >= m_min.x - t && pt.x <= m_max.x + t && pt.y >= m_min.y - t && pt.y <= m_max.y + t;
}

// With both extreme corners inside, everything between them is inside too. An empty ext counts as
// not contained.
bool AcGeExtents2d::contains(const AcGeExtents2d& ext, const AcGeTol& tol) const {
  return !ext.isEmpty() && contains(ext.m_min, tol) && contains(ext.m_max, tol);
}

// Two boxes meet when their ranges overlap on every axis. Touching edges count, and so does a gap
// of up to equalPoint.
bool AcGeExtents2d::intersectsWith(const AcGeExtents2d& ext, const AcGeTol& tol) const {
  if (isEmpty() || ext.isEmpty()) return false;
  const double t = tol.equalPoint();
  return ext.m_min.x <= m_max.x + t && ext.m_max.x >= m_min.x - t && ext.m_min.y <= m_max.y + t &&
         ext.m_max.y >= m_min.y - t;
}

// For an empty box the two corners cancel out and the result is the origin, so test isEmpty first
// where that matters.
AcGePoint2d AcGeExtents2d::center() const { return {(m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2}; }

// ---- AcGeExtents3d

AcGeExtents3d::AcGeExtents3d() { reset(); }

AcGeExtents3d::AcGeExtents3d(const AcGePoint3d& p1, const AcGePoint3d& p2) { set(p1, p2); }

// Uses the same inside-out corners as the 2D box, which lets addPoint work without a first-point
// case.
void AcGeExtents3d::reset() {
  m_min.set(kEmpty, kEmpty, kEmpty);
  m_max.set(-kEmpty, -kEmpty, -kEmpty);
}

// Sorts x, y and z separately, so the points can be any two opposite corners.
void AcGeExtents3d::set(const AcGePoint3d& p1, const AcGePoint3d& p2) {
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
}

AcGeExtents3d& AcGeExtents3d::addPoint(const AcGePoint3d& pt) {
  m_min.set(std::min(m_min.x, pt.x), std::min(m_min.y, pt.y), std::min(m_min.z, pt.z));
  m_max.set(std::max(m_max.x, pt.x), std::max(m_max.y, pt.y), std::max(m_max.z, pt.z));
  return *this;
}

AcGeExtents3d& AcGeExtents3d::addPoints(const AcGePoint3dArray& pts) {
  for (const auto& p : pts) addPoint(p);
  return *this;
}

// An empty ext is skipped because its corners at plus and minus kEmpty would swallow this box.
AcGeExtents3d& AcGeExtents3d::addExt(const AcGeExtents3d& ext) {
  if (ext.isEmpty()) return *this;
  addPoint(ext.m_min);
  return addPoint(ext.m_max);
}

// Covers the box and its copy moved by vec, as in 2D; sides that vec points away from stay where
// they are.
AcGeExtents3d& AcGeExtents3d::expandBy(const AcGeVector3d& vec) {
  if (isEmpty()) return *this;
  const AcGePoint3d lo = m_min + vec, hi = m_max + vec;
  addPoint(lo);
  return addPoint(hi);
}

AcGeExtents3d& AcGeExtents3d::transformBy(const AcGeMatrix3d& xfm) {
  if (isEmpty()) return *this;
  // Keeps the old corners, since reset is about to overwrite them.
  const AcGePoint3d lo = m_min, hi = m_max;
  reset();
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the low or high side in x, y and z, so the loop visits all eight
    // corners. For i = 5 the corner is (hi.x, lo.y, hi.z).
    const AcGePoint3d c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    addPoint(xfm * c);
  }
  return *this;
}

bool AcGeExtents3d::contains(const AcGePoint3d& pt, const AcGeTol& tol) const {
  const double t = tol.equalPoint();
  return pt.x >= m_min.x - t && pt.x <= m_max.x + t && pt.y >= m_min.y - t && pt.y <= m_max.y + t &&
         pt.z >= m_min.z - t && pt.z <= m_max.z + t;
}

bool AcGeExtents3d::contains(const AcGeExtents3d& ext, const AcGeTol& tol) const {
  return !ext.isEmpty() && contains(ext.m_min, tol) && contains(ext.m_max, tol);
}

// A single axis on which the boxes lie further apart than the tolerance is enough to rule out a
// meeting.
bool AcGeExtents3d::intersectsWith(const AcGeExtents3d& ext, const AcGeTol& tol) const {
  if (isEmpty() || ext.isEmpty()) return false;
  const double t = tol.equalPoint();
  return ext.m_min.x <= m_max.x + t && ext.m_max.x >= m_min.x - t && ext.m_min.y <= m_max.y + t &&
         ext.m_max.y >= m_min.y - t && ext.m_min.z <= m_max.z + t && ext.m_max.z >= m_min.z - t;
}

AcGePoint3d AcGeExtents3d::center() const {
  return {(m_min.x + m_max.x) / 2, (m_min.y + m_max.y) / 2, (m_min.z + m_max.z) / 2};
}

// ---- AcDbExtents

AcDbExtents::AcDbExtents() = default;

// A constructor cannot return a status, so corners that the checked set refuses are sorted
// instead. With x values 5 and 1, set fails and m_ext.set then stores 1 as the minimum and 5 as
// the maximum.
AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) {
  if (set(min, max) != Acad::eOk) m_ext.set(min, max);
}

AcDbExtents::AcDbExtents(const AcGeExtents3d& ext) : m_ext(ext) {}

AcGePoint3d AcDbExtents::minPoint() const { return m_ext.minPoint(); }

AcGePoint3d AcDbExtents::maxPoint() const { return m_ext.maxPoint(); }

// Unlike AcGeExtents3d::set, this refuses corners in the wrong order and leaves the stored box as
// it was. Equal values pass, so a flat box or a single point is valid.
Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
  if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
  m_ext.set(min, max);
  return Acad::eOk;
}

void AcDbExtents::addPoint(const AcGePoint3d& pt) { m_ext.addPoint(pt); }

void AcDbExtents::addExt(const AcDbExtents& src) { m_ext.addExt(src.m_ext); }

void AcDbExtents::expandBy(const AcGeVector3d& vec) { m_ext.expandBy(vec); }

void AcDbExtents::transformBy(const AcGeMatrix3d& mat) { m_ext.transformBy(mat); }

bool AcDbExtents::contains(const AcGePoint3d& pt, const AcGeTol& tol) const { return m_ext.contains(pt, tol); }

bool AcDbExtents::contains(const AcDbExtents& ext, const AcGeTol& tol) const {
  return m_ext.contains(ext.m_ext, tol);
}
