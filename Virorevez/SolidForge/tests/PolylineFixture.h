#pragma once
// Lightweight polylines for the solid tests, from plan vertices with bulges.
#include <memory>
#include <vector>

#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint2d.h"

namespace sftest {

struct Vertex {
    double x, y, bulge;
};

inline std::unique_ptr<AcDbPolyline> Polyline(const std::vector<Vertex>& vertices, bool closed)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    for (const Vertex& v : vertices) polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(v.x, v.y), v.bulge);
    polyline->setClosed(closed);
    return polyline;
}

// The plan vertices of a polyline with their bulges.
inline std::vector<Vertex> VerticesOf(const AcDbPolyline& polyline)
{
    std::vector<Vertex> out;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        polyline.getPointAt(i, p);
        polyline.getBulgeAt(i, b);
        out.push_back({p.x, p.y, b});
    }
    return out;
}

// The closed rectangle between the corners, at the elevation.
inline std::unique_ptr<AcDbPolyline> Rect(double x0, double y0, double x1, double y1, double elevation = 0)
{
    auto p = Polyline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, true);
    p->setElevation(elevation);
    return p;
}

}  // namespace sftest
