// The flat surfaces: AcGePlanarEnt and AcGePlane.
#include "Host/AcGePlane.h"

#include <cmath>

#include "Host/AcGeLine3d.h"
#include "Host/AcGeLinearEnt3d.h"
#include "ge/PlaneBasis.h"

// ---- AcGePlanarEnt

AcGePlanarEnt::AcGePlanarEnt() = default;

// Answers for its own id, then passes the question up to AcGeSurface, so a plane also counts as
// every kind its bases report.
Adesk::Boolean AcGePlanarEnt::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kPlanarEnt || AcGeSurface::isKindOf(entType);
}

// The linear entity does the work here and in the other mixed tests, so the line-against-plane
// arithmetic is kept on its side only.
Adesk::Boolean AcGePlanarEnt::intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& pnt,
                                            const AcGeTol& tol) const {
  return linEnt.intersectWith(*this, pnt, tol);
}

Adesk::Boolean AcGePlanarEnt::isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const {
  return linEnt.isParallelTo(*this, tol);
}

// Planes facing opposite ways count as parallel. A plane whose axes are parallel or zero has a
// zero normal, and the vector test then answers false.
Adesk::Boolean AcGePlanarEnt::isParallelTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const {
  return normal().isParallelTo(otherPlnEnt.normal(), tol);
}

Adesk::Boolean AcGePlanarEnt::isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol) const {
  return linEnt.isPerpendicularTo(*this, tol);
}

Adesk::Boolean AcGePlanarEnt::isPerpendicularTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const {
  return normal().isPerpendicularTo(otherPlnEnt.normal(), tol);
}

// Once the planes are parallel, one point of the other plane is enough to decide the rest. The
// sense of the normals does not matter here, unlike in AcGePlane::isEqualTo.
Adesk::Boolean AcGePlanarEnt::isCoplanarTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol) const {
  return isParallelTo(otherPlnEnt, tol) && isOn(otherPlnEnt.pointOnPlane(), tol);
}

void AcGePlanarEnt::get(AcGePoint3d& origin, AcGeVector3d& uVec, AcGeVector3d& vVec) const {
  origin = m_origin;
  uVec = m_u;
  vVec = m_v;
}

// The order of the axes sets the side the normal points to: swapping m_u and m_v flips it. With
// m_u (2,0,0) and m_v (0,3,0) the product is (0,0,6) and the result (0,0,1). Parallel or zero axes
// give the zero vector, not an error.
AcGeVector3d AcGePlanarEnt::normal() const {
  const AcGeVector3d n = m_u.crossProduct(m_v);
  const double l = n.length();
  return l > 0.0 ? n / l : n;
}

// The coefficients satisfy ax + by + cz + d = 0 with (a, b, c) of unit length, so the plane z = 5
// facing up gives 0, 0, 1, -5.
void AcGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const {
  const AcGeVector3d n = normal();
  a = n.x;
  b = n.y;
  c = n.z;
  d = -n.dotProduct(m_origin.asVector());
}

// Returns a perpendicular frame of unit axes, whereas get() hands out the stored axes. axis2
// matches the direction of m_v only if the stored axes are at right angles, so parameters for
// evalPoint must not be read in this frame.
void AcGePlanarEnt::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const {
  origin = m_origin;
  const double l = m_u.length();
  axis1 = l > 0.0 ? m_u / l : m_u;
  axis2 = normal().crossProduct(axis1);
}

// Parameters count multiples of the stored axes, not distances: with m_u (2,0,0), param.x = 3
// moves the point by 6.
AcGePoint3d AcGePlanarEnt::evalPoint(const AcGePoint2d& param) const {
  return m_origin + m_u * param.x + m_v * param.y;
}

// Uses the same unnormalised axes as evalPoint, so both work to the same parameter scale.
AcGePoint2d AcGePlanarEnt::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const {
  const AcGeVector2d c = gemath::decompose(pnt - m_origin, m_u, m_v);
  return {c.x, c.y};
}

// Takes the signed distance off along the normal. With a zero normal the point comes back
// unchanged.
AcGePoint3d AcGePlanarEnt::closestPointTo(const AcGePoint3d& pnt, const AcGeTol&) const {
  const AcGeVector3d n = normal();
  return pnt - n * (pnt - m_origin).dotProduct(n);
}

AcGeEntity3d& AcGePlanarEnt::transformBy(const AcGeMatrix3d& xfm) {
  // The tips of both axes must be taken before m_origin moves. Transforming them as points and
  // subtracting the new origin cancels any translation, while rotation, scale and shear stay in
  // the axes. The normal follows by itself, as it is derived from them.
  const AcGePoint3d pu = m_origin + m_u, pv = m_origin + m_v;
  m_origin.transformBy(xfm);
  m_u = (xfm * pu) - m_origin;
  m_v = (xfm * pv) - m_origin;
  return *this;
}

