// The calculation pass of one floor: every initialised entity of a chosen
// type is calculated in list order, memory is watched, and the floor's
// results are summed at the end.
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ConvKit/Timing.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/KernelBreak.h"
#include "PanelCore/UIFunction.h"
#include "PanelCore/Waitbox_Control.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectCal.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/MemoryCacheManager.h"
#include "ToolChest/QNError.h"
#include "ProgressPace.h"
#include "RunStages.h"

namespace {

const char* const kMemoryFullMsg = "内存已满，此功能被强行终止，请关闭软件再进行尝试!";

std::string HandleText(const AcDbObjectId& id)
{
    std::string text;
    if (!id.isNull()) SL_UIFunction::ObjectID2sHandle(id, text);
    return text;
}

// Every line the run has said so far: its error list and the messages sent.
std::size_t ErrorLineCount()
{
    return CProjectCal::Instance()->GetErrorIogInfo().size() + SL_UIFunction::GetSentErrorMsgs().size();
}

bool IsChosen(const std::vector<unsigned>& types, int type)
{
    return type >= 0 && std::find(types.begin(), types.end(), static_cast<unsigned>(type)) != types.end();
}

}  // namespace

int CProjectCal::impCal(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& types,
                        std::vector<CCalEntity*>& order)
{
    if (!CalculatePass(progress, floorId, types, order)) return 0;
    // A failed write (reported to the run by the summing) fails the floor.
    return ReSetReSumResult(types, order) ? 1 : 0;
}

int CProjectCal::CalculatePass(CWaitbox_Control* progress, int floorId, std::vector<unsigned>& types,
                               std::vector<CCalEntity*>& order)
{
    runstages::Scope stage(runstages::Stage::Rules);
    std::string floorName;
    CAccessProject_FloorTable().GetFloorLCMC(floorId, floorName);
    if (m_bSafeCalMode) CCalEntitesManager::Instance()->TraceEntityManagerInfo();

    CSLComponentManager* components = CSLComponentManager::Instance();
    const int count = static_cast<int>(order.size());
    ProgressPace pace;
    for (int i = 0; i < count; ++i) {
        CCalEntity* entity = order[static_cast<std::size_t>(i)];
        CTiming timing("整栋运算::DoCal", 1, "DoCal");
        if (progress && i % 10 == 0 && progress->CheckNeedStop()) return 0;
        if (!entity) continue;
        if (progress && pace.Due(i + 1 == count)) {
            CWaitbox_Control::CProgressInfo info;
            info.m_strText = fmt::format("计算{}层({}/{}) 构件类型:{} Handle:{}", floorName, i, count,
                                         entity->GetComType(), HandleText(entity->GetAcdbID()));
            info.m_nParm5 = 1;
            progress->SetProgressInfo(info);
        }
        const int state = entity->GetCalEntityMode();
        if (state != 1 && state != 2) continue;
        if (entity->CheckIsCrossFloorGJ()) continue;
        if (!IsChosen(types, components->GetComType(entity->GetComID()))) continue;
        if (m_bSafeCalMode) {
            std::string trace = "CCalEntity Handle ";
            for (CCalEntity* child : *entity->GetChildEntityArr())
                if (child) trace += HandleText(child->GetAcdbID()) + "|";
            SL_UIFunction::sendErrorMsg(trace, 1000);
        }
        // A failed item is already in the error list; the pass goes on. A
        // stop that ended a kernel cut ends it: that entity and every later
        // one would be calculated without their cuts.
        Project_CalCalEntity(entity, 1);
        if (kernelbreak::StopSeen()) return 0;
        if (i % 100 == 0 && !CheckMemoryCache()) return 0;
    }
    return CheckMemoryCache() ? 1 : 0;
}

