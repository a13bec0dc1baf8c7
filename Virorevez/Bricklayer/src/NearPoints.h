#pragma once
// Points looked up by distance: by plan cells twice the distance wide, or in
// a box index, where each point is filed as a box of no size, and the points
// closer than a distance to p are among those in the box about p that
// PointsNear asks for. The box is wider than the distance by a margin far
// above the rounding of the coordinates, so the caller's own distance test
// decides.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "AreaGeom/BoundIntersect.h"

namespace bricklayer {

// A plan cell: the cell numbers along x and y.
using PlanCell = std::pair<std::int64_t, std::int64_t>;
struct PlanCellHash {
  std::size_t operator()(const PlanCell& c) const
  {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(c.first) * 1000003u ^
                                      static_cast<std::uint64_t>(c.second));
  }
};

// The cell, twice `tol` wide, of the plan point (x, y): a point closer than
// `tol` to another lies in the other's cell or in one of the eight around it
// (the cells are far wider than the rounding of the division). False for a
// point too far out for an exact cell number, or with a coordinate that is
// not a number.
inline bool PlanCellOf(double x, double y, double tol, PlanCell& cell)
{
  constexpr double kFarCell = 1e15;
  const double size = 2 * tol;
  if (!(size > 0)) return false;
  const double cx = std::floor(x / size), cy = std::floor(y / size);
  if (!(std::fabs(cx) < kFarCell && std::fabs(cy) < kFarCell)) return false;
  cell = {static_cast<std::int64_t>(cx), static_cast<std::int64_t>(cy)};
  return true;
}

inline void FilePoint(CBoundIntersect& index, std::int64_t key, double x, double y)
{
  index.AddRegion(key, x, y, x, y);
}

// The positions (ascending) of the points filed in `index` that may lie
// closer than `dist` to (x, y); none for a coordinate that is not finite.
inline void PointsNear(const CBoundIntersect& index, double x, double y, double dist,
                       std::vector<std::size_t>& positions)
{
  const double w = dist + 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
  index.GetOverlapping(x - w, y - w, x + w, y + w, positions);
}

}  // namespace bricklayer
