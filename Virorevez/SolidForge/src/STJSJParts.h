#pragma once
// Profiles and extrusions shared by the pit and sump well view's files.
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "SolidMaker/EntityFactory.h"
#include "PolylineVertices.h"

namespace stjsjparts {

// The outline's vertices at height z, with its bulges.
inline void Profile(const AcDbPolyline* outline, double z, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    sfvertices::ReadVertices(outline, points, bulges);
    for (AcGePoint3d& p : points) p.z = z;
}

// The profile extruded by `by` with the first point as base; the bulges
// turn about `normal`. Null without a profile or a rise.
inline AcDbEntity* Extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGeVector3d& normal,
                    const AcGeVector3d& by)
{
    if (points.empty() || by.length() <= 0) return nullptr;
    return CEntityFactory::Instance()->extrude(points, bulges, points[0], normal, by, 1.0, 0.0);
}
// The same with the unit of `by` as normal.
inline AcDbEntity* Extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGeVector3d& by)
{
    if (by.length() <= 0) return nullptr;
    return Extrude(points, bulges, by.normal(), by);
}

}  // namespace stjsjparts
