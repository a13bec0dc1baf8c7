// CQNGeoOpr: tests and edits of polylines as plan outlines.
//
// A polyline is read in its own plane (its object coordinates, seen from
// the tip of its normal): "left", "counter-clockwise" and offsets are meant
// that way. For the usual plan polyline (normal +Z) that is the plan.
// Offsets: a positive distance moves a segment to its left (seen along its
// running direction); a line moves parallel, an arc keeps its centre and
// changes its radius. Neighbouring moved segments are joined where their
// lines or circles meet (the meeting point nearest the old vertex); see
// qnarea::kMitreLimit for very sharp turns. The moved polyline has the same
// vertices in number, the same closed flag, normal and elevation.
#pragma once

#include <vector>

#include "AreaGeom/AreaGeomDefs.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePoint3d.h"

class AcDbPolyline;

class CQNGeoOpr {
public:
    static CQNGeoOpr* Instance();
    static void Release();

    // EGePtInPoly: 1 inside, 2 on the outline (within qnarea::kGeTol), 0
    // outside; the plan point against the polyline closed by its chord.
    int IsPtIn(const AcGePoint3d& pt, const AcDbPolyline* poly) const;
    int IsPtIn(const AcGePoint3d& pt, const AcDbObjectId& id) const;

    // 1 when the two outlines come within `tol` of each other (cross, touch
    // or nearly touch) or one closed outline encloses the other.
    int IsIntersectOrCover(const AcDbPolyline* a, const AcDbPolyline* b, double tol) const;
    int IsIntersectOrCover(const AcDbObjectId& a, const AcDbObjectId& b, double tol) const;
    // How many IsIntersectOrCover tests ran in the process since the last
    // reset (for measuring the callers' box passes).
    static long long GetIntersectOrCoverCount();
    static void ResetIntersectOrCoverCount();

    // Points where the polyline meets the object's curve (within
    // qnarea::kGeTol), appended; 1 when there is any.
    int IntersectPoly(const AcDbPolyline* poly, const AcDbObjectId& id, AcGePoint3dArray& pts) const;
    int IntersectPoly(const AcDbPolyline* a, const AcDbPolyline* b, AcGePoint3dArray& pts) const;

    // Each segment i moved by dists[i] (the last distance for segments
    // beyond the list, 0 for an empty list) into `result` (reset and filled).
    // 0, with `result` untouched, when an arc's radius would vanish or the
    // polyline has fewer than two vertices.
    int MovePoly(const AcDbPolyline* poly, const std::vector<double>& dists, AcDbPolyline* result) const;
    // The same for an open polyline, with the mitre limit given (the callers
    // pass 15, qnarea::kMitreLimit).
    int MovePolyOut_Spec(const AcDbPolyline* poly, const std::vector<double>& dists, AcDbPolyline* result,
                         double mitreLimit) const;
    // The closed outline moved outward (a negative distance inward) by the
    // distance, whichever way it runs. Where segments vanish in the move
    // (short edges at an inner corner), the outline is offset as a whole
    // with the vanished segments left out; `result` may then have fewer
    // vertices. 0 when nothing remains.
    int MoveSimplePoly_Spec(const AcDbPolyline* poly, double dist, AcDbPolyline* result) const;

    // Drops the vertices the mode names (EGeRemoveVertex bits). 1 with the
    // polyline changed when at least two vertices (three for a closed one
    // of straight segments) remain, else 0 with it unchanged.
    int RemoveVertexNotNeed(AcDbPolyline* poly, int mode) const;
    // 1 when the polyline crosses or touches itself away from the vertices
    // that join neighbouring segments, or doubles back over itself.
    int IsSelfIntersect(const AcDbPolyline* poly) const;
    // 1 when the polyline (closed by its chord) runs counter-clockwise.
    int IsConterClock(const AcDbPolyline* poly) const;

    // Approximates an ellipse (or elliptical arc) by `numArcs` arcs: its
    // parameter range in equal steps, each the arc through the step's ends
    // and middle. The arcs are appended to the ellipse's block with its
    // layer, colour and linetype; their ids are appended to `ids`; the
    // ellipse stays. 0 for fewer than 4 arcs, an id that is no ellipse, or
    // an ellipse in no block.
    int ExplodeEllipse(const AcDbObjectId& ellipseId, AcDbObjectIdArray& ids, int numArcs) const;

private:
    CQNGeoOpr() = default;
    static CQNGeoOpr* s_instance;
};
