// Small numeric helpers shared by the geometry sources.
#pragma once

#include <cmath>
#include <numbers>

namespace gemath {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The angle brought into [0, 2pi).
inline double normAngle(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  if (r >= kTwoPi) r = 0.0;
  return r;
}

// The angle brought into [base, base + 2pi).
inline double angleFrom(double a, double base) { return base + normAngle(a - base); }

}  // namespace gemath
