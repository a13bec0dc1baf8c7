#pragma once
// What the wire-mesh steps of walls share: the plan of a point, the laying
// key of a strip body, open plan polylines and the neighbours' plan areas.
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint3d.h"
#include "QuantCore/CalEntity.h"
#include "SolidForge/TswPiece.h"
#include "ToolChest/QnCommon.h"

namespace sfmesh {

// The mesh strips' boolean tolerance and the width of a cutter face.
constexpr double kTol = 0.01;
constexpr double kCutterWidth = 0.03;
// Points closer than this are one point.
constexpr double kSamePoint = 2.0;

inline AcGePoint3d Plan(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

inline bool Near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = kSamePoint)
{
    return a.distanceTo(b) <= tol;
}

// The z where the vertical line through the plan point meets the plane; 0
// when it misses.
inline double HeightAbove(const AcGePoint3d& point, const AcGePlane& plane)
{
    const AcGeLine3d line(AcGePoint3d(point.x, point.y, 0.0), AcGePoint3d(point.x, point.y, 100.0));
    AcGePoint3d hit(0, 0, 0);
    plane.intersectWith(line, hit);
    return hit.z;
}

// An upright strip at the plan point from z0 to z1, its legs still to set.
inline TswPiece UprightPiece(const AcGePoint3d& p, double z0, double z1)
{
    TswPiece piece;
    piece.ptStart = AcGePoint3d(p.x, p.y, z0);
    piece.ptEnd = AcGePoint3d(p.x, p.y, z1);
    piece.dBulge = 0.0;
    return piece;
}

// The key of the n-th mesh body in the wall's bag, as the mesh deductions
// read it back.
inline std::string WayKey(int n) { return "TSWWAY" + qncommon::SimpleStr(n, 3); }

// An open plan polyline through the points with the bulges (normal +Z).
inline std::unique_ptr<AcDbPolyline> OpenPolyline(const AcGePoint3dArray& points, const std::vector<double>& bulges,
                                                  const AcGeVector3d& normal = AcGeVector3d(0, 0, 1))
{
    return std::unique_ptr<AcDbPolyline>(CQn3DOpr::Instance()->CreatePolyline(points, bulges, normal, 0));
}

// The plan area of an entity's outline; false without an outline.
inline bool AreaOf(CCalEntity* entity, CGeArea& area)
{
    AcDbPolyline* outline = entity ? entity->GetBoundPoly() : nullptr;
    return outline && area.ResignFrom(outline);
}

}  // namespace sfmesh
