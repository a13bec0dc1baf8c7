// The components service's floor elevation and the UI context's 3D display
// relations.
#include <cstdlib>

#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "RuleBook/CGJType_BTypeList.h"
#include "RuleBook/CGJType_ListArray.h"

int CComsService::GetFloorLDMBG(int comId, int& elevation) {
  const int floor = CSLComponentManager::Instance()->GetFloorId(comId);
  if (floor == -1000) return 0;
  double value = 0.0;
  if (!CAccessProject_FloorTable().GetFloorLDMBG(floor, value)) return 0;
  elevation = static_cast<int>(value);
  return 1;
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
