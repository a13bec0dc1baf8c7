// Points at a signed distance beyond the end of a line or along an arc's
// circle: where a lengthened or shortened curve ends.
#include <algorithm>
#include <cmath>

#include "CadGlue/GeoByDis.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCurve.h"

namespace QnFun::geo {

// A positive distance lengthens the line past its end and a negative one shortens it: from (0,0)
// to (10,0), 5 gives (15,0) and -3 gives (7,0). A line shorter than the tolerance has no usable
// direction and gives 0.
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
        // Beyond the start point, outward means clockwise, so the turn changes sign. With radius
        // 10, a distance of 5 is 0.5 radians, counter-clockwise at the end and clockwise at the
        // start.
        turn = -turn;
    } else
        return 0;
    pt.rotateBy(turn, a->normal(), a->center());
    return 1;
}

}  // namespace QnFun::geo

namespace QnFun::geo {

int GetNearPtOnCurve(AcDbObjectId curve, const AcGePoint3d& pt, AcGePoint3d& near)
{
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (!c) return 0;
    return c->getClosestPointTo(pt, near) == Acad::eOk ? 1 : 0;
}

// The point is first brought onto the curve, because getDistAtPoint needs a point that lies on it;
// a point off the curve therefore gets the distance of its nearest point.
int GetDisOfPt(AcDbObjectId curve, const AcGePoint3d& pt, double& dis)
{
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (!c) return 0;
    AcGePoint3d on;
    if (c->getClosestPointTo(pt, on) != Acad::eOk) return 0;
    return c->getDistAtPoint(on, dis) == Acad::eOk ? 1 : 0;
}

// Moves along the curve from the fixed point, forward for a positive distance and back for a
// negative one. On a curve 100 long with the fixed point at 30, 50 lands at 80, while -40 would
// land at -10 and gives 0.
int GetPtByDisToFixPt(AcDbObjectId curve, const AcGePoint3d& fix, double dis, AcGePoint3d& pt)
{
    double at = 0, length = 0;
    if (!GetDisOfPt(curve, fix, at) || !GetLenth(curve, length)) return 0;
    const double to = at + dis;
    if (to < -CalTol() || to > length + CalTol()) return 0;
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (!c) return 0;
    // An overshoot within the tolerance was let through above, so it is pulled back to the curve's
    // own range.
    return c->getPointAtDist(std::clamp(to, 0.0, length), pt) == Acad::eOk ? 1 : 0;
}

int GetPointOfCurve(AcDbObjectId curve, const AcGePoint3d& from, double dis, AcGePoint3d& pt)
{
    AcGePoint3d s, e;
    double length = 0;
    if (!GetEndPt(curve, s, e) || !GetLenth(curve, length)) return 0;
    if (dis < 0 || dis > length + CalTol()) return 0;
    // On a closed curve both ends coincide, and the distance is then measured from the start, as
    // it is for a point at neither end.
    const bool fromEnd = from.distanceTo(e) < CalTol() && from.distanceTo(s) >= CalTol();
    AcDbObjectPointer<AcDbCurve> c(curve, AcDb::kForRead);
    if (!c) return 0;
    // On a curve 100 long, a distance of 30 from the end is 70 from the start.
    const double at = std::clamp(fromEnd ? length - dis : dis, 0.0, length);
    return c->getPointAtDist(at, pt) == Acad::eOk ? 1 : 0;
}

}  // namespace QnFun::geo
