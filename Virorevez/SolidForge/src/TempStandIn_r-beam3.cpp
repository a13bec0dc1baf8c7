// Stand-ins for the floor elevation lookup and the haunch step of the beam
// rules, until their own sources land.
#include "SolidForge/CalAlgMethodGirder.h"

#include "CadGlue/PropVariant.h"
#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"

int CCalAlgMethodGirder::GetFloorElevation(CCalEntity* entity, double& elevation)
{
    elevation = 0.0;
    if (!entity) return 0;
    return CProjectFloorOpr::GetFloorLDMBG(entity->GetFloorID(), elevation) ? 1 : 0;
}

int CCalAlgMethodGirder::CreateExtendSolid(CCalEntity* entity, std::vector<AcDbEntity*>& /*solids*/)
{
    double elevation = 0.0;
    if (!GetFloorElevation(entity, elevation)) return 0;
    CComProp* prop = entity->GetPropW();
    CPropVariant* value = nullptr;
    if (!prop || !prop->GetPropW("startpoint", value)) {
        SL_UIFunction::sendErrorMsg("起点数据获取出错!", 1000);
        return 0;
    }
    if (!prop->GetPropW("endpoint", value)) {
        SL_UIFunction::sendErrorMsg("终点数据获取出错!", 1000);
        return 0;
    }
    // The haunch cuts themselves are left to the real step.
    return 1;
}
