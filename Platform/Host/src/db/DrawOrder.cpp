// The draw order of a drawing: the entities placed by draw-order changes,
// bottom-most first, under those never placed.
#include "Host/DrawOrder.h"

#include <algorithm>
#include <unordered_set>

#include "DbInternal.h"
#include "Host/AcDbSymbolTable.h"

namespace qndb {

std::vector<AcDbObjectId> EntitiesInDrawOrder(AcDbObjectId block) {
  std::vector<AcDbObjectId> out;
  auto* rec = AcDbBlockTableRecord::cast(liveObjectOf(block));
  if (!rec || !rec->database()) return out;
  const std::vector<AcDbObjectId>& owned = rec->entityIds();
  std::unordered_set<AcDbObjectId> placed;
  for (AcDbObjectId id : rec->database()->impl().drawOrder) {
    AcDbObject* o = liveObjectOf(id);
    if (!o || o->ownerId() != block || !placed.insert(id).second) continue;
    out.push_back(id);
  }
  for (AcDbObjectId id : owned) {
    if (liveObjectOf(id) && !placed.count(id)) out.push_back(id);
  }
  return out;
}

Acad::ErrorStatus MoveToBottom(AcDbDatabase* db, const AcDbObjectIdArray& ids) {
  if (!db) return Acad::eNullObjectPointer;
  std::vector<AcDbObjectId> moved;
  std::unordered_set<AcDbObjectId> seen;
  for (AcDbObjectId id : ids) {
    AcDbObject* o = liveObjectOf(id);
    if (!o || o->database() != db || !AcDbEntity::cast(o)) return Acad::eInvalidInput;
    if (seen.insert(id).second) moved.push_back(id);
  }
  std::vector<AcDbObjectId>& order = db->impl().drawOrder;
  for (AcDbObjectId id : order) {
    if (objectOf(id) && !seen.count(id)) moved.push_back(id);  // erased ones keep their place
  }
  order = std::move(moved);
  return Acad::eOk;
}

}  // namespace qndb
