// The 3D straight curves: AcGeLinearEnt3d, AcGeLine3d, AcGeLineSeg3d, AcGeRay3d.
#include "Host/AcGeLinearEnt3d.h"

#include <cmath>

#include "Host/AcGeLine3d.h"
#include "Host/AcGeLineSeg3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGeRay3d.h"
#include "ge/LinearOps.h"

// ---- AcGeLinearEnt3d

Adesk::Boolean AcGeLinearEnt3d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kLinearEnt3d || AcGeCurve3d::isKindOf(entType);
}

// Gives the unit vector for distance work, while m_vec itself keeps the length that parameters are
// counted in.
AcGeVector3d AcGeLinearEnt3d::direction() const { return gelinear::unit(m_vec); }

double AcGeLinearEnt3d::clampParam(double t) const { return gelinear::clamp(gelinear::intervalOf(*this), t); }

// The tolerance is a distance and t is not, so m_vec goes along to relate the two.
bool AcGeLinearEnt3d::paramWithin(double t, double tolDist) const {
  return gelinear::within(gelinear::intervalOf(*this), m_vec, t, tolDist);
}

// Works for any parameter, also outside the interval; callers that care use clampParam or
// paramWithin.
AcGePoint3d AcGeLinearEnt3d::evalPoint(double param) const { return m_point + m_vec * param; }

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const {
  return gelinear::paramOf(gelinear::intervalOf(*this), m_point, m_vec, pnt);
}

// Only paramOf can hold the result inside a segment or ray, as evalPoint accepts every parameter.
AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  return evalPoint(paramOf(pnt, tol));
}

// Scales the parameter difference by the length of m_vec. The interval plays no part, so
// parameters past the end of a segment are measured as well.
double AcGeLinearEnt3d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * m_vec.length();
}

AcGeCurve3d& AcGeLinearEnt3d::reverseParam() {
  gelinear::reverse(gelinear::intervalOf(*this), m_point, m_vec);
  return *this;
}

AcGeEntity3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& xfm) {
  // The end point is taken before m_point changes. Start and end are then both moved as points and
  // m_vec is their difference, which cancels the translation: moving by (5,0,0) leaves m_vec as it
  // was.
  const AcGePoint3d end = m_point + m_vec;
  m_point.transformBy(xfm);
  m_vec = (xfm * end) - m_point;
  return *this;
}

AcGeExtents3d AcGeLinearEnt3d::boundBlock() const {
  return gelinear::bounds<AcGeExtents3d, 3>(gelinear::intervalOf(*this), m_point, m_vec);
}

Adesk::Boolean AcGeLinearEnt3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const {
  // Must stand before the cast, and lets the interval of this object serve for both.
  if (ent.type() != type()) return Adesk::kFalse;
  const auto& o = static_cast<const AcGeLinearEnt3d&>(ent);
  // The colinearity test is passed as a lambda, so sameCurve decides whether it needs to run.
  return gelinear::sameCurve(gelinear::intervalOf(*this), m_point, m_vec, o.m_point, o.m_vec, tol,
                             [&] { return isColinearTo(o, tol); });
}

// Finds the nearest points of the two carrier lines and accepts them if they coincide within
// tolerance. For v = (2,0,0) at the origin and w = (0,4,0) at (1,-1,0), den is 64, t is 32/64 and
// u is 16/64, and both points are (1,0,0).
Adesk::Boolean AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt,
                                              const AcGeTol& tol) const {
  if (m_vec.isZeroLength(tol) || line.m_vec.isZeroLength(tol) || isParallelTo(line, tol)) return Adesk::kFalse;
  // Closest points of the two carrier lines: p + t v and q + u w.
  const AcGeVector3d& v = m_vec;
  const AcGeVector3d& w = line.m_vec;
  // r runs from the other line's base point to this one; turning it round would flip the signs of
  // d and e and so of t and u.
  const AcGeVector3d r = m_point - line.m_point;
  const double a = v.dotProduct(v), b = v.dotProduct(w), c = w.dotProduct(w);
  const double d = v.dotProduct(r), e = w.dotProduct(r);
  const double den = a * c - b * b;
  // In exact arithmetic den is zero only for parallel vectors and never negative. Rounding can
  // still push it there for nearly parallel ones, and the divisions below need it positive.
  if (den <= 0.0) return Adesk::kFalse;
  const double t = (b * e - c * d) / den;
  const double u = (a * e - b * d) / den;
  const AcGePoint3d pa = evalPoint(t), pb = line.evalPoint(u);
  if (pa.distanceTo(pb) > tol.equalPoint()) return Adesk::kFalse;  // skew
  // Tested last, since t and u describe the endless lines and may lie beyond the ends of the
  // actual curves.
  if (!paramWithin(t, tol.equalPoint()) || !line.paramWithin(u, tol.equalPoint())) return Adesk::kFalse;
  // The result lies on this curve and can be up to equalPoint away from the other one.
  intPnt = pa;
  return Adesk::kTrue;
}

