// Edge offsets, outline cleaning and copies of polylines, the plumb-line
// test, the far points of a sloped plane, z ranges and list order.
#include <cmath>
#include <memory>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeLine3d.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint2d.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/MovePolyLineCtl.h"

namespace sfoffset {

constexpr double kBorderTol = 1.0;
// At or below this bulge a border counts as straight in the corner search, which ends the halving
// there: 0.4 halved twelve times is about 0.000098.
constexpr double kArcBulge = 0.0001;
// How far below the point the plumb line's own stretch reaches; the curve is
// met on the line's whole extension.
constexpr double kPlumbLength = 100.0;

// Parallel arrays: bulge i belongs to the edge from point i to point i + 1, and the last bulge to
// the edge that closes back to point 0.
struct Vertices {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
};

Vertices Read(const AcDbPolyline* polyline)
{
    Vertices v;
    QnPoly::GetPlPtAndBugle(polyline, v.points, v.bulges);
    return v;
}

// The point of the plane straight above or below `p`; false when the plane
// is vertical.
bool PlaneAbove(const AcGePlane& plane, const AcGePoint3d& p, AcGePoint3d& out)
{
    return plane.intersectWith(AcGeLine3d(p, AcGeVector3d::kZAxis), out) != 0;
}

}  // namespace sfoffset

// The points are taken as a closed outline, which lives only for this call. The caller owns the
// returned polyline; null means that the outline or the offset failed.
AcDbPolyline* CCalAlg_Common::CreateOffsetPolyline(const std::vector<AcGePoint3d>& points,
                                                   const std::vector<double>& bulges, double distance)
{
    std::unique_ptr<AcDbPolyline> outline(
        CQn3DOpr::Instance()->CreatePolyline(points, bulges, AcGeVector3d::kZAxis, 1));
    if (!outline) return nullptr;
    AcDbPolyline* out = nullptr;
    if (!OffsetPolyline(outline.get(), distance, out)) {
        // A failed offset may still have set the pointer, so it is released here; it starts as
        // null, which makes the delete harmless otherwise.
        delete out;
        return nullptr;
    }
    return out;
}

int CCalAlg_Common::OffsetPolyline(const AcDbPolyline* polyline, double distance, AcDbPolyline*& out)
{
    // One equal distance per vertex, so the closing edge has an entry too. A null polyline gives
    // an empty list and is passed on as it is.
    const std::vector<double> distances(polyline ? polyline->numVerts() : 0, distance);
    return MovePolylineEdges(polyline, distances, out);
}

int CCalAlg_Common::MovePolylineEdges(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                      AcDbPolyline*& out)
{
    CMovePolyLineCtl control;
    return control.MoveEdges(polyline, distances, &out);
}

