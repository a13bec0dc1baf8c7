#pragma once
// Plan outlines of slabs and finishes taken from a property bag: the outline
// prism between two elevations, the plate under a sloped surface and the
// cutting out of the numbered openings ("BDPOLY0", "BDPOLY1", ...). The
// bag's own polylines are never changed; the builders work on copies.
#include <memory>
#include <string>

#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"
#include "SlopePlane.h"
#include "ViewBagValues.h"

namespace sfslab {

constexpr double kBoolTol = 0.01;

// The polyline of the bag under the key, or null when absent or not a
// polyline. The bag keeps it.
inline const AcDbPolyline* Outline(CComProp* prop, const std::string& key)
{
    return viewbag::Polyline(prop, key);
}

inline std::unique_ptr<AcDbPolyline> Copy(const AcDbPolyline* outline)
{
    return std::unique_ptr<AcDbPolyline>(outline ? AcDbPolyline::cast(outline->clone()) : nullptr);
}

// The outline raised by `base` and extruded by `height` upward; null when
// nothing can be extruded (also for a height of 0).
inline AcDbEntity* OutlinePrism(const AcDbPolyline* outline, double base, double height)
{
    std::unique_ptr<AcDbPolyline> copy = Copy(outline);
    if (!copy) return nullptr;
    copy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, base)));
    return CCreate3DEntity::EntityCreate(copy.get(), AcGeVector3d(0, 0, height));
}

// The unit normal of the plane through three points; false when they lie
// on one line (no plane).
inline bool PlaneNormal(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGeVector3d& n)
{
    const AcGeVector3d cross = (b - a).crossProduct(c - a);
    const double length = cross.length();
    if (!(length > 1e-9)) return false;
    n = cross / length;
    return true;
}

// The normal of a slab's sloped surface through three points; false for
// points on one line and for an upright surface, under which no slab lies.
inline bool SlopeNormal(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGeVector3d& n)
{
    return PlaneNormal(a, b, c, n) && sfslope::IsSlopePlane(n);
}

// The plate of the thickness under the sloped surface through three points,
// over the outline, from the lowest to the highest elevation of the surface;
// null for points on one line, an upright surface or when the cuts leave
// nothing.
inline AcDbEntity* SlopedPlate(const AcDbPolyline* outline, const AcGePoint3d& p1, const AcGePoint3d& p2,
                               const AcGePoint3d& p3, double highest, double lowest, double thickness)
{
    AcGeVector3d n;
    std::unique_ptr<AcDbPolyline> copy = Copy(outline);
    if (!copy || !SlopeNormal(p1, p2, p3, n)) return nullptr;
    return CCreate3DEntity::CreateEntity_Slice(copy.get(), n, p1, highest, lowest, thickness, 0);
}

// Cuts each present opening i < "BDNUM" out of the solid with its outline's
// prism; `span(outline, base, height)` places the prism. A failed
// subtraction leaves that opening's material.
template <class Span>
void SubtractOpenings(AcDbEntity*& solid, CComProp* prop, Span span)
{
    const int count = sfbag::Integer(prop, "BDNUM");
    CEntityFactory* factory = CEntityFactory::Instance();
    for (int i = 0; i < count && solid; ++i) {
        const AcDbPolyline* opening = Outline(prop, "BDPOLY" + std::to_string(i));
        if (!opening) continue;
        double base = 0.0, height = 0.0;
        span(*opening, base, height);
        AcDbEntity* prism = OutlinePrism(opening, base, height);
        if (prism) factory->booleanOper(CEntityFactory::kSubtract, solid, prism, 0, kBoolTol);
    }
}

}  // namespace sfslab
