#pragma once
// The line a rule leaves in the run's error list when it cannot measure or
// explain an item's quantity: it names the component (id, name, handle), the
// item and the rule, in the shape of the kernel's own lines, and goes to the
// message sink as well.
#include <string>

#include <fmt/format.h>

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ProjectCal.h"

namespace sferrline {

constexpr int kRuleErrorLevel = 1001;

// The note of an item whose formula would need the wall's missing width.
inline const char* const kNoWidth = "墙厚Width缺失，计算式未列出";

inline std::string Text(CCalEntity* entity, int itemId, int ruleId, const std::string& note)
{
    const int comId = entity ? entity->GetComID() : 0;
    std::string name, handle;
    if (entity) {
        CSLComponentManager::Instance()->GetComName(comId, name);
        std::erase(name, ' ');
        SL_UIFunction::ObjectID2sHandle(entity->GetAcdbID(), handle);
    }
    return fmt::format("构件ID:{} 构件名称:{} 构件句柄:{} CalItemID:{} AlgRuleID:{} Bz:{}", comId, name, handle, itemId,
                       ruleId, note);
}

inline std::string Text(CCalEntity* entity, CCalItem* item, int ruleId, const std::string& note)
{
    return Text(entity, item ? item->GetCalItemID() : 0, ruleId, note);
}

inline void Send(const std::string& text)
{
    SL_UIFunction::sendErrorMsg(text, kRuleErrorLevel);
    CProjectCal::Instance()->AddErrorIogInfo(text);
}

inline void Report(CCalEntity* entity, CCalItem* item, int ruleId, const std::string& note)
{
    Send(Text(entity, item, ruleId, note));
}

// The same for the item the kernel is calculating, for the engine's steps,
// which are not given the item.
inline void ReportRunItem(CCalEntity* entity, int ruleId, const std::string& note)
{
    Send(Text(entity, CProjectCal::Instance()->GetCalRunInfo().m_nCalItemID, ruleId, note));
}

// The same for the rule the kernel is running.
inline void Report(CCalEntity* entity, CCalItem* item, const std::string& note)
{
    Report(entity, item, CProjectCal::Instance()->GetCalRunInfo().m_nAlgRuleID, note);
}

}  // namespace sferrline
