#pragma once
// Points at a signed distance beyond the end of a line or of an arc, along
// the line or the arc's circle: where a lengthened or shortened curve ends.
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

namespace QnFun::geo {

// The point at the signed distance beyond `end` on the line from `start`
// through `end` (negative: back toward `start`); 0 for a line shorter than
// CalTol().
int GetPtByDisOnLine(const AcGePoint3d& start, const AcGePoint3d& end, double dis, AcGePoint3d& pt);
// The point at the signed distance beyond the arc's start or end point
// `end` along its circle (negative: back along the arc); 0 when `end` is
// neither end of the arc or the arc cannot be read.
int GetPtByDisOnArc(AcDbObjectId arc, const AcGePoint3d& end, double dis, AcGePoint3d& pt);

}  // namespace QnFun::geo
