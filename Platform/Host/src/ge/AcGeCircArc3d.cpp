/*
 * Models a circular arc in space as a centre, a unit normal, an in-plane reference vector, a
 * radius and two angles measured from that vector about the normal. The setters bring these fields
 * into that form, and the other methods rely on it. Points map to angles through angleOf and back
 * through evalPoint; both rebuild the second in-plane axis as normal cross reference, as do most
 * methods that need it. getPlane exposes the same two axes, so in-plane intersections can be
 * handed to the 2D arc class with the angles unchanged and the results lifted back into space.
 */
#include "Host/AcGeCircArc3d.h"

#include <algorithm>
#include <cmath>

#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeLine2d.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGeLinearEnt3d.h"
#include "Host/AcGePlane.h"
#include "ge/ArcOps.h"
#include "ge/GeMath.h"

using gemath::kTwoPi;

using gearc::unitOr;

AcGeCircArc3d::AcGeCircArc3d() = default;

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius) {
  set(cent, nrm, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle) {
  set(cent, nrm, refVec, radius, startAngle, endAngle);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& secondPoint,
                             const AcGePoint3d& endPoint) {
  set(startPoint, secondPoint, endPoint);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius) {
  // Normalised here because the perpendicular derived from it becomes the reference vector; with
  // no reference given, where angle 0 falls on the circle is up to perpVector.
  const AcGeVector3d n = unitOr(nrm, AcGeVector3d::kZAxis);
  return set(cent, n, n.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                                  double radius, double startAngle, double endAngle) {
  m_center = cent;
  // The sign of the radius is dropped, so -5 gives a radius of 5 and does not turn the arc round.
  m_radius = std::fabs(radius);
  setAxes(nrm, refVec);
  return setAngles(startAngle, endAngle);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& secondPoint,
                                  const AcGePoint3d& endPoint) {
  // Worked relative to endPoint. For (1,0,0), (0,1,0), (-1,0,0): a = (2,0,0), b = (1,1,0), a x b =
  // (0,0,2), so off = (8,0,0) / 8 = (1,0,0), which puts the centre at the origin with radius 1.
  const AcGeVector3d a = startPoint - endPoint, b = secondPoint - endPoint;
  const AcGeVector3d axb = a.crossProduct(b);
  const double axb2 = axb.lengthSqrd();
  // The squared cross product equals |a|^2 |b|^2 sin^2, so the test is relative to the size of the
  // triangle: it trips when the sine of the angle at endPoint is about 1e-15 or less, and also
  // when points coincide.
  if (axb2 <= 1e-30 * a.lengthSqrd() * b.lengthSqrd() || axb2 == 0.0) {
    // Colinear points have no circle: leave a degenerate arc at the start.
    m_center = startPoint;
    m_radius = 0.0;
    m_normal = AcGeVector3d::kZAxis;
    m_refVec = AcGeVector3d::kXAxis;
    m_startAng = m_endAng = 0.0;
    return *this;
  }
  // Circumcentre: endPoint + ((|a|^2 b - |b|^2 a) x (a x b)) / (2 |a x b|^2).
  const AcGeVector3d off = (b * a.lengthSqrd() - a * b.lengthSqrd()).crossProduct(axb) / (2.0 * axb2);
  m_center = endPoint + off;
  m_radius = off.length();
  // Counter-clockwise about the normal from the start through the second point.
  m_normal = unitOr((secondPoint - startPoint).crossProduct(endPoint - secondPoint), AcGeVector3d::kZAxis);
  // Aiming the reference vector at the start point makes the start angle 0. Centre, axes and
  // m_startAng must all be in place before angleOf is called below, since it reads each of them.
  m_refVec = unitOr(startPoint - m_center, m_normal.perpVector());
  m_startAng = 0.0;
  const double endA = angleOf(endPoint);
  // An end angle that comes out at 0 would leave an empty arc, so it is taken as a full turn.
  m_endAng = endA <= 0.0 ? kTwoPi : endA;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setCenter(const AcGePoint3d& cent) {
  m_center = cent;
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec) {
  m_normal = unitOr(normal, AcGeVector3d::kZAxis);
  // The reference vector is kept in the arc's plane.
  const AcGeVector3d r = refVec - m_normal * refVec.dotProduct(m_normal);
  // A reference vector along the normal leaves nothing after the projection, hence the
  // perpendicular as second choice. With normal Z, (3,0,4) projects to (3,0,0) and is stored as
  // the X axis.
  m_refVec = unitOr(r, m_normal.perpVector());
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius) {
  m_radius = std::fabs(radius);
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle) {
  m_startAng = startAngle;
  // The end angle is derived from both arguments, so m_endAng need not equal the value passed in;
  // change the angles together through here.
  m_endAng = gearc::endAngle(startAngle, endAngle);
  return *this;
}

// Takes atan2 of the offset's components along the two in-plane axes, then expresses the angle
// relative to m_startAng. The part along the normal drops out of both dot products, so a point off
// the plane gets the angle of its projection.
double AcGeCircArc3d::angleOf(const AcGePoint3d& pnt) const {
  const AcGeVector3d d = pnt - m_center;
  const AcGeVector3d s = m_normal.crossProduct(m_refVec);
  return gemath::angleFrom(std::atan2(d.dotProduct(s), d.dotProduct(m_refVec)), m_startAng);
}

bool AcGeCircArc3d::angleWithin(double ang, double angTol) const {
  return gearc::angleWithin(ang, m_startAng, m_endAng, angTol);
}

// The parameter is the angle itself and is not checked against the interval, so values outside it
// give points on the rest of the circle. With radius 2 about the origin, normal Z and reference X,
// pi/2 gives (0,2,0).
AcGePoint3d AcGeCircArc3d::evalPoint(double param) const {
  const AcGeVector3d s = m_normal.crossProduct(m_refVec);
  return m_center + (m_refVec * std::cos(param) + s * std::sin(param)) * m_radius;
}

AcGePoint3d AcGeCircArc3d::startPoint() const { return evalPoint(m_startAng); }
AcGePoint3d AcGeCircArc3d::endPoint() const { return evalPoint(m_endAng); }
AcGePoint3d AcGeCircArc3d::midPoint() const { return evalPoint((m_startAng + m_endAng) / 2.0); }

void AcGeCircArc3d::getPlane(AcGePlane& plane) const {
  // The plane's origin and axes must stay the centre, m_refVec and its partner: the intersection
  // methods depend on plane coordinates agreeing with arc angles.
  plane.set(m_center, m_refVec, m_normal.crossProduct(m_refVec));
}

void AcGeCircArc3d::getInterval(AcGeInterval& intrvl) const { intrvl.set(m_startAng, m_endAng); }

double AcGeCircArc3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const {
  const AcGeVector3d d = pnt - m_center;
  const AcGeVector3d inPlane = d - m_normal * d.dotProduct(m_normal);
  // A point on the axis through the centre is equally far from the whole arc and has no angle, so
  // the start is chosen.
  if (inPlane.length() == 0.0) return m_startAng;
  return gearc::paramOrNearerEnd(*this, angleOf(pnt), pnt);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  return evalPoint(paramOf(pnt, tol));
}

// Arc length is radius times swept angle; the order of the parameters does not matter. Radius 2
// from 0 to pi gives 2 pi.
double AcGeCircArc3d::length(double fromParam, double toParam, double) const {
  return m_radius * std::fabs(toParam - fromParam);
}

// Decided by the swept angle alone, unlike the base class test, which compares end points; the
// tolerance plays no part.
Adesk::Boolean AcGeCircArc3d::isClosed(const AcGeTol&) const { return gearc::isFullTurn(m_startAng, m_endAng); }

AcGeCurve3d& AcGeCircArc3d::reverseParam() {
  // Negating the normal flips the second in-plane axis, so the point once at angle t is now at -t.
  // The angles must be rewritten in the same call or the arc would cover the mirrored span.
  m_normal = -m_normal;
  gearc::reverseAngles(m_startAng, m_endAng);
  return *this;
}

AcGeExtents3d AcGeCircArc3d::boundBlock() const {
  AcGeExtents3d ext;
  ext.addPoint(startPoint());
  ext.addPoint(endPoint());
  // The box needs the two ends plus each axis extreme that falls within the span. A unit half
  // circle from 0 to pi in XY adds (1,0), (-1,0) and (0,1) but not (0,-1), giving a box from
  // (-1,0) to (1,1).
  const AcGeVector3d s = m_normal.crossProduct(m_refVec);
  for (int k = 0; k < 3; ++k) {
    // Coordinate k is extreme where tan(a) = s[k] / r[k].
    const double a = std::atan2(s[k], m_refVec[k]);
    for (double cand : {a, a + gemath::kPi})
      if (angleWithin(cand, 0.0)) ext.addPoint(evalPoint(cand));
  }
  return ext;
}

AcGeEntity3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& xfm) {
  // Exact for rigid motions, reflections and uniform scaling: the images of
  // the reference vector and its in-plane partner span the new plane and
  // keep every angle.
  const AcGeVector3d s = m_normal.crossProduct(m_refVec);
  AcGeVector3d r2 = m_refVec, s2 = s;
  r2.transformBy(xfm);
  s2.transformBy(xfm);
  m_center.transformBy(xfm);
  // m_refVec has unit length, so the length of its image is the scale factor.
  m_radius *= r2.length();
  // The normal comes from the two images instead of being transformed itself. Mirroring x sends X
  // to -X and keeps Y, so the normal turns from Z to -Z, which is what keeps the stored angles
  // valid.
  m_normal = unitOr(r2.crossProduct(s2), m_normal);
  m_refVec = unitOr(r2, m_refVec);
  return *this;
}

Adesk::Boolean AcGeCircArc3d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kCircArc3d || AcGeCurve3d::isKindOf(entType);
}

Adesk::Boolean AcGeCircArc3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const {
  // The type check must come first, as the static_cast below depends on it.
  if (ent.type() != type()) return Adesk::kFalse;
  const auto& o = static_cast<const AcGeCircArc3d&>(ent);
  if (!m_center.isEqualTo(o.m_center, tol) || std::fabs(m_radius - o.m_radius) > tol.equalPoint() ||
      !m_normal.isParallelTo(o.m_normal, tol))
    return Adesk::kFalse;
  // Opposite normals are let through above, so the span comparison has to be told whether both
  // arcs turn the same way.
  return gearc::sameSpan(*this, o, m_normal.isCodirectionalTo(o.m_normal, tol) != 0, tol);
}

Adesk::Boolean AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& numInt, AcGePoint3d& p1,
                                            AcGePoint3d& p2, const AcGeTol& tol) const {
  numInt = 0;
  AcGePlane plane;
  getPlane(plane);
  const double t = tol.equalPoint();
  if (!line.isParallelTo(plane, tol)) {
    // Crossing the arc's plane: at most one point, which must lie on the arc.
    AcGePoint3d q;
    if (!line.intersectWith(plane, q, tol)) return Adesk::kFalse;
    if (std::fabs(q.distanceTo(m_center) - m_radius) > t) return Adesk::kFalse;
    // Turns the distance tolerance into an angle: 0.01 on a radius of 10 allows 0.001 radians. A
    // zero radius would divide by zero, so it gets no angular slack.
    if (!angleWithin(angleOf(q), m_radius > 0.0 ? t / m_radius : 0.0)) return Adesk::kFalse;
    p1 = q;
    numInt = 1;
    return Adesk::kTrue;
  }
  if (plane.distanceTo(line.pointOnLine()) > t) return Adesk::kFalse;
  // In the arc's plane: solve in its own coordinates.
  const AcGePoint2d pa = line.pointOnLine().convert2d(plane);
  const AcGePoint3d far = line.pointOnLine() + line.direction();
  const AcGePoint2d pb = far.convert2d(plane);
  const AcGeCircArc2d arc2(AcGePoint2d(0, 0), m_radius, m_startAng, m_endAng);
  // The 2D line is unbounded, which is why each hit is tested against the original line entity
  // below. numInt advances just for kept hits, so a single survivor lands in p1 even when it was
  // the second candidate.
  const AcGeLine2d carrier(pa, pb);
  AcGePoint2d q[2];
  int n = 0;
  arc2.intersectWith(carrier, n, q[0], q[1], tol);
  AcGePoint3d* out[2] = {&p1, &p2};
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d q3(plane, q[i]);
    if (line.distanceTo(q3, tol) > t) continue;  // beyond the segment or ray
    *out[numInt++] = q3;
  }
  return numInt > 0;
}

