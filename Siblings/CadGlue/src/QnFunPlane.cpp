// QnFun::geo: the fall direction of a plane.
#include <cmath>

#include "CadGlue/QnFun.h"
#include "Host/AcGePlane.h"

namespace QnFun::geo {

AcGeVector3d GetPlaneDirc(const AcGePlane& plane)
{
    AcGeVector3d n = plane.normal();
    if (n.z < 0.0) n = -n;
    // In the plane (its dot product with n vanishes) and falling: the plan
    // part points down the slope, the z part is never positive.
    const AcGeVector3d fall(n.x * n.z, n.y * n.z, -(n.x * n.x + n.y * n.y));
    const double length = fall.length();
    if (!(length > 0.0) || !std::isfinite(length)) return AcGeVector3d(0.0, 0.0, 0.0);
    AcGeVector3d unit = fall / length;
    if (n.z == 0.0) unit.x = unit.y = 0.0;
    return unit;
}

}  // namespace QnFun::geo
