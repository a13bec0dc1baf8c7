// The single-component visual check: one picked component's chosen quantity
// row recalculated alone, its solids shown in a shaded isometric view and
// its result and formula printed, pass after pass until the user closes the
// check dialog.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CadGlue/MyHostAppServices.h"
#include "CadGlue/QnCls.h"
#include "ClassLib/StructuredException.h"
#include "CmdCore/VornPubFun.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDb3dSolid.h"
#include "Host/AcDbEntity.h"
#include "Host/AcEdCommand.h"
#include "Host/AdsDef.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/SLPubFun.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectTables.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/GJShow3DCtrl.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "SidePanel/CUIControl_Function.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "TableCache/CSQLDataSet.h"
#include "ToolChest/QnMfcFun.h"

namespace singlecheck {

using QddeField = CProject_QDDE_Table::CFieldInfo;

// The first item of the entity whose rule-id text is the row's id.
CCalItem* MatchingItem(CCalEntity* entity, const std::string& lineId)
{
    for (CCalItem* item : *entity->GetCalItems())
        if (item && item->GetItemRuleID() == lineId) return item;
    return nullptr;
}

// Calculates the item afresh for the entity, keeping its solids for display.
void CalculateAlone(CCalEntity* entity, CCalItem* item)
{
    item->InitCalItemResult();
    MyHostAppServices services;
    item->CalItemRule(entity, 0);
}

// What one pass shows for the chosen row.
struct PassResult {
    std::string formula;
    double value = 0.0;
};

}  // namespace singlecheck

using singlecheck::QddeField;

CGJShow3DCtrl::~CGJShow3DCtrl()
{
    for (const AcDbObjectId& id : m_hidden) CEnt3DEdit::Set3DShow(id, 1);
}

int CGJShow3DCtrl::HideEntity(AcDbObjectId id)
{
    if (CEnt3DEdit::Is3DShow(id)) {
        CEnt3DEdit::Set3DShow(id, 0);
        m_hidden.push_back(id);
    }
    return 1;
}

void CProjectCal::GetSelectedCadCom(SComIndi& record)
{
    record = SComIndi{};
    std::vector<CGjOp*> ops;
    if (CRegisterForCmd::ViewCheckOpArr(ops) != 1) return;
    // Kinds without an operation object leave null entries.
    std::erase(ops, nullptr);
    CGjSelBase selection;
    if (!selection.SetGjOp(ops)) return;
    selection.SetSubEntSelPermit(1);
    selection.SetOnlyForOneGj(1);
    while (selection.DoUserSingleSel() == RTNORM) {
        AcDbObjectIdArray ids;
        if (selection.GetSelIdArr(ids) != 1) return;
        VornPubFun::RemoveKcSubEntDWHAndBD(ids);
        if (ids.empty()) continue;  // only a hosted opening was hit: pick again
        int comId = 0;
        if (SLPubFun::GetComIdFromObjId(ids.front(), comId))
            record = SComIndi{comId, CSLComponentManager::Instance()->GetComType(comId), ids.front()};
        return;
    }
}

int CProjectCal::SingleCal_InitJSXMDataSet(int comId, CSQLDataSet*& items)
{
    items = CComsService::Instance()->GetQDDEData(comId);
    if (!items) return 0;
    for (int row = 1; row <= items->GetRowCount(); ++row)
        for (const char* field : {QddeField::ItemCharacter, QddeField::EditMode, QddeField::NodeID})
            items->SetAsString(field, row, "");
    return 1;
}

