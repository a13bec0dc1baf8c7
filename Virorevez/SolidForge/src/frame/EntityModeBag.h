#pragma once
// Reading a calculation entity for its elevations and margins: named values
// of its property bag and of its items' attribute bags (missing numbers 0,
// missing points the origin), the floor's ground elevation, the excavation
// rise, the cushion total and the lean of slanted components.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "CadGlue/PropVariant.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ZoomSelect.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

namespace sfbag {

// The excavation depth text that digs to the natural ground level.
inline constexpr const char* kToNaturalGround = "至自然地坪标高";

inline CPropVariant* Value(CComProp* prop, const std::string& key)
{
    CPropVariant* value = nullptr;
    if (!prop || !prop->GetPropW(key, value)) return nullptr;
    return value;
}

inline double Number(CComProp* prop, const std::string& key)
{
    const CPropVariant* v = Value(prop, key);
    return v ? v->GetAsDouble() : 0.0;
}

inline int Integer(CComProp* prop, const std::string& key)
{
    const CPropVariant* v = Value(prop, key);
    return v ? v->GetAsInteger() : 0;
}

inline AcGePoint3d Point(CComProp* prop, const std::string& key)
{
    const CPropVariant* v = Value(prop, key);
    return v ? v->GetAsPoint3d() : AcGePoint3d(0, 0, 0);
}

// A plan point of the bag (its x and y) at the height; an absent one is the
// plan origin.
inline AcGePoint3d PlanPoint(CComProp* prop, const std::string& key, double z)
{
    const CPropVariant* v = Value(prop, key);
    const AcGePoint2d p = v ? v->GetAsPoint2d() : AcGePoint2d(0, 0);
    return AcGePoint3d(p.x, p.y, z);
}

inline CPropVariant* ItemValue(CCalItem* item, const std::string& key)
{
    CPropVariant* value = nullptr;
    CPropVariants* bag = item ? item->GetAccesProp() : nullptr;
    if (!bag || !bag->GetValue(key, value)) return nullptr;
    return value;
}

// An item attribute read as text and taken as a decimal number.
inline double ItemNumber(CCalItem* item, const std::string& key)
{
    const CPropVariant* v = ItemValue(item, key);
    return v ? v->GetAsDouble() : 0.0;
}

// Whether an excavation item digs its cushion: 0 when rule 1026 stands in
// the item's rule list before any 1027, else 1 (also without an item).
inline int DigsCushion(CCalItem* item)
{
    if (!item) return 1;
    for (int i = 0; i < item->GetCalAlgRuleCount(); ++i) {
        CCalAlgRule* rule = nullptr;
        int id = 0;
        item->GetCalAlgRule(rule, id, i);
        if (id == 1026) return 0;
        if (id == 1027) return 1;
    }
    return 1;
}

// The working-face width, with the cushion's outward width added when the
// item's "工作面计算方法" is non-zero (beams and foundations alike).
inline double AddWorkFaceByMethod(CCalItem* item, double workFace, double cushionWidth)
{
    const CPropVariant* method = ItemValue(item, "工作面计算方法");
    return method && method->GetAsInteger() != 0 ? workFace + cushionWidth : workFace;
}

// Unless the bag holds "WTFHeight" already, adds "WTFHeight" = excavation -
// ground and "JCHeight" = |foundation - ground|. 1; 0 for a null bag.
inline int SetWTFHeight(CComProp* bag, double ground, double excavation, double foundation)
{
    if (!bag) return 0;
    CPropVariants* props = bag->GetProps();
    if (props->HasValue("WTFHeight")) return 1;
    props->AddValue("WTFHeight", CPropVariant(excavation - ground));
    props->AddValue("JCHeight", CPropVariant(std::fabs(foundation - ground)));
    return 1;
}

// The item's first rule id, 0 without rules.
inline int FirstRule(CCalItem* item)
{
    if (!item || item->GetCalAlgRuleCount() < 1) return 0;
    CCalAlgRule* rule = nullptr;
    int id = 0;
    item->GetCalAlgRule(rule, id, 0);
    return id;
}

inline bool IsOneOf(int id, std::initializer_list<int> ids)
{
    for (int one : ids)
        if (one == id) return true;
    return false;
}

// The ground elevation of the entity's floor: 0 when the project has none.
inline int FloorElevation(CCalEntity* entity, double& elevation)
{
    elevation = 0.0;
    return CProjectFloorOpr::GetFloorLDMBG(entity->GetFloorID(), elevation);
}

// The total cushion thickness of an item.
inline double CushionThickness(CCalEntity* entity, CCalItem* item)
{
    double offset = 0.0, extend = 0.0, thick = 0.0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, extend, thick);
    return thick;
}

