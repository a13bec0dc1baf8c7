#include "SolidForge/ZoomSelectPole.h"

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CZoomSelectPole, CZoomSelect)

// The slant flag, top and direction come with the column's properties;
// without the flag the margin stays as passed.
void CZoomSelectPole::GetZoomInfo(CCalEntity* entity, double& margin)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    const CPropVariant* slanted = sfbag::Value(prop, "n_nIsXZhu");
    if (!slanted || slanted->GetAsInteger() == 0) return;
    const CPropVariant* dir = sfbag::Value(prop, "vctDir");
    if (!dir) return;
    sfbag::Lean(sfbag::Number(prop, "MostHighBG"), dir->GetAsVector3d(), margin);
}
