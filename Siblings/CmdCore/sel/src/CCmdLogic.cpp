#include "CmdCore/CCmdLogic.h"

#include "PartOps/CGjRelativeInfo.h"

namespace {

bool StillThere(const AcDbObjectId& id) { return !id.isNull() && id.isValid() && !id.isErased(); }

}  // namespace

int CCmdLogic::DeleteObjInValid(const AcDbObjectIdArray& ids, AcDbObjectIdArray& valid)
{
    for (const AcDbObjectId& id : ids)
        if (StillThere(id)) valid.push_back(id);
    return 1;
}

int CCmdLogic::UpdateAttachRelation(const std::vector<int>& comIds, const std::vector<int>& comTypes,
                                    const AcDbObjectIdArray& objIds, const CGjRelativeInfo& relatives)
{
    if (comIds.size() != objIds.size() || comTypes.size() != objIds.size()) return 0;
    // Only the given components, each with its whole list: a component
    // without neighbours loses the relations it had.
    CGjRelativeInfo update;
    for (const AcDbObjectId& id : objIds) {
        AcDbObjectIdArray list;
        relatives.GetRelative(id, list);
        update.AddRelative(id, list);
    }
    update.UpdateToCust(kRelationMode);
    return 1;
}
