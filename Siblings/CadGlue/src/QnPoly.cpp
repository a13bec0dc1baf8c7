/*
 * Converts between polylines and plain vertex data, and rebuilds a polyline from another polyline,
 * a line, an arc, a circle or arrays of points and bulges. Each source is first turned into a list
 * of vertices, and one helper then replaces the whole content of the target, which must be open
 * for write. Reading works the other way and fills the caller's arrays only when there is a
 * polyline.
 */
#include "CadGlue/QnPoly.h"

#include <cmath>
#include <numbers>

#include "Host/AcDbArc.h"
#include "Host/AcDbCircle.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"

namespace QnPoly {

namespace {

// The bulge and widths belong to the segment that starts at this vertex. A bulge is the tangent of
// a quarter of the arc's angle, positive for counter-clockwise and 0 for straight.
struct Vert {
    AcGePoint2d pt;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
};

// Writes the vertices into pl; 0 (pl unchanged) when it cannot be written.
int Fill(AcDbPolyline& pl, const std::vector<Vert>& verts, bool closed)
{
    // Tested before reset, since after it the old vertices would be lost.
    if (pl.assertWriteEnabled() != Acad::eOk) return 0;
    pl.reset(false, 0);
    for (unsigned int i = 0; i < verts.size(); ++i)
        pl.addVertexAt(i, verts[i].pt, verts[i].bulge, verts[i].startWidth, verts[i].endWidth);
    pl.setClosed(closed);
    return 1;
}

// With widths false they stay 0, so the copy gets zero widths, not those the target had.
std::vector<Vert> VerticesOf(const AcDbPolyline& src, bool widths)
{
    std::vector<Vert> verts(src.numVerts());
    for (unsigned int i = 0; i < verts.size(); ++i) {
        src.getPointAt(i, verts[i].pt);
        src.getBulgeAt(i, verts[i].bulge);
        if (widths) src.getWidthsAt(i, verts[i].startWidth, verts[i].endWidth);
    }
    return verts;
}

int CopyPoly(const AcDbPolyline& src, AcDbPolyline& pl, bool widths)
{
    // Copying a polyline onto itself changes nothing, its widths included, whichever form was
    // called.
    if (&src == &pl) return 1;
    const std::vector<Vert> verts = VerticesOf(src, widths);
    if (!Fill(pl, verts, src.isClosed())) return 0;
    // The copied vertices are 2d points in the source's own plane, so they land in the same place
    // only with its normal and elevation too.
    pl.setNormal(src.normal());
    pl.setElevation(src.elevation());
    return 1;
}

AcGePoint2d Plan(const AcGePoint3d& p) { return {p.x, p.y}; }

// The vertices (2d or 3d points) and bulges of the polyline; 0 without one,
// the arrays left as they were.
template <class PointArray>
int PointsAndBulges(const AcDbPolyline* pl, PointArray& points, AcGeDoubleArray& bulges)
{
    if (!pl) return 0;
    // Filled aside and swapped in at the end, so earlier content of the caller's arrays is
    // replaced, not added to.
    PointArray pts(pl->numVerts());
    AcGeDoubleArray bs(pl->numVerts());
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        pl->getPointAt(i, pts[i]);
        pl->getBulgeAt(i, bs[i]);
    }
    points.swap(pts);
    bulges.swap(bs);
    return 1;
}

}  // namespace

int AssignPoly(const AcDbPolyline& src, AcDbPolyline& pl) { return CopyPoly(src, pl, true); }
int CopyPolyNoWidth(const AcDbPolyline& src, AcDbPolyline& pl) { return CopyPoly(src, pl, false); }

int AssignPoly(const AcDbEntity* ent, AcDbPolyline& pl)
{
    if (!ent) return 0;
    if (const AcDbPolyline* src = AcDbPolyline::cast(ent)) return AssignPoly(*src, pl);
    if (const AcDbLine* line = AcDbLine::cast(ent)) {
        AcGePoint3d s, e;
        line->getStartPoint(s);
        line->getEndPoint(e);
        return Fill(pl, {{Plan(s)}, {Plan(e)}}, false);
    }
    // A half circle has an angle of pi, so its bulge is tan(pi/4) = 1. The end vertex keeps bulge
    // 0, as no segment starts there.
    if (const AcDbArc* arc = AcDbArc::cast(ent)) {
        AcGePoint3d s, e;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        // Counter-clockwise about its normal: seen from above it turns the
        // other way when the normal points down.
        double bulge = std::tan(arc->totalAngle() / 4.0);
        if (arc->normal().z < 0) bulge = -bulge;
        return Fill(pl, {{Plan(s), bulge}, {Plan(e)}}, false);
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(ent)) {
        const AcGePoint3d c = circle->center();
        const double r = circle->radius();
        // Two half circles of bulge 1; closing the polyline supplies the second, from the left
        // point back to the right one. Centre (5,0) and radius 2 give the vertices (7,0) and
        // (3,0).
        return Fill(pl, {{AcGePoint2d(c.x + r, c.y), 1.0}, {AcGePoint2d(c.x - r, c.y), 1.0}}, true);
    }
    return 0;
}

int AssignPoly(AcDbObjectId id, AcDbPolyline& pl)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    return AssignPoly(ent.object(), pl);
}

int AssignPoly(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges, AcDbPolyline& pl, bool closed)
{
    std::vector<Vert> verts(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        verts[i].pt = points[i];
        // Points beyond the end of bulges start straight segments, and surplus bulges are ignored.
        verts[i].bulge = i < bulges.size() ? bulges[i] : 0.0;
    }
    return Fill(pl, verts, closed);
}

int GetPlPtAndBugle(const AcDbPolyline* pl, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    return PointsAndBulges(pl, points, bulges);
}

int GetPlPtAndBugle(const AcDbPolyline* pl, AcGePoint2dArray& points, AcGeDoubleArray& bulges)
{
    return PointsAndBulges(pl, points, bulges);
}

int GetPlPtAndBugle(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    if (!pl) return 0;
    return GetPlPtAndBugle(pl.object(), points, bulges);
}

// Replaces the vertices by world points, taken into the plane of the polyline's present normal.
// The closed flag is kept, while all widths become 0 because none are set in verts.
int ResetPlPtAndBugle(AcDbPolyline* pl, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    if (!pl || points.empty()) return 0;
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(pl->normal());
    std::vector<Vert> verts(points.size());
    double elevation = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        AcGePoint3d p = points[i];
        p.transformBy(toPlane);
        // One elevation holds for the whole polyline, so the first point decides. If the heights
        // in the plane are 5 and 7, both vertices end up at 5.
        if (i == 0) elevation = p.z;
        verts[i].pt.set(p.x, p.y);
        verts[i].bulge = i < bulges.size() ? bulges[i] : 0.0;
    }
    if (!Fill(*pl, verts, pl->isClosed())) return 0;
    pl->setElevation(elevation);
    return 1;
}

int IsClose(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    // Works for any curve, not only polylines; an id that cannot be opened as a curve counts as
    // not closed.
    return curve && curve->isClosed() ? 1 : 0;
}

}  // namespace QnPoly
