// Points at a signed distance beyond the end of a line or along an arc's
// circle: where a lengthened or shortened curve ends.
#include <cmath>

#include "CadGlue/GeoByDis.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"

namespace QnFun::geo {

int GetPtByDisOnLine(const AcGePoint3d& start, const AcGePoint3d& end, double dis, AcGePoint3d& pt)
{
    const AcGeVector3d along = end - start;
    const double length = along.length();
    if (length < CalTol()) return 0;
    pt = end + along / length * dis;
    return 1;
}

int GetPtByDisOnArc(AcDbObjectId arc, const AcGePoint3d& end, double dis, AcGePoint3d& pt)
{
    AcDbObjectPointer<AcDbArc> a(arc, AcDb::kForRead);
    if (!a) return 0;
    const double radius = a->radius();
    if (radius < CalTol()) return 0;
    AcGePoint3d startPt, endPt;
    if (a->getStartPoint(startPt) != Acad::eOk || a->getEndPoint(endPt) != Acad::eOk) return 0;
    // The arc runs counter-clockwise about its normal from its start to its end.
    double turn = dis / radius;
    if (end.distanceTo(endPt) < CalTol())
        pt = endPt;
    else if (end.distanceTo(startPt) < CalTol()) {
        pt = startPt;
        turn = -turn;
    } else
        return 0;
    pt.rotateBy(turn, a->normal(), a->center());
    return 1;
}

}  // namespace QnFun::geo
