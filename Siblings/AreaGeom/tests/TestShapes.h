// Outlines the tests share.
#pragma once

#include <initializer_list>
#include <utility>

#include "Host/AcDbPolyline.h"

namespace areatest {

struct V {
    double x, y, bulge = 0.0;
};

inline void Fill(AcDbPolyline& pl, std::initializer_list<V> verts, bool closed = true)
{
    pl.reset(false, 0);
    unsigned int i = 0;
    for (const V& v : verts) pl.addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
    pl.setClosed(closed);
}

// 4000 x 3000 with a half circle of radius 2000 on its top side, counter-
// clockwise: area 4000 * 3000 + pi * 2000^2 / 2.
inline void Tunnel(AcDbPolyline& pl)
{
    Fill(pl, {{0, 0}, {4000, 0}, {4000, 3000, 1.0}, {0, 3000}});
}

inline void Rect(AcDbPolyline& pl, double x0, double y0, double x1, double y1)
{
    Fill(pl, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

}  // namespace areatest
