#include "SolidForge/EntityModeGrider.h"

#include <algorithm>
#include <cmath>

#include "EntityModeBag.h"
#include "Host/AcDbPolyline.h"

IMPLEMENT_DYNCREATE(CEntityModeGrider, CEntityMode)

int CEntityModeGrider::GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) return 0;
    double floorElevation = 0.0;
    if (!sfbag::FloorElevation(entity, floorElevation)) return 0;

    const double h = sfbag::Number(prop, "JMHeight");
    top = sfbag::Number(prop, "MostHighBG") + h;
    bottom = sfbag::Number(prop, "MostLowBG") - h;

    // The last item of the first cushion set and the first of the second set
    // give their totals; the thicker set lowers the bottom.
    double cushion = 0.0, second = 0.0;
    bool secondSeen = false;
    for (CCalItem* item : *entity->GetCalItems()) {
        if (!item) continue;
        const int id = item->GetCalItemID();
        if (sfbag::IsOneOf(id, {10403, 10703, 11303})) {
            cushion = sfbag::CushionThickness(entity, item);
        } else if (sfbag::IsOneOf(id, {10404, 10704, 11304})) {
            if (!secondSeen) second = sfbag::CushionThickness(entity, item);
            secondSeen = true;
        } else if (sfbag::IsOneOf(id, {10405, 10705, 11305})) {
            sfbag::RaiseTopByExcavation(item, bottom, top);
        }
    }
    cushion = std::max(cushion, second);
    if (cushion > 0) bottom -= cushion;
    return 1;
}

int CEntityModeGrider::IsStraightPath(CCalEntity* entity, int& straight)
{
    const CPropVariant* v = sfbag::Value(entity ? entity->GetPropW() : nullptr, "path");
    const AcDbPolyline* path = v ? v->GetAsPolyline() : nullptr;
    if (!path) return 0;
    straight = 1;
    double bulge = 0.0;
    if (path->hasBulges() && path->getBulgeAt(0, bulge) == Acad::eOk && std::fabs(bulge) > 0.03) straight = 0;
    return 1;
}
