// Raft excavation (507): the pit with a work face and a slope per edge from
// the cushion bottom up to the natural ground or a given depth, the
// corner-raft pit between the two edge curves, the variants the caches and
// rules ask for (by the excavation item, widened by the cushion only, plain),
// and the small pieces kept for the rules: the pit united with its sloped
// sides, the prism under a sloped polygon and the outline met on a plane.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "EarthworkParts.h"
#include "RaftParts.h"

namespace raftpit {

namespace rp = raftparts;

constexpr int kExcavationItem = 50705;

// The number of edges of the closed outline (one per vertex).
std::size_t EdgeCount(const AcDbPolyline* outline) { return outline ? outline->numVerts() : 0; }

// The outline's vertices moved edge by edge by the distances and raised by
// dz; a new polyline or null.
AcDbPolyline* MovedUp(const AcDbPolyline* outline, const std::vector<double>& distances, double dz)
{
    AcDbPolyline* moved = nullptr;
    CMovePolyLineCtl::MoveEdges(outline, distances, &moved);
    if (moved) moved->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, dz)));
    return moved;
}

AcGePoint3dArray Vertices(const AcDbPolyline* outline)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (outline) sfvertices::ReadVertices(outline, points, bulges);
    return points;
}

// The wedge over the pair of edges: the quadrilateral between the outer
// edge (sOut, uOut) and the bottom edge (v, w) at `top`, extruded down by
// `depth`, keeping what lies above the slope plane through U, V and W. Null
// for an upright side or when nothing is built.
AcDbEntity* Wedge(const CGeBorder& outer, const CGeBorder& bottom, double top, double depth)
{
    const AcGePoint3d s = outer.GetPointBegin(), u = outer.GetPointEnd();
    const AcGePoint3d v = bottom.GetPointBegin(), w = bottom.GetPointEnd();
    AcGeVector3d n = rp::PlaneNormal(u, v, w);
    if (n.length() < 0.5) return nullptr;
    if (n.z < 0) n = -n;
    if (std::fabs(std::acos(std::clamp(n.z, -1.0, 1.0)) - std::numbers::pi / 2) < rp::kTol) return nullptr;
    const AcGePoint3dArray quad = rp::PlanCross(s, v, u, w)
                                      ? AcGePoint3dArray{rp::At(s, top), rp::At(u, top), rp::At(v, top), rp::At(w, top)}
                                      : AcGePoint3dArray{rp::At(s, top), rp::At(u, top), rp::At(w, top), rp::At(v, top)};
    AcDbEntity* prism =
        rp::Prism(quad, AcGeDoubleArray(4, 0.0), quad[0], AcGeVector3d(0, 0, -1), AcGeVector3d(0, 0, -depth));
    if (!prism) return nullptr;
    AcDbEntity* rest = nullptr;
    CEntityFactory::Instance()->getSlice(v, n, prism, 0, rest);
    return prism;
}