void CProjectCal::DoSingleCal()
{
    CEntityCreateModeCtl createMode;
    ClearErrorIogInfo();
    CreateShowLayer();
    ClearEntityInfo();

    SComIndi picked;
    GetSelectedCadCom(picked);
    std::vector<SComIndi> wanted{picked};
    FiltNoShowCalEntity(wanted);
    if (picked.m_nComID <= 101 || picked.m_nComType <= 0 || wanted.empty()) return;

    CSLComponentManager* components = CSLComponentManager::Instance();
    const int floor = components->GetCurFloorID();
    std::string comName;
    if (!components->GetComName(picked.m_nComID, comName)) return;
    CSQLDataSet* itemsRaw = nullptr;
    SingleCal_InitJSXMDataSet(picked.m_nComID, itemsRaw);
    const std::unique_ptr<CSQLDataSet> items(itemsRaw);
    if (!items) return;

    CUIControl_Function::SelUI_Component(picked.m_nComType, picked.m_nComID, 1);
    // Declared after the creation-mode scope so that it ends first; the
    // union entities of the list go before it on every way out.
    CGJShow3DCtrl shown3D;
    std::vector<CCalEntity*> list;
    struct UnionsGuard {
        CProjectCal* cal;
        std::vector<CCalEntity*>& list;
        ~UnionsGuard() { cal->ClearUnitCalEntity(list); }
    } unions{this, list};
    CUIControl_Function::ReSetAll3DLayerShowMode(1);

    int row = 1;
    bool initialised = false;
    for (;;) {
        if (!CUIControl_Function::ShowZEV_DGJKSHXJ_Dialog(comName, items.get(), row, m_ErrorList)) break;

        std::string resultLine, formulaLine;
        {
            CTiming timing("算量单可视化校验", 1, "全局统计", 0);
            ClearErrorIogInfo();
            SL_UIFunction::ChangeCursorCtl cursor(0);
            QnCls::cad::CDocLock lock;

            if (!initialised) {
                if (!InitSingleCal(floor, wanted, list)) break;
                CEntityModeManager::Instance()->CalEntityTop_BottomBG();
            }
            const int rowCount = items->GetRowCount();
            if (rowCount <= 0) break;

            // Only the solids of this pass are shown: every entity goes back
            // to initialised, the union entities (kept out of the store) too.
            {
                std::unique_ptr<std::vector<CCalEntity*>> stored(CCalEntitesManager::Instance()->GetCalEntitys());
                for (CCalEntity* entity : stored ? *stored : std::vector<CCalEntity*>{}) {
                    if (!entity) continue;
                    entity->ReleaseSolid_Result();
                    if (!initialised) shown3D.HideEntity(entity->GetAcdbID());
                }
                for (CCalEntity* entity : list)
                    if (entity && entity->IsUnionEntity()) entity->ReleaseSolid_Result();
            }
            initialised = true;
            Del3dModelEntity();

            // A row past the set (the dialog may hand back any number) is
            // brought back into it.
            row = std::clamp(row, 1, rowCount);
            const std::string lineId = items->GetAsString(QddeField::id, row);
            const std::string itemName = items->GetAsString(QddeField::calitemname, row);
            std::string formulaTemplate = items->GetAsString(QddeField::Formulas, row);
            // An empty formula stands for the quantity itself, as in the
            // result tables.
            if (formulaTemplate.empty()) formulaTemplate = "A";
            const std::string unit = items->GetAsString(QddeField::Unit, row);
            resultLine = "\n" + itemName + " 计算结果：";
            formulaLine = "\n" + itemName + " 计算公式：";

            singlecheck::PassResult result;
            const auto found = std::find_if(list.begin(), list.end(), [&](CCalEntity* e) {
                return e && e->CheckEntityObjId(picked.m_ObjId);
            });
            CCalEntity* entity = found != list.end() ? *found : nullptr;
            if (entity) {
                for (CCalEntity* child : *entity->GetChildEntityArr()) {
                    if (!child) continue;
                    if (CCalItem* item = singlecheck::MatchingItem(child, lineId)) singlecheck::CalculateAlone(child, item);
                    child->SetFinishCal(0);
                }
                if (CCalItem* item = singlecheck::MatchingItem(entity, lineId)) {
                    singlecheck::CalculateAlone(entity, item);
                    std::string rewritten = formulaTemplate;
                    ChangeFormulas(entity, item, formulaTemplate, rewritten);
                    item->BuildCalItemFormulas(rewritten);
                    std::string values;
                    item->GetCalItemResult(values, result.formula, result.value);
                }
            }

            std::unique_ptr<std::vector<CCalEntity*>> stored(CCalEntitesManager::Instance()->GetCalEntitys());
            for (CCalEntity* e : stored ? *stored : std::vector<CCalEntity*>{})
                if (e && e->GetModelView()) e->GetModelView()->SetModelViewColor(1);
            std::vector<AcDbEntity*> solids;
            CCalEntitesManager::Instance()->GetAllNeedShowIDArr(solids);
            // A union entity is not in the store: its own solids are taken
            // from it.
            if (entity && entity->IsUnionEntity()) {
                if (entity->GetModelView()) entity->GetModelView()->SetModelViewColor(1);
                entity->GetNeedShowIDArr(solids);
            }
            CQNTran3DEntityService::Instance()->MoveSolidEntity2Back(floor, solids);
            AddShowEntityToDbs(solids);
            // Entries that no drawing took are still ours.
            for (AcDbEntity* solid : solids)
                if (solid && solid->objectId().isNull()) delete solid;
            acdbAcisDeleteModelerBulletins();

            const std::string valueText = QnMfc::Fun::DoubleToString(result.value, 3);
            const std::string withUnit = valueText + "(" + unit + ")";
            items->SetAsString(QddeField::EditMode, row, result.formula);
            items->SetAsString(QddeField::NodeID, row, valueText);
            resultLine += withUnit + "\n";
            formulaLine += result.formula + "\n";

            CTiming turnTiming("算量单可视化校验::UI旋转", 1, "全局统计", 0);
            acedCommand(RTSTR, "-view", RTSTR, "seiso", RTNONE);
            acedCommand(RTSTR, "shademode", RTSTR, "G", RTNONE);
            acutPrintf("%s", resultLine.c_str());
            acutPrintf("%s", formulaLine.c_str());
        }
        // The next pass begins when the orbit ends.
        acedCommand(RTSTR, "3DORBIT", RTNONE);
    }
}
