#pragma once
// Object-id helpers shared by the component modules: the database of an id
// and the set operations on id arrays that keep the arrays' order.
#include "Host/AcDbObjectId.h"

class AcDbDatabase;

namespace QnFun::ent {

// The database the id belongs to; null for a null or stale id.
AcDbDatabase* GetDbFromId(AcDbObjectId id);
// Removes repeated ids, keeping each id's first place; answers how many were
// removed.
int RemoveSameObjs(AcDbObjectIdArray& ids);
// Removes from `ids` every id found in `removed`, order kept; answers how
// many were removed.
int RemoveObjIdArray(AcDbObjectIdArray& ids, const AcDbObjectIdArray& removed);

}  // namespace QnFun::ent