// Treats the plane as unbounded, using only a point and the normal. From (0,0,5) with m_vec
// (0,0,-2) to the plane z = 1, t is -4 / -2 = 2: a ray hits it, while a segment ends too early.
Adesk::Boolean AcGeLinearEnt3d::intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPnt,
                                              const AcGeTol& tol) const {
  // A curve parallel to the plane would make the divisor below zero, so one lying in the plane
  // also returns false; isOn answers that case.
  if (m_vec.isZeroLength(tol) || isParallelTo(plane, tol)) return Adesk::kFalse;
  const AcGeVector3d n = plane.normal();
  // The normal appears above and below the division, so its length cancels out.
  const double t = (plane.pointOnPlane() - m_point).dotProduct(n) / m_vec.dotProduct(n);
  if (!paramWithin(t, tol.equalPoint())) return Adesk::kFalse;
  intPnt = evalPoint(t);
  return Adesk::kTrue;
}

Adesk::Boolean AcGeLinearEnt3d::overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap,
                                        const AcGeTol& tol) const {
  // Set before any return, so no stale pointer is left with the caller.
  overlap = nullptr;
  if (!isColinearTo(line, tol)) return Adesk::kFalse;
  overlap = gelinear::overlap<AcGeLinearEnt3d, AcGeLineSeg3d, AcGeRay3d, AcGeLine3d>(
      gelinear::intervalOf(*this), m_point, m_vec, gelinear::intervalOf(line), line.m_point, line.m_vec, tol);
  return overlap ? Adesk::kTrue : Adesk::kFalse;
}

// Once the curve runs parallel to the plane, one point on the plane puts all of it there.
Adesk::Boolean AcGeLinearEnt3d::isOn(const AcGePlanarEnt& plane, const AcGeTol& tol) const {
  return isParallelTo(plane, tol) && plane.isOn(m_point, tol);
}

Adesk::Boolean AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const {
  return m_vec.isParallelTo(line.m_vec, tol);
}

// The plane is known by its normal, so the tests swap: parallel to the plane means perpendicular
// to the normal.
Adesk::Boolean AcGeLinearEnt3d::isParallelTo(const AcGePlanarEnt& plane, const AcGeTol& tol) const {
  return m_vec.isPerpendicularTo(plane.normal(), tol);
}

Adesk::Boolean AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const {
  return m_vec.isPerpendicularTo(line.m_vec, tol);
}

// The counterpart of the test above: a curve at right angles to the plane runs along its normal.
Adesk::Boolean AcGeLinearEnt3d::isPerpendicularTo(const AcGePlanarEnt& plane, const AcGeTol& tol) const {
  return m_vec.isParallelTo(plane.normal(), tol);
}

Adesk::Boolean AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const {
  if (!isParallelTo(line, tol)) return Adesk::kFalse;
  // Thanks to the unit direction, the length of the cross product is the distance of line.m_point
  // from this carrier line.
  return direction().crossProduct(line.m_point - m_point).length() <= tol.equalPoint();
}

void AcGeLinearEnt3d::getPerpPlane(const AcGePoint3d& pnt, AcGePlane& plane) const { plane.set(pnt, direction()); }

// Only the limits are lost; parameters keep their meaning because m_vec is not normalised.
void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const { line.set(m_point, m_vec); }

// ---- AcGeLine3d

const AcGeLine3d AcGeLine3d::kXAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
const AcGeLine3d AcGeLine3d::kYAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0));
const AcGeLine3d AcGeLine3d::kZAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1));

AcGeLine3d::AcGeLine3d() = default;
AcGeLine3d::AcGeLine3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) { set(pnt, vec); }
AcGeLine3d::AcGeLine3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) { set(pnt1, pnt2); }

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec) {
  m_point = pnt;
  m_vec = vec;
  return *this;
}

// pnt1 gets parameter 0 and pnt2 parameter 1, whatever the distance between them.
AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) { return set(pnt1, pnt2 - pnt1); }

Adesk::Boolean AcGeLine3d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kLine3d || AcGeLinearEnt3d::isKindOf(entType);
}

void AcGeLine3d::getInterval(AcGeInterval& intrvl) const { intrvl.set(); }

// ---- AcGeLineSeg3d

AcGeLineSeg3d::AcGeLineSeg3d() = default;
AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) { set(pnt1, pnt2); }
AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) { set(pnt, vec); }

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) { return set(pnt1, pnt2 - pnt1); }

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec) {
  m_point = pnt;
  m_vec = vec;
  return *this;
}

// The plane through the middle with the segment's direction as normal holds the points equally far
// from both ends.
void AcGeLineSeg3d::getBisector(AcGePlane& plane) const { plane.set(midPoint(), direction()); }

Adesk::Boolean AcGeLineSeg3d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kLineSeg3d || AcGeLinearEnt3d::isKindOf(entType);
}

void AcGeLineSeg3d::getInterval(AcGeInterval& intrvl) const { intrvl.set(0.0, 1.0); }

// ---- AcGeRay3d

AcGeRay3d::AcGeRay3d() = default;
AcGeRay3d::AcGeRay3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) { set(pnt, vec); }
AcGeRay3d::AcGeRay3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) { set(pnt1, pnt2); }

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec) {
  m_point = pnt;
  m_vec = vec;
  return *this;
}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) { return set(pnt1, pnt2 - pnt1); }

Adesk::Boolean AcGeRay3d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kRay3d || AcGeLinearEnt3d::isKindOf(entType);
}

// The interval is cleared before the lower limit is set, since a full reset afterwards would undo
// it.
void AcGeRay3d::getInterval(AcGeInterval& intrvl) const {
  intrvl.set();
  intrvl.setLower(0.0);
}
