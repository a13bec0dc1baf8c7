// Polyline bulge segments. A bulge b between two points stands for the arc
// whose sweep s satisfies b = tan(s / 4): positive runs counter-clockwise,
// negative clockwise, 0 is the straight segment, 1 a half circle.
#pragma once

#include "Host/AcGePoint2d.h"

// The arc of a bulge segment: centre, radius and signed sweep (radians,
// negative for clockwise). False, with the outputs left alone, for a zero
// bulge or coincident points.
bool acgeBulgeToArc(const AcGePoint2d& start, const AcGePoint2d& end, double bulge,
                    AcGePoint2d& center, double& radius, double& sweep);
// The bulge of an arc of the given signed sweep.
double acgeBulgeFromSweep(double sweep);
// Length along the segment: the arc length, or the chord for a zero bulge.
double acgeBulgeSegmentLength(const AcGePoint2d& start, const AcGePoint2d& end, double bulge);
// Area between the chord and the arc, signed as the bulge: adding it to a
// polygon's signed (shoelace) area gives the area with arc edges.
double acgeBulgeSegmentArea(const AcGePoint2d& start, const AcGePoint2d& end, double bulge);
// The point at a fraction (0 at start, 1 at end) of the segment's length.
AcGePoint2d acgeBulgePointAt(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, double fraction);