// Works on the outline as a closed ring, whatever its closed flag says: each edge becomes a
// border, is moved sideways, and neighbouring borders are then met to find the new corners. The
// result is written only at the end, so a return of 0 from the corner search leaves it as it was.
int CCalAlg_Common::OffsetPolylineByBorders(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                            AcDbPolyline& result)
{
    if (!polyline || polyline->numVerts() < 2) return 0;
    const sfoffset::Vertices v = sfoffset::Read(polyline);
    const std::size_t n = v.points.size();
    std::vector<CGeBorder> borders;
    for (std::size_t i = 0; i < n; ++i) {
        CGeBorder border(v.points[i], v.points[(i + 1) % n], v.bulges[i]);
        // A short list repeats its last value and an empty one moves nothing: with four edges,
        // {10, 20} gives 10, 20, 20, 20.
        const double d = distances.empty() ? 0.0 : (i < distances.size() ? distances[i] : distances.back());
        border.MoveByZoom(border.GetLeftVector(), d);
        borders.push_back(border);
    }
    // The unmoved vertex between border i and the next one, for the choice
    // between two meeting points.
    std::vector<AcGePoint3d> joints;
    for (std::size_t i = 0; i < n; ++i) joints.push_back(v.points[(i + 1) % n]);

    std::vector<AcGePoint3d> corners;
    // Every restart halves an arc's bulge (an arc goes straight after some
    // fifteen halvings) or bridges two straight borders; the cap guards
    // against input that would never settle.
    const int maxRestarts = 32 * (static_cast<int>(n) + 2);
    int restarts = 0;
    for (std::size_t i = 0; i < borders.size(); ++i) {
        const std::size_t m = borders.size();
        // These references point into the vector, so they are dead once a link has been inserted
        // below; the link is built from them before that.
        CGeBorder& cur = borders[i];
        CGeBorder& next = borders[(i + 1) % m];
        int count = 0;
        AcGePoint3dArray hits;
        cur.IntersectWith(next, count, hits, sfoffset::kBorderTol);
        if (hits.size() == 1) {
            corners.push_back(hits[0]);
            continue;
        }
        if (hits.size() >= 2) {
            const AcGePoint3d& joint = joints[i];
            // Two arcs, or an arc and a line, can meet twice; the meeting point nearer to the old
            // vertex keeps the corner where it was.
            corners.push_back(hits[1].distanceTo(joint) < hits[0].distanceTo(joint) ? hits[1] : hits[0]);
            continue;
        }
        const bool curArc = std::fabs(cur.GetBulge()) > sfoffset::kArcBulge,
                   nextArc = std::fabs(next.GetBulge()) > sfoffset::kArcBulge;
        if (curArc || nextArc) {
            // The halved bulge stays for all later passes, so the finished arc can be flatter than
            // the one first moved.
            if (curArc) cur.SetBulge(cur.GetBulge() / 2.0);
            if (nextArc) next.SetBulge(next.GetBulge() / 2.0);
        } else if (cur.GetPointEnd().isEqualTo(next.GetPointBegin())) {
            corners.push_back(next.GetPointBegin());
            continue;
        } else {
            // Two straight borders that miss each other, such as collinear edges moved by 10 and
            // 20, are joined by a short straight border. Both of its ends take the same old vertex
            // as joint, which keeps the two lists in step. After the last border it goes to the
            // end of the list, still ahead of border 0 in the ring.
            const CGeBorder link(cur.GetPointEnd(), next.GetPointBegin(), 0.0);
            const AcGePoint3d joint = joints[i];
            borders.insert(borders.begin() + static_cast<std::ptrdiff_t>(i + 1), link);
            joints.insert(joints.begin() + static_cast<std::ptrdiff_t>(i + 1), joint);
        }
        if (++restarts > maxRestarts) return 0;
        // Corners found earlier in this pass may rest on a border that has just changed, so all
        // are found again.
        corners.clear();
        // The loop's increment wraps this value round to 0, so the next pass starts at the first
        // border.
        i = static_cast<std::size_t>(-1);
    }
    const std::size_t m = corners.size();
    if (m != borders.size() || m < 2) return 0;
    // The corner before border 0 opens the list.
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    for (std::size_t k = 0; k < m; ++k) {
        // Corner k lies between border k and its successor, so border k runs from corner k - 1 to
        // corner k. Adding m first keeps the unsigned index from going below zero: with four
        // corners, border 0 starts at corner 3.
        const AcGePoint3d& from = corners[(k + m - 1) % m];
        const AcGePoint3d& to = corners[k];
        points.emplace_back(from.x, from.y);
        // The corners have cut or lengthened the border, so an arc needs a bulge for its new ends.
        bulges.push_back(borders[k].IsArc() ? borders[k].GetBulgeBetween(from, to) : 0.0);
    }
    return QnPoly::AssignPoly(points, bulges, result) ? 1 : 0;
}

// Only the first area found gives the outline; further ones are dropped. The caller owns the
// result.
AcDbPolyline* CCalAlg_Common::GetOutlineOfAreas(const AcDbPolyline* polyline)
{
    if (!polyline) return nullptr;
    std::vector<AcDbPolyline*> list{const_cast<AcDbPolyline*>(polyline)};
    std::vector<CGeArea> areas;
    CAreaOprFast analysis;
    if (!analysis.AnalyseAreas_Large(list, areas, 0) || areas.empty()) return nullptr;
    auto outline = std::make_unique<AcDbPolyline>();
    if (!areas.front().GetPoly(outline.get())) return nullptr;
    return outline.release();
}

