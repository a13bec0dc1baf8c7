#pragma once
// Point-array conversions shared with the qncommon helpers of ToolChest
// (which knows no geometry types).
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"

namespace qncommon {

// The points with z dropped; `out` is replaced. Answers the count.
int Change3DptsTo2D(const AcGePoint3dArray& points, AcGePoint2dArray& out);
// The plan points at height z; `out` is replaced. Answers the count.
int Change2DptsTo3D(const AcGePoint2dArray& points, AcGePoint3dArray& out, double z = 0.0);

}  // namespace qncommon
