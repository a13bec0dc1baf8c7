#pragma once
// Points looked up by distance in a box index: each point is filed as a box
// of no size, and the points closer than a distance to p are among those in
// the box about p that PointsNear asks for. The box is wider than the
// distance by a margin far above the rounding of the coordinates, so the
// caller's own distance test decides.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "AreaGeom/BoundIntersect.h"

namespace bricklayer {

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
