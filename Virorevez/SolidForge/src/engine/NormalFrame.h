#pragma once
// The frame in which a section drawn in its own x-y plane is put across a
// direction: z along the direction (tiny x or y beside a z cleaned away), x
// = z x -Z and y = z x x, with fixed axes for a vertical direction.
#include <cmath>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGeVector3d.h"

namespace sfnormalframe {

constexpr double kAxisClean = 1e-10;

// The frame at the origin; the direction must have length.
inline AcGeMatrix3d NormalFrame(const AcGeVector3d& normal)
{
    AcGeVector3d d = normal.normal();
    if (d.z != 0.0) {
        if (std::fabs(d.x / d.z) < kAxisClean) d.x = 0.0;
        if (std::fabs(d.y / d.z) < kAxisClean) d.y = 0.0;
    }
    AcGeVector3d x = d.crossProduct(AcGeVector3d(0, 0, -1));
    AcGeVector3d y = d.crossProduct(x);
    if (d.isEqualTo(AcGeVector3d(0, 0, -1))) {
        x = AcGeVector3d(-1, 0, 0);
        y = AcGeVector3d(0, -1, 0);
    } else if (d.isEqualTo(AcGeVector3d(0, 0, 1))) {
        x = AcGeVector3d(1, 0, 0);
        y = AcGeVector3d(0, 1, 0);
    }
    AcGeMatrix3d frame;
    frame.setCoordSystem(AcGePoint3d(0, 0, 0), x.normal(), y.normal(), d.normal());
    return frame;
}

}  // namespace sfnormalframe
