#pragma once
// The equality of the 2D points and vectors: two coordinate pairs are equal
// when both differences are below 1e-15 times the larger magnitude of the
// four coordinates (at least 1), so the rounding a sum or a turn leaves in a
// large coordinate does not part two equal points.
#include <algorithm>
#include <cmath>

namespace qnge2d {
inline constexpr double kEqualTol = 1e-15;

inline bool IsEqual(double ax, double ay, double bx, double by)
{
    const double scale = std::max({1.0, std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)});
    const double tol = kEqualTol * scale;
    return std::abs(bx - ax) < tol && std::abs(by - ay) < tol;
}
}  // namespace qnge2d