Adesk::Boolean AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1,
                                            AcGePoint3d& p2, const AcGeTol& tol) const {
  numInt = 0;
  AcGePlane plane;
  getPlane(plane);
  // Works only for arcs that share a plane within tolerance; other pairs return false with numInt
  // at 0.
  if (!m_normal.isParallelTo(arc.m_normal, tol) || plane.distanceTo(arc.m_center) > tol.equalPoint())
    return Adesk::kFalse;
  const AcGeCircArc2d mine(AcGePoint2d(0, 0), m_radius, m_startAng, m_endAng);
  // The other arc in this arc's coordinates; its sense flips when its normal
  // points the other way.
  const AcGeVector3d s = m_normal.crossProduct(m_refVec);
  const AcGeVector2d ref2(arc.m_refVec.dotProduct(m_refVec), arc.m_refVec.dotProduct(s));
  const bool flipped = arc.m_normal.dotProduct(m_normal) < 0.0;
  const AcGeCircArc2d theirs(arc.m_center.convert2d(plane), arc.m_radius, arc.m_startAng, arc.m_endAng, ref2,
                             flipped ? Adesk::kTrue : Adesk::kFalse);
  AcGePoint2d q1, q2;
  int n = 0;
  mine.intersectWith(theirs, n, q1, q2, tol);
  if (n > 0) p1 = AcGePoint3d(plane, q1);
  if (n > 1) p2 = AcGePoint3d(plane, q2);
  numInt = n;
  return numInt > 0;
}

