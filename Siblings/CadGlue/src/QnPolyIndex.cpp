// QnPoly::GetPtIndex: the segment of a polyline that holds a point.
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc3d.h"
#include "Host/AcGeLineSeg3d.h"

namespace QnPoly {

int GetPtIndex(const AcDbPolyline* pl, const AcGePoint3d& point, int& index)
{
    if (!pl || pl->numVerts() < 2) return 0;
    const unsigned int segments = pl->isClosed() ? pl->numVerts() : pl->numVerts() - 1;
    const double tol = QnFun::geo::CalTol();
    for (unsigned int i = 0; i < segments; ++i) {
        AcGePoint3d start;
        if (pl->getPointAt(i, start) != Acad::eOk) continue;
        // Compared in plan: the point is taken to the segment's elevation.
        const AcGePoint3d probe(point.x, point.y, start.z);
        AcGePoint3d closest;
        if (pl->segType(i) == AcDbPolyline::kArc) {
            AcGeCircArc3d arc;
            if (pl->getArcSegAt(i, arc) != Acad::eOk) continue;
            closest = arc.closestPointTo(probe);
        } else {
            AcGeLineSeg3d line;
            if (pl->getLineSegAt(i, line) != Acad::eOk) {
                // A segment without length holds only its vertex.
                closest = start;
            } else {
                closest = line.closestPointTo(probe);
            }
        }
        if (closest.distanceTo(probe) <= tol) {
            index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

}  // namespace QnPoly
