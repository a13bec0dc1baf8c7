#pragma once
// The relatives of a set of components: for each component (by object id)
// the ids of the components related to it, in the order they were added,
// repeats kept. Filled for one relation update, then written to the
// component entities at once with UpdateToCust.

#include <map>

#include "Host/AcDbObjectId.h"

class CGjRelativeInfo {
public:
    CGjRelativeInfo() = default;
    CGjRelativeInfo(const CGjRelativeInfo& other) = default;
    void operator=(const CGjRelativeInfo& other);
    ~CGjRelativeInfo() { Clear(); }

    // The component's relatives become exactly `ids`.
    void AddRelative(const AcDbObjectId& id, const AcDbObjectIdArray& ids);
    // Appends `ids` to the component's relatives (an entry is made when missing).
    void AppendRelative(const AcDbObjectId& id, const AcDbObjectIdArray& ids);
    // Removes every id of `ids` from the component's relatives; the entry
    // stays, also when emptied. Nothing for a component without an entry.
    void RemoveRelative(const AcDbObjectId& id, const AcDbObjectIdArray& ids);
    // Empties `ids`, then 1 with the component's relatives (also none),
    // 0 when the component has no entry.
    int GetRelative(const AcDbObjectId& id, AcDbObjectIdArray& ids) const;
    // Writes each list, with `mode`, to its component entity, in ascending
    // object id order; a component whose entity cannot be opened for write
    // is skipped.
    void UpdateToCust(int mode) const;
    void Clear() { m_relatives.clear(); }

private:
    std::map<AcDbObjectId, AcDbObjectIdArray> m_relatives;
};
