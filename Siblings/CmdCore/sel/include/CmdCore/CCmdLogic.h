#pragma once
// Whole-floor steps of the command core that the calculation runs call.
#include <vector>

#include "Host/AcDbObjectId.h"

class CGjRelativeInfo;

class CCmdLogic {
public:
    // Appends to `valid` the ids of `ids` whose objects still exist (not
    // null, in their database, not erased), in input order; 1.
    static int DeleteObjInValid(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid);
    // Rewrites the relations kept on the component entities at `objIds`
    // (parallel to `comIds` and `comTypes`): each receives its list of the
    // relatives map, an empty list when the map has none for it. 1; 0 with
    // nothing written when the three lists differ in length.
    static int UpdateAttachRelation(const std::vector<int>& comIds, const std::vector<int>& comTypes,
                                    const AcDbObjectIdArray& objIds, const CGjRelativeInfo& relatives);
    // Refreshes the relations kept on the given component entities: each
    // one's list becomes the other component entities of its drawing whose
    // plan extents meet its own (touching counts). Ids that are no live
    // component entities are skipped. The number of lists written.
    static int UpdateRelation(const AcDbObjectIdArray& ids);
    // The relation flag written with the lists.
    static constexpr int kRelationMode = 1;
};
