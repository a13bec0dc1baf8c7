// A polyline's outline in its own plane (object coordinates), and the
// moves of its segments that the offsets of CQNGeoOpr share.
#pragma once

#include <vector>

#include "AreaGeom/PlanGeom.h"
#include "Host/AcGeVector3d.h"

class AcDbPolyline;

namespace qnarea {

struct PolyOutline {
    std::vector<V2> pts;
    std::vector<double> bulges;
    bool closed = false;
    AcGeVector3d normal{0.0, 0.0, 1.0};
    double elevation = 0.0;

    int SegmentCount() const;
    PlanSeg Segment(int i) const;
    std::vector<PlanSeg> Segments() const;
    // Signed area of the outline closed by its chord.
    double Area() const;
};

PolyOutline ReadPoly(const AcDbPolyline& poly);
// Resets the polyline and fills it (vertices, bulges, closed flag, normal,
// elevation).
void WritePoly(const PolyOutline& outline, AcDbPolyline& poly);

// Every segment moved by its left distance (the last one repeated), joined
// at the corners. False when an arc's radius would vanish. `vanished` tells
// whether a segment turned round in the move.
bool OffsetSegments(const PolyOutline& in, const std::vector<double>& dists, double mitreLimit, PolyOutline& out,
                    bool& vanished);

// The closed outline offset as a whole by OpenCASCADE (segments that vanish
// are left out), `dist` to the left of the running direction. False when
// the offset fails or leaves nothing.
bool OffsetWholeOutline(const PolyOutline& in, double dist, PolyOutline& out);

}  // namespace qnarea
