#pragma once
// Whether a normal gives a plane that a sloped slab can lie under: one with
// length that is not upright. An upright plane has no plumb thickness (the
// slab's thickness over cos 90 degrees).
#include <cmath>

#include "Host/AcGeVector3d.h"
#include "SolidForge/CalAlg_Common.h"

namespace sfslope {

inline bool IsSlopePlane(const AcGeVector3d& normal)
{
    const double length = normal.length();
    if (!(length > 1e-9) || !std::isfinite(length)) return false;
    return CCalAlg_Common::CompareWithPrecision(normal.angleTo(AcGeVector3d::kZAxis), M_PI / 2, 6) != 0;
}

}  // namespace sfslope
