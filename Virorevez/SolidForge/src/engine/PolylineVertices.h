#pragma once
// The vertices and bulges of a lightweight polyline as the solid builders
// take them.
#include "Host/AcDbPolyline.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"

namespace sfvertices {

// The vertices (world points) and bulges of a polyline, appended; a vertex
// that cannot be read is skipped, a bulge that cannot be read counts as 0.
inline void ReadVertices(const AcDbPolyline* poly, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    for (unsigned i = 0; i < poly->numVerts(); ++i) {
        AcGePoint3d p;
        if (poly->getPointAt(i, p) != Acad::eOk) continue;
        double b = 0.0;
        if (poly->getBulgeAt(i, b) != Acad::eOk) b = 0.0;
        points.push_back(p);
        bulges.push_back(b);
    }
}

}  // namespace sfvertices
