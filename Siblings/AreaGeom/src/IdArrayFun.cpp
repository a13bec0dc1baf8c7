/*
 * Small helpers for lists of object ids; both removers keep the order of what remains and return
 * how many entries went.
 */
#include "AreaGeom/IdArrayFun.h"

#include <algorithm>
#include <set>

namespace QnFun::ent {

AcDbDatabase* GetDbFromId(AcDbObjectId id) { return id.isNull() ? nullptr : id.database(); }

// The first occurrence stays: A, B, A becomes A, B and returns 1.
int RemoveSameObjs(AcDbObjectIdArray& ids)
{
    std::set<AcDbObjectId> seen;
    const auto before = ids.size();
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const AcDbObjectId& id) { return !seen.insert(id).second; }),
              ids.end());
    return static_cast<int>(before - ids.size());
}

// Every occurrence of a listed id goes, and each one counts.
int RemoveObjIdArray(AcDbObjectIdArray& ids, const AcDbObjectIdArray& removed)
{
    const std::set<AcDbObjectId> gone(removed.begin(), removed.end());
    const auto before = ids.size();
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](const AcDbObjectId& id) { return gone.count(id) != 0; }),
              ids.end());
    return static_cast<int>(before - ids.size());
}

}  // namespace QnFun::ent
