// The components service's floor elevations and the UI context's 3D display
// relations and display types.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CSLComponentManager.h"
#include "RuleBook/CGJType_BTypeList.h"
#include "RuleBook/CGJType_ListArray.h"

namespace {

// A floor's stored ground elevation (mm) as a whole number: cut to the
// millimetre and held to the int range, where a cast would be undefined;
// false for a value that is no number.
bool WholeElevation(double stored, int& elevation) {
  if (!std::isfinite(stored)) return false;
  elevation = static_cast<int>(std::clamp(std::trunc(stored), -2147483648.0, 2147483647.0));
  return true;
}

}  // namespace

int CComsService::GetFloorLDMBG(int comId, int& elevation) {
  const int floor = CSLComponentManager::Instance()->GetFloorId(comId);
  if (floor == -1000) return 0;
  double value = 0.0;
  if (!CAccessProject_FloorTable().GetFloorLDMBG(floor, value)) return 0;
  return WholeElevation(value, elevation) ? 1 : 0;
}

int CQNUI_Context::GetShowModelView_RelationComType(int comType, std::vector<unsigned>& types) {
  types.clear();
  CGJTypeBigList bigTypes;
  CGJType_ListArray::Instance()->GetListArray(bigTypes);
  for (const CGJType_BTypeList* big : bigTypes) {
    if (!big) continue;
    const CGJType_STypeList* own = nullptr;
    for (const CGJType_STypeList* small : big->m_STypeList)
      if (small && std::atoi(small->m_strComType.c_str()) == comType) own = small;
    if (!own) continue;
    if (own->m_strShowRelation != "1") return 1;
    for (const CGJType_STypeList* small : big->m_STypeList) {
      if (!small || small == own || small->m_strShowRelation != "1") continue;
      const int type = std::atoi(small->m_strComType.c_str());
      if (type > 0 && type != comType) types.push_back(static_cast<unsigned>(type));
    }
    return 1;
  }
  return 0;
}

int CQNUI_Context::GetDisplayComTypeArr(std::vector<int>& types) {
  types.clear();
  CGJTypeBigList bigTypes;
  CGJType_ListArray::Instance()->GetListArray(bigTypes);
  for (const CGJType_BTypeList* big : bigTypes) {
    if (!big) continue;
    for (const CGJType_STypeList* small : big->m_STypeList) {
      if (!small) continue;
      const int type = std::atoi(small->m_strComType.c_str());
      if (type % 100 != 0 && CComponentsContainer::CheckComType_CanCalInSL(type) &&
          std::find(types.begin(), types.end(), type) == types.end())
        types.push_back(type);
    }
  }
  return types.empty() ? 0 : 1;
}

std::string CComsService::BGModeName(int comType) { return "BGMode" + std::to_string(comType); }

int CComsService::GetFloorBGInfo_ComType(int comType, int floor, int& baseElevation, int& mode) {
  if (floor == CSLComponentManager::NoFloor) return 0;
  double ground = 0.0;
  int whole = 0;
  if (!CAccessProject_FloorTable().GetFloorLDMBG(floor, ground) || !WholeElevation(ground, whole)) return 0;
  std::string stored;
  int typeMode = 0;
  if (CAccessProject_ProjectInfoTable().GetProjectInfo_ParmValue(BGModeName(comType), stored))
    typeMode = std::atoi(stored.c_str());
  baseElevation = whole;
  mode = typeMode;
  return 1;
}

int CComsService::GetCurFloorBGInfo_ComType(int comType, int& floor, int& baseElevation, int& mode) {
  const int current = CSLComponentManager::Instance()->GetCurFloorID();
  if (!GetFloorBGInfo_ComType(comType, current, baseElevation, mode)) return 0;
  floor = current;
  return 1;
}
