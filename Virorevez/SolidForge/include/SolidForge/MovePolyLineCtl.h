#pragma once
// Edge offsets of closed outlines: every edge (line or arc) of a polyline is
// moved sideways by a distance of its own and the moved edges are joined at
// their corners into a new closed polyline.
//
// Distances: value i belongs to the edge from vertex i to vertex i + 1 (the
// last vertex back to vertex 0); beyond the list's end the last value serves.
// A positive distance moves an edge away from the enclosed area, a negative
// one into it, whichever way the outline runs. The tolerance is 0.0001.
#include <vector>

#include "Host/AcDbDefs.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbArc;
class AcDbEntity;
class AcDbLine;
class AcDbPolyline;
class AcGeCurve3d;

// One outline edge as a curve. An arc always runs counter-clockwise about
// the normal: for a clockwise edge (negative bulge) it runs from the edge's
// end to its start and the backward flag is 1. A zero-length edge has no
// curve and zero normal and chord.
class CQnGeCurve3D {
public:
    CQnGeCurve3D(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, const AcGeVector3d& normal);
    CQnGeCurve3D(const CQnGeCurve3D& other);
    CQnGeCurve3D& operator=(const CQnGeCurve3D& other);
    ~CQnGeCurve3D();

    // The curve's own start and end (for a backward arc the edge's end and
    // start); the origin without a curve.
    AcGePoint3d GetPointBegin() const;
    AcGePoint3d GetPointEnd() const;
    // tan(sweep / 4) of an arc, positive whatever the edge's sense; 0 for a
    // line or without a curve.
    double GetBulge() const;
    // The bulge of the part from p1 to p2 (both on the curve): positive when
    // it runs like the curve, negative against it; 0 for a line. Always 1.
    int GetBulgeBetween(const AcGePoint3d& p1, const AcGePoint3d& p2, double& bulge) const;
    // Moves the edge to the left of its direction about the normal by d. An
    // arc keeps its centre; one that would keep no radius (0.0001 or less)
    // loses its curve.
    void Offset(double d);
    // Appends the points where the two curves meet under the mode (lines
    // lengthened by 1.0 at each end, arcs widened by 0.0001); with none, this
    // curve's ends that coincide with an end of the other.
    void IntersectWith(const CQnGeCurve3D& other, AcGePoint3dArray& points, AcDb::Intersect mode) const;

    // The curve as a host arc or line; 1 when it is of that kind.
    static int ToDbArc(const AcGeCurve3d* curve, AcDbArc* arc);
    static int ToDbLine(const AcGeCurve3d* curve, AcDbLine* line);
    // Lengthens a line by the amount at both ends; widens an arc by the
    // angle at both ends.
    static void ExtendDbLine(AcDbLine* line, double amount);
    static void ExtendDbArc(AcDbArc* arc, double angle);

    // A new host arc or line of the curve for the caller; null otherwise.
    AcDbEntity* CreateDbCurve() const;
    // Appends the other's ends that coincide with an end of this curve; 1
    // when any.
    int GetCommonPoints(const CQnGeCurve3D& other, AcGePoint3dArray& points) const;
    // Closest point on a plan curve; the curves held here are 3D, so 0.
    int GetClosestPoint2d(const AcGePoint3d& point, AcGePoint3d& closest) const;
    // The curve parameter of a point on it (ends snapped); 1 when on it.
    int GetParamOf(const AcGePoint3d& point, double& param) const;
    int IsPointOn(const AcGePoint3d& point) const;
    int IsArc() const;
    // The middle of the curve; the origin without a curve.
    AcGePoint3d GetPointLCent() const;

    int m_backward = 0;
    AcGeCurve3d* m_curve = nullptr;
    AcGeVector3d m_normal;
    AcGeVector3d m_chord;
};

// The edge-offset control: no data, its operations are static.
class CMovePolyLineCtl {
public:
    CMovePolyLineCtl() = default;
    virtual ~CMovePolyLineCtl() = default;

    // A new closed polyline with the source's normal, every edge moved by
    // its distance (see above); a closed copy when every distance is within
    // 0.0001 of 0; a two-vertex full circle with equal first distances grows
    // its radius. `out` is null only when the outline cannot be built (null
    // or degenerate input). Always 1.
    static int MoveEdges(const AcDbPolyline* polyline, const std::vector<double>& distances, AcDbPolyline** out);
    // MoveEdges with the one distance for every edge.
    static int MoveAllEdges(const AcDbPolyline* polyline, double distance, AcDbPolyline** out);
    // Appends one moved edge record per edge (edge i by distance i); records
    // already in the list are left as they are; no corners are made. Always 1.
    static int GetOffsetCurves(const AcDbPolyline* polyline, const std::vector<double>& distances,
                               std::vector<CQnGeCurve3D>& curves);

    // The steps of MoveEdges: the general edge offset (distances already
    // signed for the edge's left side), the circle case (1 when it applies),
    // a corner appended (nudged along `direction` off a coinciding previous
    // one) and the points farther than 100000 from `reference` dropped.
    static int OffsetOutline(const AcDbPolyline* polyline, const std::vector<double>& distances, AcDbPolyline** out);
    static int MoveCircle(const AcDbPolyline* polyline, const std::vector<double>& distances, AcDbPolyline** out);
    static int AddCornerPoint(AcGePoint3dArray& points, const AcGeVector3d& direction, const AcGePoint3d& point);
    static int RemoveFarPoints(const AcGePoint3d& reference, AcGePoint3dArray& points);
};
