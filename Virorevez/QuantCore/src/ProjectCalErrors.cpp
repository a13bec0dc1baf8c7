// The driver's report of a component that failed: the error log line and,
// for real components, the run's error list line.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "CadGlue/QnCls.h"
#include "CadGlue/QnFun.h"
#include "FloorPanel/SL_UIFunction.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CPropException.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ProjectCal.h"
#include "SolidMaker/EntityFactory.h"

namespace {

// The component's name as the lines carry it: without spaces.
std::string ErrorComName(int comId)
{
    std::string name;
    CSLComponentManager::Instance()->GetComName(comId, name);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

// The object's handle text; a failure is told on the message channel.
bool ErrorHandleText(const AcDbObjectId& id, std::string& text)
{
    AcDbHandle handle;
    if (!QnFun::cad::Id2Handle(id, handle)) {
        SL_UIFunction::sendErrorMsg("实体ID获取句柄出错!", 1000);
        return false;
    }
    if (!QnFun::cad::Handle2Str(handle, text)) {
        SL_UIFunction::sendErrorMsg("句柄获取字符串出错!", 1000);
        return false;
    }
    return true;
}

// Writes both lines for a component whose handle text is known.
void WriteComponentError(CProjectCal& driver, const CPropException* error, int comId, int comType,
                         const std::string& handles)
{
    std::string message;
    if (error) error->GetErrorMessage(message);
    const std::string name = ErrorComName(comId);
    QnCls::oth::CErrLog::PrintErrorMsg(1999, "%d,%s,%d,%s,%s", comId, name.c_str(), comType, handles.c_str(),
                                       message.c_str());
    if (comId > 101)
        driver.AddErrorIogInfo(fmt::format("构件ID:{} 构件名称:{} 构件句柄:{} CalItemID:{} AlgRuleID:{} CreateMode:{} Bz:{}",
                                           comId, name, handles, 0, -1, CEntityFactory::GetMode(), message));
}

}  // namespace

void CProjectCal::PrintErrorMsg(const CPropException* error, SComIndi record)
{
    // A component whose handle cannot be read still gets its lines, with
    // an empty handle: the run's error list must name every component left out.
    std::string handle;
    if (!ErrorHandleText(record.m_ObjId, handle)) handle.clear();
    WriteComponentError(*this, error, record.m_nComID, record.m_nComType, handle);
}

void CProjectCal::PrintErrorMsg(const CPropException* error, CCalEntity* entity)
{
    if (!entity) return;
    SComIndi record;
    record.m_nComID = entity->GetComID();
    record.m_nComType = entity->GetComType();
    record.m_ObjId = entity->GetAcdbID();
    PrintErrorMsg(error, record);
}

void CProjectCal::PrintErrorMsg(const CPropException* error, CGjSelInfo* record)
{
    if (!record) return;
    std::string handles;
    if (record->IsUnion()) {
        std::vector<CGjSelInfo*> children;
        record->GetUnionArray(children);
        for (CGjSelInfo* child : children) {
            std::string h;
            if (child) SL_UIFunction::ObjectID2sHandle(child->GetObjId(), h);
            handles += h + "|";
        }
    } else {
        SL_UIFunction::ObjectID2sHandle(record->GetObjId(), handles);
    }
    WriteComponentError(*this, error, record->GetComId(), record->GetComType(), handles);
}
