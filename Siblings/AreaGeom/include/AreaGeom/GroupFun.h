// GroupFun: groups of drawing objects, kept in the drawing.
//
// A group is an xrecord in the named-object dictionary "QN_GROUP" of the
// members' database, under the key "G<n>", listing its members (as object
// references, so the group survives saving and reopening the drawing). The
// group id is that xrecord's id. An object may belong to one group; an
// erased member is passed over.
#pragma once

#include "Host/AcDbObjectId.h"

namespace GroupFun {

// A new group of the given objects (all of one database; at least one).
// 1 with the group id, 0 when an object is invalid or already grouped.
int CreateGroup(const AcDbObjectIdArray& members, AcDbObjectId& groupId);
// The group of an object: 1 with its id and its live members (replacing
// `members`, in the group's order, the object itself included); 0, with
// the outputs untouched, when the object belongs to no group.
int GetGroup(const AcDbObjectId& id, AcDbObjectId& groupId, AcDbObjectIdArray& members);
// Dissolves a group (its members stay). 1 when it was a group.
int RemoveGroup(const AcDbObjectId& groupId);

}  // namespace GroupFun
