/*
 * Transforms 3D points and carries them to and from the parameters of a plane. set() and
 * convert2d() both read the plane's stored axes through get(), so they share one scale, while
 * mirroring and projection use its unit normal. Methods that return a reference change the point
 * itself; the conversions and projections leave it alone and return a new value.
 */
#include "Host/AcGePoint3d.h"

#include <cmath>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlanarEnt.h"
#include "ge/PlaneBasis.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  AcGePoint3d r(m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2] * p.z + m.entry[0][3],
                m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2] * p.z + m.entry[1][3],
                m.entry[2][0] * p.x + m.entry[2][1] * p.y + m.entry[2][2] * p.z + m.entry[2][3]);
  const double w = m.entry[3][0] * p.x + m.entry[3][1] * p.y + m.entry[3][2] * p.z + m.entry[3][3];
  // A perspective matrix can give w other than 1: (4,6,8) with w = 2 becomes (2,3,4). A w of zero
  // has no finite point, so the coordinates are left undivided.
  if (w != 1.0 && w != 0.0) r /= w;
  return r;
}

AcGePoint3d::AcGePoint3d(const AcGePlanarEnt& plane, const AcGePoint2d& pnt) { set(plane, pnt); }

// The axes are not normalised, so pnt counts multiples of their lengths, as in
// AcGePlanarEnt::evalPoint.
AcGePoint3d& AcGePoint3d::set(const AcGePlanarEnt& plane, const AcGePoint2d& pnt) {
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.get(origin, u, v);
  return *this = origin + u * pnt.x + v * pnt.y;
}

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& pnt) { return *this = mat * pnt; }

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& mat) { return *this = mat * *this; }

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& vec, const AcGePoint3d& wrtPoint) {
  AcGeVector3d d = *this - wrtPoint;
  d.rotateBy(angle, vec);
  return *this = wrtPoint + d;
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlanarEnt& plane) {
  const AcGeVector3d n = plane.normal();
  const double dist = (*this - plane.pointOnPlane()).dotProduct(n);
  // Once the distance is taken off, the point is on the plane; twice the distance puts it on the
  // far side. From z = 4 the plane z = 1 gives 3, and 4 - 6 = -2.
  return *this -= n * (2.0 * dist);
}

AcGePoint3d& AcGePoint3d::scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * scaleFactor;
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlanarEnt& plane) const {
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.get(origin, u, v);
  const AcGeVector2d c = gemath::decompose(*this - origin, u, v);
  return {c.x, c.y};
}

AcGePoint3d AcGePoint3d::project(const AcGePlanarEnt& plane, const AcGeVector3d& vec) const {
  const AcGeVector3d n = plane.normal();
  const double vl = vec.length();
  const double dn = vec.dotProduct(n);
  // The ratio is the cosine of the angle between vec and the normal. A direction running along the
  // plane never meets it, so the point comes back unchanged and the caller gets no signal. Testing
  // vl first avoids dividing by zero.
  if (vl == 0.0 || std::fabs(dn) / vl <= AcGeContext::gTol.equalVector()) return *this;
  // From (0,0,10) along (0,0,-2) to z = 0, t is -10 / -2 = 5. A negative t is valid, as the plane
  // may lie behind the point.
  const double t = (plane.pointOnPlane() - *this).dotProduct(n) / dn;
  return *this + vec * t;
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlanarEnt& plane) const {
  const AcGeVector3d n = plane.normal();
  return *this - n * (*this - plane.pointOnPlane()).dotProduct(n);
}

AcGePoint3d& AcGePoint3d::setToSum(const AcGePoint3d& pnt, const AcGeVector3d& vec) { return *this = pnt + vec; }

double AcGePoint3d::distanceTo(const AcGePoint3d& pnt) const { return (*this - pnt).length(); }

Adesk::Boolean AcGePoint3d::isEqualTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  return distanceTo(pnt) <= tol.equalPoint();
}
