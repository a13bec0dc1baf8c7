/*
 * Tests whether lines and arcs meet at right angles in plan, and offsets an arc by changing its
 * radius. CalNewPtWhenOffSetArc and OffSetArc take the new radius from the same helper, so the
 * point and the arc agree for the same distance and side.
 */
#include "CadGlue/MoveGeo.h"

#include <cmath>

#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"

namespace {

// The radius after the offset, or a negative value when none remains.
double OffsetRadius(const AcDbArc& arc, double dist, const AcGePoint3d& towards)
{
    const AcGePoint3d c = arc.center();
    const double inPlan = std::hypot(towards.x - c.x, towards.y - c.y);
    // The side point alone decides the direction and the sign of dist is ignored: radius 10 and
    // distance 3 give 7 for a point inside the circle, 13 for one on or outside it.
    const double r = inPlan < arc.radius() ? arc.radius() - std::fabs(dist) : arc.radius() + std::fabs(dist);
    return r > QnFun::geo::CalTol() ? r : -1.0;
}

}  // namespace

namespace QnFun::geo {

int LineZjLine(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& q1, const AcGePoint3d& q2)
{
    const double ux = p2.x - p1.x, uy = p2.y - p1.y, vx = q2.x - q1.x, vy = q2.y - q1.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu < CalTol() || lv < CalTol()) return 0;
    // The dot product over both lengths is the cosine of the angle between the lines, which is 0
    // at a right angle.
    return std::fabs(ux * vx + uy * vy) / (lu * lv) < 1e-9 ? 1 : 0;
}

// A line crosses an arc squarely when its carrier passes through the centre; whether the two
// really touch is not tested.
int ArcZjLine(AcDbObjectId arcId, AcDbObjectId lineId)
{
    AcDbObjectPointer<AcDbArc> arc(arcId, AcDb::kForRead);
    AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForRead);
    if (!arc || !line) return 0;
    const AcGePoint3d c = arc->center(), s = line->startPoint(), e = line->endPoint();
    const double dx = e.x - s.x, dy = e.y - s.y, rx = s.x - c.x, ry = s.y - c.y;
    const double ld = std::hypot(dx, dy), lr = std::hypot(rx, ry);
    if (ld < CalTol()) return 0;
    if (lr < CalTol()) return 1;  // it starts at the centre
    // This is the sine of the angle between the line and the radius to its start, 0 when the
    // centre lies on the carrier.
    return std::fabs(dx * ry - dy * rx) / (ld * lr) < 1e-9 ? 1 : 0;
}

// Call this before OffSetArc: it reads the arc's present radius, so afterwards the distance would
// count twice. The old point keeps its direction from the centre and its z.
int CalNewPtWhenOffSetArc(AcDbObjectId arcId, double dist, const AcGePoint3d& towards, const AcGePoint3d& oldPt,
                          AcGePoint3d& newPt)
{
    AcDbObjectPointer<AcDbArc> arc(arcId, AcDb::kForRead);
    if (!arc) return 0;
    const double r = OffsetRadius(*arc.object(), dist, towards);
    const AcGePoint3d c = arc->center();
    const double dx = oldPt.x - c.x, dy = oldPt.y - c.y, l = std::hypot(dx, dy);
    if (r < 0 || l < CalTol()) return 0;
    newPt = AcGePoint3d(c.x + dx / l * r, c.y + dy / l * r, oldPt.z);
    return 1;
}

}  // namespace QnFun::geo

namespace QnFun::ent {

int OffSetArc(AcDbObjectId arcId, double dist, const AcGePoint3d& towards)
{
    AcDbObjectPointer<AcDbArc> arc(arcId, AcDb::kForWrite);
    if (!arc) return 0;
    const double r = OffsetRadius(*arc.object(), dist, towards);
    if (r < 0) return 0;
    return arc->setRadius(r) == Acad::eOk ? 1 : 0;
}

}  // namespace QnFun::ent

namespace QnFun::cad {

void FlashGraphics() {}

}  // namespace QnFun::cad
