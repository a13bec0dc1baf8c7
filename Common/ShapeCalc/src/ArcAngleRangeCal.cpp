#include "ShapeCalc/ArcAngleRangeCal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Host/AcGeCircArc2d.h"
#include "SideMath.h"

namespace {
constexpr double kFullTurn = shapecalc::kTwoPi;
}

CArcAngleRangeCal::CArcAngleRangeCal(const AcGeCircArc2d& arc) { SetAngleRange(arc); }

CArcAngleRangeCal::~CArcAngleRangeCal() { Release(); }

void CArcAngleRangeCal::Release() {
  m_startAngles.clear();
  m_endAngles.clear();
  m_startAngle = 0.0;
  m_endAngle = 0.0;
}

void CArcAngleRangeCal::SetAngleRange(double a, double b, bool clockwise) {
  StandardAngle(a);
  StandardAngle(b);
  // A clockwise arc from a to b covers the counter-clockwise range b to a.
  if (clockwise)
    SetAngle(b, a);
  else
    SetAngle(a, b);
}

void CArcAngleRangeCal::SetAngleRange(const AcGeCircArc2d& arc) {
  const AcGePoint2d c = arc.center();
  SetAngleRange((arc.startPoint() - c).angle(), (arc.endPoint() - c).angle(), arc.isClockWise());
}

void CArcAngleRangeCal::SetAngle(double a, double b) {
  Release();
  m_startAngle = a;
  m_endAngle = b;
  if (a > b) {
    m_startAngles = {a, 0.0};
    m_endAngles = {kFullTurn, b};
    m_endAngle += kFullTurn;
  } else {
    m_startAngles = {a};
    m_endAngles = {b};
  }
}

bool CArcAngleRangeCal::IsValid() const { return !m_startAngles.empty(); }

bool CArcAngleRangeCal::IsInRange(double angle) const {
  StandardAngle(angle);
  for (std::size_t i = 0; i < m_startAngles.size(); ++i)
    if (m_startAngles[i] <= angle && angle <= m_endAngles[i]) return true;
  return false;
}

bool CArcAngleRangeCal::HasRepeatSeg(const CArcAngleRangeCal& other) const {
  double s = m_startAngle, e = m_endAngle;
  return GetArcUnitedAngle(s, e, other.m_startAngle, other.m_endAngle, 0.0);
}

bool CArcAngleRangeCal::HasRepeatSeg(const AcGeCircArc2d& a, const AcGeCircArc2d& b) {
  return CArcAngleRangeCal(a).HasRepeatSeg(CArcAngleRangeCal(b));
}

void CArcAngleRangeCal::StandardAngle(double& angle) {
  if (!std::isfinite(angle)) {
    angle = std::numeric_limits<double>::quiet_NaN();  // no turn brings it into range
    return;
  }
  // Many turns away a step of one turn is lost in the rounding: take the
  // remainder first, then step as for a near angle.
  if (std::fabs(angle) > 64.0 * kFullTurn) angle = std::fmod(angle, kFullTurn);
  while (angle < 0.0) angle += kFullTurn;
  while (angle > kFullTurn) angle -= kFullTurn;
}

void CArcAngleRangeCal::StandardArcAng(double& start, double& end, bool swap) {
  if (swap) std::swap(start, end);
  StandardAngle(start);
  StandardAngle(end);
  if (start > end) end += kFullTurn;
}

bool CArcAngleRangeCal::GetArcUnitedAngle(double& s1, double& e1, double s2, double e2, double tol) {
  if (s1 > e1) e1 += kFullTurn;
  if (s2 > e2) e2 += kFullTurn;
  s2 -= tol;
  e2 += tol;
  // A range stored past the full turn (350 to 370 degrees) also meets one
  // a turn away from it (5 to 8 degrees): the second range is tried where
  // it stands, then a turn further on and a turn back.
  for (const double shift : {0.0, kFullTurn, -kFullTurn}) {
    const double s = s2 + shift, e = e2 + shift;
    if (s1 > s ? !(s1 < e) : !(s < e1)) continue;
    s1 = std::min(s1, s);
    e1 = std::max(e1, e);
    if (s1 < 0.0) {
      s1 += kFullTurn;
      e1 += kFullTurn;
    }
    if (e1 - s1 > kFullTurn) {
      s1 = 0.0;
      e1 = kFullTurn;
    }
    return true;
  }
  return false;
}

double CArcAngleRangeCal::GetRepeatAngOther(double& s, double& e, double a, double b) {
  double lo, hi;
  if (e > a) {
    lo = std::max(s, a);
    hi = e;
  } else if (b > s) {
    lo = s;
    hi = std::min(e, b);
  } else {
    return -1e-5;
  }
  if (!(hi > lo)) return -1e-5;
  s = lo;
  e = hi;
  return hi - lo;
}

double CArcAngleRangeCal::GetRepeatAng(double& s1, double& e1, double s2, double e2) {
  double S1 = s1, E1 = e1, S2 = s2, E2 = e2;
  StandardAngle(S1);
  StandardAngle(E1);
  StandardAngle(S2);
  StandardAngle(E2);
  const bool wrap1 = S1 > E1, wrap2 = S2 > E2;
  double lo, hi;
  if (wrap1 && wrap2) {
    lo = std::max(S1, S2);
    hi = std::min(E1, E2) + kFullTurn;
  } else if (wrap1 || wrap2) {
    // The plain range against the wrapped one.
    double s = wrap1 ? S2 : S1, e = wrap1 ? E2 : E1;
    const double r = wrap1 ? GetRepeatAngOther(s, e, S1, E1) : GetRepeatAngOther(s, e, S2, E2);
    if (r > 1e-4) {
      s1 = s;
      e1 = e;
    }
    return r;
  } else {
    lo = std::max(S1, S2);
    hi = std::min(E1, E2);
  }
  if (!(hi > lo)) return -1e-5;
  s1 = lo;
  e1 = hi;
  return hi - lo;
}
