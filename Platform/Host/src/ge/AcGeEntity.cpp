// The abstract bases: AcGeEntity2d/3d, AcGeCurve2d/3d and AcGeSurface.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeCurve2d.h"
#include "Host/AcGeCurve3d.h"
#include "Host/AcGeEntity2d.h"
#include "Host/AcGeEntity3d.h"
#include "Host/AcGeLine2d.h"
#include "Host/AcGeLinearEnt2d.h"
#include "Host/AcGeLinearEnt3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGeSurface.h"

namespace {

// Doubles as the length of an unbounded curve and as the "no candidate yet" value in the distance
// searches, where std::min replaces it with the first real distance.
const double kInf = std::numeric_limits<double>::infinity();

// Parameters spread evenly over the interval ([0, 1] past an open end).
void sampleParams(const AcGeInterval& iv, int numSample, AcGeDoubleArray& params) {
  params.clear();
  // A count of zero or less yields an empty array, not stale values, because the clear comes
  // first.
  if (numSample <= 0) return;
  double lo = iv.isBoundedBelow() ? iv.lowerBound() : 0.0;
  double hi = iv.isBoundedAbove() ? iv.upperBound() : lo + 1.0;
  // With only an upper bound, the unit interval ends there: an upper bound of 5 samples 4 to 5,
  // while a lone lower bound of 5 samples 5 to 6. hi must already be set when lo is moved.
  if (!iv.isBoundedBelow() && iv.isBoundedAbove()) lo = hi - 1.0;
  // One sample would make the divisor below zero, so it is placed at the lower end.
  if (numSample == 1) {
    params.push_back(lo);
    return;
  }
  // Both ends are included: five samples over [0, 1] give 0, 0.25, 0.5, 0.75 and 1.
  for (int i = 0; i < numSample; ++i) params.push_back(lo + (hi - lo) * i / (numSample - 1));
}

// Least distance from curve a to curve b by sampling a's parameter and
// refining around the best sample; a must be bounded.
double numericDistance(const AcGeCurve3d& a, const AcGeCurve3d& b, const AcGeTol& tol) {
  AcGeInterval iv;
  a.getInterval(iv);
  // Infinity lets the caller take the minimum of both search directions without checking which
  // curve is bounded.
  if (!iv.isBounded()) return kInf;
  // Over a full circle this gives steps of one degree. A dip narrower than a step can fall between
  // samples, so the count trades accuracy against calls to the point distance.
  const int n = 360;
  const double lo = iv.lowerBound(), hi = iv.upperBound(), step = (hi - lo) / n;
  auto f = [&](double t) { return b.distanceTo(a.evalPoint(t), tol); };
  double best = kInf, bestT = lo;
  for (int i = 0; i <= n; ++i) {
    const double t = lo + step * i, d = f(t);
    if (d < best) best = d, bestT = t;
  }
  // The bracket reaches one step to each side of the best sample and is clamped so that the curve
  // is not evaluated outside its interval.
  double l = std::max(lo, bestT - step), r = std::min(hi, bestT + step);
  // Ternary search: each round drops the third next to the worse probe, assuming a single minimum
  // inside the bracket. The round limit ends the loop when the width cannot shrink to 1e-15, as
  // happens with large parameters.
  for (int k = 0; k < 100 && r - l > 1e-15; ++k) {
    const double m1 = l + (r - l) / 3, m2 = r - (r - l) / 3;
    if (f(m1) < f(m2)) r = m2; else l = m1;
  }
  // Keeping the best sample means refinement can never give a worse answer than the sampling did.
  return std::min(best, f((l + r) / 2));
}

// Shared bodies of the 2D and 3D curve bases: Curve is AcGeCurve2d or
// AcGeCurve3d, Point its point type.

template <class Curve, class Point>
bool curveIsOn(const Curve& curve, const Point& pnt, double& param, const AcGeTol& tol) {
  // Tests through the nearest point on the curve, so points beyond an end within tolerance also
  // count as on it. The parameter belongs to that nearest point, and param is left unwritten on
  // failure.
  const Point q = curve.closestPointTo(pnt, tol);
  if (q.distanceTo(pnt) > tol.equalPoint()) return false;
  param = curve.paramOf(q, tol);
  return true;
}

// A curve open at either end has infinite length; otherwise the two-parameter length measures the
// whole interval.
template <class Curve>
double curveLength(const Curve& curve) {
  AcGeInterval iv;
  curve.getInterval(iv);
  return iv.isBounded() ? curve.length(iv.lowerBound(), iv.upperBound()) : kInf;
}

// The point at the lower (atUpper false) or upper end of the interval, when bounded there.
template <class Curve, class Point>
bool curveEndPoint(const Curve& curve, bool atUpper, Point& pnt) {
  // On a side without a bound this returns false and leaves pnt as it was.
  AcGeInterval iv;
  curve.getInterval(iv);
  if (!(atUpper ? iv.isBoundedAbove() : iv.isBoundedBelow())) return false;
  pnt = curve.evalPoint(atUpper ? iv.upperBound() : iv.lowerBound());
  return true;
}

// Both ends exist and meet, and the curve has length.
template <class Point, class Curve>
bool curveIsClosed(const Curve& curve, const AcGeTol& tol) {
  // Point cannot be deduced from the arguments, so it comes first in the template list and callers
  // name it. The length condition keeps a curve shrunk to a point from counting as closed merely
  // because its ends coincide.
  Point s, e;
  return curve.hasStartPoint(s) && curve.hasEndPoint(e) && s.isEqualTo(e, tol) && curve.length() > tol.equalPoint();
}

// Fills two parallel arrays: point i is the curve evaluated at parameter i, and earlier contents
// of both are discarded.
template <class Curve, class PointArray>
void curveSamplePoints(const Curve& curve, int numSample, PointArray& pointArray, AcGeDoubleArray& paramArray) {
  AcGeInterval iv;
  curve.getInterval(iv);
  sampleParams(iv, numSample, paramArray);
  pointArray.clear();
  for (double t : paramArray) pointArray.push_back(curve.evalPoint(t));
}

}  // namespace

