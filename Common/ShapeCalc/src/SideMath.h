// Small helpers of the measurers: rounded lengths, side vectors, angles.
#pragma once

#include <cmath>
#include <vector>

#include "Host/AcGeLineSeg2d.h"
#include "Host/AcGeVector2d.h"

namespace shapecalc {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = kPi / 2.0;

// The whole number of a length: 12.5 gives 13, 12.49 gives 12.
inline double Round(double x) { return std::floor(x + 0.5); }

inline AcGeVector2d Vec(const AcGeLineSeg2d& s) { return s.endPoint() - s.startPoint(); }

inline double Cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - b.x * a.y; }

// A direction angle in 0 ... 2pi brought into 0 ... pi.
inline double HalfTurn(double angle) { return angle > kPi ? angle - kPi : angle; }

inline AcGeVector2d Unit(AcGeVector2d v) {
  const double len = v.length();
  return len > 0.0 ? v / len : v;
}

// The sides' lengths, rounded.
inline std::vector<double> RoundedLengths(const std::vector<AcGeLineSeg2d>& sides) {
  std::vector<double> out;
  out.reserve(sides.size());
  for (const AcGeLineSeg2d& s : sides) out.push_back(Round(s.length()));
  return out;
}

}  // namespace shapecalc
