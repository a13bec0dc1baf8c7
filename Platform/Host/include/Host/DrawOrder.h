#pragma once
// The draw order of a drawing: the order in which its entities are painted,
// bottom-most first. An entity nobody placed is painted in the order it was
// appended to its block; an entity moved to the bottom goes under all the
// others. The order is kept with the drawing and saved in its file (a file
// without one reads as the appended order).
#include <vector>

#include "Host/AcDbObjectId.h"
#include "Host/AcadStatus.h"

class AcDbDatabase;

namespace qndb {

// The block's entities that are not erased, bottom-most first: those a
// draw-order change placed, as it left them, then the others in appended
// order. Empty for an id that names no block.
std::vector<AcDbObjectId> EntitiesInDrawOrder(AcDbObjectId block);

// Puts the entities under every other entity of the drawing, the first of
// them bottom-most (repeats count once). eInvalidInput, nothing moved, when
// an id names no entity of `db` or an erased one; eOk for an empty list.
Acad::ErrorStatus MoveToBottom(AcDbDatabase* db, const AcDbObjectIdArray& ids);

}  // namespace qndb
