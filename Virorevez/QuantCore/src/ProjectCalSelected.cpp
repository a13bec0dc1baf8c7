// Calculation of the components selected in the current floor drawing, the
// selection-driven floor initialisation it shares with the single-component
// check, and the diagnostic commands that initialise and calculate a floor
// without writing results.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CadGlue/QnCls.h"
#include "ClassLib/StructuredException.h"
#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "FloorPanel/CFloorDwg_Control.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/KernelBreak.h"
#include "PanelCore/UIFunction.h"
#include "PanelCore/Waitbox_Control.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CPropException.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/CProjectConnectTransaction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/CalRuleManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "QuantCore/ZoomSelect.h"
#include "SolidMaker/EntityFactory.h"
#include "TallyDialogs/InterfaceOfUI.h"

namespace selrun {

// Repetitions of the diagnostic repeated calculation.
constexpr int kTestRepetitions = 100;

std::string HandleText(const AcDbObjectId& id)
{
    std::string text;
    if (!id.isNull()) SL_UIFunction::ObjectID2sHandle(id, text);
    return text;
}

void ShowText(CWaitbox_Control& progress, const std::string& text)
{
    CWaitbox_Control::CProgressInfo info;
    info.m_strText = text;
    progress.SetProgressInfo(info);
}

// The handles of an entity's own object and of its union children.
std::vector<std::string> EntityHandles(const CCalEntity* entity)
{
    std::vector<std::string> handles{HandleText(entity->GetAcdbID())};
    const std::string joined = entity->GetEntityObjecId_ChildHandle();
    std::size_t from = 0;
    while (from < joined.size()) {
        const std::size_t bar = std::min(joined.find('|', from), joined.size());
        handles.push_back(joined.substr(from, bar - from));
        from = bar + 1;
    }
    return handles;
}

bool Calculable(const CCalEntity* entity)
{
    const int state = entity ? entity->GetCalEntityMode() : 0;
    return state == 1 || state == 2;
}

}  // namespace selrun

void CProjectCal::FiltNoShowCalEntity(std::vector<SComIndi>& records)
{
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const SComIndi& r) {
                                     return r.m_nComType == 301 || r.m_nComType == 809 || r.m_nComType == 701;
                                 }),
                  records.end());
}

int CProjectCal::GCLSL_SIMGJYS()
{
    if (CQNUI_Context::Instance()->GetSoftRunMode() != 0) return 0;
    // The list shown at the end is this run's: an earlier run's lines are
    // not shown again as if this run had met them.
    m_ErrorList.clear();

    std::vector<int> comIds;
    std::vector<AcDbObjectId> objIds;
    CFloorDwg_Control::Instance()->GetSelectedCadCom(comIds, objIds);
    CSLComponentManager* components = CSLComponentManager::Instance();
    std::vector<SComIndi> records;
    const std::size_t picked = std::min(comIds.size(), objIds.size());
    for (std::size_t i = 0; i < picked; ++i)
        records.push_back({comIds[i], components->GetComType(comIds[i]), objIds[i]});
    FiltNoShowCalEntity(records);

    QnCls::cad::CDocLock lock;
    {
        CWaitbox_Control clearing;
        selrun::ShowText(clearing, "正在清除之前 运算运算结果!");
    }
    // Entities an earlier command left in the store (a check, a display)
    // would refuse the floor's new ones for their objects, and those
    // components would go uncalculated.
    ClearEntityInfo();
    std::vector<CCalEntity*> list;
    if (!InitSingleCal(components->GetCurFloorID(), records, list)) {
        ClearUnitCalEntity(list);
        return 0;
    }

    CWaitbox_Control progress;
    kernelbreak::Scope kernelStop([&progress] { return progress.CheckNeedStop() != 0; });
    std::set<unsigned> types;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        CCalEntity* entity = list[static_cast<std::size_t>(i)];
        if (!selrun::Calculable(entity)) continue;
        // A component hosted on another floor is calculated with that floor;
        // its rows here would count it twice.
        if (entity->CheckIsCrossFloorGJ()) continue;
        selrun::ShowText(progress, fmt::format("正在运算({}/{}) {} {} {}!", i, count, entity->GetComID(),
                                               entity->GetComType(), selrun::HandleText(entity->GetAcdbID())));
        types.insert(static_cast<unsigned>(entity->GetComType()));
        for (CCalEntity* child : *entity->GetChildEntityArr()) Project_CalCalEntity(child, 1);
        Project_CalCalEntity(entity, 1);
        // A stop that ended a kernel cut ends the run: that component and
        // every later one would be measured without their cuts.
        if (kernelbreak::StopSeen()) break;
    }

    // Stopped, the run writes nothing: the components keep their rows.
    const bool stopped = kernelbreak::StopSeen();
    if (!stopped) selrun::ShowText(progress, "合成计算结果");
    // The rows of the recalculated components are replaced, not added to: a
    // second run over the same selection leaves the same rows. Handles repeat
    // across floor drawings, so each component's earlier rows are found by
    // its floor, id and handles; they go in the transaction that writes the
    // new rows, and a failed write leaves them in place.
    std::vector<unsigned> typeList(types.begin(), types.end());
    bool stored = false;
    if (!stopped) {
        CProjectConnectTransaction transaction;
        bool cleared = transaction.IsActive() == 1;
        for (CCalEntity* entity : list) {
            if (!cleared) break;
            if (!entity || !entity->IsFinishCal()) continue;
            cleared = QnDelResultRows_ComHandles(entity->GetFloorID(), entity->GetComID(),
                                                 selrun::EntityHandles(entity)) == 1;
        }
        if (!cleared) {
            AddErrorIogInfo("删除构件原有计算结果失败");
            transaction.Rollback();
        } else if (!ReSetReSumResult(typeList, list)) {
            transaction.Rollback();  // the writer has named what failed
        } else if (transaction.Commit() != 1) {
            AddErrorIogInfo("计算结果保存失败!");
        } else {
            stored = true;
        }
    }

    ClearUnitCalEntity(list);
    list.clear();
    ClearEntityInfo();
    CEntityFactory::ClearUpMemory();
    InterfaceOfUI::ShowCalResult(m_ErrorList);
    return stored ? 1 : 0;
}