Adesk::Boolean AcGeCircArc3d::intersectWith(const AcGePlanarEnt& plane, int& numInt, AcGePoint3d& p1,
                                            AcGePoint3d& p2, const AcGeTol& tol) const {
  numInt = 0;
  AcGePlane own;
  getPlane(own);
  const AcGePlane other(plane.pointOnPlane(), plane.normal());
  AcGeLine3d line;
  if (!own.intersectWith(other, line, tol)) return Adesk::kFalse;
  // The line lies in the arc's own plane, so the call takes the in-plane branch of the line
  // overload.
  return intersectWith(line, numInt, p1, p2, tol);
}

Adesk::Boolean AcGeCircArc3d::tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol) const {
  double param;
  if (!isOn(pnt, param, tol)) return Adesk::kFalse;
  const AcGeVector3d s = m_normal.crossProduct(m_refVec);
  // This is the derivative of evalPoint without the radius, so the line runs towards increasing
  // parameter; at parameter 0 it follows s.
  line.set(pnt, s * std::cos(param) - m_refVec * std::sin(param));
  return Adesk::kTrue;
}

// Tests against the whole disc: the start and end angles are not consulted, so a point beside a
// short arc still counts when it is within the radius.
Adesk::Boolean AcGeCircArc3d::isInside(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  const AcGeVector3d d = pnt - m_center;
  if (std::fabs(d.dotProduct(m_normal)) > tol.equalPoint()) return Adesk::kFalse;
  return d.length() <= m_radius + tol.equalPoint();
}
