#pragma once
// Between the host's 3D points and vectors and the plan's 2D ones (z dropped
// on the way in, 0 on the way out).
#include "AreaGeom/PlanGeom.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

namespace qnarea {
inline V2 P2(const AcGePoint3d& p) { return {p.x, p.y}; }
inline AcGeVector3d V3(const V2& v) { return {v.x, v.y, 0.0}; }
}  // namespace qnarea
