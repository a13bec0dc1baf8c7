// Raft cushion (507, items 50703): every layer widened by its outward width
// and following the edges sloped at the bottom, the pieces under the bottom
// step edges, the layer of a corner-elevation raft, the cushion without
// widening and the raft's vertical range.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/QNGeoOpr.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePlane.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "RaftParts.h"

namespace raftcushion {

namespace rp = raftparts;

constexpr int kCushionItem = 50703;

// Solids under construction, freed unless handed on.
struct Pieces {
    std::vector<AcDbEntity*> list;
    Pieces() = default;
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    ~Pieces()
    {
        for (AcDbEntity* e : list) delete e;
    }
    // The list united into one solid for the caller (null for none).
    AcDbEntity* United()
    {
        AcDbEntity* out = nullptr;
        if (list.empty()) return nullptr;
        CCalAlg_Common::UnitEntity(list, out);
        list.clear();
        return out;
    }
};

template <class T>
double Entry(const std::vector<T>& list, std::size_t i)
{
    return i < list.size() ? static_cast<double>(list[i]) : 0.0;
}

// The bottom step's horizontal run over the height: 0 for a step at pi/2.
double Run(const rp::Edge& r, double height)
{
    return std::fabs(std::numbers::pi / 2 - r.m_dBJMAng) > rp::kTol ? std::fabs(height) * std::tan(r.m_dBJMAng)
                                                                      : 0.0;
}

// The corner where the shifted segment meets its neighbour: the segment's
// own end when the neighbour has no rise, else the single crossing of both
// extended. False when they do not cross once.
bool SegmentCorner(const CQnGeCurve3D& seg, const CQnGeCurve3D& other, double otherShift, bool atBegin,
                   AcGePoint3d& out)
{
    if (std::fabs(otherShift) < rp::kTol) {
        out = atBegin ? seg.GetPointBegin() : seg.GetPointEnd();
        return true;
    }
    AcGePoint3dArray pts;
    seg.IntersectWith(other, pts, AcDb::kExtendBoth);
    if (pts.size() != 1) return false;
    out = pts[0];
    return true;
}

// Tests the quadrilateral for crossing itself, swapping its first two
// corners once; false when it still crosses.
bool Untangled(AcGePoint3dArray& quad, const AcGeVector3d& normal)
{
    const AcGeDoubleArray flat(quad.size(), 0.0);
    if (!CCalAlg_Common::IsSelfIntersect(quad, flat, normal)) return true;
    std::swap(quad[0], quad[1]);
    return !CCalAlg_Common::IsSelfIntersect(quad, flat, normal);
}

// The plane of the rules' underside moved `down` along its upward normal
// `n`: `face` a point of it; `low` and `high` lowered and raised, where
// needed, to reach the plane below the outline and that plane raised by
// `thick` above it. False when the underside is upright.
bool LayerFace(CCalEntity* raft, CCalAlgMethodBase& rules, const AcDbPolyline* outline, double down, double thick,
               AcGeVector3d& n, AcGePoint3d& face, AcGePoint3d& low, AcGePoint3d& high)
{
    AcGePlane underside;
    rules.GetMTJ_BottomPlane(raft, underside);
    n = underside.normal();
    if (n.z < 0) n = -n;
    if (n.z < rp::kTol) return false;
    face = underside.pointOnPlane() - n * down;
    AcDbExtents ext;
    if (outline->getGeomExtents(ext) != Acad::eOk) return true;
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    for (double x : {lo.x, hi.x})
        for (double y : {lo.y, hi.y}) {
            // The plane's height plumb over this corner of the outline's box.
            const double z = face.z - (n.x * (x - face.x) + n.y * (y - face.y)) / n.z;
            low.z = std::min(low.z, z - 1.0);
            high.z = std::max(high.z, z + thick / n.z + 1.0);
        }
    return true;
}

}  // namespace raftcushion

AcDbEntity* CModelViewBase::CreateMTJ_DCSolid(CCalEntity* raft)
{
    namespace rp = raftparts;
    namespace rc = raftcushion;
    if (!rp::HasFloor(raft)) return nullptr;
    rc::Pieces layers;
    CCalAlgMethodBase rules;
    for (CCalItem* item : *raft->GetCalItems()) {
        if (!item || item->GetCalItemID() != rc::kCushionItem) continue;
        const double t = rp::ItemText(item, "垫层厚度(mm)"), w = rp::ItemText(item, "垫层外伸宽度(mm)");
        double c = 0, widest = 0, depth = 0;
        CCalAlg_Common::GetCushionParams(raft, item, c, widest, depth);
        AcGeDoubleArray lengthA, lengthB;
        std::vector<int> modes;
        AcDbPolyline* outlineRaw = nullptr;
        if (!rules.GetMTJ_FPPlanes(raft, lengthA, lengthB, modes, outlineRaw) || !outlineRaw) {
            delete outlineRaw;
            return nullptr;
        }
        std::unique_ptr<AcDbPolyline> outline(outlineRaw);
        AcDbEntity* layer = CreateMTJ_OffsetSolid(raft, w, t, c, modes, lengthA, lengthB, outline.get());
        outline.reset();
        if (!layer) continue;
        layers.list.push_back(layer);
        AcDbEntity*& slot = layers.list.back();
        rp::Apply(CEntityFactory::kUnion, slot, CreateMTJ_DCSlopeSolid(raft, item, slot));
        rp::Paint(slot, true);
    }
    return layers.United();
}

