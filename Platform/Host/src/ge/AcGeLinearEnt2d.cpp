// The 2D straight curves: AcGeLinearEnt2d, AcGeLine2d, AcGeLineSeg2d, AcGeRay2d.
#include "Host/AcGeLinearEnt2d.h"

#include <cmath>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGeRay2d.h"
#include "ge/LinearOps.h"

// ---- AcGeLinearEnt2d

Adesk::Boolean AcGeLinearEnt2d::isKindOf(AcGe::EntityId entType) const {
  // Checks its own id and then asks the base class, so a segment also answers to the ids of its
  // ancestors.
  return entType == AcGe::kLinearEnt2d || AcGeCurve2d::isKindOf(entType);
}

// m_vec keeps its length because parameters are counted in it. Code that needs real distances
// takes this direction instead.
AcGeVector2d AcGeLinearEnt2d::direction() const { return gelinear::unit(m_vec); }

double AcGeLinearEnt2d::clampParam(double t) const { return gelinear::clamp(gelinear::intervalOf(*this), t); }

// tolDist is a distance while t counts lengths of m_vec, so m_vec is handed over along with the
// interval.
bool AcGeLinearEnt2d::paramWithin(double t, double tolDist) const {
  return gelinear::within(gelinear::intervalOf(*this), m_vec, t, tolDist);
}

// Parameter 0 is m_point and 1 is m_point + m_vec. Nothing is clamped: on a segment from (0,0) to
// (4,0), 0.5 gives (2,0) and 2 gives (8,0), beyond its end.
AcGePoint2d AcGeLinearEnt2d::evalPoint(double param) const { return m_point + m_vec * param; }

double AcGeLinearEnt2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const {
  return gelinear::paramOf(gelinear::intervalOf(*this), m_point, m_vec, pnt);
}

// evalPoint does not clamp, so whether the result stays within a segment or ray depends on the
// parameter from paramOf.
AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const {
  return evalPoint(paramOf(pnt, tol));
}

double AcGeLinearEnt2d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * m_vec.length();
}

AcGeCurve2d& AcGeLinearEnt2d::reverseParam() {
  gelinear::reverse(gelinear::intervalOf(*this), m_point, m_vec);
  return *this;
}

AcGeEntity2d& AcGeLinearEnt2d::transformBy(const AcGeMatrix2d& xfm) {
  m_point.transformBy(xfm);
  m_vec.transformBy(xfm);
  return *this;
}

AcGeExtents2d AcGeLinearEnt2d::boundBlock() const {
  return gelinear::bounds<AcGeExtents2d, 2>(gelinear::intervalOf(*this), m_point, m_vec);
}

Adesk::Boolean AcGeLinearEnt2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const {
  // Equal types make the cast below valid. They also mean that the interval of this object holds
  // for both, since line, segment and ray each have a fixed one.
  if (ent.type() != type()) return Adesk::kFalse;
  const auto& o = static_cast<const AcGeLinearEnt2d&>(ent);
  return gelinear::sameCurve(gelinear::intervalOf(*this), m_point, m_vec, o.m_point, o.m_vec, tol,
                             [&] { return isColinearTo(o, tol); });
}

// Solves m_point + t m_vec = line.m_point + u line.m_vec. For m_vec (4,0) at the origin and a line
// from (1,-1) with vector (0,2), den is 8, t is 2/8 and u is 4/8, so they meet at (1,0). intPnt is
// written only on success.
Adesk::Boolean AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
                                              const AcGeTol& tol) const {
  // Parallel vectors would make den zero or nearly so. Curves lying on one another are therefore
  // no intersection here; overlap handles them.
  if (m_vec.isZeroLength(tol) || line.m_vec.isZeroLength(tol) || isParallelTo(line, tol)) return Adesk::kFalse;
  const double den = m_vec.crossProduct(line.m_vec);
  const AcGeVector2d w = line.m_point - m_point;
  const double t = w.crossProduct(line.m_vec) / den;
  const double u = w.crossProduct(m_vec) / den;
  // The carrier lines do cross, but the point must also lie within the interval of both curves.
  if (!paramWithin(t, tol.equalPoint()) || !line.paramWithin(u, tol.equalPoint())) return Adesk::kFalse;
  intPnt = evalPoint(t);
  return Adesk::kTrue;
}

