#pragma once
// One object per drawing database, found by the working database. Each
// entry remembers an object id of its drawing (ids are never reused): when
// that id no longer names an object of the database, the drawing has gone
// (or was replaced) and its entry is dropped, so that a drawing opened
// later at the same address starts afresh instead of inheriting ids.
#include <map>
#include <memory>

#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbObjectId.h"

namespace bricklayer {

template <class T>
class PerDrawing {
 public:
  T* Instance()
  {
    Purge();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return nullptr;
    Entry& e = m_entries[db];
    if (e.anchor.isNull()) e.anchor = db->blockTableId();
    if (!e.object) e.object = std::make_unique<T>();
    return e.object.get();
  }

  // Drops the entries of drawings that have gone; answers how many remain.
  int Purge()
  {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      const AcDbObjectId& a = it->second.anchor;
      const bool gone = !a.isNull() && (!a.isValid() || a.database() != it->first);
      it = gone ? m_entries.erase(it) : std::next(it);
    }
    return static_cast<int>(m_entries.size());
  }

  template <class F>
  void ForEach(F&& f)
  {
    for (auto& [db, e] : m_entries)
      if (e.object) f(*e.object);
  }

  void ReleaseAll() { m_entries.clear(); }

 private:
  struct Entry {
    AcDbObjectId anchor;
    std::unique_ptr<T> object;
  };
  std::map<AcDbDatabase*, Entry> m_entries;
};

}  // namespace bricklayer
