// QnFun::geo: distances along a direction and points projected on a plane.
#include <cmath>

#include "CadGlue/QnFun.h"
#include "Host/AcGePlane.h"

namespace QnFun::geo {

double GetProjectionDist(const AcGePoint3d& p, const AcGeVector3d& direction, const AcGePoint3d& q)
{
    const double length = direction.length();
    if (!(length > 0.0) || !std::isfinite(length)) return 0.0;
    return (q - p).dotProduct(direction) / length;
}

AcGePoint3d GetProjectionPoint(const AcGePlane& plane, const AcGePoint3d& point, int vertical)
{
    AcGeVector3d n = plane.normal();
    if (n.length() > 0.0) n = n / n.length();
    const double away = (point - plane.pointOnPlane()).dotProduct(n);
    // Along z the plane is reached after away / n.z; an upright plane
    // (n.z of about 0) is never reached that way.
    if (vertical == 1 && std::fabs(n.z) > 1e-12) return AcGePoint3d(point.x, point.y, point.z - away / n.z);
    return point - n * away;
}

}  // namespace QnFun::geo