// ---- AcGeEntity2d

Adesk::Boolean AcGeEntity2d::isKindOf(AcGe::EntityId entType) const { return entType == AcGe::kEntity2d; }

// Like the other movement helpers for 2D and 3D entities, this only builds a matrix and hands it
// to transformBy, so a derived type's transformBy decides how its own fields change.
AcGeEntity2d& AcGeEntity2d::translateBy(const AcGeVector2d& translateVec) {
  return transformBy(AcGeMatrix2d::translation(translateVec));
}

AcGeEntity2d& AcGeEntity2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
  return transformBy(AcGeMatrix2d::rotation(angle, wrtPoint));
}

AcGeEntity2d& AcGeEntity2d::mirror(const AcGeLine2d& line) { return transformBy(AcGeMatrix2d::mirroring(line)); }

AcGeEntity2d& AcGeEntity2d::scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint) {
  return transformBy(AcGeMatrix2d::scaling(scaleFactor, wrtPoint));
}

// ---- AcGeEntity3d

Adesk::Boolean AcGeEntity3d::isKindOf(AcGe::EntityId entType) const { return entType == AcGe::kEntity3d; }

AcGeEntity3d& AcGeEntity3d::translateBy(const AcGeVector3d& translateVec) {
  return transformBy(AcGeMatrix3d::translation(translateVec));
}

AcGeEntity3d& AcGeEntity3d::rotateBy(double angle, const AcGeVector3d& vec, const AcGePoint3d& wrtPoint) {
  return transformBy(AcGeMatrix3d::rotation(angle, vec, wrtPoint));
}

// The matrix reverses handedness, so a transformBy that stores a sense of rotation has to account
// for it, as AcGeCircArc3d does by recomputing its normal.
AcGeEntity3d& AcGeEntity3d::mirror(const AcGePlane& plane) { return transformBy(AcGeMatrix3d::mirroring(plane)); }

AcGeEntity3d& AcGeEntity3d::scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint) {
  return transformBy(AcGeMatrix3d::scaling(scaleFactor, wrtPoint));
}

// ---- AcGeCurve2d

Adesk::Boolean AcGeCurve2d::isKindOf(AcGe::EntityId entType) const {
  // Each class checks its own id and then asks its base, so an entity answers yes for its whole
  // chain of ancestors.
  return entType == AcGe::kCurve2d || AcGeEntity2d::isKindOf(entType);
}

