#pragma once
// The tolerance of the 2D points' and vectors' IsEqual: coordinates that
// differ by less are equal.
namespace qnge2d {
inline constexpr double kEqualTol = 1e-15;
}
