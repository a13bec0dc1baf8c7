#include "SolidForge/ZoomSelectPole.h"

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CZoomSelectPole, CZoomSelect)

// The slant flag, top and direction come with the column's properties;
// without the flag the margin stays as passed.
void CZoomSelectPole::GetZoomInfo(CCalEntity* entity, double& margin)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    sfbag::SlantedLean(prop, "n_nIsXZhu", sfbag::Number(prop, "MostHighBG"), margin);
}
