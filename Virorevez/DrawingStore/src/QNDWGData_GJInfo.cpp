// Records, type groups, floors and the register data.
#include "DrawingStore/QNDWG_GJInfo.h"

#include <set>

#include "CadGlue/QnFun.h"

int CQNDWGData_GJInfo::AddRelationGJ(CQNDWGData_GJInfo* record) {
  if (!record) return 0;
  return m_relations.emplace(record->GetHandle(), record).second ? 1 : 0;
}

int CQNDWGData_GJInfo::GetRelationGjInfoArr(std::vector<CQNDWGData_GJInfo*>& records) const {
  records.clear();
  for (const auto& [h, r] : m_relations) records.push_back(r);
  return 1;
}

void CQNDWGData_GJInfo::DropRelationTo(const CQNDWGData_GJInfo* record) {
  for (auto it = m_relations.begin(); it != m_relations.end();)
    it = it->second == record ? m_relations.erase(it) : std::next(it);
}

CQNDWGData_ComTypeInfo::~CQNDWGData_ComTypeInfo() {
  for (auto& [h, r] : m_records) delete r;
}

int CQNDWGData_ComTypeInfo::AddData_GJInfo(CQNDWGData_GJInfo* record) {
  if (!record) return 0;
  return m_records.emplace(record->GetHandle(), record).second ? 1 : 0;
}

int CQNDWGData_ComTypeInfo::FindData_GJInfo(const AcDbHandle& handle, CQNDWGData_GJInfo*& record) const {
  auto it = m_records.find(handle);
  if (it == m_records.end()) return 0;
  record = it->second;
  return 1;
}

int CQNDWGData_ComTypeInfo::FindData_GJInfo(AcDbObjectId id, CQNDWGData_GJInfo*& record) const {
  AcDbHandle h;
  if (!QnFun::cad::Id2Handle(id, h)) return 0;
  return FindData_GJInfo(h, record);
}

int CQNDWGData_ComTypeInfo::GetData_AllGJInfo(std::vector<CQNDWGData_GJInfo*>& records) const {
  for (const auto& [h, r] : m_records) records.push_back(r);
  return 1;
}

CQNDWGData_FloorInfo::~CQNDWGData_FloorInfo() {
  for (auto& [t, g] : m_groups) delete g;
}

int CQNDWGData_FloorInfo::AddData_GJInfo(CQNDWGData_GJInfo* record) {
  if (!record) return 0;
  CQNDWGData_ComTypeInfo* group = nullptr;
  if (!FindData_ComTypeInfo(record->GetComType(), group)) {
    group = new CQNDWGData_ComTypeInfo();
    group->SetComType(record->GetComType());
    m_groups[group->GetComType()] = group;
  }
  return group->AddData_GJInfo(record);
}

int CQNDWGData_FloorInfo::AddData_ComTypeInfo(CQNDWGData_ComTypeInfo* group) {
  if (!group) return 0;
  return m_groups.emplace(group->GetComType(), group).second ? 1 : 0;
}

int CQNDWGData_FloorInfo::FindData_ComTypeInfo(int comType, CQNDWGData_ComTypeInfo*& group) const {
  auto it = m_groups.find(comType);
  if (it == m_groups.end()) return 0;
  group = it->second;
  return 1;
}

int CQNDWGData_FloorInfo::FindData_GJInfo(AcDbObjectId id, CQNDWGData_GJInfo*& record) const {
  AcDbHandle h;
  if (!QnFun::cad::Id2Handle(id, h)) return 0;
  for (const auto& [t, g] : m_groups)
    if (g->FindData_GJInfo(h, record)) return 1;
  return 0;
}

int CQNDWGData_FloorInfo::GetData_AllGJInfo(std::vector<CQNDWGData_GJInfo*>& records) const {
  for (const auto& [t, g] : m_groups) g->GetData_AllGJInfo(records);
  return 1;
}

CQNDWG_GJData::~CQNDWG_GJData() {
  for (auto& [n, f] : m_floors) delete f;
}

CQNDWGData_FloorInfo* CQNDWG_GJData::FindFloorInfo(const std::string& fileName) const {
  auto it = m_floors.find(fileName);
  return it == m_floors.end() ? nullptr : it->second;
}

int CQNDWG_GJData::AddFloorInfo(CQNDWGData_FloorInfo* floor) {
  if (!floor) return 0;
  return m_floors.emplace(floor->GetDWGFileName(), floor).second ? 1 : 0;
}

int CQNDWG_GJData::DelFloorInfo(const std::string& fileName) {
  auto it = m_floors.find(fileName);
  if (it == m_floors.end()) return 0;
  CQNDWGData_FloorInfo* floor = it->second;
  m_floors.erase(it);
  // Records of other floors must not keep pointers into the floor that goes.
  std::vector<CQNDWGData_GJInfo*> gone;
  floor->GetData_AllGJInfo(gone);
  const std::set<const CQNDWGData_GJInfo*> goneSet(gone.begin(), gone.end());
  for (const auto& [n, other] : m_floors) {
    std::vector<CQNDWGData_GJInfo*> records;
    other->GetData_AllGJInfo(records);
    for (CQNDWGData_GJInfo* r : records) {
      std::vector<CQNDWGData_GJInfo*> related;
      r->GetRelationGjInfoArr(related);
      for (CQNDWGData_GJInfo* rel : related)
        if (goneSet.count(rel)) r->DropRelationTo(rel);
    }
  }
  delete floor;
  return 1;
}
