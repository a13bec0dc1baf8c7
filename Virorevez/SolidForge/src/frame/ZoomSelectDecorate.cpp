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
#include "ShapeKinds/CustomEntPubFun.h"

IMPLEMENT_DYNCREATE(CZoomSelectDecorate, CZoomSelect)

namespace sfzoomdecorate {

// A finish on a slanted wall reaches as far as the wall's top leans out,
// and the wall's thicker face further. Each of the wall's values is the one
// it was loaded with for the calculation, else the drawing entity's: its
// own tops (or its component's default top), its axis and its thicknesses
// at the bottom and the top. A wall that is not slanted, or without a top
// from either, leaves the margin.
void SlantedWallReach(const AcDbObjectId& wallId, double& margin)
{
    double start = 0.0, end = 0.0, bottomQh = 0.0, topQh = 0.0;
    AcGeVector3d axis;
    int comId = 0;
    bool ownTops = false;
    {
        TQnAcDbOpenAcTion<AcDbEntity> open;
        AcDbEntity* entity = nullptr;
        if (open.Open(entity, wallId, AcDb::kForRead, false, "ZoomSelectDecorate", __LINE__) != Acad::eOk || !entity)
            return;
        const CQnDbWall* wall = CQnDbWall::cast(entity);
        if (!wall || !wall->IsXQiang()) return;
        comId = wall->GetComId();
        ownTops = wall->GetBGData()->HasBGMode(CBGData::kOwnTop);
        start = wall->GetStartDingbg();
        end = wall->GetEndDingbg();
        axis = wall->GetVctDir();
        bottomQh = wall->GetQH();
        topQh = wall->GetTopQH();
    }
    CCalEntity* loaded = CCalEntitesManager::Instance()->FindEntity(wallId);
    CComProp* prop = loaded ? loaded->GetPropW() : nullptr;
    const bool loadedTops = sfbag::Value(prop, "d_BgOfStartPt") || sfbag::Value(prop, "d_BgOfEndPt");
    if (loadedTops) {
        start = sfbag::Number(prop, "d_BgOfStartPt");
        end = sfbag::Number(prop, "d_BgOfEndPt");
    } else if (!ownTops) {
        int type = 0;
        double bottom = 0.0, top = 0.0;
        if (!CustomEntPubFun::GetBGDefault(comId, type, bottom, top)) return;
        start = end = top;
    }
    if (const CPropVariant* dir = sfbag::Value(prop, "vctDir")) axis = dir->GetAsVector3d();
    if (sfbag::Value(prop, "QH")) bottomQh = sfbag::Number(prop, "QH");
    if (sfbag::Value(prop, "d_dTopQH")) topQh = sfbag::Number(prop, "d_dTopQH");
    double lean = 0.0;
    if (!sfbag::Lean(std::max(start, end), axis, lean)) return;
    margin = lean + std::max(bottomQh, topQh);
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
