#include "SolidForge/EntityModeWall.h"

#include <algorithm>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CEntityModeWall, CEntityMode)

int CEntityModeWall::GetEntityTop_BottomBG(CCalEntity* entity, double& top, double& bottom)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    const CPropVariant* startTop = sfbag::Value(prop, "d_BgOfStartPt");
    const CPropVariant* endTop = sfbag::Value(prop, "d_BgOfEndPt");
    if (!startTop || !endTop) return 0;
    top = std::max(startTop->GetAsDouble(), endTop->GetAsDouble());
    bottom = std::min(sfbag::Number(prop, "d_dStartDibg"), sfbag::Number(prop, "d_dEndDibg"));
    return 1;
}
