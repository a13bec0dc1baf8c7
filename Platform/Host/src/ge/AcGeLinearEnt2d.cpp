// The 2D straight curves: AcGeLinearEnt2d, AcGeLine2d, AcGeLineSeg2d, AcGeRay2d.
#include "Host/AcGeLinearEnt2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGeRay2d.h"

namespace {
const double kInf = std::numeric_limits<double>::infinity();
}

// ---- AcGeLinearEnt2d

Adesk::Boolean AcGeLinearEnt2d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kLinearEnt2d || AcGeCurve2d::isKindOf(entType);
}

AcGeVector2d AcGeLinearEnt2d::direction() const {
  const double l = m_vec.length();
  return l > 0.0 ? m_vec / l : m_vec;
}

double AcGeLinearEnt2d::clampParam(double t) const {
  AcGeInterval iv;
  getInterval(iv);
  if (iv.isBoundedBelow()) t = std::max(t, iv.lowerBound());
  if (iv.isBoundedAbove()) t = std::min(t, iv.upperBound());
  return t;
}

bool AcGeLinearEnt2d::paramWithin(double t, double tolDist) const {
  AcGeInterval iv;
  getInterval(iv);
  const double l = m_vec.length();
  return iv.contains(t, l > 0.0 ? tolDist / l : 0.0);
}

AcGePoint2d AcGeLinearEnt2d::evalPoint(double param) const { return m_point + m_vec * param; }

double AcGeLinearEnt2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const {
  const double l2 = m_vec.lengthSqrd();
  if (l2 == 0.0) return 0.0;
  return clampParam((pnt - m_point).dotProduct(m_vec) / l2);
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const {
  return evalPoint(paramOf(pnt, tol));
}

double AcGeLinearEnt2d::length(double fromParam, double toParam, double) const {
  return std::fabs(toParam - fromParam) * m_vec.length();
}

AcGeCurve2d& AcGeLinearEnt2d::reverseParam() {
  AcGeInterval iv;
  getInterval(iv);
  if (iv.isBounded()) {
    m_point = evalPoint(iv.upperBound());
    m_vec = -m_vec;
  } else if (!iv.isBoundedBelow() && !iv.isBoundedAbove()) {
    m_vec = -m_vec;
  }
  // A ray cannot run the other way without changing its points.
  return *this;
}

AcGeEntity2d& AcGeLinearEnt2d::transformBy(const AcGeMatrix2d& xfm) {
  m_point.transformBy(xfm);
  m_vec.transformBy(xfm);
  return *this;
}

AcGeExtents2d AcGeLinearEnt2d::boundBlock() const {
  AcGeInterval iv;
  getInterval(iv);
  AcGeExtents2d ext;
  auto farPoint = [&](double sign) {
    return AcGePoint2d(m_vec.x == 0.0 ? m_point.x : sign * m_vec.x * kInf,
                       m_vec.y == 0.0 ? m_point.y : sign * m_vec.y * kInf);
  };
  ext.addPoint(iv.isBoundedBelow() ? evalPoint(iv.lowerBound()) : farPoint(-1.0));
  ext.addPoint(iv.isBoundedAbove() ? evalPoint(iv.upperBound()) : farPoint(1.0));
  return ext;
}

Adesk::Boolean AcGeLinearEnt2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const {
  if (ent.type() != type()) return Adesk::kFalse;
  const auto& o = static_cast<const AcGeLinearEnt2d&>(ent);
  AcGeInterval iv;
  getInterval(iv);
  if (iv.isBounded()) {
    // Segments: the same two ends, in either order.
    const AcGePoint2d s = m_point, e = m_point + m_vec, os = o.m_point, oe = o.m_point + o.m_vec;
    return (s.isEqualTo(os, tol) && e.isEqualTo(oe, tol)) || (s.isEqualTo(oe, tol) && e.isEqualTo(os, tol));
  }
  if (iv.isBoundedBelow())  // rays
    return m_point.isEqualTo(o.m_point, tol) && m_vec.isCodirectionalTo(o.m_vec, tol);
  return isColinearTo(o, tol);
}

Adesk::Boolean AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
                                              const AcGeTol& tol) const {
  if (m_vec.isZeroLength(tol) || line.m_vec.isZeroLength(tol) || isParallelTo(line, tol)) return Adesk::kFalse;
  const double den = m_vec.crossProduct(line.m_vec);
  const AcGeVector2d w = line.m_point - m_point;
  const double t = w.crossProduct(line.m_vec) / den;
  const double u = w.crossProduct(m_vec) / den;
  if (!paramWithin(t, tol.equalPoint()) || !line.paramWithin(u, tol.equalPoint())) return Adesk::kFalse;
  intPnt = evalPoint(t);
  return Adesk::kTrue;
}

Adesk::Boolean AcGeLinearEnt2d::overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap,
                                        const AcGeTol& tol) const {
  overlap = nullptr;
  if (!isColinearTo(line, tol)) return Adesk::kFalse;
  const double l2 = m_vec.lengthSqrd();
  auto paramHere = [&](const AcGePoint2d& p) { return (p - m_point).dotProduct(m_vec) / l2; };
  AcGeInterval mine, theirs;
  getInterval(mine);
  line.getInterval(theirs);
  double lo = mine.isBoundedBelow() ? mine.lowerBound() : -kInf;
  double hi = mine.isBoundedAbove() ? mine.upperBound() : kInf;
  // The other entity's ends in this entity's parameter; its direction may be reversed.
  const bool same = m_vec.dotProduct(line.m_vec) > 0.0;
  double olo = -kInf, ohi = kInf;
  if (theirs.isBoundedBelow()) (same ? olo : ohi) = paramHere(line.evalPoint(theirs.lowerBound()));
  if (theirs.isBoundedAbove()) (same ? ohi : olo) = paramHere(line.evalPoint(theirs.upperBound()));
  lo = std::max(lo, olo);
  hi = std::min(hi, ohi);
  const double tolParam = tol.equalPoint() / std::sqrt(l2);
  if (hi - lo <= tolParam) return Adesk::kFalse;
  if (std::isfinite(lo) && std::isfinite(hi))
    overlap = new AcGeLineSeg2d(evalPoint(lo), evalPoint(hi));
  else if (std::isfinite(lo))
    overlap = new AcGeRay2d(evalPoint(lo), m_vec);
  else if (std::isfinite(hi))
    overlap = new AcGeRay2d(evalPoint(hi), -m_vec);
  else
    overlap = new AcGeLine2d(m_point, m_vec);
  return Adesk::kTrue;
}

Adesk::Boolean AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const {
  return m_vec.isParallelTo(line.m_vec, tol);
}

Adesk::Boolean AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const {
  return m_vec.isPerpendicularTo(line.m_vec, tol);
}

Adesk::Boolean AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const {
  if (!isParallelTo(line, tol)) return Adesk::kFalse;
  const AcGeVector2d d = direction();
  return std::fabs(d.crossProduct(line.m_point - m_point)) <= tol.equalPoint();
}

void AcGeLinearEnt2d::getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const {
  perpLine.set(pnt, direction().perpVector());
}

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

void AcGeLineSeg2d::getBisector(AcGeLine2d& line) const { line.set(midPoint(), m_vec.perpVector()); }

Adesk::Boolean AcGeLineSeg2d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kLineSeg2d || AcGeLinearEnt2d::isKindOf(entType);
}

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
  intrvl.set();
  intrvl.setLower(0.0);
}
