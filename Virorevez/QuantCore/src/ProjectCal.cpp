#include "QuantCore/ProjectCal.h"

#include <fmt/format.h>

#include <cstdlib>

#include "FloorPanel/SL_UIFunction.h"
#include "PanelCore/UIFunction.h"
#include "PartOps/QnConfig.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "RuleBook/CGJType_BTypeList.h"
#include "RuleBook/CGJType_ListArray.h"

CProjectCal* CProjectCal::s_pInstance = nullptr;

namespace {
const char* const kNoRunPositionMsg = "生成错误信息失败：没有置入计算项目编号或计算规则编号!";
}

CProjectCal* CProjectCal::Instance()
{
    if (s_pActiveRun) return s_pActiveRun;
    if (!s_pInstance) s_pInstance = new CProjectCal();
    return s_pInstance;
}

void CProjectCal::Release()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CProjectCal::CProjectCal()
{
    QnConfig* config = QnConfig::Instance();
    m_bSafeCalMode = config->GetValueB(QnConfig::KN_Debug, "bSafeCalMode", false) ? 1 : 0;
    m_bOptimizeMode = config->GetValueB(QnConfig::KN_Debug, "bOptimizeMode", false) ? 1 : 0;
    Create3DLayerMap();
}

CProjectCal::~CProjectCal() { DropTestEntities(); }

void CProjectCal::AddErrorIogInfo(const std::string& text) { m_ErrorList.push_back(text); }

void CProjectCal::AddRunFailure(const std::string& text)
{
    AddErrorIogInfo(text);
    m_bRunFailed = true;
}

void CProjectCal::Create3DLayerMap()
{
    m_3DLayerMap.clear();
    m_LayerName2ComType.clear();
    CGJTypeBigList bigTypes;
    CGJType_ListArray::Instance()->GetListArray(bigTypes);
    CAccessProject_LayerInfoTable layers;
    for (const auto* big : bigTypes) {
        if (!big) continue;
        for (const auto* small : big->m_STypeList) {
            if (!small) continue;
            const int type = std::atoi(small->m_strComType.c_str());
            std::string name;
            if (!layers.Get3DLayerName(type, name)) name = "QN_3DENT";
            m_3DLayerMap[type] = name;
            m_LayerName2ComType[name] = type;
        }
    }
}

int CProjectCal::Get3DLayerName(int comType, std::string& name) const
{
    auto it = m_3DLayerMap.find(comType);
    if (it == m_3DLayerMap.end()) return 0;
    name = it->second;
    return 1;
}

int CProjectCal::GetLayerName2ComType(const std::string& name, int& comType) const
{
    auto it = m_LayerName2ComType.find(name);
    if (it == m_LayerName2ComType.end()) return 0;
    comType = it->second;
    return 1;
}

CCalEntity* CProjectCal::CCalRunInfo::GetRelEntity() const
{
    if (m_nCalItemID == 0 || m_nAlgRuleID == 0) {
        UIFunction::QNMessageBox(kNoRunPositionMsg, "");
        return nullptr;
    }
    if (!CCalEntitesManager::CheckInstance()) return nullptr;
    if (m_nAlgRuleID / 1000 == 3) return CCalEntitesManager::Instance()->FindEntity(m_nRelComType, m_RelObjId);
    return CCalEntitesManager::Instance()->FindEntity(m_nComType, m_ObjId);
}

std::string CProjectCal::CCalRunInfo::GetRelEntityInfo() const
{
    if (m_nCalItemID == 0 || m_nAlgRuleID == 0) {
        UIFunction::QNMessageBox(kNoRunPositionMsg, "");
        return std::string();
    }
    if (m_nAlgRuleID / 1000 != 3 || !CCalEntitesManager::CheckInstance()) return std::string();
    CCalEntity* rel = CCalEntitesManager::Instance()->FindEntity(m_nRelComType, m_RelObjId);
    if (!rel) return std::string();
    std::string typeName;
    CQNUI_Context::Instance()->GetComTypeName(rel->GetComType(), typeName);
    const std::string comName = CSLComponentManager::Instance()->GetComName(rel->GetComID());
    std::string handle;
    SL_UIFunction::ObjectID2sHandle(rel->GetAcdbID(), handle);
    return fmt::format("{},{},{}---", typeName, comName, handle);
}
