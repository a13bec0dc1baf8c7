#pragma once
// Steps the builders of the footing, pile and type-512 solids share: the
// bag of an entity whose floor is known, the ground level, the section as
// a closed outline at an elevation, an outline widened edge by edge, and
// upright prisms of an outline.
#include <memory>

#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "EntityModeBag.h"
#include "PolylineVertices.h"

namespace sffooting {

// The entity's bag when its floor elevation can be read, else null.
inline CComProp* FloorBag(CCalEntity* entity)
{
    double elevation = 0.0;
    if (!entity || !entity->GetPropW() || !CCalAlgMethodBase().GetFloorElevation(entity, elevation)) return nullptr;
    return entity->GetPropW();
}

// The natural ground level on the entity's floor (floor elevation 0 when it
// cannot be read).
inline double Ground(CCalEntity* entity)
{
    double floor = 0.0;
    CCalAlgMethodBase().GetFloorElevation(entity, floor);
    return sfbag::NaturalGround() - floor;
}

// The points with every elevation set to z.
inline AcGePoint3dArray AtElevation(AcGePoint3dArray points, double z)
{
    for (AcGePoint3d& p : points) p.z = z;
    return points;
}

// The outline of the points and bulges raised by `height` from its first
// point (downward for a negative height); null for no points or a failure.
inline AcDbEntity* Prism(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double height)
{
    if (points.empty()) return nullptr;
    return CEntityFactory::Instance()->extrude(points, bulges, points[0], AcGeVector3d::kZAxis,
                                               AcGeVector3d(0, 0, height), 1.0, 0.0);
}

inline AcDbEntity* Prism(const AcDbPolyline& outline, double height)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(&outline, points, bulges);
    return Prism(points, bulges, height);
}

// The closed outline (normal +Z) of the points and bulges at z; new, or
// null.
inline AcDbPolyline* Outline(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double z)
{
    AcGeDoubleArray all(bulges);
    all.resize(points.size(), 0.0);
    return CQn3DOpr::Instance()->CreatePolyline(AtElevation(points, z), all, AcGeVector3d::kZAxis, 1);
}

// The footing's section outline at z (new), or null without a section.
inline AcDbPolyline* SectionOutline(CCalEntity* footing, double z)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (!CCalAlgMethodBase().GetSectionPolyline(footing, points, bulges) || points.empty()) return nullptr;
    return Outline(points, bulges, z);
}

// Every edge of the outline moved outward by d, a new outline or null.
inline AcDbPolyline* Widened(const AcDbPolyline* outline, double d)
{
    AcDbPolyline* moved = nullptr;
    if (outline) CMovePolyLineCtl::MoveAllEdges(outline, d, &moved);
    return moved;
}

// The polyline moved by (0, 0, dz) in place.
inline void Raise(AcDbPolyline* outline, double dz)
{
    if (outline) outline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, dz)));
}

}  // namespace sffooting
