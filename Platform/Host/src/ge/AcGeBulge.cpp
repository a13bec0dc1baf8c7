/*
 * Turns polyline bulge segments into arcs and measures them. The bulge is tan(sweep / 4), positive
 * for a counter-clockwise arc. The length, area and point functions all go through acgeBulgeToArc
 * and treat the segment as straight when it returns false.
 */
#include "Host/AcGeBulge.h"

#include <cmath>

namespace {

// theta - sin(theta) without the cancellation of small angles.
double thetaMinusSin(double theta) {
  if (theta > 0.1) return theta - std::sin(theta);
  // theta^3/3! - theta^5/5! + theta^7/7! - ...
  const double t2 = theta * theta;
  // The first factor is -t2 / (4 * 5), which takes theta^3/3! to -theta^5/5!. Six terms are ample
  // because theta is at most 0.1 here.
  double term = theta * t2 / 6.0, sum = 0.0;
  for (int k = 1; k <= 6; ++k) {
    sum += term;
    term *= -t2 / ((2.0 * k + 2.0) * (2.0 * k + 3.0));
  }
  return sum;
}

}  // namespace

bool acgeBulgeToArc(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, AcGePoint2d& center,
                    double& radius, double& sweep) {
  const AcGeVector2d chord = end - start;
  const double c = chord.length();
  // These cases have no finite circle; the outputs are left untouched.
  if (bulge == 0.0 || c == 0.0 || !std::isfinite(bulge)) return false;
  // Centre off the chord's midpoint along its left normal by
  // chord * (1 - b^2) / (4 b); radius chord * (1 + b^2) / (4 |b|).
  center = start + chord * 0.5 + chord.perpVector() * ((1.0 - bulge * bulge) / (4.0 * bulge));
  radius = c * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  // Carries the bulge's sign. A chord of 2 with bulge 1 gives radius 1, the centre at the midpoint
  // and a sweep of pi.
  sweep = 4.0 * std::atan(bulge);
  return true;
}

double acgeBulgeFromSweep(double sweep) { return std::tan(sweep / 4.0); }

double acgeBulgeSegmentLength(const AcGePoint2d& start, const AcGePoint2d& end, double bulge) {
  AcGePoint2d center;
  double radius = 0.0, sweep = 0.0;
  if (!acgeBulgeToArc(start, end, bulge, center, radius, sweep)) return start.distanceTo(end);
  return radius * std::fabs(sweep);
}

double acgeBulgeSegmentArea(const AcGePoint2d& start, const AcGePoint2d& end, double bulge) {
  AcGePoint2d center;
  double radius = 0.0, sweep = 0.0;
  if (!acgeBulgeToArc(start, end, bulge, center, radius, sweep)) return 0.0;
  // Circular segment: r^2 (theta - sin theta) / 2, signed as the bulge.
  const double theta = std::fabs(sweep);
  const double area = radius * radius * thetaMinusSin(theta) / 2.0;
  return bulge < 0.0 ? -area : area;
}

AcGePoint2d acgeBulgePointAt(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, double fraction) {
  AcGePoint2d center;
  double radius = 0.0, sweep = 0.0;
  if (!acgeBulgeToArc(start, end, bulge, center, radius, sweep)) return start + (end - start) * fraction;
  AcGeVector2d d = start - center;
  // The signed sweep turns the start radius the right way for either bulge sign; fraction 0.5
  // gives the arc's middle.
  d.rotateBy(sweep * fraction);
  return center + d;
}
