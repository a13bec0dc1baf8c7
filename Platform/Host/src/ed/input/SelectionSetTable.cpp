// The selection-set table and the host's functions on sets.
#include "ed/input/SelectionSetTable.h"

#include <algorithm>

#include "Host/AcDbObject.h"
#include "Host/AcEdSelectionSet.h"
#include "ed/input/EditorState.h"

namespace qned {

SelectionSetTable& SelectionSetTable::Instance() {
  static SelectionSetTable table;
  return table;
}

std::vector<AcDbObjectId> FirstOfEach(std::vector<AcDbObjectId> ids) {
  std::vector<AcDbObjectId> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) return ids;
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::vector<char> taken(sorted.size(), 0);
  std::size_t kept = 0;
  for (const AcDbObjectId& id : ids) {
    const auto at = static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), id) - sorted.begin());
    if (taken[at]) continue;
    taken[at] = 1;
    ids[kept++] = id;
  }
  ids.resize(kept);
  return ids;
}

void SelectionSetTable::Create(std::vector<AcDbObjectId> ids, ads_name name) {
  std::erase_if(ids, [](const AcDbObjectId& id) { return id.isNull(); });
  std::int64_t serial = m_next++;
  m_sets[serial] = FirstOfEach(std::move(ids));
  name[0] = serial;
  name[1] = kTag;
}

std::vector<AcDbObjectId>* SelectionSetTable::Find(const ads_name name) {
  if (!name || name[1] != kTag) return nullptr;
  auto it = m_sets.find(name[0]);
  return it == m_sets.end() ? nullptr : &it->second;
}

bool SelectionSetTable::Free(const ads_name name) {
  if (!name || name[1] != kTag) return false;
  return m_sets.erase(name[0]) > 0;
}

std::vector<AcDbObjectId> SelectionSetIds(const ads_name ss) {
  std::vector<AcDbObjectId>* set = SelectionSetTable::Instance().Find(ss);
  return set ? *set : std::vector<AcDbObjectId>();
}

std::size_t OpenSelectionSetCount() { return SelectionSetTable::Instance().Count(); }

}  // namespace qned

namespace {

// The entity an entity name stands for (null for a set name or no entity).
AcDbObjectId EntityOf(const ads_name ename) {
  if (!ename || ename[1] != 0) return AcDbObjectId();
  AcDbObjectId id;
  if (acdbGetObjectId(id, ename) != Acad::eOk || !id.isValid()) return AcDbObjectId();
  return id;
}

void CopyName(const ads_name from, ads_name to) {
  to[0] = from[0];
  to[1] = from[1];
}

}  // namespace

int acedSSFree(const ads_name sname) { return qned::SelectionSetTable::Instance().Free(sname) ? RTNORM : RTERROR; }

int acedSSLength(const ads_name sname, Adesk::Int32* len) {
  std::vector<AcDbObjectId>* set = qned::SelectionSetTable::Instance().Find(sname);
  if (!set || !len) return RTERROR;
  *len = static_cast<Adesk::Int32>(set->size());
  return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres) {
  std::vector<AcDbObjectId>* set = qned::SelectionSetTable::Instance().Find(ss);
  if (!set || !entres || i < 0 || static_cast<std::size_t>(i) >= set->size()) return RTERROR;
  acdbGetAdsName(entres, (*set)[i]);
  return RTNORM;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
  if (!result) return RTERROR;
  auto& table = qned::SelectionSetTable::Instance();
  AcDbObjectId id;
  if (ename) {
    id = EntityOf(ename);
    if (id.isNull()) return RTERROR;
  }
  if (!sname) {
    table.Create(id.isNull() ? std::vector<AcDbObjectId>{} : std::vector<AcDbObjectId>{id}, result);
    return RTNORM;
  }
  std::vector<AcDbObjectId>* set = table.Find(sname);
  if (!set) return RTERROR;
  if (!id.isNull() && std::find(set->begin(), set->end(), id) == set->end()) set->push_back(id);
  CopyName(sname, result);
  return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss) {
  std::vector<AcDbObjectId>* set = qned::SelectionSetTable::Instance().Find(ss);
  AcDbObjectId id = EntityOf(ename);
  if (!set || id.isNull()) return RTERROR;
  auto it = std::find(set->begin(), set->end(), id);
  if (it == set->end()) return RTERROR;
  set->erase(it);
  return RTNORM;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
  std::vector<AcDbObjectId>* set = qned::SelectionSetTable::Instance().Find(ss);
  AcDbObjectId id = EntityOf(ename);
  if (!set || id.isNull()) return RTERROR;
  return std::find(set->begin(), set->end(), id) != set->end() ? RTNORM : RTERROR;
}

int acedSSSetFirst(const ads_name pset, const ads_name /*unused*/) {
  auto& first = qned::EditorState::Instance().PickFirst();
  if (!pset) {
    first.clear();
    return RTNORM;
  }
  std::vector<AcDbObjectId>* set = qned::SelectionSetTable::Instance().Find(pset);
  if (!set) return RTERROR;
  first = *set;
  return RTNORM;
}

int acedSSGetFirst(resbuf** gset, resbuf** pset) {
  if (gset) *gset = nullptr;
  if (!pset) return RTNORM;
  *pset = nullptr;
  std::vector<AcDbObjectId> ids;
  for (const auto& id : qned::EditorState::Instance().PickFirst()) {
    if (id.isValid() && !id.isErased()) ids.push_back(id);
  }
  if (ids.empty()) return RTNORM;
  resbuf* rb = acutNewRb(RTPICKS);
  if (!rb) return RTERROR;
  qned::SelectionSetTable::Instance().Create(ids, rb->resval.rlname);
  *pset = rb;
  return RTNORM;
}
