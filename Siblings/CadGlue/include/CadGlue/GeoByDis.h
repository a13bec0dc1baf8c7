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

// Distances measured along a curve (line, arc, polyline) from its start.
// The point of the curve nearest to `pt`.
int GetNearPtOnCurve(AcDbObjectId curve, const AcGePoint3d& pt, AcGePoint3d& near);
// The distance along the curve from its start to the point on it (the
// point is first moved onto the curve).
int GetDisOfPt(AcDbObjectId curve, const AcGePoint3d& pt, double& dis);
// The point of the curve at the signed distance along it from the point
// `fix` on it (positive toward its end); 0 beyond either end.
int GetPtByDisToFixPt(AcDbObjectId curve, const AcGePoint3d& fix, double dis, AcGePoint3d& pt);
// The point of the curve at the distance along it from its end `from` (its
// start or end point); 0 for a distance beyond the curve or below 0.
int GetPointOfCurve(AcDbObjectId curve, const AcGePoint3d& from, double dis, AcGePoint3d& pt);

}  // namespace QnFun::geo