int CProjectCal::InitSingleCal(int floorId, std::vector<SComIndi>& wanted, std::vector<CCalEntity*>& list)
{
    CTiming timing("CProjectCal::InitSingleCal", 1, "CProjectCal");
    std::vector<CGjSelInfo*> records;
    // The selection records are destroyed on every way out.
    struct RecordsGuard {
        std::vector<CGjSelInfo*>& records;
        ~RecordsGuard()
        {
            for (CGjSelInfo* r : records) delete r;
            records.clear();
        }
    } guard{records};
    {
        CTiming selectTiming("CProjectCal::InitSingleCal::SelectAllGj", 1, "InitSingleCal");
        if (!CDataTransportManager::Instance()->SelectAllGj(records, 1)) return 0;
    }
    std::vector<unsigned> floors;
    FiltNoShowCalEntity(records, floors);
    CCalRuleManager::Instance()->InitCustomRuleDataSet(floors);
    {
        CTiming setUpTiming("CProjectCal::InitSingleCal::SelectAllGj", 1, "InitSingleCal");
        CCalEntitesManager::Instance()->SetCurCalFloorID(floorId);
        CCalEntitesFactory::Instance();
        CCalAlgRuleLib::Instance();
        CComPropObjManager::Instance();
        CModelViewManager::Instance();
    }
    std::vector<SComIndi> index;
    if (!GetAllGJSComIndi_NoPerant(records, index)) {
        CCalRuleManager::Release();
        return 0;
    }

    list.clear();
    CWaitbox_Control progress;
    std::vector<CCalEntity*> kept;
    {
        CTiming initTiming("CProjectCal::InitSingleCal::InitAllInfo", 1, "InitSingleCal");
        for (CGjSelInfo* record : records) {
            CTiming recordTiming("CProjectCal::InitSingleCal::InitCalEntity", 1, "InitSingleCal");
            try {
                int want = CheckNeedInitComProp(record->GetComType());
                for (std::size_t k = 0; !want && k < wanted.size(); ++k)
                    want = CheckGjInfoObjId(wanted[k].m_ObjId, record);
                CCalEntity* entity = nullptr;
                if (!InitSimCalEntity(record, 1, floorId, nullptr, want, entity) || !entity) continue;
                if (want)
                    kept.push_back(entity);
                else if (entity->IsUnionEntity())
                    delete entity;
            } catch (const CStructuredException&) {
                throw;
            } catch (const CPropException& ex) {
                PrintErrorMsg(&ex, record);
            } catch (...) {
                PrintErrorMsg(nullptr, record);
            }
        }
        for (CGjSelInfo* r : records) delete r;
        records.clear();

        CZoomSelectManager* zoom = CZoomSelectManager::Instance();
        zoom->ReSetGJRelation();
        for (CCalEntity* entity : kept) {
            CTiming propTiming("CProjectCal::InitSingleCal::InitComProp", 1, "InitSingleCal");
            InitSimEntity_ComProp(entity);
        }
        std::unique_ptr<std::vector<CCalEntity*>> stored(CCalEntitesManager::Instance()->GetCalEntitys());
        if (stored) {
            for (CCalEntity* entity : *stored) {
                CTiming removeTiming("CProjectCal::InitSingleCal::RemoveEntity", 1, "InitSingleCal");
                if (!entity || entity->IsUnionEntity() || entity->GetCalEntityMode() > 0) continue;
                const AcDbObjectId id = entity->GetAcdbID();
                const auto match = std::find_if(kept.begin(), kept.end(), [&](CCalEntity* e) {
                    return e && !e->IsUnionEntity() && e->GetAcdbID() == id;
                });
                if (match != kept.end()) kept.erase(match);
                entity->SetCalEntityNoUse();
            }
        }
        list.insert(list.end(), kept.begin(), kept.end());

        zoom->ReleaseGJZoomSelect();
        CCalRuleManager::Release();
        const int current = CSLComponentManager::Instance()->GetCurFloorID();
        CQNTran3DEntityService* tran = CQNTran3DEntityService::Instance();
        tran->BuildTranInfo(current);
        tran->MoveEntityParm2Zero(current);
    }
    return 1;
}

