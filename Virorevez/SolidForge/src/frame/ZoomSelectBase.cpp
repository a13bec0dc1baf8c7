#include "SolidForge/ZoomSelectBase.h"

#include <algorithm>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CZoomSelectBase, CZoomSelect)

void CZoomSelectBase::GetZoomInfo(CCalEntity* entity, double& margin)
{
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop) {
        margin = 2500.0;
        return;
    }
    double floorElevation = 0.0;
    if (!sfbag::FloorElevation(entity, floorElevation)) return;

    double b = sfbag::Number(prop, "d_jdbg");
    const int type = entity->GetComType();
    if (type == 502) b -= sfbag::Number(prop, "JMHeight");
    if (type == 507) b -= sfbag::Number(prop, "hd");
    const double g = sfbag::NaturalGround() - floorElevation;

    margin = 0.0;
    bool cushionTaken = false;
    for (CCalItem* item : *entity->GetCalItems()) {
        if (!item) continue;
        const int id = item->GetCalItemID();
        if (sfbag::IsOneOf(id, {50103, 50202, 50303, 50403, 50903, 50703})) {
            sfbag::CushionStep(entity, item, margin, b);
            cushionTaken = true;
        } else if (sfbag::IsOneOf(id, {50104, 50203, 50304, 50404, 50904, 50704})) {
            if (!cushionTaken) sfbag::CushionStep(entity, item, margin, b);
            cushionTaken = true;
        } else if (sfbag::IsOneOf(id, {50105, 50206, 50305, 50405, 50905, 50705})) {
            sfbag::SlopeStep(item, g, b, margin);
        }
    }
    margin = std::max(margin, 100.0);
}
