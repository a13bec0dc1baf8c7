#pragma once
// Profiles, extrusions, item values and set-up checks shared by the pit and
// sump well view's files and the raft view that reads the wells.
#include "CadGlue/PropVariant.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidMaker/EntityFactory.h"
#include "PolylineVertices.h"
#include "ViewBagValues.h"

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

// An item attribute holding a number as text; 0 when absent.
inline double Attr(CCalItem* item, const char* name)
{
    CPropVariant* value = nullptr;
    if (!item || !item->GetAccesProp()->GetValue(name, value) || !value) return 0.0;
    return viewbag::TextNumber(value->GetAsString());
}

// The pit set up against its raft; false for no pit or a raft whose floor
// is unknown.
inline bool PitReady(CCalEntity* entity)
{
    CCalAlgMethodBase rules;
    return entity && rules.InitPit_MTJInfo(entity);
}

// The same for a sump well.
inline bool WellReady(CCalEntity* entity)
{
    CCalAlgMethodBase rules;
    return entity && rules.InitSTJSJ_MTJInfo(entity);
}

// A pit's outline at its bottom (the raft's top point less "KS").
struct PitProfile {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    double depth = 0;
    AcGePoint3d top;
};

// The profile of a set-up pit; false without its "POLY".
inline bool ReadPit(CCalEntity* entity, PitProfile& pit)
{
    CComProp* bag = entity->GetPropW();
    const AcDbPolyline* outline = viewbag::Polyline(bag, "POLY");
    if (!outline) return false;
    CPropVariant* depth = viewbag::Find(bag, "KS");
    pit.depth = depth ? depth->GetAsDouble() : 0.0;
    viewbag::Point(bag, "pt_MTJTop", pit.top);
    Profile(outline, pit.top.z - pit.depth, pit.points, pit.bulges);
    return true;
}

}  // namespace stjsjparts
