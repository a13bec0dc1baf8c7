// Dictionaries and their iterators.
#include "Host/AcDbDictionary.h"

#include <algorithm>

#include "DbInternal.h"

using qndb::objectOf;

// Keeps named references to objects as a vector of key and id pairs in icompare order, so lookups
// are binary searches and a new pair must go in at its lower bound. An entry whose object is
// erased stays in the vector and is merely hidden: lookups, counts, iteration and filing out test
// liveness first, so an unerased object reappears under its old key. Listing an object also makes
// the dictionary its owner, and erasing the dictionary erases what it lists. The iterator walks a
// private copy of the pairs.
ACRX_DXF_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DICTIONARY,
                        ObjectDBX Classes)

namespace {

bool keyLess(const std::pair<std::string, AcDbObjectId>& e, const char* key) {
  return qndb::icompare(e.first, key) < 0;
}

}  // namespace

// Gives the index of the entry with this key, whether its object is erased or not, and
// m_entries.size() for a null or absent key. The equality test is needed because lower_bound only
// finds the first entry not less than the key: a search for B among A and C lands on C.
std::size_t AcDbDictionary::find(const ACHAR* key) const {
  if (!key) return m_entries.size();
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key, keyLess);
  if (it != m_entries.end() && qndb::iequals(it->first, key)) return static_cast<std::size_t>(it - m_entries.begin());
  return m_entries.size();
}

// The range check comes first so that the not-found result of find can be passed straight in.
bool AcDbDictionary::live(std::size_t i) const {
  return i < m_entries.size() && qndb::liveObjectOf(m_entries[i].second) != nullptr;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& obj, AcDb::OpenMode mode) const {
  AcDbObjectId id;
  Acad::ErrorStatus es = getAt(key, id);
  if (es != Acad::eOk) return es;
  return acdbOpenObject(obj, id, mode);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& id) const {
  std::size_t i = find(key);
  if (!live(i)) return Acad::eKeyNotFound;
  id = m_entries[i].second;
  return Acad::eOk;
}

// The lookup runs before the allocation, so a failed search allocates nothing. On success the new
// string belongs to the caller.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& name) const {
  std::string text;
  Acad::ErrorStatus es = nameAt(id, text);
  if (es != Acad::eOk) return es;
  return acutNewString(text.c_str(), name) == RTNORM ? Acad::eOk : Acad::eOutOfMemory;
}

// A linear scan, because the vector is ordered by key and not by id.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::string& name) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].second == id && live(i)) {
      name = m_entries[i].first;
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const ACHAR* key) const { return live(find(key)); }

// Liveness depends on the id alone, so the first entry that carries it settles the answer.
bool AcDbDictionary::has(AcDbObjectId id) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].second == id) return live(i);
  }
  return false;
}

// Can be smaller than m_entries.size(): three entries of which one is erased count as 2.
std::uint32_t AcDbDictionary::numEntries() const {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) n += live(i) ? 1 : 0;
  return n;
}

// Lists obj under key and becomes its owner, adding it to the database first if it has none. The
// argument checks all come before the first change, so a refusal there leaves this dictionary and
// the object's former one as they were.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* obj, AcDbObjectId& id) {
  if (!obj) return Acad::eNullObjectPointer;
  if (!key || !*key) return Acad::eInvalidKey;
  if (!database()) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (obj->database() && obj->database() != database()) return Acad::eWrongDatabase;
  if (obj == this) return Acad::eSelfReference;
  std::size_t i = find(key);
  // The same object under the same key is a no-op that skips assertWriteEnabled. The null test
  // keeps an entry holding a null id from matching an object that has no id yet.
  if (i < m_entries.size() && m_entries[i].second == obj->objectId() && !obj->objectId().isNull()) {
    id = obj->objectId();
    return Acad::eOk;
  }
  AcDbObjectId newId = obj->objectId();
  if (!obj->database()) {
    Acad::ErrorStatus es = database()->impl().addObject(obj, newId);
    if (es != Acad::eOk) return es;
  } else {
    // A resident object moves here from wherever it was listed.
    if (auto* old = AcDbDictionary::cast(objectOf(obj->ownerId())); old && old != this) {
      auto& e = old->m_entries;
      e.erase(std::remove_if(e.begin(), e.end(), [&](auto& p) { return p.second == newId; }), e.end());
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](auto& p) { return p.second == newId; }),
                    m_entries.end());
    // The erase above may have shifted the entries, so the index must be looked up again. With A
    // and B listed, moving A's object to key B drops A and brings B from index 1 to 0.
    i = find(key);
  }
  AcDbObject::Internal::setOwner(obj, objectId());
  if (i < m_entries.size()) {
    AcDbObject* replaced = objectOf(m_entries[i].second);
    // The object that loses the key is erased, not just unlisted, so replacing an entry is
    // destructive.
    if (replaced && replaced != obj) AcDbObject::Internal::setErasedDeep(replaced, true);
    m_entries[i] = {key, newId};
  } else {
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key, keyLess);
    m_entries.insert(at, {key, newId});
  }
  assertWriteEnabled();
  id = newId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
  AcDbObjectId id;
  return remove(key, id);
}