// The outline's edges as points at z, arcs as 5-degree chords.
AcGePoint3dArray ChordPoints(const AcDbPolyline& outline, double z)
{
    AcGePoint3dArray points, all;
    AcGeDoubleArray bulges, none;
    sfvertices::ReadVertices(&outline, points, bulges);
    CCalAlgMethodBase rules;
    for (std::size_t i = 0; i < points.size(); ++i) {
        AcGePoint3dArray part;
        rules.ArcToPoints(rp::At(points[i], z), rp::At(points[(i + 1) % points.size()], z),
                          i < bulges.size() ? bulges[i] : 0.0, part, none);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace raftpit

AcDbEntity* CModelViewBase::CreateMTJ_WTFSolid(CCalEntity* raft, std::string depthText, double cushion,
                                               const std::vector<double>& workFaces,
                                               const std::vector<double>& slopes, int cushionFlag, int, int topFlag)
{
    namespace rp = raftparts;
    namespace pit = raftpit;
    CComProp* bag = rp::Bag(raft);
    if (!bag) return nullptr;
    const int mode = sfbag::Integer(bag, "i_MTJMode");
    if (mode == 2) return CreateMTJ_WTFSkinSolid(raft, depthText, cushion, workFaces, topFlag);
    const AcDbPolyline* outline = viewbag::Polyline(bag, "JMPOLY");
    if (!outline || outline->numVerts() < 3) return nullptr;
    const double top = sfbag::Number(bag, "d_jdbg"), thick = rp::Thick(bag);

    // The raft's top plane, moved down along its normal by the raft (and
    // with the flag, the cushion) thickness; the normal pointing up.
    AcGePoint3d p1(0, 0, top), p2(1000, 1000, top), p3(1000, 0, top);
    if (mode == 1) {
        viewbag::Point(bag, "Pt_Plane1", p1);
        viewbag::Point(bag, "Pt_Plane2", p2);
        viewbag::Point(bag, "Pt_Plane3", p3);
    }
    AcGeVector3d n = rp::PlaneNormal(p1, p2, p3);
    // An upright plane (or none) has no point plumb above the outline.
    if (std::fabs(n.z) < rp::kTol) return nullptr;
    const double s = cushionFlag == 1 ? thick - cushion : thick;
    AcGePoint3d on = p1;
    if (n.z < 0) {
        on += n * s;
        n = -n;
    } else {
        on -= n * s;
    }
    AcGePoint3d lowest;
    const double zb = viewbag::Point(bag, "Pt_Bottom", lowest) ? lowest.z - s * n.z : top - thick + cushion;
    AcGePoint3dArray first;
    AcGeDoubleArray firstBulges;
    sfvertices::ReadVertices(outline, first, firstBulges);
    AcGePoint3d cut = rp::OnPlane(first[0], on, n);
    if (cushionFlag == 0) cut += n * cushion;

    std::unique_ptr<AcDbPolyline> bottom(pit::MovedUp(outline, workFaces, zb));
    if (!bottom) return nullptr;
    double ground = 0.0;
    if (!rp::GroundLevel(raft, ground)) return nullptr;
    double depth = 0.0;
    if (depthText == sfbag::kToNaturalGround) {
        depth = ground - zb;
        CCalAlgMethodBase().SetWTFHeight(bag, ground, zb, zb - n.z * cushion);
    } else {
        depth = viewbag::TextNumber(depthText);
    }
    if (!(depth > rp::kTol)) return nullptr;
    const double surface = zb + depth;

    // The slope outline: every edge moved out by its slope over a height K
    // and raised by K, so that the plane through an edge of the bottom and
    // its moved copy rises with the edge's slope.
    double steepest = 1.0;
    for (double f : slopes) steepest = std::max(steepest, f);
    const double k = 4 * std::fabs(depth) * steepest;
    std::vector<double> runs(pit::EdgeCount(outline), 0.0);
    for (std::size_t i = 0; i < runs.size(); ++i) runs[i] = rp::Entry(slopes, i) * k;
    std::unique_ptr<AcDbPolyline> slope(pit::MovedUp(bottom.get(), runs, k));
    if (!slope) return nullptr;
    const AcGePoint3dArray low = pit::Vertices(bottom.get()), high = pit::Vertices(slope.get());
    double zmax = 0.0;
    for (std::size_t i = 0; i < low.size() && i < high.size(); ++i) zmax = std::max({zmax, low[i].z, high[i].z});

    std::vector<AcDbEntity*> wedges;
    {
        rp::Borders outer, inner;
        CCalAlg_Common::MatchParallelBorders(slope.get(), bottom.get(), outer.list, inner.list);
        for (std::size_t i = 0; i < outer.list.size() && i < inner.list.size(); ++i)
            if (AcDbEntity* w = pit::Wedge(*outer.list[i], *inner.list[i], surface, zmax - surface))
                wedges.push_back(w);
    }

    // The main body: the bottom outline from the surface down well below
    // the cut plane.
    AcDbEntity* body = nullptr;
    {
        std::unique_ptr<AcDbPolyline> closed(CCalAlg_Common::CopyAsClosedPolyline(bottom.get()));
        std::unique_ptr<AcDbPolyline> area(closed ? CCalAlg_Common::GetOutlineOfAreas(closed.get()) : nullptr);
        if (area) {
            const AcGePoint3dArray points = pit::ChordPoints(*area, surface);
            body = rp::Prism(points, AcGeDoubleArray(points.size(), 0.0), points.empty() ? AcGePoint3d() : points[0],
                             AcGeVector3d(0, 0, -1), AcGeVector3d(0, 0, 3 * steepest * (cushion - 200) - depth));
        }
    }
    if (!body) {
        for (AcDbEntity* w : wedges) delete w;
        return nullptr;
    }
    for (std::size_t i = 0; i < wedges.size(); ++i) {
        AcDbEntity* w = wedges[i];
        wedges[i] = nullptr;
        try {
            rp::Apply(CEntityFactory::kUnion, body, w);
        } catch (...) {
            for (AcDbEntity* rest : wedges) delete rest;
            throw;
        }
    }
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* rest = nullptr;
    factory->getSlice(cut, n, body, 0, rest);
    if (body && topFlag == 0 && (std::fabs(n.x) > rp::kTol || std::fabs(n.y) > rp::kTol)) {
        // The top parallel to the raft bottom through the point where the
        // slope line nearest the bottom plane reaches the surface.
        std::size_t nearest = 0;
        double best = 1e300;
        for (std::size_t i = 0; i < high.size(); ++i) {
            const double d = std::fabs(n.dotProduct(high[i] - cut));
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        if (nearest < low.size() && std::fabs(high[nearest].z - low[nearest].z) > rp::kTol) {
            const double t = (surface - low[nearest].z) / (high[nearest].z - low[nearest].z);
            const AcGePoint3d through = low[nearest] + (high[nearest] - low[nearest]) * t;
            factory->getSlice(through, -n, body, 0, rest);
        }
    }
    return body;
}

AcDbEntity* CModelViewBase::CreateMTJ_WTFSkinSolid(CCalEntity* raft, std::string depthText, double cushion,
                                                   const std::vector<double>& workFaces, int topFlag)
{
    namespace rp = raftparts;
    CComProp* bag = rp::Bag(raft);
    rp::CornerRaft c;
    if (!rp::ReadCornerRaft(bag, cushion - rp::Thick(bag), c)) return nullptr;
    const double lowest = std::min({c.e1, c.e2, c.e3, c.e4});
    const double from = topFlag ? lowest : std::max({c.e1, c.e2, c.e3, c.e4});
    double ground = 0.0;
    if (!raftparts::GroundLevel(raft, ground)) return nullptr;
    double depth = 0.0;
    if (depthText == sfbag::kToNaturalGround) {
        depth = ground - from;
        CCalAlgMethodBase().SetWTFHeight(bag, ground, lowest, lowest - cushion);
    } else {
        depth = viewbag::TextNumber(depthText);
    }
    if (!(depth > rp::kTol)) return nullptr;
    AcDbPolyline *a1 = nullptr, *a2 = nullptr;
    if (!OffsetOutlineEdgePair(c.outline, c.arc1, c.arc2, workFaces, a1, a2, c.e1, c.e2, c.e3, c.e4))
        return nullptr;
    std::unique_ptr<AcDbPolyline> hold1(a1), hold2(a2);
    AcGePoint3d start;
    a1->getStartPoint(start);
    AcDbCurve *c1 = a1, *c2 = a2;
    AcDbEntity* body = CCalAlg_Common::CreateSkinBetweenCurves(c1, c2, c.e1, c.e2, c.e3, c.e4, -depth, 0, 8.0);
    if (body && topFlag) {
        AcDbEntity* rest = nullptr;
        CEntityFactory::Instance()->getSlice(AcGePoint3d(start.x, start.y, ground), AcGeVector3d(0, 0, -1), body, 0,
                                             rest);
    }
    return body;
}

AcDbEntity* CModelViewBase::BuildMTJ_WTFSolid(CCalEntity*, CCalEntity* raft)
{
    namespace rp = raftparts;
    namespace pit = raftpit;
    CCalItem* item = sfearth::FirstItem(raft, {pit::kExcavationItem});
    if (!item || !rp::HasFloor(raft)) return nullptr;
    CComProp* bag = rp::Bag(raft);
    CCalAlgMethodBase rules;
    double face = 0.0, slope = 0.0, width = 0.0, cushion = 0.0;
    rules.GetWorkFaceAndSlope(raft, item, &face, &slope);
    rules.GetDCWidthDepth(raft, width, cushion);
    const std::string depth = rules.GetWTFDepthText(raft, item, rp::Bottom(bag));
    int cushionFlag = 0, perEdge = 0;
    rules.GetRule1027Flags(raft, item, cushionFlag, perEdge);
    const std::size_t edges = pit::EdgeCount(viewbag::Polyline(bag, "JMPOLY"));
    std::vector<double> faces, slopes;
    if (perEdge == 1) {
        const bool byMethod = static_cast<int>(rp::ItemText(item, "工作面计算方法")) == 1;
        rp::EdgeFaces(bag, edges, face, slope, byMethod, width, faces, slopes);
    } else {
        faces.assign(edges, width);
        slopes.assign(edges, 0.0);
    }
    // The variants the caches keep serve the calculation only: hidden.
    return sfearth::Hidden(CreateMTJ_WTFSolid(raft, depth, cushion, faces, slopes, cushionFlag, 1, 1));
}

AcDbEntity* CModelViewBase::BuildMTJ_WTFDCSolid(CCalEntity*, CCalEntity* raft, CCalItem* item, int, int topFlag)
{
    namespace rp = raftparts;
    namespace pit = raftpit;
    if (!rp::HasFloor(raft)) return nullptr;
    CComProp* bag = rp::Bag(raft);
    CCalAlgMethodBase rules;
    std::string depth;
    if (item) {
        if (const CPropVariant* v = sfbag::ItemValue(item, "挖土深度(mm)")) depth = v->GetAsString();
    } else if (CCalItem* dig = sfearth::FirstItem(raft, {pit::kExcavationItem})) {
        depth = rules.GetWTFDepthText(raft, dig, 0.0);
    }
    double width = 0.0, cushion = 0.0;
    rules.GetDCWidthDepth(raft, width, cushion);
    const std::size_t edges = pit::EdgeCount(viewbag::Polyline(bag, "JMPOLY"));
    return sfearth::Hidden(CreateMTJ_WTFSolid(raft, depth, cushion, std::vector<double>(edges, width),
                                              std::vector<double>(edges, 0.0), 1, 1, topFlag));
}

AcDbEntity* CModelViewBase::BuildMTJ_WTFDCDefaultSolid(CCalEntity* requester, CCalEntity* raft)
{
    return BuildMTJ_WTFDCSolid(requester, raft, nullptr, 0, 1);
}

AcDbEntity* CModelViewBase::CreateMTJ_WTFPlainSolid(CCalEntity*, CCalEntity* raft, int)
{
    double width = 0.0, cushion = 0.0;
    if (!raft || !CCalAlgMethodBase().GetDCWidthDepth(raft, width, cushion)) return nullptr;
    const std::size_t edges = raftpit::EdgeCount(viewbag::Polyline(raftparts::Bag(raft), "JMPOLY"));
    const std::vector<double> zero(edges, 0.0);
    return sfearth::Hidden(CreateMTJ_WTFSolid(raft, sfbag::kToNaturalGround, cushion, zero, zero, 1, 0, 1));
}

int CModelViewBase::UniteMTJ_WTFPitAndSides(CCalEntity* raft, CCalItem* item, double bottom, double extraDepth,
                                            double cushionWidth, int noPit, AcDbEntity*& solid)
{
    namespace rp = raftparts;
    namespace pit = raftpit;
    CComProp* bag = rp::Bag(raft);
    double ground = 0.0;
    // Without the floor's level or the moved outline nothing is built: a
    // failure, as for the sloped sides.
    if (!bag || !rp::GroundLevel(raft, ground)) return 0;
    const AcDbPolyline* outline = viewbag::Polyline(bag, "JMPOLY");
    const std::size_t edges = pit::EdgeCount(outline);
    std::vector<double> faces, slopes;
    const bool byMethod = static_cast<int>(rp::ItemText(item, "工作面计算方法")) == 1;
    rp::EdgeFaces(bag, edges, rp::ItemText(item, "土方工作面宽度(mm)"), rp::ItemText(item, "土方放坡系数"), byMethod,
                   cushionWidth, faces, slopes);
    AcDbEntity* dug = nullptr;
    if (noPit == 0) {
        AcDbPolyline* movedRaw = nullptr;
        CCalAlg_Common::MovePolylineEdges(outline, faces, movedRaw);
        std::unique_ptr<AcDbPolyline> moved(movedRaw);
        if (!moved) return 0;
        std::unique_ptr<AcDbPolyline> area(CCalAlg_Common::GetOutlineOfAreas(moved.get()));
        const double z = bottom + extraDepth;
        if (area && std::fabs(ground - z) > rp::kTol)
            dug = rp::OutlinePrism(area.get(), z, AcGeVector3d(0, 0, ground - z));
    }
    std::vector<double> sides(edges, 0.0);
    for (std::size_t i = 0; i < edges; ++i) sides[i] = slopes[i] * std::fabs(ground - bottom);
    AcDbEntity* sloped = nullptr;
    if (!CreateSlopedSideSolid(raft, bottom, &faces, &sides, sloped)) {
        delete sloped;
        delete dug;
        return 0;
    }
    // The sloped sides join what the slot held; then the pit joins them.
    rp::Apply(CEntityFactory::kUnion, solid, sloped);
    rp::Apply(CEntityFactory::kUnion, solid, dug);
    return 1;
}

AcDbEntity* CModelViewBase::CreateSlopedPolygonSolid(const std::vector<AcGePoint3d>& points, double height)
{
    namespace rp = raftparts;
    if (points.size() < 3) return nullptr;
    const auto lowest = std::min_element(points.begin(), points.end(),
                                         [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.z < b.z; });
    AcGePoint3dArray flat;
    for (const AcGePoint3d& p : points) flat.push_back(rp::At(p, lowest->z));
    const AcGeVector3d along(0, 0, -height);
    if (along.length() < 1e-9) return nullptr;
    AcDbEntity* prism = rp::Prism(flat, AcGeDoubleArray(flat.size(), 0.0), flat[0], along.normal(), along);
    if (!prism) return nullptr;
    AcGeVector3d n = rp::PlaneNormal(points[0], points[1], points[2]);
    if (n.z > 0) n = -n;
    AcDbEntity* rest = nullptr;
    if (!CEntityFactory::Instance()->getSlice(points[0], n, prism, 0, rest)) {
        delete prism;
        return nullptr;
    }
    return prism;
}

int CModelViewBase::CreatePolylineOnPlane(const AcDbPolyline* first, const AcDbPolyline* second, AcGePlane plane,
                                          AcDbPolyline*& out)
{
    const AcGePoint3dArray a = raftpit::Vertices(first), b = raftpit::Vertices(second);
    if (!first || !second || a.size() != b.size()) return 0;
    const AcGeVector3d n = plane.normal();
    const AcGePoint3d on = plane.pointOnPlane();
    AcGePoint3dArray points;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const AcGeVector3d d = b[i] - a[i];
        const double across = n.dotProduct(d);
        // A line along the plane (or two coinciding points) meets it nowhere.
        if (std::fabs(across) < 1e-12) return 0;
        points.push_back(a[i] + d * (n.dotProduct(on - a[i]) / across));
    }
    out = CQn3DOpr::Instance()->CreatePolyline(points, AcGeDoubleArray(points.size(), 0.0), n, 1);
    return 1;
}
