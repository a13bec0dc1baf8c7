#include "SolidForge/ZoomSelectDecorate.h"

#include "CadGlue/QnFun.h"
#include "EntityModeBag.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"

IMPLEMENT_DYNCREATE(CZoomSelectDecorate, CZoomSelect)

// Finishes on a wall reach as far as the wall is wide; a finish that is
// moved off its base line reaches that far further.
void CZoomSelectDecorate::GetZoomInfo(CCalEntity* entity, double& margin)
{
    margin = 10.0;
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    if (!prop || !sfbag::IsOneOf(entity->GetComType(), {704, 705, 712})) return;

    if (const CPropVariant* wall = sfbag::Value(prop, "id_RelateWall")) {
        const AcDbObjectId wallId = wall->GetAsObjectId();
        int comId = 0;
        if (QnFun::ent::IsObjectValid(wallId) && SLPubFun::GetComIdFromObjId(wallId, comId)) {
            std::string width;
            CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType,
                                                  CComParmsSet_ParmName::Width, width);
            const auto first = width.find_first_not_of(" \t");
            if (first != std::string::npos) margin = CPropVariant(width.substr(first)).GetAsDouble();
        }
    }
    const CPropVariant* move = sfbag::Value(prop, "vDir_vMoveVector");
    if (sfbag::Integer(prop, "b_bIsGG") == 1 && move) margin += move->GetAsVector3d().length();
}