double AcGeCurve2d::distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol) const {
  return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCurve2d::distanceTo(const AcGeCurve2d& curve, const AcGeTol& tol) const {
  // The casts give null for other kinds of curve. Such a pair skips the crossing and common-normal
  // tests and is measured from its end points alone.
  const auto* lineA = dynamic_cast<const AcGeLinearEnt2d*>(this);
  const auto* lineB = dynamic_cast<const AcGeLinearEnt2d*>(&curve);
  const auto* arcA = dynamic_cast<const AcGeCircArc2d*>(this);
  const auto* arcB = dynamic_cast<const AcGeCircArc2d*>(&curve);

  // Curves that meet are 0 apart.
  AcGePoint2d p, p2;
  int n = 0;
  if (lineA && lineB) {
    if (lineA->intersectWith(*lineB, p, tol)) return 0.0;
  } else if (arcA && lineB) {
    if (arcA->intersectWith(*lineB, n, p, p2, tol)) return 0.0;
  } else if (lineA && arcB) {
    // The arc is the receiver in both mixed cases, so the operands swap when this curve is the
    // line.
    if (arcB->intersectWith(*lineA, n, p, p2, tol)) return 0.0;
  } else if (arcA && arcB) {
    if (arcA->intersectWith(*arcB, n, p, p2, tol)) return 0.0;
  }

  // Otherwise the least distance is reached at an end of one curve or at
  // a pair of points joined by a common normal; gather both kinds.
  double best = kInf;
  AcGePoint2d e;
  // Each end is measured against the whole of the other curve, and both directions are needed
  // because the nearest end can belong to either one. Sides without a bound contribute nothing.
  if (hasStartPoint(e)) best = std::min(best, curve.distanceTo(e, tol));
  if (hasEndPoint(e)) best = std::min(best, curve.distanceTo(e, tol));
  if (curve.hasStartPoint(e)) best = std::min(best, distanceTo(e, tol));
  if (curve.hasEndPoint(e)) best = std::min(best, distanceTo(e, tol));

  // Tries the two points where a line through the arc's centre along dir cuts the circle, as a
  // common normal must pass through the centre. For a unit circle at the origin and the line y =
  // 3, (0,1) and (0,-1) give 2 and 4, so 2 is kept.
  auto arcNormalPoints = [&](const AcGeCircArc2d& arc, const AcGeVector2d& dir, const AcGeCurve2d& other) {
    // Concentric arcs give a zero direction, which cannot be normalised; their distance then comes
    // from the end points.
    if (dir.length() == 0.0) return;
    const AcGeVector2d u = dir / dir.length();
    for (double s : {1.0, -1.0}) {
      const AcGePoint2d q = arc.center() + u * (s * arc.radius());
      // Points on the missing part of the circle are ignored.
      if (arc.angleWithin(arc.angleOf(q), 0.0)) best = std::min(best, other.distanceTo(q, tol));
    }
  };
  if (arcA && lineB) arcNormalPoints(*arcA, lineB->direction().perpVector(), curve);
  if (arcB && lineA) arcNormalPoints(*arcB, lineA->direction().perpVector(), *this);
  if (arcA && arcB) {
    // Between two arcs the common normal runs along the line of centres. Full circles of radius 1
    // and 2 with centres 5 apart give 5 - 1 - 2 = 2.
    arcNormalPoints(*arcA, arcB->center() - arcA->center(), curve);
    arcNormalPoints(*arcB, arcA->center() - arcB->center(), *this);
  }
  if (lineA && lineB && best == kInf) best = distanceTo(lineB->pointOnLine(), tol);  // parallel infinite lines
  return best;
}

Adesk::Boolean AcGeCurve2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const {
  double param;
  return isOn(pnt, param, tol);
}

Adesk::Boolean AcGeCurve2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const {
  return curveIsOn(*this, pnt, param, tol) ? Adesk::kTrue : Adesk::kFalse;
}

double AcGeCurve2d::length() const { return curveLength(*this); }

Adesk::Boolean AcGeCurve2d::hasStartPoint(AcGePoint2d& startPnt) const {
  return curveEndPoint(*this, false, startPnt) ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeCurve2d::hasEndPoint(AcGePoint2d& endPnt) const {
  return curveEndPoint(*this, true, endPnt) ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeCurve2d::isClosed(const AcGeTol& tol) const { return curveIsClosed<AcGePoint2d>(*this, tol); }

void AcGeCurve2d::getSamplePoints(int numSample, AcGePoint2dArray& pointArray) const {
  AcGeDoubleArray params;
  getSamplePoints(numSample, pointArray, params);
}

void AcGeCurve2d::getSamplePoints(int numSample, AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const {
  curveSamplePoints(*this, numSample, pointArray, paramArray);
}

// ---- AcGeCurve3d

Adesk::Boolean AcGeCurve3d::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kCurve3d || AcGeEntity3d::isKindOf(entType);
}

double AcGeCurve3d::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCurve3d::distanceTo(const AcGeCurve3d& curve, const AcGeTol& tol) const {
  const auto* lineA = dynamic_cast<const AcGeLinearEnt3d*>(this);
  const auto* lineB = dynamic_cast<const AcGeLinearEnt3d*>(&curve);
  // Two linear entities are solved in closed form. Every other pair goes to the sampling at the
  // end, which gives infinity when neither curve is bounded.
  if (lineA && lineB) {
    // Closest points of the two carrier lines, kept when both lie within
    // the bounds; otherwise the least distance involves an end point.
    const AcGeVector3d d1 = lineA->direction(), d2 = lineB->direction();
    const AcGeVector3d w = lineA->pointOnLine() - lineB->pointOnLine();
    const double b = d1.dotProduct(d2), d = d1.dotProduct(w), e = d2.dotProduct(w);
    // With unit directions b is the cosine of the angle between the lines, so den is the squared
    // sine. The threshold of 1e-24 skips lines whose sine is 1e-12 or less, where the division
    // would be unstable.
    const double den = 1.0 - b * b;
    double best = kInf;
    if (den > 1e-24) {
      // s and t are the distances along each line to the common perpendicular. For the X axis
      // through the origin and a Y-parallel line through (2,0,3), b = 0, d = -2 and e = 0, so s =
      // 2, t = 0 and the gap is 3.
      const double s = (b * e - d) / den, t = (e - b * d) / den;
      const AcGePoint3d pa = lineA->pointOnLine() + d1 * s, pb = lineB->pointOnLine() + d2 * t;
      if (lineA->isOn(pa, tol) && lineB->isOn(pb, tol)) best = pa.distanceTo(pb);
    }
    AcGePoint3d p;
    // Always tried, even when the perpendicular was accepted, since the minimum makes extra
    // candidates harmless.
    if (hasStartPoint(p)) best = std::min(best, curve.distanceTo(p, tol));
    if (hasEndPoint(p)) best = std::min(best, curve.distanceTo(p, tol));
    if (curve.hasStartPoint(p)) best = std::min(best, distanceTo(p, tol));
    if (curve.hasEndPoint(p)) best = std::min(best, distanceTo(p, tol));
    if (best == kInf) best = distanceTo(lineB->pointOnLine(), tol);  // parallel unbounded lines
    return best;
  }
  // Curved cases: search along whichever curve is bounded.
  return std::min(numericDistance(*this, curve, tol), numericDistance(curve, *this, tol));
}

Adesk::Boolean AcGeCurve3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  double param;
  return isOn(pnt, param, tol);
}

Adesk::Boolean AcGeCurve3d::isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol) const {
  return curveIsOn(*this, pnt, param, tol) ? Adesk::kTrue : Adesk::kFalse;
}

double AcGeCurve3d::length() const { return curveLength(*this); }

Adesk::Boolean AcGeCurve3d::hasStartPoint(AcGePoint3d& startPnt) const {
  return curveEndPoint(*this, false, startPnt) ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeCurve3d::hasEndPoint(AcGePoint3d& endPnt) const {
  return curveEndPoint(*this, true, endPnt) ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcGeCurve3d::isClosed(const AcGeTol& tol) const { return curveIsClosed<AcGePoint3d>(*this, tol); }

void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const {
  AcGeDoubleArray params;
  getSamplePoints(numSample, pointArray, params);
}

void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const {
  curveSamplePoints(*this, numSample, pointArray, paramArray);
}

// ---- AcGeSurface

Adesk::Boolean AcGeSurface::isKindOf(AcGe::EntityId entType) const {
  return entType == AcGe::kSurface || AcGeEntity3d::isKindOf(entType);
}

double AcGeSurface::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  return closestPointTo(pnt, tol).distanceTo(pnt);
}

Adesk::Boolean AcGeSurface::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const {
  // The tolerance is inclusive, matching curveIsOn, where only a distance greater than it is
  // rejected.
  return distanceTo(pnt, tol) <= tol.equalPoint();
}

Adesk::Boolean AcGeSurface::isOn(const AcGePoint3d& pnt, AcGePoint2d& paramPoint, const AcGeTol& tol) const {
  // paramPoint is written only when the point lies on the surface, so callers must check the
  // result before using it.
  if (!isOn(pnt, tol)) return Adesk::kFalse;
  paramPoint = paramOf(pnt, tol);
  return Adesk::kTrue;
}