// Unlists the object without erasing it: its owner becomes null and the caller gets the id. The
// write check applies only inside a database, so a free-standing dictionary can be edited without
// being opened.
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId) {
  if (database() && !isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::size_t i = find(key);
  if (!live(i)) return Acad::eKeyNotFound;
  returnId = m_entries[i].second;
  if (AcDbObject* o = objectOf(returnId)) AcDbObject::Internal::setOwner(o, AcDbObjectId::kNull);
  m_entries.erase(m_entries.begin() + static_cast<long>(i));
  assertWriteEnabled();
  return Acad::eOk;
}

// Finds the key for the id and leaves the rest to the removal by key, including the write check.
// An id that is not listed therefore gives eKeyNotFound even when the dictionary is not open for
// writing.
Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId id) {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].second == id && live(i)) {
      AcDbObjectId removed;
      std::string key = m_entries[i].first;
      return remove(key.c_str(), removed);
    }
  }
  return Acad::eKeyNotFound;
}

// Renames by erasing and reinserting, since the new name may sort elsewhere. Only a live entry
// under the new name blocks it; j equal to i passes, so a new spelling that compares equal to the
// old one is accepted.
Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName) {
  if (!newName || !*newName) return Acad::eInvalidKey;
  if (database() && !isWriteEnabled()) return Acad::eNotOpenForWrite;
  std::size_t i = find(oldName);
  if (!live(i)) return Acad::eKeyNotFound;
  std::size_t j = find(newName);
  if (j != i && live(j)) return Acad::eDuplicateKey;
  // The pair is copied out before the erase destroys its source. The erase also moves later
  // entries down by one, which is why j is looked up afresh below.
  std::pair<std::string, AcDbObjectId> entry{newName, m_entries[i].second};
  m_entries.erase(m_entries.begin() + static_cast<long>(i));
  j = find(newName);
  if (j < m_entries.size()) m_entries.erase(m_entries.begin() + static_cast<long>(j));  // an erased entry
  auto at = std::lower_bound(m_entries.begin(), m_entries.end(), newName, keyLess);
  m_entries.insert(at, entry);
  assertWriteEnabled();
  return Acad::eOk;
}

// The caller gets a new iterator to delete. It holds a copy of the pairs, so entries added or
// removed later do not show in it, though it still tests liveness as it advances.
AcDbDictionaryIterator* AcDbDictionary::newIterator() const { return new AcDbDictionaryIterator(m_entries); }

// The flag is passed on as it is, so unerasing the dictionary also unerases the objects it lists.
Acad::ErrorStatus AcDbDictionary::subErase(bool erasing) {
  for (auto& [key, id] : m_entries) {
    if (AcDbObject* o = objectOf(id)) AcDbObject::Internal::setErasedDeep(o, erasing);
  }
  return AcDbObject::subErase(erasing);
}

// Live entries are gathered first because their count goes ahead of the pairs: five entries with
// two erased file out as 3 and three pairs. dwgInFields depends on this order.
Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  std::vector<std::size_t> keep;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (live(i)) keep.push_back(i);
  }
  filer->writeInt32(static_cast<std::int32_t>(keep.size()));
  for (std::size_t i : keep) {
    filer->writeString(m_entries[i].first);
    filer->writeHardOwnershipId(m_entries[i].second);
  }
  return filer->filerStatus();
}

// Reads into a local vector and replaces m_entries only at the end, so a failed read keeps the old
// entries.
Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  std::int32_t n = 0;
  if (filer->readInt32(&n) != Acad::eOk || n < 0) return Acad::eFilerError;
  std::vector<std::pair<std::string, AcDbObjectId>> entries;
  for (std::int32_t i = 0; i < n; ++i) {
    std::string key;
    AcDbObjectId id;
    filer->readString(&key);
    filer->readHardOwnershipId(&id);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // The test follows both reads, so a skipped pair is still consumed and the filer stays in
    // step.
    if (key.empty() || id.isNull()) continue;
    entries.emplace_back(std::move(key), id);
  }
  // unique drops only neighbours, so equal keys must be brought together first. The stable sort
  // makes the survivor the one that was filed first.
  std::stable_sort(entries.begin(), entries.end(),
                   [](auto& a, auto& b) { return qndb::icompare(a.first, b.first) < 0; });
  // One entry per key (the first kept), as setAt would leave it.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](auto& a, auto& b) { return qndb::iequals(a.first, b.first); }),
                entries.end());
  m_entries = std::move(entries);
  return filer->filerStatus();
}

// ---------------------------------------------------------------- iterator

AcDbDictionaryIterator::AcDbDictionaryIterator(std::vector<std::pair<std::string, AcDbObjectId>> entries)
    : m_entries(std::move(entries)) {
  skipErased();
}

// Stays put when the current entry is live, so next has to step once before calling it.
void AcDbDictionaryIterator::skipErased() {
  while (m_pos < m_entries.size() && !qndb::liveObjectOf(m_entries[m_pos].second)) ++m_pos;
}

const ACHAR* AcDbDictionaryIterator::name() const {
  return m_pos < m_entries.size() ? m_entries[m_pos].first.c_str() : nullptr;
}

AcDbObjectId AcDbDictionaryIterator::objectId() const {
  return m_pos < m_entries.size() ? m_entries[m_pos].second : AcDbObjectId::kNull;
}

// Liveness is not tested again, so an object erased since the last move is left to acdbOpenObject
// to judge.
Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& obj, AcDb::OpenMode mode) {
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(obj, m_entries[m_pos].second, mode);
}

bool AcDbDictionaryIterator::done() const { return m_pos >= m_entries.size(); }

bool AcDbDictionaryIterator::next() {
  if (done()) return false;
  ++m_pos;
  skipErased();
  return !done();
}
