#pragma once
// Small geometry helpers shared by the entity classes: the object coordinate
// system of a normal (the host's arbitrary-axis rule), angle normalisation,
// affine matrix application and the similarity test for transformations.
#include <algorithm>
#include <cmath>

#include "Host/AcDbExtents.h"
#include "Host/AcadStatus.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeTol.h"
#include "Host/AcGeVector3d.h"

namespace qnent {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// Degrees per radian (angles are filed in degrees).
constexpr double kDeg = 180.0 / kPi;

inline double dot(const AcGeVector3d& a, const AcGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline AcGeVector3d cross(const AcGeVector3d& a, const AcGeVector3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double len(const AcGeVector3d& v) { return std::sqrt(dot(v, v)); }
inline AcGeVector3d vec(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }
inline AcGePoint3d pnt(const AcGeVector3d& v) { return {v.x, v.y, v.z}; }
inline double dist(const AcGePoint3d& a, const AcGePoint3d& b) { return len(a - b); }
inline double dist2d(const AcGePoint2d& a, const AcGePoint2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The unit vector, or the zero vector for a (nearly) zero one.
inline AcGeVector3d unit(const AcGeVector3d& v) {
  double l = len(v);
  return l > 1e-300 ? v / l : AcGeVector3d(0, 0, 0);
}

// A usable unit normal: the given one normalised, +Z for a zero vector.
inline AcGeVector3d safeNormal(const AcGeVector3d& n) {
  double l = len(n);
  return l > 1e-12 ? n / l : AcGeVector3d(0, 0, 1);
}

// The x and y axes of the object coordinate system of unit normal n: the
// world Y axis crossed with n when n is within 1/64 of the world Z axis,
// else the world Z axis crossed with n (the host's arbitrary-axis rule).
inline void ocsAxes(const AcGeVector3d& n, AcGeVector3d& ax, AcGeVector3d& ay) {
  const double k = 1.0 / 64.0;
  if (std::fabs(n.x) < k && std::fabs(n.y) < k)
    ax = unit(cross(AcGeVector3d(0, 1, 0), n));
  else
    ax = unit(cross(AcGeVector3d(0, 0, 1), n));
  ay = unit(cross(n, ax));
}

// World point of OCS coordinates (x, y, elevation).
inline AcGePoint3d ocsToWcs(const AcGeVector3d& n, double x, double y, double elev) {
  AcGeVector3d ax, ay;
  ocsAxes(n, ax, ay);
  return pnt(ax * x + ay * y + n * elev);
}
// OCS coordinates (x, y, elevation) of a world point.
inline AcGeVector3d wcsToOcs(const AcGeVector3d& n, const AcGePoint3d& p) {
  AcGeVector3d ax, ay;
  ocsAxes(n, ax, ay);
  AcGeVector3d v = vec(p);
  return {dot(v, ax), dot(v, ay), dot(v, n)};
}

// The angle in [0, 2pi).
inline double normAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

inline AcGePoint3d xformPoint(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  const auto& e = m.entry;
  return {e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
          e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
          e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]};
}
inline AcGeVector3d xformVector(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  const auto& e = m.entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
          e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}
inline double det3(const AcGeMatrix3d& m) {
  const auto& e = m.entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}
// An affine matrix (last row 0 0 0 1).
inline bool isAffine(const AcGeMatrix3d& m) {
  const auto& e = m.entry;
  return std::fabs(e[3][0]) < 1e-12 && std::fabs(e[3][1]) < 1e-12 && std::fabs(e[3][2]) < 1e-12 &&
         std::fabs(e[3][3] - 1.0) < 1e-12;
}

// A similarity: affine, with the linear map a rotation (or a reflection)
// times one positive scale. Gives the scale and whether it mirrors.
inline bool isSimilarity(const AcGeMatrix3d& m, double& scale, bool& mirrors) {
  if (!isAffine(m)) return false;
  AcGeVector3d c0(m.entry[0][0], m.entry[1][0], m.entry[2][0]);
  AcGeVector3d c1(m.entry[0][1], m.entry[1][1], m.entry[2][1]);
  AcGeVector3d c2(m.entry[0][2], m.entry[1][2], m.entry[2][2]);
  double l0 = len(c0), l1 = len(c1), l2 = len(c2);
  double s = (l0 + l1 + l2) / 3.0;
  if (!(s > 1e-12) || !std::isfinite(s)) return false;
  const double tol = 1e-9 * s;
  if (std::fabs(l0 - s) > tol || std::fabs(l1 - s) > tol || std::fabs(l2 - s) > tol) return false;
  const double tol2 = 1e-9 * s * s;
  if (std::fabs(dot(c0, c1)) > tol2 || std::fabs(dot(c0, c2)) > tol2 || std::fabs(dot(c1, c2)) > tol2) return false;
  scale = s;
  mirrors = det3(m) < 0;
  return true;
}

// Tolerance for "this point lies on the geometry": the global equal-point
// tolerance, widened with the size of the coordinates so that values carried
// through a few operations at drawing coordinates of 1e5 still count.
inline double pointTol(double scale) {
  return std::max(AcGeContext::gTol.equalPoint(), 1e-12 * std::max(1.0, scale));
}
inline double magnitude(const AcGePoint3d& p) {
  return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

// The plane of a flat entity: through `origin` with `normal`.
inline Acad::ErrorStatus flatPlane(const AcGePoint3d& origin, const AcGeVector3d& normal, AcGePlane& plane,
                                   AcGe::Planarity& planarity) {
  plane.set(origin, normal);
  planarity = AcGe::kPlanar;
  return Acad::eOk;
}

// Carries a unit normal through an affine matrix; the thickness along it
// grows with the normal's stretch. A matrix that crushes the normal leaves
// both as they were.
inline void transformNormal(const AcGeMatrix3d& m, AcGeVector3d& normal, double& thickness) {
  AcGeVector3d n = xformVector(m, normal);
  double l = len(n);
  if (l > 1e-12) {
    thickness *= l;
    normal = n / l;
  }
}

// Adds a point and, for a non-zero thickness, the point raised along the
// normal by it.
inline void addRaisedPoint(AcDbExtents& extents, const AcGePoint3d& p, const AcGeVector3d& normal,
                           double thickness) {
  extents.addPoint(p);
  if (thickness != 0.0) extents.addPoint(p + normal * thickness);
}

// Widens a flat curve's box by the curve raised along its thickness.
inline void addThickness(AcDbExtents& extents, const AcGeVector3d& normal, double thickness) {
  if (thickness == 0.0) return;
  AcDbExtents top = extents;
  top.transformBy(AcGeMatrix3d::translation(normal * thickness));
  extents.addExt(top);
}

}  // namespace qnent
