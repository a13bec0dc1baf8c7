/*
 * Builds a planar polyline from world points. The normal is scaled to unit length, the points are
 * turned into its plane, and they must share one elevation within a tolerance before anything is
 * allocated. The caller owns the returned polyline; unusable input gives null.
 */
#include "AreaGeom/Qn3DOpr.h"

#include <algorithm>
#include <cmath>

#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"

CQn3DOpr* CQn3DOpr::s_instance = nullptr;

CQn3DOpr* CQn3DOpr::Instance()
{
    if (!s_instance) s_instance = new CQn3DOpr();
    return s_instance;
}

void CQn3DOpr::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

AcDbPolyline* CQn3DOpr::CreatePolyline(const AcGePoint3dArray& pts, const std::vector<double>& bulges,
                                       const AcGeVector3d& normal, int closed) const
{
    if (pts.size() < 2) return nullptr;
    const double len = normal.length();
    // Written as a negation so that a NaN length is refused too.
    if (!(len > 0.0) || !std::isfinite(len)) return nullptr;
    const AcGeVector3d n = normal / len;
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    std::vector<AcGePoint3d> local;
    double spread = 0.0;
    for (const AcGePoint3d& p : pts) {
        AcGePoint3d q = p;
        q.transformBy(toPlane);
        local.push_back(q);
        spread = std::max(spread, p.distanceTo(pts.front()));
    }
    // The tolerance grows with the size: a spread of 1000 allows 0.1 off the plane, a tiny outline
    // still 1e-6.
    const double planeTol = std::max(1e-6, 1e-4 * spread);
    const double elevation = local.front().z;
    for (const AcGePoint3d& q : local)
        if (std::fabs(q.z - elevation) > planeTol) return nullptr;
    auto* poly = new AcDbPolyline(static_cast<unsigned int>(pts.size()));
    poly->setNormal(n);
    poly->setElevation(elevation);
    for (std::size_t i = 0; i < local.size(); ++i) {
        // Missing or non-finite bulges become straight segments.
        const double b = i < bulges.size() && std::isfinite(bulges[i]) ? bulges[i] : 0.0;
        poly->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(local[i].x, local[i].y), b);
    }
    poly->setClosed(closed != 0);
    return poly;
}
