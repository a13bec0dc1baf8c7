// The arithmetic of a straight curve kept as a base point and a vector,
// shared by the 2D and 3D lines, rays and segments. P and V are the point
// and vector types; the parameter t stands for base + t * vec, bounded by
// the curve's interval.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "Host/AcGeInterval.h"
#include "Host/AcGeTol.h"

namespace gelinear {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// The curve's parameter interval.
template <class Curve>
AcGeInterval intervalOf(const Curve& curve) {
  AcGeInterval iv;
  curve.getInterval(iv);
  return iv;
}

// vec of unit length; a vector without length comes back as it is.
template <class V>
V unit(const V& vec) {
  const double l = vec.length();
  return l > 0.0 ? vec / l : vec;
}

// t clamped to the interval's bounds.
inline double clamp(const AcGeInterval& iv, double t) {
  if (iv.isBoundedBelow()) t = std::max(t, iv.lowerBound());
  if (iv.isBoundedAbove()) t = std::min(t, iv.upperBound());
  return t;
}

// Whether t lies within the interval widened by the parameter equivalent of
// the distance tolerance tolDist along vec.
template <class V>
bool within(const AcGeInterval& iv, const V& vec, double t, double tolDist) {
  const double l = vec.length();
  return iv.contains(t, l > 0.0 ? tolDist / l : 0.0);
}

// Parameter of the foot of pnt, clamped to the interval (0 without a vector).
template <class P, class V>
double paramOf(const AcGeInterval& iv, const P& base, const V& vec, const P& pnt) {
  const double l2 = vec.lengthSqrd();
  if (l2 == 0.0) return 0.0;
  return clamp(iv, (pnt - base).dotProduct(vec) / l2);
}

// Runs the curve the other way over the same points. A ray cannot do so
// without changing its points and is left as it is.
template <class P, class V>
void reverse(const AcGeInterval& iv, P& base, V& vec) {
  if (iv.isBounded()) {
    base = base + vec * iv.upperBound();
    vec = -vec;
  } else if (!iv.isBoundedBelow() && !iv.isBoundedAbove()) {
    vec = -vec;
  }
}

// Axis-aligned box; an unbounded end goes to infinity along every axis the
// vector moves on and keeps the base point's coordinate on the others.
template <class Extents, unsigned Dim, class P, class V>
Extents bounds(const AcGeInterval& iv, const P& base, const V& vec) {
  auto farPoint = [&](double sign) {
    P p = base;
    for (unsigned i = 0; i < Dim; ++i)
      if (vec[i] != 0.0) p[i] = sign * vec[i] * kInf;
    return p;
  };
  Extents ext;
  ext.addPoint(iv.isBoundedBelow() ? base + vec * iv.lowerBound() : farPoint(-1.0));
  ext.addPoint(iv.isBoundedAbove() ? base + vec * iv.upperBound() : farPoint(1.0));
  return ext;
}

// Equality of two curves of the same kind: segments by their two ends in
// either order, rays by base point and direction, lines by colinearity.
template <class P, class V, class Colinear>
bool sameCurve(const AcGeInterval& iv, const P& base, const V& vec, const P& otherBase, const V& otherVec,
               const AcGeTol& tol, Colinear isColinear) {
  if (iv.isBounded()) {
    const P s = base, e = base + vec, os = otherBase, oe = otherBase + otherVec;
    return (s.isEqualTo(os, tol) && e.isEqualTo(oe, tol)) || (s.isEqualTo(oe, tol) && e.isEqualTo(os, tol));
  }
  if (iv.isBoundedBelow()) return base.isEqualTo(otherBase, tol) && vec.isCodirectionalTo(otherVec, tol);
  return isColinear();
}

// The common part of two colinear curves as a new segment, ray or line
// owned by the caller, or null when they share no more than a point.
template <class Base, class Seg, class Ray, class Line, class P, class V>
Base* overlap(const AcGeInterval& mine, const P& base, const V& vec, const AcGeInterval& theirs, const P& otherBase,
              const V& otherVec, const AcGeTol& tol) {
  const double l2 = vec.lengthSqrd();
  auto paramHere = [&](const P& p) { return (p - base).dotProduct(vec) / l2; };
  auto evalHere = [&](double t) { return base + vec * t; };
  auto evalOther = [&](double t) { return otherBase + otherVec * t; };
  double lo = mine.isBoundedBelow() ? mine.lowerBound() : -kInf;
  double hi = mine.isBoundedAbove() ? mine.upperBound() : kInf;
  // The other curve's ends in this curve's parameter; its direction may be reversed.
  const bool same = vec.dotProduct(otherVec) > 0.0;
  double olo = -kInf, ohi = kInf;
  if (theirs.isBoundedBelow()) (same ? olo : ohi) = paramHere(evalOther(theirs.lowerBound()));
  if (theirs.isBoundedAbove()) (same ? ohi : olo) = paramHere(evalOther(theirs.upperBound()));
  lo = std::max(lo, olo);
  hi = std::min(hi, ohi);
  if (hi - lo <= tol.equalPoint() / std::sqrt(l2)) return nullptr;
  if (std::isfinite(lo) && std::isfinite(hi)) return new Seg(evalHere(lo), evalHere(hi));
  if (std::isfinite(lo)) return new Ray(evalHere(lo), vec);
  if (std::isfinite(hi)) return new Ray(evalHere(hi), -vec);
  return new Line(base, vec);
}

}  // namespace gelinear
