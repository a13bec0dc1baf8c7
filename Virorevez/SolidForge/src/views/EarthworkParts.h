#pragma once
// Small steps the earthwork builders of the foundation and foundation-beam
// views share: a component's items by id, brick-mould attributes under their
// two spellings, colour by block, hiding, and a straight-edged section swept
// along a path.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/Create3DEntity.h"
#include "EntityModeBag.h"

class AcDbPolyline;

namespace sfearth {

// The owner's items of the ids, in item order.
inline std::vector<CCalItem*> Items(CCalEntity* owner, std::initializer_list<int> ids)
{
    std::vector<CCalItem*> out;
    if (!owner) return out;
    for (CCalItem* item : *owner->GetCalItems())
        if (item && sfbag::IsOneOf(item->GetCalItemID(), ids)) out.push_back(item);
    return out;
}

inline CCalItem* FirstItem(CCalEntity* owner, std::initializer_list<int> ids)
{
    const std::vector<CCalItem*> items = Items(owner, ids);
    return items.empty() ? nullptr : items.front();
}

inline CCalItem* LastItem(CCalEntity* owner, std::initializer_list<int> ids)
{
    const std::vector<CCalItem*> items = Items(owner, ids);
    return items.empty() ? nullptr : items.back();
}

// Text of a brick mould attribute under its first spelling, else its second;
// 0 when both are absent. The first counts whenever it is there, empty too.
inline double EitherNumber(CCalItem* item, const char* first, const char* second)
{
    if (sfbag::ItemValue(item, first)) return sfbag::ItemNumber(item, first);
    return sfbag::ItemNumber(item, second);
}

// The brick mould's height under either spelling; -1 there stands for
// `sectionHeight`, the height of the section it stands against.
inline double MouldHeight(CCalItem* item, double sectionHeight)
{
    const double h = EitherNumber(item, "砖胎膜高度(mm)", "砖胎模高度(mm)");
    return std::fabs(h + 1.0) < 0.0001 ? sectionHeight : h;
}

inline AcDbEntity* ByBlock(AcDbEntity* solid)
{
    if (solid) solid->setColorIndex(0, true);
    return solid;
}

// Colour by block and invisible, sub-entities included.
inline AcDbEntity* Hidden(AcDbEntity* solid)
{
    if (!solid) return nullptr;
    solid->setColorIndex(0, true);
    solid->setVisibility(AcDb::kInvisible, true);
    return solid;
}

// The section of straight edges swept along the path with the direction as
// its normal; null without a path or when the sweep fails.
inline AcDbEntity* Sweep(const AcGePoint3dArray& points, const AcGeVector3d& dir, AcDbPolyline* path)
{
    if (!path) return nullptr;
    AcGePoint3dArray section(points);
    AcGeDoubleArray bulges(points.size(), 0.0);
    CreateEntityPubFun::CEntityinfo info;
    return CCreate3DEntity::CreateEntity_JM_Path(section, bulges, dir, path, info);
}

}  // namespace sfearth
