// The drain's earthwork companions: the cushion under the ditch and the
// excavation dug for it, cut at the ground water when the project asks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "DrainPath.h"
#include "EntityModeBag.h"
#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/DrainData.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidMaker/EntityFactory.h"

namespace modelviewdrainearth {

constexpr int kDrainType = 808;
constexpr int kCushionItem = 80803;
constexpr int kExcavationItem = 80807;
constexpr const char* kThick = "垫层厚度(mm)";
constexpr const char* kExtend = "垫层外伸宽度(mm)";
constexpr const char* kPosition = "垫层相对位置";
constexpr const char* kTooHigh = "基础底部标高高于室外自然地坪,土方计算出错,请先调整标高!";
constexpr const char* kNoWaterLevel = "地下水位或楼层地面标高获取失败,土方未按地下水位切割!";

// The last of the entity's items with the id, or null.
CCalItem* LastItem(CCalEntity* entity, int id)
{
    CCalItem* found = nullptr;
    for (CCalItem* item : *entity->GetCalItems())
        if (item && item->GetCalItemID() == id) found = item;
    return found;
}

}  // namespace modelviewdrainearth

AcDbEntity* CModelViewDrain::GetCushionSolid(CCalEntity* entity)
{
    using namespace modelviewdrainearth;
    if (m_pCushionSolid) return m_pCushionSolid;
    if (!entity || entity->GetComType() != kDrainType) return nullptr;
    drainpath::Path path;
    if (!drainpath::Read(entity->GetPropW(), path)) return nullptr;
    CCalItem* item = LastItem(entity, kCushionItem);
    CPropVariant* thick = sfbag::ItemValue(item, kThick);
    CPropVariant* extend = sfbag::ItemValue(item, kExtend);
    if (!item || !thick || !extend || !sfbag::ItemValue(item, kPosition)) return nullptr;
    const double t = thick->GetAsDouble();
    const double w = extend->GetAsDouble();
    double offset = 0, widest = 0, total = 0;
    CCalAlg_Common::GetCushionParams(entity, item, offset, widest, total);

    CDrainData d;
    d.GetDrainData(entity->GetComID());
    const std::vector<AcGePoint3d> section = drainpath::CushionSection(d, t, w, offset);
    AcDbEntity* solid = drainpath::Build(path, section, d.H, true);
    path.Finish(solid);
    m_pCushionSolid = solid;
    return m_pCushionSolid;
}

AcDbEntity* CModelViewDrain::GetWTFModelView(CCalEntity* entity)
{
    using namespace modelviewdrainearth;
    if (m_pWTFSolid) return m_pWTFSolid;
    if (!entity || entity->GetComType() != kDrainType) return nullptr;
    CCalItem* cushion = LastItem(entity, kCushionItem);
    CCalItem* dig = LastItem(entity, kExcavationItem);
    if (!dig || dig->GetCalAlgRuleCount() == 0) return nullptr;
    CCalAlgRule* rule = nullptr;
    int ruleId = 0;
    dig->GetCalAlgRule(rule, ruleId, 0);
    if (ruleId == 1040)
        m_pWTFSolid = CreateSlopedWTFSolid(entity, dig, cushion, entity->GetPropW(), entity->GetComID());
    else if (ruleId == 1044)
        m_pWTFSolid = CreateCushionWTFSolid(entity, dig, cushion, entity->GetPropW(), entity->GetComID());
    return m_pWTFSolid;
}

int CModelViewDrain::IsWTFWithCushion(CCalEntity*, CCalItem* wtfItem) { return sfbag::DigsCushion(wtfItem); }

AcDbEntity* CModelViewDrain::CreateSlopedWTFSolid(CCalEntity* entity, CCalItem* wtfItem, CCalItem* cushionItem,
                                                  CComProp* prop, int comId)
{
    return CreateWTFSolid(entity, wtfItem, cushionItem, prop, comId, true);
}

AcDbEntity* CModelViewDrain::CreateCushionWTFSolid(CCalEntity* entity, CCalItem* wtfItem, CCalItem* cushionItem,
                                                   CComProp* prop, int comId)
{
    return CreateWTFSolid(entity, wtfItem, cushionItem, prop, comId, false);
}

AcDbEntity* CModelViewDrain::CreateWTFSolid(CCalEntity* entity, CCalItem* wtfItem, CCalItem* cushionItem,
                                            CComProp* prop, int comId, bool withSlope)
{
    using namespace modelviewdrainearth;
    CDrainData d;
    d.GetDrainData(comId);
    drainpath::Path path;
    if (!drainpath::Read(prop, path)) return nullptr;
    double offset = 0, widest = 0, total = 0;
    CCalAlg_Common::GetCushionParams(entity, cushionItem, offset, widest, total);
    const double ground = sfbag::NaturalGround();
    const double first = path.levels.front();
    const double lowest =
        path.IsLevel() ? first : *std::min_element(path.levels.begin(), path.levels.end());

    // The depth is checked against the ditch's bottom (1040) or the
    // cushion's (1044).
    const double reference = withSlope ? lowest - d.H : lowest - d.H - total;
    if (ground < reference) {
        SL_UIFunction::sendErrorMsg(kTooHigh, 1000);
        return nullptr;
    }
    if (!sfbag::Value(prop, "WTFHeight")) prop->GetProps()->AddValue("WTFHeight", CPropVariant(reference - ground));

    double work = 0, run = 0, bottom = -d.H - total;
    if (withSlope) {
        work = sfbag::ItemNumber(wtfItem, "土方工作面宽度(mm)");
        const double slope = sfbag::ItemNumber(wtfItem, "土方放坡系数");
        if (!IsWTFWithCushion(entity, wtfItem)) bottom = -d.H;
        run = CCalAlg_Common::CompareWithPrecision(slope, 0.0, 6) == 0 ? 0.0 : (ground - bottom - first) * slope;
    }
    const std::vector<AcGePoint3d> section =
        drainpath::ExcavationSection(d, widest, work, run, ground - first, bottom);
    AcDbEntity* solid = drainpath::Build(path, section, d.H + total, true);

    std::string mode = "0";
    CAccessProject_ProjectInfoTable().GetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::DXSWMode, mode);
    // Without the water level or the floor's ground the excavation stays
    // whole, and the user is told it was not cut.
    if (solid && mode != "0" && !CutByWaterLevel(wtfItem, solid, lowest - d.H - total,
                                          entity ? entity->GetFloorID() : -1000))
        SL_UIFunction::sendErrorMsg(kNoWaterLevel, 1000);
    path.Finish(solid);
    return solid;
}

int CModelViewDrain::CutByWaterLevel(CCalItem* wtfItem, AcDbEntity*& solid, double bottom, int floorId)
{
    return drainpath::CutBySoil(wtfItem, solid, bottom, floorId);
}