int CProjectCal::Project_CalCalEntity(CCalEntity* entity, int mode)
{
    if (!entity) return 0;
    m_RunInfo.m_nComType = entity->GetComType();
    m_RunInfo.m_ObjId = entity->GetAcdbID();
    int ok = 1;
    // Items calculated cleanly in this call (from nothing, every rule
    // measured, no error line): a later item that calculates as one of them
    // (a bill line and its quota line) takes copies of its results instead of
    // measuring the same solids again. Only where the solids are released
    // after each item (mode 1), and not for a union, whose rules match its
    // members' items by line.
    std::vector<const CCalItem*> clean;
    const bool share = mode == 1 && !entity->IsUnionEntity();
    for (CCalItem* item : *entity->GetCalItems()) {
        if (!item) continue;
        // The failed item and the items after it have no quantity: their
        // lines are not written as zeros.
        if (!ok) {
            item->MarkNotCalculated();
            continue;
        }
        const bool fresh = share && item->IsUncalculated();
        if (fresh) {
            auto same = std::find_if(clean.begin(), clean.end(),
                                     [item](const CCalItem* c) { return c->CalculatesAs(*item); });
            if (same != clean.end()) {
                item->TakeResultsOf(**same);
                continue;
            }
        }
        const std::size_t lines = ErrorLineCount();
        if (!item->CalItemRule(entity, mode)) {
            ok = 0;
            item->MarkNotCalculated();
        } else if (fresh && !item->LacksCalculation() && ErrorLineCount() == lines && !kernelbreak::StopSeen()) {
            clean.push_back(item);
        }
    }
    if (mode == 1) {
        entity->ReleaseItemSolid();
        entity->SetFinishCal(1);
    }
    return ok;
}

int CProjectCal::CheckMemoryCache()
{
    CQNMemoryCacheManager* cache = CQNMemoryCacheManager::Instance();
    if (cache->ClearUpMemoryCache()) return 1;
    // The solid kernel keeps what it freed in its pools until asked for it.
    CEntityFactory::ClearUpMemory();
    if (cache->ClearUpMemoryCache()) return 1;

    const int before = CEntityFactory::GetEntNum();
    std::unique_ptr<std::vector<CCalEntity*>> entities(CCalEntitesManager::Instance()->GetCalEntitys());
    if (entities) {
        for (CCalEntity* entity : *entities) {
            if (!entity) continue;
            for (CCalEntity* child : *entity->GetChildEntityArr())
                if (child && child->GetModelView()) child->GetModelView()->ReleaseSolids();
            if (entity->GetModelView()) entity->GetModelView()->ReleaseSolids();
        }
    }
    const int after = CEntityFactory::GetEntNum();
    QNERROR::PrintInfo(fmt::format("内存释放开始! 释放前实体个数:{} 释放后实体个数:{}", before, after), 10);

    CEntityFactory::ClearUpMemory();
    if (!cache->ClearUpMemoryCache()) {
        UIFunction::QNMessageBox(kMemoryFullMsg, "");
        return 0;
    }
    return 1;
}

void CProjectCal::ClearUnitCalEntity(std::vector<CCalEntity*>& order)
{
    std::vector<CCalEntity*> kept;
    kept.reserve(order.size());
    for (CCalEntity* entity : order) {
        if (!entity || !entity->IsUnionEntity()) {
            kept.push_back(entity);
            continue;
        }
        // The children stay in the store; they must not point at the
        // destroyed union.
        for (CCalEntity* child : *entity->GetChildEntityArr())
            if (child && child->GetParentCalEntity() == entity) child->SetParentCalEntity(nullptr);
        delete entity;
    }
    order.swap(kept);
}

void CProjectCal::TryClearCalEntityTrash(std::vector<CCalEntity*>& list, int count)
{
    if (count % 1000 != 0) return;
    const int visit = std::min(count - 10, static_cast<int>(list.size()));
    for (int i = 0; i < visit; ++i) {
        CCalEntity* entity = list[static_cast<std::size_t>(i)];
        if (!entity) continue;
        bool needed = false;
        for (const auto& [id, neighbour] : *entity->GetRelEntityMap()) {
            if (!neighbour || neighbour == entity) continue;
            const int state = neighbour->GetCalEntityMode();
            if (state == 1 || state == 2) {
                needed = true;
                break;
            }
        }
        if (!needed)
            entity->ClearCalEntityInfo();
        else if (entity->GetModelView())
            entity->GetModelView()->ClearModelViewTrash();
    }
}