// ---- AcGePlane

const AcGePlane AcGePlane::kXYPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
// The axes go in cyclic order, y then z here and z then x below, so that the normals point along
// +x and +y. In kZXPlane the first parameter therefore runs along z.
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0));

AcGePlane::AcGePlane() = default;

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }

AcGePlane::AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV) {
  set(pntU, org, pntV);
}

AcGePlane::AcGePlane(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
  set(org, uAxis, vAxis);
}

AcGePlane::AcGePlane(double a, double b, double c, double d) { set(a, b, c, d); }

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
  const double l = normal.length();
  // A normal without length falls back to the world z axis, so the plane still has a direction.
  const AcGeVector3d n = l > 0.0 ? normal / l : AcGeVector3d(0, 0, 1);
  m_origin = origin;
  m_u = gemath::arbitraryXAxis(n);
  // Crossing in this order makes u x v point along n; the reverse would turn the plane over.
  m_v = n.crossProduct(m_u);
  return *this;
}

// The middle argument is the origin. The axes keep their full length, so pntU has parameters (1,
// 0) and pntV (0, 1). Three points on one line leave the plane without a normal.
AcGePlane& AcGePlane::set(const AcGePoint3d& pntU, const AcGePoint3d& org, const AcGePoint3d& pntV) {
  m_origin = org;
  m_u = pntU - org;
  m_v = pntV - org;
  return *this;
}

// The axes are stored as given, neither scaled to unit length nor made perpendicular.
AcGePlane& AcGePlane::set(const AcGePoint3d& org, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis) {
  m_origin = org;
  m_u = uAxis;
  m_v = vAxis;
  return *this;
}

AcGePlane& AcGePlane::set(double a, double b, double c, double d) {
  const AcGeVector3d n(a, b, c);
  const double l2 = n.lengthSqrd();
  // Without a direction there is no plane to solve for, and the division by l2 below would fail,
  // so the world XY plane is set and d is ignored.
  if (l2 == 0.0) return set(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 1));
  // The point of the plane nearest the world origin.
  const AcGePoint3d origin = AcGePoint3d::kOrigin + n * (-d / l2);
  // For 0, 0, 2, -10 the factor is 10 / 4 = 2.5 and the origin (0,0,5). The coefficients need not
  // be normalised, since this overload scales n itself.
  return set(origin, n);
}

// Positive on the side the normal points to, negative on the other.
double AcGePlane::signedDistanceTo(const AcGePoint3d& pnt) const { return (pnt - m_origin).dotProduct(normal()); }

Adesk::Boolean AcGePlane::intersectWith(const AcGePlane& otherPln, AcGeLine3d& resultLine, const AcGeTol& tol) const {
  const AcGeVector3d n1 = normal(), n2 = otherPln.normal();
  const AcGeVector3d dir = n1.crossProduct(n2);
  // Both normals have unit length, so the length of dir is the sine of the angle between the
  // planes. Parallel planes, coincident ones included, return false and leave resultLine
  // untouched.
  if (dir.length() <= tol.equalVector()) return Adesk::kFalse;
  // The point of the line nearest this plane's origin: solve n1.p = d1,
  // n2.p = d2 on the plane through the origin normal to dir.
  const double d1 = n1.dotProduct(m_origin.asVector());
  const double d2 = n2.dotProduct(otherPln.pointOnPlane().asVector());
  const double dir2 = dir.lengthSqrd();
  // For the planes x = 3 and y = 4, dir is (0,0,1) and the two terms are (3,0,0) and (0,4,0),
  // giving p = (3,4,0).
  const AcGeVector3d p = (n2.crossProduct(dir) * d1 + dir.crossProduct(n1) * d2) / dir2;
  const AcGePoint3d base = AcGePoint3d::kOrigin + p;
  // Move along the line to the foot of this plane's origin.
  const AcGeVector3d u = dir / std::sqrt(dir2);
  // Only the position along the line changes here: with this plane's origin at (3,0,7), the base
  // (3,4,0) moves to (3,4,7).
  resultLine.set(base + u * (m_origin - base).dotProduct(u), u);
  return Adesk::kTrue;
}

Adesk::Boolean AcGePlane::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kPlane || AcGePlanarEnt::isKindOf(entType);
}

Adesk::Boolean AcGePlane::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const {
  // The type check has to come before the cast, which is unchecked.
  if (ent.type() != type()) return Adesk::kFalse;
  const auto& o = static_cast<const AcGePlane&>(ent);
  // The same plane with another origin or other in-plane axes is equal, but one facing the
  // opposite way is not.
  return normal().isCodirectionalTo(o.normal(), tol) && isOn(o.pointOnPlane(), tol);
}
