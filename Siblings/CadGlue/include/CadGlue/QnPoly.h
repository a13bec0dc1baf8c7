#pragma once
// Lightweight polylines: outlines of drawing objects, copies, and their
// vertices and bulges as arrays.
//
// Points given as 3D are world points; 2D points are the polyline's own
// plane coordinates (its normal's coordinate system, so plan x and y for the
// usual normal (0, 0, 1)). Writing into a polyline needs it new or open for
// write; every function answers 1 for success and 0 for failure, and a
// failure leaves the target as it was when it could not be written at all.
#include "Host/AcDbObjectId.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;
class AcDbPolyline;

namespace QnPoly {

// The plan outline of a drawing object into `pl` (its vertices replaced):
// a polyline is copied whole (vertices, bulges, widths, closed flag, normal,
// elevation); a line gives two vertices; an arc two vertices with its bulge;
// a circle two half circles, closed. Other objects give 0.
int AssignPoly(AcDbObjectId id, AcDbPolyline& pl);
int AssignPoly(const AcDbEntity* ent, AcDbPolyline& pl);
int AssignPoly(const AcDbPolyline& src, AcDbPolyline& pl);
// Plane points with a bulge each (missing bulges count as 0); `closed` sets
// the closed flag.
int AssignPoly(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges, AcDbPolyline& pl,
               bool closed = true);

// The same copy without widths.
int CopyPolyNoWidth(const AcDbPolyline& src, AcDbPolyline& pl);

// Vertices (world points or plane points) and bulges of a polyline; the
// arrays are replaced. 0 for an object that is no polyline.
int GetPlPtAndBugle(const AcDbPolyline* pl, AcGePoint3dArray& points, AcGeDoubleArray& bulges);
int GetPlPtAndBugle(const AcDbPolyline* pl, AcGePoint2dArray& points, AcGeDoubleArray& bulges);
int GetPlPtAndBugle(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges);

// Replaces the vertices of `pl` by the world points (taken into its plane;
// the first point's height becomes its elevation) with the bulges (missing
// ones 0); widths go, the closed flag stays. 0 for no points.
int ResetPlPtAndBugle(AcDbPolyline* pl, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges);

// 1 when the object is a closed curve.
int IsClose(AcDbObjectId id);

// The point of the polyline (vertices and the bulges of its arcs, closing
// segment included when closed) that lies farthest along the plan
// direction; the first such vertex on a tie. 0 (point untouched) for a null
// or empty polyline or a direction without plan length.
int GetFarPoint(const AcDbPolyline* pl, const AcGeVector3d& direction, AcGePoint3d& point);

// The index of the segment (line or arc, the closing one included when
// closed) on which the point lies in plan, within QnFun::geo::CalTol(); a
// vertex shared by two segments gives the lower index. 1 with `index`, 0
// (index untouched) for a null polyline or a point on none of its segments.
int GetPtIndex(const AcDbPolyline* pl, const AcGePoint3d& point, int& index);

// Joins lines, arcs and polylines that meet end to end (within `tol` in
// plan) into new polylines, one per run, appended to `joined`; a run that
// comes back to its start is closed. The sources are erased. 0, nothing
// changed, when an id is no such curve or nothing was given.
int JoinCurve(const AcDbObjectIdArray& ids, double tol, AcDbObjectIdArray& joined);
// Turns the polyline so that it starts at the point: an open one is reversed
// when the point is its end, a closed one starts at the vertex there. 0 when
// the point is no such vertex.
int ChangePlStartPt(AcDbObjectId pl, const AcGePoint3d& pt);

}  // namespace QnPoly