AcDbEntity* CModelViewBase::CreateMTJ_OffsetSolid(CCalEntity* raft, double w, double t, double c,
                                                  std::vector<int>& modes, AcGeDoubleArray& lengthA,
                                                  AcGeDoubleArray& lengthB, const AcDbPolyline* outline)
{
    namespace rp = raftparts;
    namespace rc = raftcushion;
    if (!raft || !outline || t <= rp::kThin) return nullptr;
    AcGeVector3d normal = outline->normal();
    AcDbPolyline* movedRaw = nullptr;
    CMovePolyLineCtl::MoveAllEdges(outline, w, &movedRaw);
    std::unique_ptr<AcDbPolyline> moved(movedRaw);
    if (!moved) return nullptr;
    normal = -normal;
    moved->transformBy(AcGeMatrix3d::translation(normal * c));
    AcGePoint3dArray corners;
    AcGeDoubleArray cornerBulges;
    sfvertices::ReadVertices(moved.get(), corners, cornerBulges);
    if (corners.size() < 3) return nullptr;
    AcDbEntity* main = rp::Prism(corners, cornerBulges, corners[0], normal, normal * t);
    if (!main) return nullptr;

    std::vector<double> shift(modes.size(), 0.0);
    bool any = false;
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i] == 2) {
            shift[i] = -rc::Entry(lengthA, i) - w;
            any = true;
        }
    if (!any) return main;
    std::vector<CQnGeCurve3D> curves;
    CMovePolyLineCtl::GetOffsetCurves(moved.get(), shift, curves);
    const bool ccw = CQNGeoOpr::Instance()->IsConterClock(moved.get()) != 0;
    const std::size_t n = std::min(curves.size(), corners.size());
    CEntityFactory* factory = CEntityFactory::Instance();
    auto shiftAt = [&](std::size_t i) { return rc::Entry(shift, i); };
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= modes.size() || modes[i] != 2) continue;
        const double A = rc::Entry(lengthA, i), B = rc::Entry(lengthB, i);
        CQnGeCurve3D edge(curves[i]);
        edge.Offset(ccw ? -A : A);
        const AcGePoint3d s = edge.GetPointBegin() + AcGeVector3d(0, 0, B);
        const AcGePoint3d e = edge.GetPointEnd() + AcGeVector3d(0, 0, B);
        const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
        AcGePoint3d p1, p2;
        if (!rc::SegmentCorner(curves[i], curves[prev], shiftAt(prev), true, p1)) continue;
        if (!rc::SegmentCorner(curves[i], curves[next], shiftAt(next), false, p2)) continue;
        if (p1.distanceTo(p2) < rp::kThin) continue;
        const AcGePoint3d vi = corners[i] + AcGeVector3d(0, 0, B), vn = corners[next] + AcGeVector3d(0, 0, B);
        AcGePoint3dArray quad = rp::PlanCross(vi, p1, vn, p2) ? AcGePoint3dArray{vi, vn, p1, p2}
                                                               : AcGePoint3dArray{vi, vn, p2, p1};
        AcGeVector3d face = rp::PlaneNormal(s, e, p2);
        if (std::fabs(face.z) <= rp::kTol) continue;
        if (face.z > rp::kTol) face = -face;
        double zmax = 0, zmin = 0;
        CCalAlg_Common::GetMinMaxZ(quad, zmax, zmin);
        for (AcGePoint3d& p : quad) p.z = zmax;
        const AcGeVector3d reach = normal * (t + zmax - zmin);
        AcDbEntity* prism = rp::Prism(quad, AcGeDoubleArray(4, 0.0), s, reach.normal(), reach, 0.0, 0.0);
        if (!prism) continue;
        AcDbEntity* whole = factory->clone(prism);
        AcDbEntity* rest = nullptr;
        factory->getSlice(s, face, prism, 0, rest);
        if (prism) factory->getSlice(s + face * t, -face, prism, 0, rest);
        rp::Apply(CEntityFactory::kSubtract, main, whole);
        rp::Apply(CEntityFactory::kUnion, main, prism);
        if (std::fabs(w) >= rp::kTol) {
            // The widening beyond the raft's edge, level at the edge's start.
            const AcGePoint3dArray band = {s, e, rp::At(vn, s.z), rp::At(vi, s.z)};
            rp::Apply(CEntityFactory::kUnion, main,
                      rp::Prism(band, AcGeDoubleArray(4, 0.0), s, normal.normal(), normal.normal() * t, 0.0, 0.0));
        }
    }
    return main;
}

