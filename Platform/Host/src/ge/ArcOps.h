// Angle bookkeeping shared by the 2D and 3D circular arcs. An arc runs
// from startAng to endAng, with startAng <= endAng <= startAng + 2pi.
#pragma once

#include <algorithm>

#include "Host/AcGeTol.h"
#include "ge/GeMath.h"

namespace gearc {

// v of unit length, or the fallback for a vector without length.
template <class V>
V unitOr(const V& v, const V& fallback) {
  const double l = v.length();
  return l > 0.0 ? v / l : fallback;
}

// The end angle of the arc from startAng towards endAng: a negative span
// is brought into [0, 2pi) and no span exceeds a full turn.
inline double endAngle(double startAng, double endAng) {
  double span = endAng - startAng;
  if (span < 0.0) span = gemath::normAngle(span);
  return startAng + std::min(span, gemath::kTwoPi);
}

// Whether the angle lies on the arc, widened by angTol at each end.
inline bool angleWithin(double ang, double startAng, double endAng, double angTol) {
  const double a = gemath::angleFrom(ang, startAng);
  return a <= endAng + angTol || a >= startAng + gemath::kTwoPi - angTol;
}

inline bool isFullTurn(double startAng, double endAng) { return endAng - startAng >= gemath::kTwoPi - 1e-12; }

// The angles of the same arc once its sense is turned: the point at angle a
// lies at -a afterwards.
inline void reverseAngles(double& startAng, double& endAng) {
  const double s = -endAng, span = endAng - startAng;
  startAng = gemath::normAngle(s);
  endAng = startAng + span;
}

// The parameter for a point at angle a (in [startAng, startAng + 2pi)):
// the angle itself on the arc, otherwise the end nearer the point.
template <class Arc, class Point>
double paramOrNearerEnd(const Arc& arc, double a, const Point& pnt) {
  if (a <= arc.endAng()) return a;
  return arc.evalPoint(arc.startAng()).distanceTo(pnt) <= arc.evalPoint(arc.endAng()).distanceTo(pnt) ? arc.startAng()
                                                                                                      : arc.endAng();
}

// Equality of two arcs on the same circle: full circles always match; open
// arcs need the same sense of travel and the same ends.
template <class Arc>
bool sameSpan(const Arc& a, const Arc& b, bool sameSense, const AcGeTol& tol) {
  if (a.isClosed() && b.isClosed()) return true;
  return !a.isClosed() && !b.isClosed() && sameSense && a.startPoint().isEqualTo(b.startPoint(), tol) &&
         a.endPoint().isEqualTo(b.endPoint(), tol);
}

}  // namespace gearc