int CProjectCal::Test_InitCal()
{
    DropTestEntities();
    // Entities an earlier command left in the store were moved to the origin
    // already: the floor's move would move them again.
    ClearEntityInfo();
    CWaitbox_Control progress;
    selrun::ShowText(progress, "测试 初始化数据中...");
    std::vector<unsigned> floors;
    const int ok = InitCal(&progress, CSLComponentManager::Instance()->GetCurFloorID(), floors, m_TestCalEntities);
    // The union entities of the order are the list's own; the others the
    // store's.
    for (CCalEntity* entity : m_TestCalEntities)
        if (entity && entity->IsUnionEntity()) m_TestUnionEntities.push_back(entity);
    return ok;
}

void CProjectCal::DropTestEntities()
{
    for (CCalEntity* entity : m_TestUnionEntities) delete entity;
    m_TestUnionEntities.clear();
    m_TestCalEntities.clear();
}

bool CProjectCal::TestEntitiesInStore() const
{
    // The store's entities may have been released since (a calculation, the
    // plan display): the list is then stale, and no pointer of it is read.
    std::set<const CCalEntity*> alive;
    if (CCalEntitesManager::CheckInstance()) {
        std::unique_ptr<std::vector<CCalEntity*>> stored(CCalEntitesManager::Instance()->GetCalEntitys());
        if (stored) alive.insert(stored->begin(), stored->end());
    }
    for (CCalEntity* entity : m_TestCalEntities) {
        if (!entity) continue;
        if (std::find(m_TestUnionEntities.begin(), m_TestUnionEntities.end(), entity) != m_TestUnionEntities.end())
            continue;
        if (!alive.count(entity)) return false;
    }
    return true;
}

int CProjectCal::Test_DoCal()
{
    if (!TestEntitiesInStore()) DropTestEntities();
    CWaitbox_Control progress;
    const int count = static_cast<int>(m_TestCalEntities.size());
    int ok = 1;
    for (int i = 0; i < count; ++i) {
        CCalEntity* entity = m_TestCalEntities[static_cast<std::size_t>(i)];
        if (!entity) continue;
        selrun::ShowText(progress, fmt::format("计算({}/{}) 构件类型:{} Handle:{}", i, count, entity->GetComType(),
                                               selrun::HandleText(entity->GetAcdbID())));
        if (selrun::Calculable(entity) && !Project_CalCalEntity(entity, 1)) ok = 0;
    }
    UIFunction::QNMessageBox("运算完成", "");
    return ok;
}

int CProjectCal::Project_CalCalEntity_Test(CCalEntity* entity, int mode)
{
    if (!entity) return 0;
    for (int round = 0; round < selrun::kTestRepetitions; ++round) {
        m_RunInfo.m_nComType = entity->GetComType();
        m_RunInfo.m_ObjId = entity->GetAcdbID();
        bool failed = false;
        for (CCalItem* item : *entity->GetCalItems()) {
            if (item && !item->CalItemRule(entity, mode)) {
                failed = true;
                break;
            }
        }
        if (mode == 1) {
            entity->ReleaseItemSolid();
            entity->SetFinishCal(1);
        }
        if (failed) {
            if (CCalEntity* concerned = m_RunInfo.GetRelEntity()) concerned->SetCalEntityNoUse();
            return 0;
        }
    }
    return 1;
}