AcDbEntity* CModelViewBase::CreateMTJ_DCSlopeSolid(CCalEntity* raft, CCalItem* item, AcDbEntity*& layer)
{
    namespace rp = raftparts;
    namespace rc = raftcushion;
    std::vector<rp::Edge*>* records = rp::Records(raft);
    if (!records) return nullptr;
    CComProp* bag = rp::Bag(raft);
    const double w = rp::ItemText(item, "垫层外伸宽度(mm)");
    double c = 0, widest = 0, depth = 0;
    CCalAlg_Common::GetCushionParams(raft, item, c, widest, depth);
    const double bottom = rp::Bottom(bag) - depth;
    AcDbEntity* result = nullptr;
    try {
        for (const rp::Edge* r : *records) {
            if (!r) continue;
            rp::Edge copy(*r);
            if (!copy.m_pPreBian) copy.m_Border.Extend(w, 0);
            if (!copy.m_pNextBian) copy.m_Border.Extend(w, 1);
            const double bn = rp::Bottom(rp::Bag(copy.m_pRelEntity));
            const double run = rc::Run(copy, bottom - bn);
            if (copy.m_iBJMFlag & 1) {
                CutMTJ_EdgeStrip(raft, layer, copy, bottom, run);
                continue;
            }
            if (!(copy.m_iBJMFlag & 2)) continue;
            const CGeBorder e1 = OffsetMTJ_Edge(copy, copy.m_dBottomCD + run, 1);
            const CGeBorder e2 = OffsetMTJ_Edge(copy, copy.m_dBottomCD, 1);
            const CGeBorder& e0 = copy.m_Border;
            const AcGePoint3d q1 = rp::At(e1.GetPointBegin(), bn), q2 = rp::At(e1.GetPointEnd(), bn);
            const AcGePoint3d q3 = rp::At(e2.GetPointBegin(), bottom), q4 = rp::At(e2.GetPointEnd(), bottom);
            AcGePoint3dArray quad = {q1, q2, q4, q3};
            AcGeVector3d n = rp::PlaneNormal(q3, q4, q2);
            if (n.z <= 0) n = -n;
            if (!rc::Untangled(quad, n)) continue;
            AcDbEntity* slab = rp::Prism(quad, AcGeDoubleArray(4, 0.0), quad[0], n, n * depth);
            if (!slab) continue;
            AcDbEntity* rest = nullptr;
            CEntityFactory::Instance()->getSlice(q1, -AcGeVector3d::kZAxis, slab, 0, rest);
            if (copy.m_dBottomCD > rp::kTol) {
                AcGePoint3dArray flat = {q3, q4, rp::At(e0.GetPointEnd(), bottom), rp::At(e0.GetPointBegin(), bottom)};
                if (!rc::Untangled(flat, AcGeVector3d::kZAxis)) {
                    delete slab;
                    continue;
                }
                AcDbEntity* base = rp::Prism(flat, AcGeDoubleArray(4, 0.0), flat[0], AcGeVector3d::kZAxis,
                                             AcGeVector3d(0, 0, depth));
                if (!base) {
                    delete slab;
                    continue;
                }
                rp::Apply(CEntityFactory::kUnion, slab, base);
            }
            rp::Apply(CEntityFactory::kUnion, result, slab);
        }
    } catch (...) {
        delete result;
        throw;
    }
    return result;
}

AcDbEntity* CModelViewBase::CreateMTJ_ArcDCSolid(CCalEntity* raft, double c, double w, double t)
{
    namespace rp = raftparts;
    CComProp* bag = rp::Bag(raft);
    const AcDbPolyline* arc1 = viewbag::Polyline(bag, "Arc1");
    const AcDbPolyline* arc2 = viewbag::Polyline(bag, "Arc2");
    // A layer as thin as the thinnest size built, or thinner, is none (a
    // negative one would stand above the raft's bottom).
    if (!arc1 || !arc2 || !(t > rp::kThin)) return nullptr;
    const double drop = rp::Thick(bag) + c;
    double bg1 = sfbag::Number(bag, "BG1") - drop, bg2 = sfbag::Number(bag, "BG2") - drop;
    double bg3 = sfbag::Number(bag, "BG3") - drop, bg4 = sfbag::Number(bag, "BG4") - drop;
    AcDbPolyline *e1 = nullptr, *e2 = nullptr;
    if (!OffsetEdgePair(arc1, arc2, w, e1, e2, bg1, bg2, bg3, bg4)) return nullptr;
    std::unique_ptr<AcDbPolyline> hold1(e1), hold2(e2);
    AcDbCurve *c1 = e1, *c2 = e2;
    return CCalAlg_Common::CreateSkinBetweenCurves(c1, c2, bg1, bg2, bg3, bg4, t, 0, 8.0);
}