Adesk::Boolean AcGeLinearEnt2d::overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap,
                                        const AcGeTol& tol) const {
  // Cleared first, so the caller gets a null pointer when the curves are not colinear.
  overlap = nullptr;
  if (!isColinearTo(line, tol)) return Adesk::kFalse;
  // The template arguments name the possible result types: the shared part can be a segment, a ray
  // or a whole line.
  overlap = gelinear::overlap<AcGeLinearEnt2d, AcGeLineSeg2d, AcGeRay2d, AcGeLine2d>(
      gelinear::intervalOf(*this), m_point, m_vec, gelinear::intervalOf(line), line.m_point, line.m_vec, tol);
  return overlap ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const {
  return m_vec.isParallelTo(line.m_vec, tol);
}

Adesk::Boolean AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const {
  return m_vec.isPerpendicularTo(line.m_vec, tol);
}

// Compares the endless carrier lines and ignores the intervals, so two segments with a gap between
// them can still be colinear.
Adesk::Boolean AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const {
  if (!isParallelTo(line, tol)) return Adesk::kFalse;
  // With a unit vector the cross product is the distance of line.m_point from this line. With
  // m_vec (10,0) and an offset of 0.5, the raw vector would give 5 instead.
  const AcGeVector2d d = direction();
  return std::fabs(d.crossProduct(line.m_point - m_point)) <= tol.equalPoint();
}

// The new line starts at pnt itself, not at the point where it crosses this curve.
void AcGeLinearEnt2d::getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const {
  perpLine.set(pnt, direction().perpVector());
}

// Passes m_point and m_vec on unchanged, so a parameter gives the same point on the line as on
// this curve.
void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const { line.set(m_point, m_vec); }

// ---- AcGeLine2d

const AcGeLine2d AcGeLine2d::kXAxis(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0));
const AcGeLine2d AcGeLine2d::kYAxis(AcGePoint2d(0.0, 0.0), AcGeVector2d(0.0, 1.0));

AcGeLine2d::AcGeLine2d() = default;
AcGeLine2d::AcGeLine2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) { set(pnt, vec); }
AcGeLine2d::AcGeLine2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) { set(pnt1, pnt2); }

AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec) {
  m_point = pnt;
  m_vec = vec;
  return *this;
}

// The vector is the full difference, which puts parameter 0 at pnt1 and 1 at pnt2. Equal points
// leave a zero vector, which intersectWith turns down.
AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) { return set(pnt1, pnt2 - pnt1); }

Adesk::Boolean AcGeLine2d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kLine2d || AcGeLinearEnt2d::isKindOf(entType);
}

void AcGeLine2d::getInterval(AcGeInterval& intrvl) const { intrvl.set(); }

// ---- AcGeLineSeg2d

AcGeLineSeg2d::AcGeLineSeg2d() = default;
AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) { set(pnt1, pnt2); }
AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) { set(pnt, vec); }

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) { return set(pnt1, pnt2 - pnt1); }

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec) {
  m_point = pnt;
  m_vec = vec;
  return *this;
}

// The perpendicular is taken from m_vec as it stands, not from the unit direction.
void AcGeLineSeg2d::getBisector(AcGeLine2d& line) const { line.set(midPoint(), m_vec.perpVector()); }

Adesk::Boolean AcGeLineSeg2d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kLineSeg2d || AcGeLinearEnt2d::isKindOf(entType);
}

// These limits make m_point the start and m_point + m_vec the end of the segment.
void AcGeLineSeg2d::getInterval(AcGeInterval& intrvl) const { intrvl.set(0.0, 1.0); }

// ---- AcGeRay2d

AcGeRay2d::AcGeRay2d() = default;
AcGeRay2d::AcGeRay2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) { set(pnt, vec); }
AcGeRay2d::AcGeRay2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) { set(pnt1, pnt2); }

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec) {
  m_point = pnt;
  m_vec = vec;
  return *this;
}

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) { return set(pnt1, pnt2 - pnt1); }

Adesk::Boolean AcGeRay2d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kRay2d || AcGeLinearEnt2d::isKindOf(entType);
}

void AcGeRay2d::getInterval(AcGeInterval& intrvl) const {
  // set() comes first to drop both limits the caller's interval may hold. After setLower it would
  // remove the lower limit again.
  intrvl.set();
  intrvl.setLower(0.0);
}
