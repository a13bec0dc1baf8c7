#include "SolidForge/ZoomSelectWall.h"

#include <algorithm>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CZoomSelectWall, CZoomSelect)

// The slant flag, end tops and direction come with the wall's properties;
// without the flag the margin stays as passed. No thickness is added.
void CZoomSelectWall::GetZoomInfo(CCalEntity* entity, double& margin)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    const double top = std::max(sfbag::Number(prop, "d_BgOfStartPt"), sfbag::Number(prop, "d_BgOfEndPt"));
    sfbag::SlantedLean(prop, "n_nIsXQiang", top, margin);
}
