// QnFun::geo: lengths, areas, extents, intersections and mirrors.
#include <cmath>

#include "CadGlue/QnFun.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGePlane.h"

namespace QnFun::geo {

namespace {

// Length of an arc from its chord, with bulge = tan(sweep / 4). The radius is chord / (2
// sin(half)) and the length is radius times 2 half, which gives the formula below. For chord 2 and
// bulge 1, half is pi/2 and the length is pi. The sign of the bulge only tells the turning side,
// so it is dropped.
double ArcOverChord(double chord, double bulge)
{
    // A straight segment must leave here: half would be 0 and the division 0/0.
    if (bulge == 0.0 || chord == 0.0) return chord;
    const double half = 2.0 * std::atan(std::fabs(bulge));  // half the sweep
    return chord * half / std::sin(half);
}

// Keeps the entity open for read just while f runs, so f must not hand the pointer on. The curve
// callers pass the result of a cast, which is null for other entities and makes the called
// overload return 0.
template <class F>
int WithEntity(AcDbObjectId id, F&& f)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    return f(ent.object());
}

}  // namespace

int GetLenth(const AcDbCurve* curve, double& length)
{
    if (!curve) return 0;
    double endParam = 0.0, len = 0.0;
    // The length is the distance along the curve at its end parameter; a result that is not finite
    // counts as failure and leaves length as it was.
    if (curve->getEndParam(endParam) != Acad::eOk) return 0;
    if (curve->getDistAtParam(endParam, len) != Acad::eOk || !std::isfinite(len)) return 0;
    length = len;
    return 1;
}

int GetLenth(AcDbObjectId id, double& length)
{
    return WithEntity(id, [&](AcDbEntity* e) { return GetLenth(AcDbCurve::cast(e), length); });
}

int GetLenth(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double& length)
{
    length = ArcOverChord(a.distanceTo(b), bulge);
    return 1;
}

int GetLenth(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, double& length)
{
    length = ArcOverChord(a.distanceTo(b), bulge);
    return 1;
}

int GetArea(const AcDbCurve* curve, double& area)
{
    double a = 0.0;
    if (!curve || curve->getArea(a) != Acad::eOk) return 0;
    // The sign is dropped, so the result does not depend on the direction the curve runs.
    area = std::fabs(a);
    return 1;
}

int GetArea(AcDbObjectId id, double& area)
{
    return WithEntity(id, [&](AcDbEntity* e) { return GetArea(AcDbCurve::cast(e), area); });
}

int GetMirrorMatrix(const AcGePoint3d& point, const AcGeVector3d& normal, AcGeMatrix3d& matrix)
{
    if (!(normal.length() > 0.0)) return 0;
    matrix = AcGeMatrix3d::mirroring(AcGePlane(point, normal));
    return 1;
}

int GetExtentOfEnt(const AcDbEntity* ent, AcDbExtents& extents)
{
    AcDbExtents e;
    if (!ent || ent->getGeomExtents(e) != Acad::eOk) return 0;
    extents = e;
    return 1;
}

int GetExtentOfEnt(AcDbObjectId id, AcDbExtents& extents)
{
    return WithEntity(id, [&](AcDbEntity* e) { return GetExtentOfEnt(e, extents); });
}

// Adds the points found to those already in the array. No intersection gives 0, just as a failed
// call does, so the result cannot tell them apart.
int GetIntersectPts(const AcDbEntity* a, const AcDbEntity* b, AcGePoint3dArray& points,
                    AcDb::Intersect mode)
{
    if (!a || !b) return 0;
    AcGePoint3dArray found;
    if (a->intersectWith(b, mode, found) != Acad::eOk || found.empty()) return 0;
    points.insert(points.end(), found.begin(), found.end());
    return 1;
}

int GetIntersectPts(AcDbObjectId a, AcDbObjectId b, AcGePoint3dArray& points, AcDb::Intersect mode)
{
    AcDbObjectPointer<AcDbEntity> ea(a, AcDb::kForRead);
    if (!ea) return 0;
    AcDbObjectPointer<AcDbEntity> eb(b, AcDb::kForRead);
    if (!eb) return 0;
    return GetIntersectPts(ea.object(), eb.object(), points, mode);
}

int GetEndPt(const AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end)
{
    // Read into locals first, so start and end are either both written or both left alone.
    AcGePoint3d s, e;
    if (!curve || curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) return 0;
    start = s;
    end = e;
    return 1;
}

int GetEndPt(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end)
{
    return WithEntity(id, [&](AcDbEntity* e) { return GetEndPt(AcDbCurve::cast(e), start, end); });
}

int GetOrigin(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, AcGePoint3d& centre)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    if (bulge == 0 || !std::isfinite(bulge) || !std::isfinite(chord) || chord <= 1e-9) return 0;
    // The centre lies on the chord's perpendicular bisector, (1 - b^2) / 2b
    // half-chords to the left of the chord (to the right for b < 0).
    const double offset = (1 - bulge * bulge) / (2 * bulge) / 2;
    centre = AcGePoint3d((a.x + b.x) / 2 - dy * offset, (a.y + b.y) / 2 + dx * offset, a.z);
    return 1;
}

// Compares the circles of the segments p0-p1 and p1-p2: centres and radii must each agree within
// tol. The turning direction is not compared. A straight segment has no centre, so GetOrigin fails
// and the result is 0.
int IsSameArc(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, double bulge1, double bulge2,
              double tol)
{
    AcGePoint3d c1, c2;
    if (!GetOrigin(p0, p1, bulge1, c1) || !GetOrigin(p1, p2, bulge2, c2)) return 0;
    const double r1 = std::hypot(p0.x - c1.x, p0.y - c1.y);
    const double r2 = std::hypot(p1.x - c2.x, p1.y - c2.y);
    return std::hypot(c1.x - c2.x, c1.y - c2.y) <= tol && std::fabs(r1 - r2) <= tol ? 1 : 0;
}

}  // namespace QnFun::geo
