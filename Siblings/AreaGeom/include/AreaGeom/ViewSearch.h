#pragma once
// The candidate search of the plan queries: which entities of the working
// drawing lie near an outline.
#include "Host/AcDbObjectId.h"

class AcDbPolyline;

namespace QnFun::ent {

// Appends, in model-space order, the entities of the working drawing (not
// erased) whose plan extents box overlaps the polyline's box (boxes that
// only touch count). 1 when any was appended; 0 without a working drawing,
// for a null or empty polyline, or when none lies near.
int GetObjInView(const AcDbPolyline* poly, AcDbObjectIdArray& ids);

}  // namespace QnFun::ent
