// Raft brick mould (507, items 50708): the ring around the raft from its
// bottom up by the item's height, level or under a sloped bottom, the ring of
// a corner-elevation raft, and the leaning walls that replace the ring along
// the bottom step edges.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/QNGeoOpr.h"
#include "AreaGeom/Qn3DOpr.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePlane.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "RaftParts.h"

namespace raftmould {

namespace rp = raftparts;

constexpr int kMouldItem = 50708;
const char* const kSelfCrossing = "砖胎膜生成出错：砖胎膜外伸出现自相交";

// The mould's height and thickness, ring and step walls alike: the keys
// with 膜 first.
double RingHeight(CCalItem* item) { return rp::ItemEither(item, "砖胎膜高度(mm)", "砖胎模高度(mm)"); }
double RingThick(CCalItem* item) { return rp::ItemEither(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)"); }

bool Skin(CCalItem* item) { return item && item->GetUnit() == "m2"; }

// A wall lower or thinner than the thinnest size built is no wall.
bool Buildable(double height, double thick) { return height >= rp::kThin && thick >= rp::kThin; }

// Subtracts the inner body from the ring; a failed subtraction, or one that
// leaves no ring, frees the ring and throws.
void CutInner(AcDbEntity*& outer, AcDbEntity* inner)
{
    if (!CEntityFactory::Instance()->booleanOper(CEntityFactory::kSubtract, outer, inner, 0, 0.01) || !outer) {
        delete outer;
        outer = nullptr;
        sfbool::ThrowBoolFailed();
    }
}

std::unique_ptr<AcDbPolyline> MovedAll(const AcDbPolyline* outline, double d)
{
    AcDbPolyline* moved = nullptr;
    CMovePolyLineCtl::MoveAllEdges(outline, d, &moved);
    return std::unique_ptr<AcDbPolyline>(moved);
}

CGeBorder Shifted(const CGeBorder& border, const AcGeVector3d& by)
{
    CGeBorder out;
    return CCalAlg_Common::CreateBorderWithBulge(out, border, by);
}

// The end cap of a step wall: the quadrilateral T thick, its normal turned
// away from the wall (back at the begin, forward at the end).
AcDbEntity* Cap(const AcGePoint3d& f4, const AcGePoint3d& f3, const AcGePoint3d& f0, double b, double h,
                const AcGeVector3d& along, bool atBegin, double t)
{
    const AcGePoint3dArray quad = {rp::At(f4, b + h), rp::At(f4, b), rp::At(f3, b), rp::At(f0, b + h)};
    AcGeVector3d m = rp::PlaneNormal(quad[0], quad[1], quad[2]);
    if (m.length() < 0.5) return nullptr;
    const double angle = m.angleTo(along);
    if (atBegin ? angle < std::numbers::pi / 2 : angle > std::numbers::pi / 2) m = -m;
    return rp::Prism(quad, AcGeDoubleArray(4, 0.0), quad[0], m, m * t);
}

}  // namespace raftmould

AcDbEntity* CModelViewBase::BuildMTJ_ZTMSolid(CCalEntity* raft)
{
    if (!raft) return nullptr;
    CCalItem* chosen = nullptr;
    for (CCalItem* item : *raft->GetCalItems())
        if (item && item->GetCalItemID() == raftmould::kMouldItem && !raftmould::Skin(item)) chosen = item;
    return chosen ? CreateMTJ_ZTMSolid(raft, chosen) : nullptr;
}

AcDbEntity* CModelViewBase::CreateMTJ_ZTMSolid(CCalEntity* raft, CCalItem* item)
{
    namespace rp = raftparts;
    namespace rm = raftmould;
    if (!rp::HasFloor(raft)) return nullptr;
    CComProp* bag = rp::Bag(raft);
    if (sfbag::Integer(bag, "i_MTJMode") == 2) return CreateMTJ_ArcZTMSolid(raft, item);
    double base = 0.0;
    const double h = rm::RingHeight(item);
    const double thick = rm::RingThick(item);
    const double t = rm::Skin(item) ? rp::kThin : thick;
    if (!rm::Buildable(h, t)) return nullptr;
    CCalAlgMethodBase rules;
    AcDbEntity* outer = nullptr;
    if (rp::FlatBottom(bag, base)) {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        if (!rules.GetSectionPolyline(raft, points, bulges) || points.size() < 3) return nullptr;
        for (AcGePoint3d& p : points) p.z = base;
        std::unique_ptr<AcDbPolyline> outline(
            CQn3DOpr::Instance()->CreatePolyline(points, bulges, AcGeVector3d::kZAxis, 1));
        if (!outline) return nullptr;
        std::unique_ptr<AcDbPolyline> wide = rm::MovedAll(outline.get(), t);
        if (!wide) return nullptr;
        if (CQNGeoOpr::Instance()->IsSelfIntersect(wide.get())) {
            SL_UIFunction::sendErrorMsg(rm::kSelfCrossing, 1001);
            throw CPropException(rm::kSelfCrossing, 0);
        }
        outer = rp::OutlinePrism(wide.get(), base, AcGeVector3d(0, 0, h));
        wide.reset();
        if (!outer) return nullptr;
        // The inner body reaches 0.06 into the raft so that the ring and the
        // raft overlap rather than touch.
        std::unique_ptr<AcDbPolyline> narrow = rm::MovedAll(outline.get(), -0.06);
        AcDbEntity* inner = rp::OutlinePrism(narrow.get(), base, AcGeVector3d(0, 0, h));
        if (!inner) {
            delete outer;
            return nullptr;
        }
        rm::CutInner(outer, inner);
    } else {
        AcDbPolyline* layerRaw = nullptr;
        AcGePoint3d top, low, face;
        if (!rules.GetMTJ_DCOutline(raft, item, layerRaw, top, low, face) || !layerRaw) {
            delete layerRaw;
            return nullptr;
        }
        std::unique_ptr<AcDbPolyline> layer(layerRaw);
        const AcGeVector3d n = rp::RaftPlaneNormal(bag);
        // The ring stands on the raft's underside as the rules have it, as
        // the level ring does; the service's low point lies a raft
        // thickness deeper and serves only as the extrusions' base.
        AcGePlane underside;
        rules.GetMTJ_BottomPlane(raft, underside);
        const AcGePoint3d foot = underside.pointOnPlane();
        AcGePoint3d innerTop = top, innerFace = foot;
        AcDbEntity* inner = CCalAlg_Common::ExtrudeAndSlice(layer.get(), innerTop, low, innerFace, n, h);
        if (!inner) return nullptr;
        std::unique_ptr<AcDbPolyline> wide = rm::MovedAll(layer.get(), t);
        layer.reset();
        if (!wide) {
            delete inner;
            return nullptr;
        }
        AcGePoint3d outerTop = top + AcGeVector3d(0, 0, 2 * thick);
        AcGePoint3d outerFace = foot;
        outer = CCalAlg_Common::ExtrudeAndSlice(wide.get(), outerTop, low - AcGeVector3d(0, 0, 2 * thick),
                                                outerFace, n, h);
        wide.reset();
        if (!outer) {
            delete inner;
            return nullptr;
        }
        rm::CutInner(outer, inner);
    }
    rp::Paint(outer, false);
    try {
        AdjustMTJ_ZTMSlopeEdges(raft, item, outer);
    } catch (...) {
        delete outer;
        throw;
    }
    return outer;
}

AcDbEntity* CModelViewBase::CreateMTJ_ArcZTMSolid(CCalEntity* raft, CCalItem* item)
{
    namespace rp = raftparts;
    namespace rm = raftmould;
    CComProp* bag = rp::Bag(raft);
    const AcDbPolyline* arc1 = viewbag::Polyline(bag, "Arc1");
    const AcDbPolyline* arc2 = viewbag::Polyline(bag, "Arc2");
    if (!arc1 || !arc2) return nullptr;
    const double hd = rp::Thick(bag);
    const double h = rm::RingHeight(item);
    const double t = rm::Skin(item) ? rp::kThin : rm::RingThick(item);
    if (!rm::Buildable(h, t)) return nullptr;
    double bg[4] = {sfbag::Number(bag, "BG1"), sfbag::Number(bag, "BG2"), sfbag::Number(bag, "BG3"),
                    sfbag::Number(bag, "BG4")};
    double in[4] = {bg[0], bg[1], bg[2], bg[3]};
    AcDbPolyline *i1 = nullptr, *i2 = nullptr;
    if (!OffsetEdgePair(arc1, arc2, -0.03, i1, i2, in[0], in[1], in[2], in[3])) return nullptr;
    std::unique_ptr<AcDbPolyline> holdI1(i1), holdI2(i2);
    AcDbCurve *c1 = i1, *c2 = i2;
    AcDbEntity* inner = CCalAlg_Common::CreateSkinBetweenCurves(c1, c2, in[0], in[1], in[2], in[3], hd + 100, 0, 8.0);
    holdI1.reset();
    holdI2.reset();
    if (!inner) return nullptr;
    for (double& z : bg) z = z - hd + h;
    AcDbPolyline *o1 = nullptr, *o2 = nullptr;
    if (!OffsetEdgePair(arc1, arc2, t, o1, o2, bg[0], bg[1], bg[2], bg[3])) {
        delete inner;
        return nullptr;
    }
    std::unique_ptr<AcDbPolyline> holdO1(o1), holdO2(o2);
    AcDbCurve *d1 = o1, *d2 = o2;
    AcDbEntity* outer = CCalAlg_Common::CreateSkinBetweenCurves(d1, d2, bg[0], bg[1], bg[2], bg[3], h, 0, 8.0);
    if (!outer) {
        delete inner;
        return nullptr;
    }
    rm::CutInner(outer, inner);
    rp::Paint(outer, false);
    return outer;
}

int CModelViewBase::AdjustMTJ_ZTMSlopeEdges(CCalEntity* raft, CCalItem* item, AcDbEntity*& mould)
{
    namespace rp = raftparts;
    namespace rm = raftmould;
    std::vector<rp::Edge*>* records = rp::Records(raft);
    if (!records) return 0;
    const double b = rp::Bottom(rp::Bag(raft));
    const double h = rm::RingHeight(item);
    double t = rm::RingThick(item);
    // An "m2" item without a thickness of its own leans a skin as thin as
    // its ring: a wall of no thickness is none, and the step's face would
    // go unmeasured.
    if (rm::Skin(item) && !(t >= rp::kThin)) t = rp::kThin;
    const AcGeDoubleArray flat(4, 0.0);
    // The ring along each bottom step edge is cut away first.
    for (const rp::Edge* r : *records) {
        if (!r || !(r->m_iBJMFlag & 2)) continue;
        CGeBorder e = OffsetMTJ_Edge(*r, 2 * t + 2, 1);
        e.Extend(-0.03, 1);
        const AcGeVector3d u = r->m_vOutDir.length() > 1e-12 ? r->m_vOutDir.normal() : AcGeVector3d(0, 0, 0);
        const CGeBorder c = rm::Shifted(e, -u * (3 * t + 4));
        const AcGePoint3dArray cut = {rp::At(e.GetPointBegin(), b), rp::At(e.GetPointEnd(), b),
                                      rp::At(c.GetPointEnd(), b), rp::At(c.GetPointBegin(), b)};
        rp::Apply(CEntityFactory::kSubtract, mould,
                  rp::Prism(cut, {e.GetBulge(), 0.0, -c.GetBulge(), 0.0}, cut[0], AcGeVector3d::kZAxis,
                            AcGeVector3d(0, 0, h)));
    }
    // Then the walls leaning with the steps, with caps at free ends.
    for (const rp::Edge* r : *records) {
        if (!r || !(r->m_iBJMFlag & 2)) continue;
        const double bn = rp::Bottom(rp::Bag(r->m_pRelEntity));
        const double run = std::fabs(std::numbers::pi / 2 - r->m_dBJMAng) > rp::kTol
                               ? std::fabs(b - bn) * std::tan(r->m_dBJMAng)
                               : 0.0;
        const double d0 = r->m_dBottomCD + run + t;
        const AcGeVector3d u = r->m_vOutDir.length() > 1e-12 ? r->m_vOutDir.normal() : AcGeVector3d(0, 0, 0);
        const CGeBorder f0 = OffsetMTJ_Edge(*r, d0, 1);
        const CGeBorder f1 = rm::Shifted(f0, -u * t);
        const CGeBorder f2 = rm::Shifted(f1, -u * run);
        const CGeBorder f3 = rm::Shifted(f2, u * t);
        const CGeBorder f4 = rm::Shifted(f2, -u * r->m_dBottomCD);
        const AcGePoint3dArray section = {rp::At(f2.GetPointBegin(), b), rp::At(f1.GetPointBegin(), b + h),
                                          rp::At(f0.GetPointBegin(), b + h), rp::At(f3.GetPointBegin(), b)};
        const AcGeVector3d normal = rp::PlaneNormal(section[0], section[1], section[2]);
        std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline(
            {rp::At(f2.GetPointBegin(), b), rp::At(f2.GetPointEnd(), b)}, {f2.GetBulge()}, AcGeVector3d::kZAxis, 0));
        if (!path || normal.length() < 0.5) continue;
        AcDbEntity* wall = CCreate3DEntity::extrudeAlongPath_SameJM(section, flat, normal, path.get());
        path.reset();
        if (!wall) continue;
        TrimMTJ_EdgeSolid(*r, d0, wall);
        rp::Apply(CEntityFactory::kUnion, mould, wall);
        const AcGeVector3d along = f4.GetDirectVct();
        if (!r->m_pPreBian) {
            AcDbEntity* cap = rm::Cap(f4.GetPointBegin(), f3.GetPointBegin(), f0.GetPointBegin(), b, h, along, true, t);
            if (!cap) continue;
            rp::Apply(CEntityFactory::kUnion, mould, cap);
        }
        if (!r->m_pNextBian) {
            AcDbEntity* cap = rm::Cap(f4.GetPointEnd(), f3.GetPointEnd(), f0.GetPointEnd(), b, h, along, false, t);
            if (!cap) continue;
            rp::Apply(CEntityFactory::kUnion, mould, cap);
        }
    }
    return 1;
}
