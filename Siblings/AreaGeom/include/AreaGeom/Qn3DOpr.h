// CQn3DOpr: polylines from points and bulges in the plane of a normal.
#pragma once

#include <vector>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbPolyline;

class CQn3DOpr {
public:
    static CQn3DOpr* Instance();
    static void Release();

    // A new lightweight polyline (in no database; the caller owns it)
    // through the world points, in the plane of the normal: its normal is
    // the unit normal and its elevation that of the first point. Bulge i
    // belongs to the segment from point i; missing bulges count as 0
    // (an open polyline needs one fewer than its points). Null for fewer
    // than two points, a zero normal, or a point off the plane through the
    // first point (farther than 1e-4 times the points' spread, at least
    // 1e-6).
    AcDbPolyline* CreatePolyline(const AcGePoint3dArray& pts, const std::vector<double>& bulges,
                                 const AcGeVector3d& normal, int closed) const;

private:
    CQn3DOpr() = default;
    static CQn3DOpr* s_instance;
};
