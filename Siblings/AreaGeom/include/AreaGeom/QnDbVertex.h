#pragma once
// A vertex marker: a point entity put on a point of the working drawing so
// that the user sees which point a prompt asks about; the caller erases it.
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

namespace QnFun::ent {

// 1 with the marker's id; 0 without a working drawing.
int CreateQnDbVertex(const AcGePoint3d& pt, AcDbObjectId& id);

}  // namespace QnFun::ent
