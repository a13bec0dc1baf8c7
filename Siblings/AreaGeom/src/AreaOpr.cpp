/*
 * Turns curves into plan border segments, each two end points and a bulge signed as seen from
 * above. The overload for an id opens the object and hands it to the curve overload, which tries
 * the curve types in turn and sends polylines to their own overload. Results are appended, so
 * borders already in the list stay.
 */
#include "AreaGeom/AreaOpr.h"

#include <cmath>

#include "EllipseArcs.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"

namespace AreaOpr {

int GetBorderFrom(const AcDbPolyline* poly, std::vector<CGeBorder>& borders)
{
    if (!poly) return 0;
    const unsigned int n = poly->numVerts();
    if (n < 2) return 0;
    // A bulge is signed about the curve's own normal; where that points down, +0.5 reads as -0.5
    // from above.
    const double side = poly->normal().z < 0.0 ? -1.0 : 1.0;
    // Four vertices give four segments when closed, the last wrapping to vertex 0, but three when
    // open.
    const unsigned int segs = poly->isClosed() ? n : n - 1;
    for (unsigned int i = 0; i < segs; ++i) {
        AcGePoint3d a, b;
        double bulge = 0.0;
        poly->getPointAt(i, a);
        poly->getPointAt((i + 1) % n, b);
        poly->getBulgeAt(i, bulge);
        borders.emplace_back(a, b, bulge * side);
    }
    return 1;
}

int GetBorderFrom(const AcDbCurve* curve, std::vector<CGeBorder>& borders)
{
    if (!curve) return 0;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(curve)) return GetBorderFrom(pl, borders);
    if (const AcDbLine* ln = AcDbLine::cast(curve)) {
        borders.emplace_back(ln->startPoint(), ln->endPoint(), 0.0);
        return 1;
    }
    if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        AcGePoint3d a, b;
        arc->getStartPoint(a);
        arc->getEndPoint(b);
        const double side = arc->normal().z < 0.0 ? -1.0 : 1.0;
        // The bulge is the tangent of a quarter of the swept angle: a half circle gives tan(45°) =
        // 1.
        borders.emplace_back(a, b, std::tan(arc->totalAngle() / 4.0) * side);
        return 1;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
        AcGeVector3d x = AcGeVector3d::kXAxis;
        x.transformBy(AcGeMatrix3d::planeToWorld(circle->normal()));
        x *= circle->radius();
        // No single bulge can describe a full turn, so the circle becomes two half circles between
        // opposite points.
        const AcGePoint3d a = circle->center() + x, b = circle->center() - x;
        const double side = circle->normal().z < 0.0 ? -1.0 : 1.0;
        borders.emplace_back(a, b, side);
        borders.emplace_back(b, a, side);
        return 1;
    }
    if (const AcDbEllipse* ell = AcDbEllipse::cast(curve)) {
        const auto arcs = qnarea::EllipseArcs(*ell, 16);
        for (const auto& arc : arcs) borders.emplace_back(arc.start, arc.end, arc.planBulge);
        return arcs.empty() ? 0 : 1;
    }
    return 0;
}

int GetBorderFrom(const AcDbObjectId& id, std::vector<CGeBorder>& borders)
{
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (!curve) return 0;
    const std::size_t first = borders.size();
    const int ok = GetBorderFrom(curve.object(), borders);
    // Only the borders added by this call get the id.
    for (std::size_t i = first; i < borders.size(); ++i) borders[i].SetAttachObj(id);
    return ok;
}

}  // namespace AreaOpr
