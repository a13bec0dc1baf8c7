// Records, type groups, floors and the register data.
#include "DrawingStore/QNDWG_GJInfo.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "CadGlue/QnFun.h"

namespace {

// Adds the item under its key; 0 for no item or a key already present.
template <class Map, class KeyOf>
int addUnique(Map& map, typename Map::mapped_type item, KeyOf keyOf) {
  if (!item) return 0;
  return map.emplace(std::invoke(keyOf, *item), item).second ? 1 : 0;
}

// The item under the key into `out`; 0 (out unchanged) when absent.
template <class Map>
int findEntry(const Map& map, const typename Map::key_type& key, typename Map::mapped_type& out) {
  auto it = map.find(key);
  if (it == map.end()) return 0;
  out = it->second;
  return 1;
}

}  // namespace

int CQNDWGData_GJInfo::AddRelationGJ(CQNDWGData_GJInfo* record) {
  return addUnique(m_relations, record, &CQNDWGData_GJInfo::GetHandle);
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
  return addUnique(m_records, record, &CQNDWGData_GJInfo::GetHandle);
}

int CQNDWGData_ComTypeInfo::FindData_GJInfo(const AcDbHandle& handle, CQNDWGData_GJInfo*& record) const {
  return findEntry(m_records, handle, record);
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
  return addUnique(m_groups, group, &CQNDWGData_ComTypeInfo::GetComType);
}

int CQNDWGData_FloorInfo::FindData_ComTypeInfo(int comType, CQNDWGData_ComTypeInfo*& group) const {
  return findEntry(m_groups, comType, group);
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

bool CQNDWGFloorKeyLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

CQNDWG_GJData::~CQNDWG_GJData() {
  for (auto& [n, f] : m_floors) delete f;
}

CQNDWGData_FloorInfo* CQNDWG_GJData::FindFloorInfo(const std::string& fileName) const {
  auto it = m_floors.find(fileName);
  return it == m_floors.end() ? nullptr : it->second;
}

int CQNDWG_GJData::AddFloorInfo(CQNDWGData_FloorInfo* floor) {
  return addUnique(m_floors, floor, &CQNDWGData_FloorInfo::GetDWGFileName);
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
