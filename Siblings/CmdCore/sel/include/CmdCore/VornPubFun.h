#pragma once
// Free helpers of the command core that the calculation commands call.
#include "Host/AcDbObjectId.h"

namespace VornPubFun {

// Removes from the picked ids the hosted openings: doors, windows and wall
// holes (CQnDbDWH, CQnDbDWH_Diff and their kinds) and slab openings (CQnDbBD)
// whose host-entity value is 1, the sub-entities a pick on their host also
// hits. Hosted beams, rooms, free-standing openings and ids that cannot be
// opened stay; the order is kept. 1.
int RemoveKcSubEntDWHAndBD(AcDbObjectIdArray& ids);

}  // namespace VornPubFun
