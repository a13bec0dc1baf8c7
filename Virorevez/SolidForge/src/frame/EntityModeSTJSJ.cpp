#include "SolidForge/EntityModeSTJSJ.h"

#include <algorithm>
#include <optional>
#include <string>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CEntityModeSTJSJ, CEntityMode)

int CEntityModeSTJSJ::GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom)
{
    // The bottom of the lowest well less the thickest cushion; without a
    // well's depth there is no bottom to give.
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) return 0;
    std::optional<double> lowest;
    const int wells = sfbag::Integer(prop, "i_SingleJSJNum");
    for (int i = 0; i < wells; ++i) {
        if (const CPropVariant* depth = sfbag::Value(prop, "d_Depth" + std::to_string(i)))
            lowest = std::min(lowest.value_or(depth->GetAsDouble()), depth->GetAsDouble());
    }
    if (!lowest) return 0;
    double cushion = 0.0;
    for (CCalItem* item : *entity->GetCalItems()) {
        if (item && item->GetCalItemID() == 51105)
            cushion = std::max(cushion, sfbag::ItemNumber(item, "垫层厚度(mm)"));
    }
    top = 0.0;
    bottom = *lowest - cushion;
    return 1;
}

int CEntityModeSTJSJ::IsStraightPath(CCalEntity*, int&) { return 1; }
