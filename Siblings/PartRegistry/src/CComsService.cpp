/*
 * Answers questions about a project component by combining the component registry, the project's
 * layer and bill tables and the type tree. Queries by component id go through CSLComponentManager
 * first, and an unknown id ends there with 0 or null; the layer and type name queries then
 * continue with the component's type. Both singletons are created on first use by Instance and
 * destroyed by Release, after which pointers obtained earlier are invalid.
 */
#include "PartRegistry/CComsService.h"

#include <memory>

#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "RuleBook/CSL_GJComTypeTreeManager.h"
#include "ToolChest/Parms.h"

CComsService* CComsService::s_instance = nullptr;
CQNUI_Context* CQNUI_Context::s_instance = nullptr;

CComsService* CComsService::Instance() {
  if (!s_instance) s_instance = new CComsService();
  return s_instance;
}

void CComsService::Release() {
  delete s_instance;
  s_instance = nullptr;
}

namespace {

// The project's type of a component id; -1 when unknown.
int ComTypeOf(int comId) {
  int type = -1;
  if (!CSLComponentManager::Instance()->IsComponent(comId)) return -1;
  CSLComponentManager::Instance()->GetComType(comId, type);
  return type;
}

}  // namespace

int CComsService::GetGjLayerParamByComId(int comId, SLPubCls::GjLayerParam_T& param, int floor) {
  int type = ComTypeOf(comId);
  if (type < 0) return 0;
  return GetGjLayerParamByComType(type, param, floor);
}

int CComsService::GetGjLayerParamByComType(int comType, SLPubCls::GjLayerParam_T& param, int floor) {
  CAccessProject_LayerInfoTable table;
  std::string name, list, lineType;
  int rgb = 0;
  // A row without a name counts as no layer, and leaving before the first assignment keeps the
  // caller's record unchanged.
  if (!table.GetLayerInfo(comType, name, list, rgb, lineType, floor) || name.empty()) return 0;
  param.m_strLayerName = name;
  param.m_LayerParam.m_color.setColor(static_cast<std::uint32_t>(rgb));
  // An empty linetype leaves the one already in the record, so a fresh record keeps its default.
  if (!lineType.empty()) param.m_LayerParam.m_strLineType = lineType;
  return 1;
}

int CComsService::GetGJDisAttParm(int comId, CParms& parms) {
  CSysComParamsSetTable* set = nullptr;
  if (!CSLComponentManager::Instance()->GetComParmDataSet(comId, set) || !set) return 0;
  // The registry's own set: read only.
  for (int row = 1; row <= set->GetRowCount(); ++row) {
    std::string name = set->GetAsString(CSysComParamsSetTable::CFieldInfo::parmname, row);
    if (name.empty()) continue;
    parms.AddParm(name, set->GetAsString(CSysComParamsSetTable::CFieldInfo::parmvalue, row),
                  set->GetAsString(CSysComParamsSetTable::CFieldInfo::parmdisname, row));
  }
  return 1;
}

int CComsService::GetQDDEShowInfo(int comId, std::string& text) {
  if (!CSLComponentManager::Instance()->IsComponent(comId)) return 0;
  CAccessProject_QDDETable table;
  std::unique_ptr<CSQLDataSet> all(table.GetAllDataSet());
  std::string out;
  if (all) {
    using F = CProject_QDDE_Table::CFieldInfo;
    const std::string id = std::to_string(comId);
    for (int row = 1; row <= all->GetRowCount(); ++row) {
      // Bill and quota lines carry a code; heading rows do not.
      if (all->GetAsString(F::comid, row) != id || all->GetAsString(F::DEID, row).empty()) continue;
      // The separator goes in before each line but the first, so no line break is left at the end.
      if (!out.empty()) out += "\r\n";
      out += all->GetAsString(F::DEID, row) + " " + all->GetAsString(F::DEName, row) + " " +
             all->GetAsString(F::Unit, row);
    }
  }
  // Replaces whatever the caller's string held; a component without lines, or a table that yields
  // no set, gives an empty text and still 1.
  text = out;
  return 1;
}

namespace {
// The bill and quota table with its filtered query open to this file.
class QDDERowsOfComponent : public CAccessProject_QDDETable {
 public:
  CSQLDataSet* Rows(int comId) const { return Query("\"comid\" = ?", {std::to_string(comId)}); }
};
}  // namespace

CSQLDataSet* CComsService::GetQDDEData(int comId) {
  if (!CSLComponentManager::Instance()->IsComponent(comId)) return nullptr;
  // The query object is a temporary, gone when this returns; only the set passes to the caller.
  return QDDERowsOfComponent().Rows(comId);
}

int CComsService::GetGjTypeName(int comId, std::string& name) {
  int type = ComTypeOf(comId);
  if (type < 0) return 0;
  return CQNUI_Context::Instance()->GetComTypeName(type, name);
}

CQNUI_Context* CQNUI_Context::Instance() {
  if (!s_instance) s_instance = new CQNUI_Context();
  return s_instance;
}

// The run mode lives in the object, so an instance made after this starts again at 0.
void CQNUI_Context::Release() {
  delete s_instance;
  s_instance = nullptr;
}

int CQNUI_Context::GetComTypeName(int comType, std::string& name) {
  // The tree's root carries -1; no component type is negative.
  if (comType < 0) return 0;
  // Looked up into a local, so a miss or an empty name leaves the caller's string as it was.
  std::string found;
  if (!CSL_GJComTypeTreeManager::Instance()->GetComTypeName(comType, found) || found.empty()) return 0;
  name = found;
  return 1;
}