AcDbPolyline* CCalAlg_Common::CreateTwoPointPolyline(const AcDbPolyline* source, const AcGePoint3d& first,
                                                     const AcGePoint3d& second)
{
    double bulge = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    if (source) {
        // A bulge fixes the arc's angle and not its radius: 1 stays a half circle however far
        // apart the new points are.
        if (source->numVerts() > 0) source->getBulgeAt(0, bulge);
        normal = source->normal();
    }
    return CQn3DOpr::Instance()->CreatePolyline({first, second}, {bulge}, normal, 0);
}

// Only points and bulges are taken over: the copy is closed even if the source is open, and its
// normal is +Z.
AcDbPolyline* CCalAlg_Common::CopyAsClosedPolyline(const AcDbPolyline* polyline)
{
    if (!polyline) return nullptr;
    const sfoffset::Vertices v = sfoffset::Read(polyline);
    return CQn3DOpr::Instance()->CreatePolyline(v.points, v.bulges, AcGeVector3d::kZAxis, 1);
}

int CCalAlg_Common::IsCurveOnPlumbLine(const AcGePoint3d& point, const AcDbEntity* curve)
{
    if (!curve) return 0;
    const AcGePoint3d below(point.x, point.y, point.z - sfoffset::kPlumbLength);
    std::unique_ptr<AcDbPolyline> plumb(
        CQn3DOpr::Instance()->CreatePolyline({point, below}, {0.0}, AcGeVector3d::kYAxis, 0));
    if (!plumb) return 0;
    AcGePoint3dArray hits;
    // Extending the plumb line also finds a curve above the point. A failed intersection is
    // reported like a miss.
    if (curve->intersectWith(plumb.get(), AcDb::kExtendArg, hits) != Acad::eOk) return 0;
    return hits.empty() ? 0 : 1;
}

int CCalAlg_Common::GetPlaneFarPoints(const AcDbPolyline* polyline, const AcGePlane& plane, AcGePoint3d& high,
                                      AcGePoint3d& low)
{
    if (!polyline || polyline->numVerts() == 0) return 0;
    const AcGeVector3d fall = QnFun::geo::GetPlaneDirc(plane);
    // Without a horizontal part there is no direction to search in, so the first vertex, set to
    // the plane's height, serves as both points.
    if (fall.x == 0.0 && fall.y == 0.0) {
        AcGePoint3d first;
        polyline->getPointAt(0, first);
        first.z = plane.pointOnPlane().z;
        high = low = first;
        return 1;
    }
    // The search runs in plan; heights come from the plane afterwards, not from the polyline.
    const AcGeVector3d way(fall.x, fall.y, 0.0);
    AcGePoint3d along, against;
    if (!QnPoly::GetFarPoint(polyline, way, along) || !QnPoly::GetFarPoint(polyline, -way, against)) return 0;
    AcGePoint3d a, b;
    if (!sfoffset::PlaneAbove(plane, along, a) || !sfoffset::PlaneAbove(plane, against, b)) return 0;
    // Comparing heights makes the result independent of whether the direction runs uphill or
    // downhill: 300 along and 500 against makes the second one high.
    if (a.z >= b.z) {
        high = a;
        low = b;
    } else {
        high = b;
        low = a;
    }
    return 1;
}

int CCalAlg_Common::GetMinMaxZ(const std::vector<AcGePoint3d>& points, double& maxZ, double& minZ)
{
    if (points.empty()) return 0;
    // Starting from a real point keeps ranges below zero right: -5 and -2 give a maximum of -2,
    // not 0.
    maxZ = minZ = points.front().z;
    for (const AcGePoint3d& p : points) {
        if (p.z > maxZ) maxZ = p.z;
        if (p.z < minZ) minZ = p.z;
    }
    return 1;
}

// Compares pointers, not contents: 0 if the first entity turns up earlier, 1 if the second does, 2
// if neither is listed. The other one need not be in the list, and equal arguments that are found
// give 0.
int CCalAlg_Common::WhichComesFirst(const std::vector<AcDbEntity*>& list, const AcDbEntity* first,
                                    const AcDbEntity* second)
{
    for (const AcDbEntity* entry : list) {
        if (entry == first) return 0;
        if (entry == second) return 1;
    }
    return 2;
}
