#pragma once
// Point distances of the drawing modules.
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

namespace QnGeo {

// The distance between the points (z included for 3D points).
inline double Dis2Pt(const AcGePoint2d& a, const AcGePoint2d& b) { return a.distanceTo(b); }
inline double Dis2Pt(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b); }

}  // namespace QnGeo
