/*
 * Empties two maps and a list of solids into one output list: the first mode's solids, then the
 * trash, then the other modes. Visible solids are put on the layer for the entity's type and
 * handed over, while hidden ones are deleted and null entries skipped. Each container is cleared
 * once walked, because its pointers are by then either deleted or held by the output list.
 */
#include "CompanionHandOver.h"

#include <string>

#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbEntity.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ProjectCal.h"

namespace viewshow {

namespace {

void HandOverOne(AcDbEntity* solid, const std::string& layer, const AcCmColor& byLayer,
                 std::vector<AcDbEntity*>& out)
{
    if (!solid) return;
    if (solid->visibility() != AcDb::kVisible) {
        delete solid;
        return;
    }
    solid->setColorIndex(0, true);
    QnLayer::SetLayer(solid, layer, byLayer);
    out.push_back(solid);
}

}  // namespace

void HandOverCompanions(CCalEntity* entity, CModeSolidMap& companions, std::vector<AcDbEntity*>& trash,
                        std::vector<AcDbEntity*>& out)
{
    // This layer name is used when there is no entity to look one up for.
    std::string layer = "QN_3DENT";
    if (entity) CProjectCal::Instance()->Get3DLayerName(entity->GetComType(), layer);
    AcCmColor byLayer;
    byLayer.setColorMethod(AcDb::kByLayer);
    for (auto& entry : companions.Mode1()) HandOverOne(entry.second, layer, byLayer, out);
    companions.Mode1().clear();
    for (AcDbEntity* solid : trash) HandOverOne(solid, layer, byLayer, out);
    trash.clear();
    for (auto& entry : companions.OtherModes()) HandOverOne(entry.second, layer, byLayer, out);
    companions.OtherModes().clear();
}

}  // namespace viewshow
