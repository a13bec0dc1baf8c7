#include <filesystem>
#include <new>

#include "DrawingStore/QNDWG_GJInfo.h"
#include "Host/AcApDocManager.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Win/Paths.h"

CQNDWG_GJInfoManager* CQNDWG_GJInfoManager::s_instance = nullptr;

CQNDWG_GJInfoManager::CQNDWG_GJInfoManager() : m_data(new CQNDWG_GJData()) {}

CQNDWG_GJInfoManager::~CQNDWG_GJInfoManager() {
  delete m_control;
  delete m_data;
}

CQNDWG_GJInfoManager* CQNDWG_GJInfoManager::Instance() {
  if (!s_instance) s_instance = new CQNDWG_GJInfoManager();
  return s_instance;
}

void CQNDWG_GJInfoManager::Release() {
  delete s_instance;
  s_instance = nullptr;
}

void CQNDWG_GJInfoManager::SetGJInfo_Control(CQNDWG_GJInfo_ControlBase* control) {
  if (control != m_control) delete m_control;
  m_control = control;
  if (control) control->SetQNDWG_GJData(m_data);
}

std::string CQNDWG_GJInfoManager::FloorKeyOf(const std::string& path) {
  if (path.empty()) return path;
  std::string key = qnwin::ResolvePath(path);
  if (!key.empty() && key.front() != '/') {
    std::error_code ec;
    key = (std::filesystem::current_path(ec) / key).lexically_normal().generic_string();
  }
  return key;
}

// The current floor while it is still registered: a floor deleted through the
// register data must not be reached through a stale pointer.
CQNDWGData_FloorInfo* CQNDWG_GJInfoManager::liveCurFloor() const {
  if (!m_curFloor) return nullptr;
  for (const auto& [name, floor] : m_data->Floors())
    if (floor == m_curFloor) return m_curFloor;
  return nullptr;
}

int CQNDWG_GJInfoManager::NotifyActiveCurDataBase(AcDbDatabase* db, const std::string& path, int rebuild) {
  if (!m_control) return 0;
  const std::string key = FloorKeyOf(path);
  m_curFloor = m_data->FindFloorInfo(key);
  if (rebuild == 0 && m_curFloor) return 1;
  m_curFloor = nullptr;  // the control may replace the floor
  const int result = m_control->InitFloorData(db, key);
  m_curFloor = m_data->FindFloorInfo(key);
  return result;
}

int CQNDWG_GJInfoManager::ReFreshFloor_RelationGJ(CQNDWGData_FloorInfo* floor) {
  if (!m_control) return 0;
  m_control->RefreshFloorRelation(floor);
  return 1;
}

int CQNDWG_GJInfoManager::AddData_GJInfo(CQNDWGData_FloorInfo* floor, CQNDWGData_GJInfo* record) {
  return floor ? floor->AddData_GJInfo(record) : 0;
}

int CQNDWG_GJInfoManager::AddDataCurFloor_GJInfo(CQNDWGData_GJInfo* record) {
  CQNDWGData_FloorInfo* cur = liveCurFloor();
  return cur ? AddData_GJInfo(cur, record) : 0;
}

int CQNDWG_GJInfoManager::AddData_GJInfo(CQNDWGData_FloorInfo* floor, AcDbEntity* ent) {
  if (!m_control || !floor) return 0;
  CQNDWGData_GJInfo* record = nullptr;
  if (!m_control->CreateGJInfo(ent, record) || !record) return 0;
  const int result = floor->AddData_GJInfo(record);
  if (!result) delete record;
  return result;
}

int CQNDWG_GJInfoManager::AddDataCurFloor_GJInfo(AcDbEntity* ent) {
  CQNDWGData_FloorInfo* cur = liveCurFloor();
  return cur ? AddData_GJInfo(cur, ent) : 0;
}

CQNDWGData_GJInfo* CQNDWG_GJInfoManager::GetQNDWGData_GJInfo(CQNDWGData_FloorInfo* floor, int comType,
                                                             AcDbObjectId id) const {
  CQNDWGData_ComTypeInfo* group = nullptr;
  CQNDWGData_GJInfo* record = nullptr;
  if (!floor || !floor->FindData_ComTypeInfo(comType, group)) return nullptr;
  return group->FindData_GJInfo(id, record) ? record : nullptr;
}

CQNDWGData_GJInfo* CQNDWG_GJInfoManager::GetCurQNDWGData_GJInfo(int comType, AcDbObjectId id) const {
  CQNDWGData_FloorInfo* cur = liveCurFloor();
  return cur ? GetQNDWGData_GJInfo(cur, comType, id) : nullptr;
}

int CQNDWG_GJInfoManager::GetRelationData_ObjId_3DShow(CQNDWGData_FloorInfo* floor, int comType,
                                                       const AcDbHandle& handle, std::vector<AcDbHandle>& handles) {
  if (!m_control) return 0;
  std::vector<CQNDWGData_GJInfo*> records;
  if (!m_control->GetRelationHandles_3DShow(floor, comType, handle, records)) return 0;
  for (CQNDWGData_GJInfo* r : records)
    if (r) handles.push_back(r->GetHandle());
  return 1;
}

int CQNDWG_GJInfoManager::GetCurDWGRelationData_ObjId_3DShow(int comType, AcDbObjectId id, AcDbObjectIdArray& ids) {
  CQNDWGData_FloorInfo* cur = liveCurFloor();
  if (!cur) return 0;
  std::vector<AcDbHandle> handles;
  if (!GetRelationData_ObjId_3DShow(cur, comType, id.handle(), handles)) return 0;
  ids.clear();
  AcDbDatabase* db = nullptr;
  if (acDocManager && acDocManager->curDocument()) db = acDocManager->curDocument()->database();
  if (!db) db = acdbCurDwg();
  for (const AcDbHandle& h : handles) {
    AcDbObjectId found;
    if (!db || db->getAcDbObjectId(found, false, h) != Acad::eOk) found.setNull();
    ids.push_back(found);
  }
  return 1;
}

int CQNDWG_GJInfoManager::SetCurDWGRelationData_ObjId_3DShow2NULL(int comType, AcDbObjectId id) {
  CQNDWGData_FloorInfo* cur = liveCurFloor();
  if (!cur || !m_control) return 0;
  return m_control->ClearRelation_3DShow(cur, comType, id);
}

CQNDWGData_FloorInfo* CQNDWG_GJInfoManager::GetNewFloorInfo() const { return new (std::nothrow) CQNDWGData_FloorInfo(); }
CQNDWGData_GJInfo* CQNDWG_GJInfoManager::GetNewGJInfo() const { return new (std::nothrow) CQNDWGData_GJInfo(); }
