#pragma once
// The id map of a copy between databases (or within one): each pair maps an
// object of the source to the object made from it. Plug-ins that copy a
// floor receive the map to translate the ids they keep.
#include <map>

#include "Host/AcDbDefs.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcadStatus.h"

class AcDbDatabase;

namespace AcDb {
enum DeepCloneType {
  kDcCopy = 0,
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,
  kDcSymTableMerge = 4,
  kDcInsert = 6,
  kDcWblock = 7,
  kDcObjects = 8,
  kDcXrefInsert = 9,
  kDcInsertCopy = 10,
  kDcWblkObjects = 11,
};
}  // namespace AcDb

class AcDbIdPair {
 public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary),
        m_ownerXlated(isOwnerXlated) {}

  AcDbObjectId key() const { return m_key; }
  AcDbObjectId value() const { return m_value; }
  bool isCloned() const { return m_cloned; }
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }
  void setKey(AcDbObjectId key) { m_key = key; }
  void setValue(AcDbObjectId value) { m_value = value; }
  void setIsCloned(bool v) { m_cloned = v; }
  void setIsPrimary(bool v) { m_primary = v; }
  void setIsOwnerXlated(bool v) { m_ownerXlated = v; }

 private:
  AcDbObjectId m_key, m_value;
  bool m_cloned = false, m_primary = false, m_ownerXlated = true;
};

class AcDbIdMapping {
 public:
  AcDbIdMapping() = default;
  virtual ~AcDbIdMapping() = default;

  // Adds the pair, or replaces the pair of the same key.
  virtual Acad::ErrorStatus assign(const AcDbIdPair& pair);
  // Fills in the value and flags of the pair whose key is `pair.key()`;
  // false, `pair` unchanged, when the key is not mapped.
  virtual bool compute(AcDbIdPair& pair) const;
  // Removes the key's pair; false when there was none.
  virtual bool del(AcDbObjectId key);
  int count() const { return static_cast<int>(m_pairs.size()); }

  Acad::ErrorStatus destDb(AcDbDatabase*& db) const {
    db = m_dest;
    return Acad::eOk;
  }
  Acad::ErrorStatus setDestDb(AcDbDatabase* db) {
    m_dest = db;
    return Acad::eOk;
  }
  Acad::ErrorStatus origDb(AcDbDatabase*& db) const {
    db = m_orig;
    return Acad::eOk;
  }
  void setOrigDb(AcDbDatabase* db) { m_orig = db; }
  AcDb::DeepCloneType deepCloneContext() const { return m_context; }
  void setDeepCloneContext(AcDb::DeepCloneType context) { m_context = context; }
  AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
  void setDuplicateRecordCloning(AcDb::DuplicateRecordCloning drc) { m_drc = drc; }

 private:
  friend class AcDbIdMappingIter;
  std::map<AcDbObjectId, AcDbIdPair> m_pairs;  // by key, in id order
  AcDbDatabase* m_dest = nullptr;
  AcDbDatabase* m_orig = nullptr;
  AcDb::DeepCloneType m_context = AcDb::kDcCopy;
  AcDb::DuplicateRecordCloning m_drc = AcDb::kDrcIgnore;
};

// Walks the pairs of a map in key order; the map must not change meanwhile.
class AcDbIdMappingIter {
 public:
  explicit AcDbIdMappingIter(const AcDbIdMapping& map) : m_map(&map), m_it(map.m_pairs.begin()) {}
  Acad::ErrorStatus iterateOn(const AcDbIdMapping& map) {
    m_map = &map;
    m_it = map.m_pairs.begin();
    return Acad::eOk;
  }
  void start() { m_it = m_map->m_pairs.begin(); }
  bool getMap(AcDbIdPair& pair) const {
    if (done()) return false;
    pair = m_it->second;
    return true;
  }
  bool next() {
    if (done()) return false;
    ++m_it;
    return !done();
  }
  bool done() const { return m_it == m_map->m_pairs.end(); }

 private:
  const AcDbIdMapping* m_map;
  std::map<AcDbObjectId, AcDbIdPair>::const_iterator m_it;
};
