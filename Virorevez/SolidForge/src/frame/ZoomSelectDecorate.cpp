#include "SolidForge/ZoomSelectDecorate.h"

#include <algorithm>

#include "CadGlue/QnAcDbOpenAction.h"
#include "CadGlue/QnFun.h"
#include "EntityModeBag.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "ShapeKinds/ComponentEntities.h"

IMPLEMENT_DYNCREATE(CZoomSelectDecorate, CZoomSelect)

namespace sfzoomdecorate {

// A finish on a slanted wall reaches as far as the wall's top leans out,
// and the wall's thicker face further. The tops, axis and thicknesses are
// those the wall was loaded with for the calculation; a wall that is not
// slanted, or not loaded, leaves the margin.
void SlantedWallReach(const AcDbObjectId& wallId, double& margin)
{
    {
        TQnAcDbOpenAcTion<AcDbEntity> open;
        AcDbEntity* entity = nullptr;
        if (open.Open(entity, wallId, AcDb::kForRead, false, "ZoomSelectDecorate", __LINE__) != Acad::eOk || !entity)
            return;
        const CQnDbWall* wall = CQnDbWall::cast(entity);
        if (!wall || !wall->IsXQiang()) return;
    }
    CCalEntity* loaded = CCalEntitesManager::Instance()->FindEntity(wallId);
    CComProp* prop = loaded ? loaded->GetPropW() : nullptr;
    const CPropVariant* dir = sfbag::Value(prop, "vctDir");
    if (!dir) return;
    const double top = std::max(sfbag::Number(prop, "d_BgOfStartPt"), sfbag::Number(prop, "d_BgOfEndPt"));
    double lean = 0.0;
    if (!sfbag::Lean(top, dir->GetAsVector3d(), lean)) return;
    margin = lean + std::max(sfbag::Number(prop, "QH"), sfbag::Number(prop, "d_dTopQH"));
}

}  // namespace sfzoomdecorate

// Finishes on a wall reach as far as the wall is wide, on a slanted wall as
// far as it leans and is thick; a finish that is moved off its base line
// reaches that far further.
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
            sfzoomdecorate::SlantedWallReach(wallId, margin);
        }
    }
    const CPropVariant* move = sfbag::Value(prop, "vDir_vMoveVector");
    if (sfbag::Integer(prop, "b_bIsGG") == 1 && move) margin += move->GetAsVector3d().length();
}
