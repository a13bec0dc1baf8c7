// QnPoly::GetFarPoint: the extreme point of a polyline along a direction.
#include <cmath>

#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc3d.h"

namespace QnPoly {

int GetFarPoint(const AcDbPolyline* pl, const AcGeVector3d& direction, AcGePoint3d& point)
{
    const AcGeVector3d way(direction.x, direction.y, 0.0);
    const double length = way.length();
    if (!pl || pl->numVerts() == 0 || !(length > 0.0) || !std::isfinite(length)) return 0;
    const AcGeVector3d unit = way / length;
    const auto reach = [&](const AcGePoint3d& p) { return p.asVector().dotProduct(unit); };
    AcGePoint3d best;
    pl->getPointAt(0, best);
    const auto consider = [&](const AcGePoint3d& p) {
        if (reach(p) > reach(best)) best = p;
    };
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d p;
        pl->getPointAt(i, p);
        consider(p);
        if (pl->segType(i) != AcDbPolyline::kArc) continue;
        // An arc reaches farthest where its circle's radius points along the
        // direction (taken into the arc's plane), when that point is on it.
        AcGeCircArc3d arc;
        if (pl->getArcSegAt(i, arc) != Acad::eOk) continue;
        const AcGeVector3d n = arc.normal();
        const AcGeVector3d inPlane = unit - n * unit.dotProduct(n);
        if (inPlane.length() <= 1e-12) continue;
        const AcGePoint3d extreme = arc.center() + inPlane.normal() * arc.radius();
        if (arc.isOn(extreme, AcGeTol(1e-6, 1e-12))) consider(extreme);
    }
    point = best;
    return 1;
}

}  // namespace QnPoly