AcDbEntity* CModelViewBase::CreateMTJ_DCNoKZSolid(CCalEntity* raft)
{
    namespace rp = raftparts;
    namespace rc = raftcushion;
    if (!rp::HasFloor(raft)) return nullptr;
    CComProp* bag = rp::Bag(raft);
    rc::Pieces slabs;
    CCalAlgMethodBase rules;
    for (CCalItem* item : *raft->GetCalItems()) {
        if (!item || item->GetCalItemID() != rc::kCushionItem) continue;
        const double t = rp::ItemText(item, "垫层厚度(mm)"), w = rp::ItemText(item, "垫层外伸宽度(mm)");
        double c = 0, widest = 0, depth = 0;
        CCalAlg_Common::GetCushionParams(raft, item, c, widest, depth);
        // Under the raft's underside as the rules have it (the widened
        // cushion's too): its thickness below the top, which a level plane
        // raft has at its plane points.
        double level = 0.0;
        const bool sloped = rp::PlaneSloped(bag, level);
        const double base = sfbag::Integer(bag, "i_MTJMode") == 1 ? level - rp::Thick(bag) : rp::Bottom(bag);
        // Under a sloped bottom each layer is its own slab: one without
        // thickness is none, the others still make the cushion.
        if (sloped && !(t > rp::kThin)) continue;
        if (!sloped) {
            AcGePoint3dArray points;
            AcGeDoubleArray bulges;
            if (!rules.GetSectionPolyline(raft, points, bulges) || points.empty()) return nullptr;
            for (AcGePoint3d& p : points) p.z = base - depth;
            AcDbEntity* slab = rp::Prism(points, bulges, points[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, depth));
            if (!slab) return nullptr;
            rp::Paint(slab, false);
            slabs.list.push_back(slab);
            break;  // one slab holds every layer
        }
        AcDbPolyline* layerRaw = nullptr;
        AcGePoint3d top, low, face;
        if (!rules.GetMTJ_DCOutline(raft, item, layerRaw, top, low, face) || !layerRaw) {
            delete layerRaw;
            continue;
        }
        std::unique_ptr<AcDbPolyline> layer(layerRaw);
        AcDbPolyline* ownRaw = nullptr;
        CMovePolyLineCtl::MoveAllEdges(layer.get(), -w, &ownRaw);
        std::unique_ptr<AcDbPolyline> own(ownRaw);
        layer.reset();
        if (!own) continue;
        // The layer's lower face lies c + t below the rules' underside plane,
        // as the widened layer's does; the extrusion reaches past it.
        AcGeVector3d n;
        if (!rc::LayerFace(raft, rules, own.get(), c + t, t, n, face, low, top)) continue;
        AcDbEntity* slab = CCalAlg_Common::ExtrudeAndSlice(own.get(), top, low, face, n, t);
        if (!slab) return nullptr;
        rp::Paint(slab, false);
        slabs.list.push_back(slab);
    }
    return slabs.United();
}

int CModelViewBase::GetMTJ_TopBottomPoints(CCalEntity* raft, AcGePoint3d& top, AcGePoint3d& bottom)
{
    namespace rp = raftparts;
    if (!rp::HasFloor(raft)) return 0;
    CComProp* bag = rp::Bag(raft);
    double sum = 0.0;
    for (CCalItem* item : *raft->GetCalItems())
        if (item && item->GetCalItemID() == raftcushion::kCushionItem) sum += rp::ItemText(item, "垫层厚度(mm)");
    const double hd = rp::Thick(bag);
    if (sfbag::Integer(bag, "i_MTJMode") == 1) {
        viewbag::Point(bag, "Pt_top", top);
        viewbag::Point(bag, "Pt_Bottom", bottom);
        top.z += 2 * hd;
        bottom.z -= 2 * sum;
    } else {
        const double z = sfbag::Number(bag, "d_jdbg");
        top = AcGePoint3d(0, 0, z + 2 * hd);
        bottom = AcGePoint3d(0, 0, z - 2 * sum);
    }
    return 1;
}
