// The arcs that stand for an ellipse: the ellipse's parameter range cut
// into n equal steps, each step the arc through its two ends and its
// middle (in the ellipse's plane, running as the ellipse runs).
#pragma once

#include <vector>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEllipse;

namespace qnarea {

struct EllipseArc {
    AcGePoint3d start, end, center;
    AcGeVector3d normal;
    double radius = 0.0;
    double startAngle = 0.0;  // in the coordinate system of the normal
    double endAngle = 0.0;
    double planBulge = 0.0;   // the bulge of the arc seen from +Z
};

// Empty for n < 1 or a degenerate ellipse.
std::vector<EllipseArc> EllipseArcs(const AcDbEllipse& ellipse, int n);

}  // namespace qnarea
