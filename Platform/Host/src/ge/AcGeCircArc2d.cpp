/*
 * Models a plane circular arc as a centre, a radius, a reference vector and two angles from that
 * vector, measured in the arc's own sense, clockwise or not. evalPoint turns an angle into a point
 * and angleOf does the reverse, and most other methods rest on these two. Arcs set from points
 * also keep the given end points, so that startPoint and endPoint return them without rounding
 * until a setter drops them. The intersection methods first solve for whole circles and then
 * discard the points outside the arc's angles.
 */
#include "Host/AcGeCircArc2d.h"

#include <algorithm>
#include <cmath>

#include "Host/AcGeLine2d.h"
#include "Host/AcGeLinearEnt2d.h"
#include "ge/ArcOps.h"
#include "ge/GeMath.h"

using gemath::kTwoPi;

namespace {

// Unit vector, or the x axis for a vector without length.
AcGeVector2d unitOrX(const AcGeVector2d& v) { return gearc::unitOr(v, AcGeVector2d(1.0, 0.0)); }

}  // namespace

AcGeCircArc2d::AcGeCircArc2d() = default;

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius) { set(cent, radius); }

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                             const AcGeVector2d& refVec, Adesk::Boolean isClockWise) {
  set(cent, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point, const AcGePoint2d& endPoint) {
  set(startPoint, point, endPoint);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                             Adesk::Boolean bulgeFlag) {
  set(startPoint, endPoint, bulge, bulgeFlag);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius) {
  return set(cent, radius, 0.0, kTwoPi, AcGeVector2d::kXAxis, Adesk::kFalse);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                                  const AcGeVector2d& refVec, Adesk::Boolean isClockWise) {
  m_center = cent;
  // A negative radius counts by its size, so the radius is never below zero.
  m_radius = std::fabs(radius);
  m_refVec = unitOrX(refVec);
  m_clockWise = isClockWise != 0;
  setAngles(startAngle, endAngle);
  m_exactEnds = false;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& point,
                                  const AcGePoint2d& endPoint) {
  // Circumcentre of the three points.
  const AcGeVector2d a = point - startPoint, b = endPoint - startPoint;
  const double cross = a.crossProduct(b);
  m_refVec = AcGeVector2d::kXAxis;
  // The relative bound compares the sine of the angle between a and b with 1e-15, whatever the
  // drawing's size. The absolute one keeps a vanishing cross out of the divisions below.
  if (std::fabs(cross) <= 1e-300 || std::fabs(cross) <= 1e-15 * a.length() * b.length()) {
    // Colinear points have no circle: leave a degenerate arc at the start.
    m_center = startPoint;
    m_radius = 0.0;
    m_clockWise = false;
    m_startAng = m_endAng = 0.0;
    m_exactEnds = false;
    return *this;
  }
  const double a2 = a.lengthSqrd(), b2 = b.lengthSqrd();
  // For (0,0), (1,1), (2,0) the cross is -2 and the offset (1,0), giving radius 1 and a clockwise
  // arc.
  const AcGeVector2d off((b.y * a2 - a.y * b2) / (2.0 * cross), (a.x * b2 - b.x * a2) / (2.0 * cross));
  m_center = startPoint + off;
  m_radius = off.length();
  m_clockWise = cross < 0.0;  // the middle point lies to the right when running clockwise
  // angleOf reads the centre, the sense and m_startAng, so the first two are set beforehand and
  // the old start angle is cleared.
  m_startAng = 0.0;
  m_startAng = angleOf(startPoint);  // in [0, 2pi) while the base is 0
  const double endA = angleOf(endPoint);
  // Angles now count from the start, so the end normally lies above it; one that rounds onto the
  // start makes a full turn rather than an empty arc.
  m_endAng = endA <= m_startAng ? m_startAng + kTwoPi : endA;
  keepEnds(startPoint, endPoint);
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                                  Adesk::Boolean bulgeFlag) {
  const AcGeVector2d chord = endPoint - startPoint;
  const double c = chord.length();
  // With the flag the bulge is the height of the arc over the chord;
  // turn it into the polyline bulge tan(sweep / 4) = height / (chord / 2).
  const double b = bulgeFlag ? (c > 0.0 ? bulge / (c / 2.0) : 0.0) : bulge;
  m_refVec = AcGeVector2d::kXAxis;
  // A straight segment has no circle: it becomes an arc of radius 0 at the chord's midpoint,
  // before anything is divided by b.
  if (b == 0.0 || c == 0.0) {
    m_center = startPoint + chord * 0.5;
    m_radius = 0.0;
    m_clockWise = false;
    m_startAng = m_endAng = 0.0;
    m_exactEnds = false;
    return *this;
  }
  // The centre lies off the chord's midpoint along its left normal by
  // chord * (1 - b^2) / (4 b); the radius is chord * (1 + b^2) / (4 |b|).
  m_center = startPoint + chord * 0.5 + chord.perpVector() * ((1.0 - b * b) / (4.0 * b));
  // With the flag, a chord of 4 and a height of 1 give b = 0.5, the centre 1.5 off the chord and a
  // radius of 2.5.
  m_radius = c * (1.0 + b * b) / (4.0 * std::fabs(b));
  m_clockWise = b < 0.0;
  m_startAng = 0.0;
  m_startAng = angleOf(startPoint);
  // Angles grow in the arc's own sense, so the sweep is added as a positive amount for a negative
  // bulge too.
  m_endAng = m_startAng + 4.0 * std::atan(std::fabs(b));
  keepEnds(startPoint, endPoint);
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setCenter(const AcGePoint2d& cent) {
  m_center = cent;
  // The kept end points no longer fit the moved arc; from here on the ends are computed from the
  // angles.
  m_exactEnds = false;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRadius(double radius) {
  m_radius = std::fabs(radius);
  m_exactEnds = false;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAng, double endAng) {
  m_startAng = startAng;
  m_endAng = gearc::endAngle(startAng, endAng);
  m_exactEnds = false;
  return *this;
}

// Gives the rest of the circle in the same sense: 0 to pi/2 becomes pi/2 to 2 pi. A closed arc has
// no rest and stays as it is.
AcGeCircArc2d& AcGeCircArc2d::setToComplement() {
  if (isClosed()) return *this;
  const double span = m_endAng - m_startAng;
  m_startAng = m_endAng;
  m_endAng = m_startAng + (kTwoPi - span);
  if (m_exactEnds) std::swap(m_startPt, m_endPt);
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& vec) {
  m_refVec = unitOrX(vec);
  m_exactEnds = false;
  return *this;
}

// The angle of the point's direction from the centre, negated for a clockwise arc to undo
// evalPoint and counted from m_startAng. It can lie past m_endAng, which angleWithin tests.
double AcGeCircArc2d::angleOf(const AcGePoint2d& pnt) const {
  const AcGeVector2d d = pnt - m_center;
  double a = std::atan2(m_refVec.crossProduct(d), m_refVec.dotProduct(d));
  if (m_clockWise) a = -a;
  return gemath::angleFrom(a, m_startAng);
}

bool AcGeCircArc2d::angleWithin(double ang, double angTol) const {
  return gearc::angleWithin(ang, m_startAng, m_endAng, angTol);
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param) const {
  AcGeVector2d d = m_refVec;
  d.rotateBy(m_clockWise ? -param : param);
  return m_center + d * m_radius;
}

// Call this after the radius is set: an arc without a radius does not keep its ends.
void AcGeCircArc2d::keepEnds(const AcGePoint2d& start, const AcGePoint2d& end) {
  m_startPt = start;
  m_endPt = end;
  m_exactEnds = m_radius > 0.0;
}

AcGePoint2d AcGeCircArc2d::startPoint() const { return m_exactEnds ? m_startPt : evalPoint(m_startAng); }
AcGePoint2d AcGeCircArc2d::endPoint() const { return m_exactEnds ? m_endPt : evalPoint(m_endAng); }
AcGePoint2d AcGeCircArc2d::midPoint() const { return evalPoint((m_startAng + m_endAng) / 2.0); }

// Signed, unlike the stored angles: a clockwise quarter gives -pi/2.
double AcGeCircArc2d::sweep() const { return m_clockWise ? m_startAng - m_endAng : m_endAng - m_startAng; }

void AcGeCircArc2d::getInterval(AcGeInterval& intrvl) const { intrvl.set(m_startAng, m_endAng); }

double AcGeCircArc2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const {
  // The centre has no direction and is equally far from the whole arc, so the start is chosen.
  if (pnt.distanceTo(m_center) == 0.0) return m_startAng;
  return gearc::paramOrNearerEnd(*this, angleOf(pnt), pnt);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const {
  const AcGePoint2d q = evalPoint(paramOf(pnt, tol));
  if (!m_exactEnds) return q;
  // The kept ends lie on the arc exactly; prefer one that is nearer.
  AcGePoint2d best = q;
  for (const AcGePoint2d& e : {m_startPt, m_endPt})
    if (e.distanceTo(pnt) < best.distanceTo(pnt)) best = e;
  return best;
}

// Parameters are radians, so their difference times the radius is the length. Their order does not
// matter, and they are not held to the arc's span.
double AcGeCircArc2d::length(double fromParam, double toParam, double) const {
  return m_radius * std::fabs(toParam - fromParam);
}

Adesk::Boolean AcGeCircArc2d::isClosed(const AcGeTol&) const { return gearc::isFullTurn(m_startAng, m_endAng); }

AcGeCurve2d& AcGeCircArc2d::reverseParam() {
  // Turning the sense changes which point each angle means, so the angles must be renumbered along
  // with it.
  m_clockWise = !m_clockWise;
  gearc::reverseAngles(m_startAng, m_endAng);
  if (m_exactEnds) std::swap(m_startPt, m_endPt);
  return *this;
}

AcGeExtents2d AcGeCircArc2d::boundBlock() const {
  AcGeExtents2d ext;
  ext.addPoint(startPoint());
  ext.addPoint(endPoint());
  // The circle's extreme points in x and y that the arc passes.
  for (const AcGeVector2d& axis : {AcGeVector2d(1, 0), AcGeVector2d(0, 1), AcGeVector2d(-1, 0), AcGeVector2d(0, -1)}) {
    const AcGePoint2d p = m_center + axis * m_radius;
    // The upper half of a circle gains its top point but not its bottom one. No tolerance is
    // needed, as the end points are already in the box.
    if (angleWithin(angleOf(p), 0.0)) ext.addPoint(p);
  }
  return ext;
}

AcGeEntity2d& AcGeCircArc2d::transformBy(const AcGeMatrix2d& xfm) {
  // Exact for rotations, reflections, uniform scaling and translations;
  // a reflection turns the arc's sense and keeps its angles.
  const double linDet = xfm.entry[0][0] * xfm.entry[1][1] - xfm.entry[0][1] * xfm.entry[1][0];
  m_center.transformBy(xfm);
  AcGeVector2d r = m_refVec;
  r.transformBy(xfm);
  m_refVec = unitOrX(r);
  // The determinant of a uniform scaling is the scale squared: a scale of 2 gives 4, and the
  // radius doubles. The reference vector is made unit again so that the scale is not counted
  // twice.
  m_radius *= std::sqrt(std::fabs(linDet));
  if (linDet < 0.0) m_clockWise = !m_clockWise;
  m_startPt.transformBy(xfm);
  m_endPt.transformBy(xfm);
  return *this;
}

Adesk::Boolean AcGeCircArc2d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kCircArc2d || AcGeCurve2d::isKindOf(entType);
}

Adesk::Boolean AcGeCircArc2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const {
  // The type must match before the cast below is valid.
  if (ent.type() != type()) return Adesk::kFalse;
  const auto& o = static_cast<const AcGeCircArc2d&>(ent);
  if (!m_center.isEqualTo(o.m_center, tol) || std::fabs(m_radius - o.m_radius) > tol.equalPoint())
    return Adesk::kFalse;
  return gearc::sameSpan(*this, o, m_clockWise == o.m_clockWise, tol);
}

Adesk::Boolean AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& numInt, AcGePoint2d& p1,
                                            AcGePoint2d& p2, const AcGeTol& tol) const {
  numInt = 0;
  const AcGeVector2d d = line.direction();
  if (d.isZeroLength()) return Adesk::kFalse;
  const AcGePoint2d p0 = line.pointOnLine();
  // The centre's projection onto the line, which relies on d having unit length.
  const AcGePoint2d foot = p0 + d * (m_center - p0).dotProduct(d);
  const double h = foot.distanceTo(m_center);
  const double t = tol.equalPoint();
  if (h > m_radius + t) return Adesk::kFalse;
  AcGePoint2d cand[2];
  int n = 0;
  // Within tolerance of touching, the two crossings merge into one point, moved onto the circle.
  if (std::fabs(h - m_radius) <= t) {
    cand[n++] = h > 0.0 ? m_center + (foot - m_center) * (m_radius / h) : foot;  // touching
  } else {
    const double s = std::sqrt(std::max(0.0, m_radius * m_radius - h * h));
    cand[n++] = foot - d * s;
    cand[n++] = foot + d * s;
  }
  // A distance t along the circle is an angle of t / radius.
  const double angTol = m_radius > 0.0 ? t / m_radius : 0.0;
  AcGePoint2d* out[2] = {&p1, &p2};
  for (int i = 0; i < n; ++i) {
    if (!angleWithin(angleOf(cand[i]), angTol)) continue;
    // The candidates were found on the unbounded line, so they are checked against the line entity
    // itself.
    if (line.distanceTo(cand[i], tol) > t) continue;
    *out[numInt++] = cand[i];
  }
  return numInt > 0;
}

Adesk::Boolean AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& numInt, AcGePoint2d& p1,
                                            AcGePoint2d& p2, const AcGeTol& tol) const {
  numInt = 0;
  const double t = tol.equalPoint();
  const AcGeVector2d cc = arc.m_center - m_center;
  const double d = cc.length();
  const double r1 = m_radius, r2 = arc.m_radius;
  // Circles with one centre give no direction between centres, so equal circles also report no
  // points.
  if (d <= t) return Adesk::kFalse;  // concentric
  if (d > r1 + r2 + t || d < std::fabs(r1 - r2) - t) return Adesk::kFalse;
  const AcGeVector2d u = cc / d;
  AcGePoint2d cand[2];
  int n = 0;
  if (std::fabs(d - (r1 + r2)) <= t) {
    cand[n++] = m_center + u * r1;  // touching from outside
  } else if (std::fabs(d - std::fabs(r1 - r2)) <= t) {
    // When this circle is the smaller, the touching point lies away from the other centre: radii 1
    // and 3 at distance 2 meet at -u.
    cand[n++] = m_center + u * (r1 >= r2 ? r1 : -r1);  // touching from inside
  } else {
    // Distance from this centre to the common chord; h is half that chord. Two radii of 5 at
    // distance 6 give a = 3 and h = 4.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const AcGePoint2d base = m_center + u * a;
    cand[n++] = base + u.perpVector() * h;
    cand[n++] = base - u.perpVector() * h;
  }
  AcGePoint2d* out[2] = {&p1, &p2};
  for (int i = 0; i < n; ++i) {
    // The point must lie on both arcs, each with the tolerance turned into an angle by its own
    // radius.
    if (!angleWithin(angleOf(cand[i]), r1 > 0.0 ? t / r1 : 0.0)) continue;
    if (!arc.angleWithin(arc.angleOf(cand[i]), r2 > 0.0 ? t / r2 : 0.0)) continue;
    *out[numInt++] = cand[i];
  }
  return numInt > 0;
}

Adesk::Boolean AcGeCircArc2d::tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol) const {
  double param;
  if (!isOn(pnt, param, tol)) return Adesk::kFalse;
  const AcGeVector2d radial = evalPoint(param) - m_center;
  // The radius turned left points counter-clockwise; negating it for a clockwise arc makes the
  // line follow the arc's sense.
  line.set(pnt, m_clockWise ? -radial.perpVector() : radial.perpVector());
  return Adesk::kTrue;
}

// Tests the whole disc, boundary included within tolerance, and ignores the arc's angles.
Adesk::Boolean AcGeCircArc2d::isInside(const AcGePoint2d& pnt, const AcGeTol& tol) const {
  return pnt.distanceTo(m_center) <= m_radius + tol.equalPoint();
}