// An excavation item dug from `bottom` to a given depth raises the top to
// the dug level; a dig to natural ground leaves it.
inline void RaiseTopByExcavation(CCalItem* item, double bottom, double& top)
{
    const CPropVariant* depth = ItemValue(item, "挖土深度(mm)");
    if (!depth || depth->GetAsString() == kToNaturalGround) return;
    const double dug = depth->GetAsDouble() + bottom;
    if (dug > top) top = dug;
}

// The project's natural ground elevation; 0 when it has none.
inline double NaturalGround()
{
    double elevation = 0.0;
    CProjectInfoOpr::GetProjectZRDPG(elevation);
    return elevation;
}

// The outdoor design ground relative to floor 1's ground, in millimetres
// (the project keeps it in metres; 0 when it is no number).
inline double OutdoorGround()
{
    std::string metres;
    CProjectInfoOpr::GetProjectSWSJDPBG(metres);
    double floorGround = 0;
    CProjectFloorOpr::GetFloorLDMBG(1, floorGround);
    const double ground = qncommon::IsNumeric(metres) ? std::strtod(metres.c_str(), nullptr) : 0.0;
    return ground * 1000 - floorGround;
}

// A cushion item widens the margin by its largest extension and moves the
// working bottom `b` down by its total thickness.
inline void CushionStep(CCalEntity* entity, CCalItem* item, double& margin, double& b)
{
    double offset = 0.0, extend = 0.0, thick = 0.0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, extend, thick);
    margin += extend;
    b -= thick;
}

// An excavation item widens the margin by its slope over the depth from the
// ground `g` to the bottom `b`, and by its working width.
inline void SlopeStep(CCalItem* item, double g, double b, double& margin)
{
    const double width = ItemNumber(item, "土方工作面宽度(mm)");
    const double slope = ItemNumber(item, "土方放坡系数");
    margin += slope * std::fabs(g - b) + width;
}

// How far the top of a slanted component at height `top` leans out along
// the direction `dir`: |top × tan(angle to Z)|, a distance whichever way the
// axis is given and on whichever side of 0 the top lies. Nothing on the
// floor lies further than the diagonal of its plan extents, so the lean
// stops there. False for a direction without length or one that gives no
// finite lean.
// A reach beyond a component's outline, stopped at the diagonal of the
// floor's plan extents while the floor's neighbour search is set up.
inline double CappedByFloor(double reach)
{
    AcGePoint3d lo, hi;
    if (CZoomSelectManager::Instance()->GetFloorExtents(lo, hi))
        reach = std::min(reach, std::hypot(hi.x - lo.x, hi.y - lo.y));
    return reach;
}

inline bool Lean(double top, const AcGeVector3d& dir, double& lean)
{
    if (!(dir.length() > 0.0)) return false;
    const double a = dir.angleTo(AcGeVector3d::kZAxis);
    const double value = CappedByFloor(std::fabs(top / std::tan(M_PI / 2 - a)));
    if (!std::isfinite(value)) return false;
    lean = value;
    return true;
}

// The margin of a slanted component: its lean when the bag's slant flag
// `flagKey` is set and "vctDir" is present; otherwise the margin stays.
inline void SlantedLean(CComProp* prop, const std::string& flagKey, double top, double& margin)
{
    const CPropVariant* slanted = Value(prop, flagKey);
    if (!slanted || slanted->GetAsInteger() == 0) return;
    if (const CPropVariant* dir = Value(prop, "vctDir")) Lean(top, dir->GetAsVector3d(), margin);
}

}  // namespace sfbag
