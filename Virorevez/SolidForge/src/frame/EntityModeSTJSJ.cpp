#include "SolidForge/EntityModeSTJSJ.h"

#include <algorithm>
#include <string>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CEntityModeSTJSJ, CEntityMode)

int CEntityModeSTJSJ::GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom)
{
    top = 0.0;
    bottom = -2100.0;
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) return 1;
    const int wells = sfbag::Integer(prop, "i_SingleJSJNum");
    for (int i = 0; i < wells; ++i) {
        if (const CPropVariant* depth = sfbag::Value(prop, "d_Depth" + std::to_string(i)))
            bottom = std::min(bottom, depth->GetAsDouble());
    }
    double cushion = 0.0;
    for (CCalItem* item : *entity->GetCalItems()) {
        if (item && item->GetCalItemID() == 51105)
            cushion = std::max(cushion, sfbag::ItemNumber(item, "垫层厚度(mm)"));
    }
    bottom -= cushion;
    return 1;
}

int CEntityModeSTJSJ::IsStraightPath(CCalEntity*, int&) { return 1; }
