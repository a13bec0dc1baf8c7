#include "SolidForge/ZoomSelectGirder.h"

#include <algorithm>

#include "EntityModeBag.h"

IMPLEMENT_DYNCREATE(CZoomSelectGirder, CZoomSelect)

namespace sfzoomgirder {
// Foundation beams without their data reach far; other beams not at all.
double MarginWithoutData(int type) { return sfbag::IsOneOf(type, {104, 107, 113}) ? 2500.0 : 0.0; }
}  // namespace sfzoomgirder

void CZoomSelectGirder::GetZoomInfo(CCalEntity* entity, double& margin)
{
    if (!entity) {
        margin = 0.0;
        return;
    }
    CComProp* prop = entity->GetPropW();
    if (!prop) {
        margin = sfzoomgirder::MarginWithoutData(entity->GetComType());
        return;
    }
    double floorElevation = 0.0;
    if (!sfbag::FloorElevation(entity, floorElevation)) return;
    const CPropVariant* start = sfbag::Value(prop, "startpoint");
    if (!start) {
        margin = sfzoomgirder::MarginWithoutData(entity->GetComType());
        return;
    }

    double b = start->GetAsPoint3d().z;
    const double g = sfbag::NaturalGround() - floorElevation;
    margin = 0.0;
    for (CCalItem* item : *entity->GetCalItems()) {
        if (!item) continue;
        const int id = item->GetCalItemID();
        if (sfbag::IsOneOf(id, {10403, 10703, 11303}))
            sfbag::CushionStep(entity, item, margin, b);
        else if (id == 10405)  // only the slope of this kind widens the search
            sfbag::SlopeStep(item, g, b, margin);
    }
    margin = std::max(margin, 100.0);
}
