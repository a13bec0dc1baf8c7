#pragma once
// Steps the builders of the footing, pile and type-512 solids share: the
// bag of an entity whose floor is known, the ground level, the section as
// a closed outline at an elevation, an outline widened edge by edge, and
// upright prisms of an outline.
#include <cmath>
#include <memory>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/Qn3DOpr.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "BoolFailure.h"
#include "EntityModeBag.h"
#include "PolylineVertices.h"
#include "ViewBagValues.h"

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

// The solid between the outline at `bottom` widened by `wb` and the
// outline at `top` widened by `wt`; null when either outline or the solid
// cannot be made.
inline AcDbEntity* Frustum(const AcDbPolyline& section, double bottom, double wb, double top, double wt)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    sfvertices::ReadVertices(&section, points, bulges);
    std::unique_ptr<AcDbPolyline> low(Outline(points, bulges, bottom));
    std::unique_ptr<AcDbPolyline> high(Outline(points, bulges, top));
    std::unique_ptr<AcDbPolyline> b(Widened(low.get(), wb));
    std::unique_ptr<AcDbPolyline> t(Widened(high.get(), wt));
    if (!b || !t) return nullptr;
    return CCalAlg_Common::CreateSolidBetweenPolylines(t.get(), b.get(), AcGeVector3d(0, 0, -1));
}

// The shoring shell `thick` thick inside the sides of the pit of the
// section from `bottom` (widened by `w`) up to `top`, sloped out by `slope`
// per unit of height; null when a part cannot be made. A failed subtraction
// throws the boolean failure.
inline AcDbEntity* ShoringShell(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double bottom,
                                double top, double w, double slope, double thick)
{
    std::unique_ptr<AcDbPolyline> section(Outline(points, bulges, 0.0));
    if (!section) return nullptr;
    const double spread = slope * std::fabs(top - bottom);
    AcDbEntity* outer = Frustum(*section, bottom, w, top, spread + w);
    if (!outer) return nullptr;
    AcDbEntity* inner = Frustum(*section, bottom, w - thick, top, spread + w - thick);
    if (!inner) {
        delete outer;
        return nullptr;
    }
    sfbool::OperOrThrow(CEntityFactory::kSubtract, outer, inner);
    return outer;
}

// The ring `thick` wide outside the outline, `height` high from it; null
// when a part cannot be made. A failed subtraction throws the boolean
// failure.
inline AcDbEntity* Ring(const AcDbPolyline* inner, double thick, double height)
{
    if (!inner) return nullptr;
    std::unique_ptr<AcDbPolyline> outer(Widened(inner, thick));
    if (!outer) return nullptr;
    AcDbEntity* ring = Prism(*outer, height);
    AcDbEntity* hole = Prism(*inner, height);
    if (!ring || !hole) {
        delete ring;
        delete hole;
        return nullptr;
    }
    sfbool::OperOrThrow(CEntityFactory::kSubtract, ring, hole);
    return ring;
}

// The shoring board's thickness: 0.03, a skin whose area measures the
// boards, unless the item is measured in "m3"; then the number under `key`,
// raised to 0.03 when it is smaller in size (an empty text too).
inline double BoardThickness(CCalItem* item, const char* key)
{
    if (!item || item->GetUnit() != "m3") return 0.03;
    const double d = sfbag::ItemNumber(item, key);
    return std::fabs(d) < 0.03 ? 0.03 : d;
}

// The foundation's top of pile, or bottom: "d_jdbg", replaced by a
// present "d_dDingbg" for a pile.
inline double BaseElevation(CComProp* bag, int comType)
{
    double z = sfbag::Number(bag, "d_jdbg");
    if (comType == 506) viewbag::Real(bag, "d_dDingbg", z);
    return z;
}

// The first section of the component placed at the point (normal +Z);
// false, with "截面分析出错!" when the analysis fails, or without a section.
inline bool FirstSection(int comId, const AcGePoint3d& at, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CreateEntityPubFun::GetSectionPolyLine(comId, at, AcGeVector3d::kZAxis, sections)) {
        SL_UIFunction::sendErrorMsg("截面分析出错!", 1000);
        return false;
    }
    if (sections.empty() || sections[0].GetPtArr().empty()) return false;
    points = sections[0].GetPtArr();
    bulges = AcGeDoubleArray(sections[0].GetBulgeArr());
    return true;
}

}  // namespace sffooting
