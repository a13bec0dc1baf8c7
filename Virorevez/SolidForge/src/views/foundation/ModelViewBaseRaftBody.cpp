// Raft bodies (507): the skin body between two edge curves, the flat or
// plane-topped body, the body with sloped edges (arcs as 18-degree chords),
// the step pieces at edges shared with neighbouring rafts and the sloped-side
// body up to the natural ground that the raft excavation starts from.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "RaftParts.h"

namespace raftbody {

namespace rp = raftparts;

using rp::Doubles;
using rp::Entry;
using rp::Ints;
using rp::OnPlane;

// The edge of the outline whose plan chord lies nearest to the border's
// middle: the source edge of a matched pair.
std::size_t SourceEdge(const AcGePoint3dArray& outline, const CGeBorder& border)
{
    const AcGePoint3d m = border.GetPointLCent();
    std::size_t best = 0;
    double bestDist = 1e300;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const CGeBorder chord(rp::At(outline[i], 0), rp::At(outline[(i + 1) % outline.size()], 0));
        const double d = chord.GetClosestDist(rp::At(m, 0));
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

using rp::Borders;

// The wedge over the pair of edges a (outer) and b (inner), A the run: its
// quadrilateral flattened to the lowest corner and raised by `rise` plus its
// spread in height.
AcDbEntity* Wedge(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1,
                  double run, double rise)
{
    AcGePoint3d c0, c1;
    AcGePoint3dArray profile;
    if (!rp::PlanCross(a0, b0, a1, b1)) {
        CCreate3DEntity::ExcursionPoint(b0, a0, run, c0);
        CCreate3DEntity::ExcursionPoint(b1, a1, run, c1);
        profile = {a0, a1, c1, c0};
    } else {
        CCreate3DEntity::ExcursionPoint(b0, a1, run, c0);
        CCreate3DEntity::ExcursionPoint(b1, a0, run, c1);
        profile = {a0, a1, c0, c1};
    }
    double zmax = 0, zmin = 0;
    CCalAlg_Common::GetMinMaxZ(profile, zmax, zmin);
    for (AcGePoint3d& p : profile) p.z = zmin;
    return rp::Prism(profile, AcGeDoubleArray(4, 0.0), profile[0], AcGeVector3d::kZAxis,
                     AcGeVector3d(0, 0, rise + zmax - zmin), 0.0, 0.0);
}

}  // namespace raftbody

AcDbEntity* CModelViewBase::CreateMTJ_SkinSolid(CCalEntity* raft)
{
    CComProp* bag = raftparts::Bag(raft);
    AcDbCurve* arc1 = viewbag::Polyline(bag, "Arc1");
    AcDbCurve* arc2 = viewbag::Polyline(bag, "Arc2");
    if (!arc1 || !arc2) return nullptr;
    return CCalAlg_Common::CreateSkinBetweenCurves(arc1, arc2, sfbag::Number(bag, "BG1"), sfbag::Number(bag, "BG2"),
                                                   sfbag::Number(bag, "BG3"), sfbag::Number(bag, "BG4"),
                                                   raftparts::Thick(bag), 0, 8.0);
}

AcDbEntity* CModelViewBase::CreateMTJ_Solid(CCalEntity* raft, int bottomSlope)
{
    namespace rp = raftparts;
    CComProp* bag = rp::Bag(raft);
    if (!bag) return nullptr;
    const std::vector<int> modes = raftbody::Ints(bag, "iArr_FPMode");
    if (std::any_of(modes.begin(), modes.end(), [](int m) { return m != 0; }))
        return CreateMTJ_SlopedSolid(raft, bottomSlope);
    if (!rp::HasFloor(raft)) return nullptr;
    const AcDbPolyline* outline = viewbag::Polyline(bag, "JMPOLY");
    if (!outline) return nullptr;
    const double hd = rp::Thick(bag);
    double zb = 0.0;
    AcDbEntity* body = nullptr;
    if (rp::FlatBottom(bag, zb)) {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        sfvertices::ReadVertices(outline, points, bulges);
        if (points.empty()) return nullptr;
        for (AcGePoint3d& p : points) p.z = zb;
        const AcGePoint3d foot = points[0];
        std::unique_ptr<AcDbPolyline> path(CQn3DOpr::Instance()->CreatePolyline(
            {foot, AcGePoint3d(foot.x, foot.y, zb + hd)}, {0.0}, AcGeVector3d(1, 0, 0), 0));
        if (!path) return nullptr;
        CreateEntityPubFun::CEntityinfo info;
        body = CCreate3DEntity::CreateEntity_JM_Path(points, bulges, AcGeVector3d::kZAxis, path.get(), info);
    } else {
        const AcGeVector3d n = rp::RaftPlaneNormal(bag);
        const double cosine = std::cos(n.angleTo(AcGeVector3d::kZAxis));
        if (std::fabs(cosine) < rp::kTol) return nullptr;  // an upright plane holds no slab
        AcGePoint3d top = sfbag::Point(bag, "Pt_top"), low = sfbag::Point(bag, "Pt_Bottom");
        low.z -= hd / cosine;
        AcGePoint3d cut = low;
        body = CCalAlg_Common::ExtrudeAndSlice(const_cast<AcDbPolyline*>(outline), top, low, cut, n, hd);
    }
    rp::Paint(body, true);
    return body;
}

AcDbEntity* CModelViewBase::CreateMTJ_SlopedSolid(CCalEntity* raft, int bottomSlope)
{
    namespace rp = raftparts;
    namespace rb = raftbody;
    CComProp* bag = rp::Bag(raft);
    if (!bag) return nullptr;
    const std::vector<int> modes = rb::Ints(bag, "iArr_FPMode");
    if (!rp::HasFloor(raft)) return nullptr;
    const int raftMode = sfbag::Integer(bag, "i_MTJMode");
    const double hd = rp::Thick(bag);
    const double zt = raftMode == 1 ? sfbag::Point(bag, "Pt_Bottom").z : sfbag::Number(bag, "d_jdbg");
    AcGePoint3d p1(0, 0, zt), p2(1000, 1000, zt), p3(1000, 0, zt);
    viewbag::Point(bag, "Pt_Plane1", p1);
    viewbag::Point(bag, "Pt_Plane2", p2);
    viewbag::Point(bag, "Pt_Plane3", p3);
    const bool level = rp::SameHeight(p1, p2, p3);
    const AcGeVector3d normal = rp::PlaneNormal(p1, p2, p3);
    if (std::fabs(normal.z) < rp::kTol) return nullptr;  // no top plane, or an upright one
    AcGeVector3d up = normal.z >= 0 ? normal : -normal;
    const AcGePoint3d onS = p1 - up * hd;  // S, the bottom plane, through this point
    const AcGeVector3d planeNormal = up;
    AcGeVector3d dir(0, 0, 1);
    viewbag::Vector(bag, "v_JMDir", dir);
    if (dir.z < rp::kThin) up = -up;
    const double tv = hd / std::fabs(std::cos(AcGeVector3d::kZAxis.angleTo(up)));

    const AcDbPolyline* outline = viewbag::Polyline(bag, "JMPOLY");
    const AcGeDoubleArray lengthA = rb::Doubles(bag, "dArr_ALength"), lengthB = rb::Doubles(bag, "dArr_BLength");
    if (modes.size() != lengthA.size() || modes.size() != lengthB.size()) {
        SL_UIFunction::sendErrorMsg("满基边信息与放坡信息不一致!", 1000);
        return nullptr;
    }
    if (!outline) return nullptr;

    // The plan and bottom lists, arcs as chords, each entry with its edge's
    // slope data.
    AcGePoint3dArray outlinePoints, plan, bottom;
    AcGeDoubleArray outlineBulges, planBulges, bottomBulges;
    std::vector<int> edgeMode;
    AcGeDoubleArray edgeA, edgeB;
    sfvertices::ReadVertices(outline, outlinePoints, outlineBulges);
    const std::size_t n = outlinePoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint3d& p = outlinePoints[i];
        const AcGePoint3d& q = outlinePoints[(i + 1) % n];
        const double b = outlineBulges[i];
        const int m = static_cast<int>(rb::Entry(modes, i));
        if (std::fabs(b) <= rp::kThin) {
            plan.push_back(p);
            planBulges.push_back(0.0);
            bottom.push_back(rb::OnPlane(p, onS, planeNormal));
            bottomBulges.push_back(b);
            edgeMode.push_back(m);
            edgeA.push_back(rb::Entry(lengthA, i));
            edgeB.push_back(rb::Entry(lengthB, i));
            continue;
        }
        AcGePoint3dArray chords;
        AcGeDoubleArray chordBulges;
        SplitArcToChords(p, q, b, chords, chordBulges);
        for (std::size_t j = 0; j + 1 < chords.size(); ++j) {
            plan.push_back(chords[j]);
            planBulges.push_back(0.0);
            bottom.push_back(rb::OnPlane(chords[j], onS, planeNormal));
            bottomBulges.push_back(0.0);
            edgeMode.push_back(m);
            edgeA.push_back(rb::Entry(lengthA, i));
            edgeB.push_back(rb::Entry(lengthB, i));
        }
    }
    if (bottom.size() < 3) return nullptr;

    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* body = nullptr;
    if (level) {
        body = rp::Prism(bottom, bottomBulges, bottom[0], AcGeVector3d(0, 0, hd).normal(), AcGeVector3d(0, 0, hd),
                         0.0, 0.0);
    } else {
        std::unique_ptr<AcDbPolyline> polygon(
            CQn3DOpr::Instance()->CreatePolyline(plan, planBulges, AcGeVector3d::kZAxis, 1));
        AcGeVector3d slab = up;
        if (slab.z < rp::kTol) slab = -slab;
        AcGePoint3d top = sfbag::Point(bag, "Pt_top"), low = sfbag::Point(bag, "Pt_Bottom");
        low.z -= tv;
        AcGePoint3d cut = low;
        if (polygon) body = CCalAlg_Common::ExtrudeAndSlice(polygon.get(), top, low, cut, slab, hd);
    }
    if (!body) return nullptr;

    std::unique_ptr<AcDbPolyline> bottomOutline(CQn3DOpr::Instance()->CreatePolyline(bottom, bottomBulges, up, 1));
    if (!bottomOutline) return body;
    for (int pass = 0; pass < 2; ++pass) {
        const int passMode = pass == 0 ? 1 : 2;
        if (pass == 1 && bottomSlope != 1) break;
        std::vector<double> distances(bottom.size(), 0.0);
        bool any = false;
        for (std::size_t k = 0; k < bottom.size(); ++k)
            if (edgeMode[k] == passMode) {
                distances[k] = -edgeA[k];
                any = true;
            }
        if (!any) continue;
        AcDbPolyline* innerRaw = nullptr;
        CMovePolyLineCtl::MoveEdges(bottomOutline.get(), distances, &innerRaw);
        std::unique_ptr<AcDbPolyline> inner(innerRaw);
        if (!inner) continue;
        rb::Borders outerList, movedList;
        std::vector<CGeBorder*>& outer = outerList.list;
        std::vector<CGeBorder*>& moved = movedList.list;
        if (!CCalAlg_Common::MatchParallelBorders(bottomOutline.get(), inner.get(), outer, moved)) continue;
        inner.reset();
        for (std::size_t k = 0; k < outer.size() && k < moved.size(); ++k) {
            // Each pair takes the slope data of the edge it came from.
            const std::size_t src = rb::SourceEdge(bottom, *outer[k]);
            const int m = edgeMode[src];
            if (m == 0) continue;
            const double A = edgeA[src], B = edgeB[src];
            AcGePoint3d a0 = rb::OnPlane(outer[k]->GetPointBegin(), onS, planeNormal);
            AcGePoint3d a1 = rb::OnPlane(outer[k]->GetPointEnd(), onS, planeNormal);
            AcGePoint3d b0 = rb::OnPlane(moved[k]->GetPointBegin(), onS, planeNormal);
            AcGePoint3d b1 = rb::OnPlane(moved[k]->GetPointEnd(), onS, planeNormal);
            if (m == 1) {
                a0.z += tv - B;
                a1.z += tv - B;
                b0.z += tv;
                b1.z += tv;
            } else {
                a0.z += B;
                a1.z += B;
            }
            if (b0.distanceTo(b1) < rp::kThin) continue;
            AcGeVector3d slope = rp::PlaneNormal(a0, a1, b1);
            if (std::fabs(slope.z) <= rp::kTol) continue;  // the edge did not move in this pass
            if (m == 1 ? slope.z < rp::kTol : slope.z > rp::kTol) slope = -slope;
            AcDbEntity* wedge = rb::Wedge(a0, a1, b0, b1, A, tv);
            if (!wedge) continue;
            AcDbEntity* rest = nullptr;
            factory->getSlice(a0, slope, wedge, 0, rest);
            rp::Apply(CEntityFactory::kSubtract, body, wedge);
        }
    }
    return body;
}

void CModelViewBase::SplitArcToChords(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                      AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    AcGePoint3dArray outPoints;
    AcGeDoubleArray outBulges;
    const AcGeVector3d chord(end.x - start.x, end.y - start.y, 0);
    const double length = chord.length();
    if (length < 1e-9 || std::fabs(bulge) < 1e-12) {
        points = {start, end};
        bulges = {0.0, 0.0};
        return;
    }
    // The centre lies left of the chord for a positive bulge.
    const AcGeVector3d left(-chord.y / length, chord.x / length, 0);
    const double offset = length / 2 * (1 - bulge * bulge) / (2 * bulge);
    const AcGePoint3d centre(start.x + chord.x / 2 + left.x * offset, start.y + chord.y / 2 + left.y * offset, 0);
    const double swept = 4 * std::atan(std::fabs(bulge));
    const double turn = bulge >= 0.03 ? 1.0 : -1.0;
    const double step = std::numbers::pi / 10;
    AcGeVector3d v = start - centre;
    AcGePoint3d current = start;
    int k = 1;
    for (; k * step - swept < 0.03; ++k) {
        outPoints.push_back(current);
        outBulges.push_back(0.0);
        v.rotateBy(turn * step, AcGeVector3d::kZAxis);
        current = centre + v;
    }
    if (swept - (k - 1) * step > 0.03) {
        outPoints.push_back(current);
        outBulges.push_back(0.0);
    }
    outPoints.push_back(end);
    outBulges.push_back(0.0);
    points = outPoints;
    bulges = outBulges;
}

AcDbEntity* CModelViewBase::CreateMTJ_VarSectionSolid()
{
    namespace rp = raftparts;
    CCalEntity* raft = m_pCalEntity;
    std::vector<rp::Edge*>* records = rp::Records(raft);
    if (!records) return nullptr;
    CComProp* bag = rp::Bag(raft);
    const double zt = sfbag::Number(bag, "d_jdbg");
    const double zb = zt - rp::Thick(bag);
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* result = nullptr;
    for (const rp::Edge* r : *records) {
        if (!r || r->m_iBJMFlag == 0) continue;
        CComProp* other = rp::Bag(r->m_pRelEntity);
        const double nt = sfbag::Number(other, "d_jdbg");
        const double nb = nt - rp::Thick(other);
        const AcGeDoubleArray flat(4, 0.0);
        // The two steps are built apart: a top step that collapses does not
        // take the bottom step with it.
        if (r->m_iBJMFlag & 1) {
            const CGeBorder h = OffsetMTJ_Edge(*r, r->m_dTopCD, 1);
            if (h.GetLength() >= rp::kTol) {
                const AcGePoint3dArray profile = {rp::At(h.GetPointBegin(), nt), rp::At(r->m_Border.GetPointBegin(), nt),
                                                  rp::At(r->m_Border.GetPointEnd(), nt), rp::At(h.GetPointEnd(), nt)};
                if (!CCalAlg_Common::IsSelfIntersect(profile, flat, AcGeVector3d::kZAxis))
                    rp::Apply(CEntityFactory::kUnion, result,
                              rp::Prism(profile, flat, profile[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, zt - nt)));
            }
        }
        if (r->m_iBJMFlag & 2) {
            const double run = std::fabs(r->m_dBJMAng - std::numbers::pi / 2) < rp::kTol
                                   ? 0.0
                                   : std::fabs(zb - nb) * std::tan(r->m_dBJMAng);
            const CGeBorder l = OffsetMTJ_Edge(*r, run + r->m_dBottomCD, 1);
            if (l.GetLength() <= rp::kTol) continue;
            const CGeBorder t = OffsetMTJ_Edge(*r, r->m_dBottomCD, 1);
            const AcGePoint3dArray profile = {rp::At(l.GetPointBegin(), nb), rp::At(l.GetPointEnd(), nb),
                                              rp::At(r->m_Border.GetPointEnd(), nb),
                                              rp::At(r->m_Border.GetPointBegin(), nb)};
            if (CCalAlg_Common::IsSelfIntersect(profile, flat, AcGeVector3d::kZAxis)) continue;
            AcDbEntity* piece =
                rp::Prism(profile, flat, profile[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, zb - nb));
            if (!piece) continue;
            const AcGePoint3d foot = rp::At(t.GetPointBegin(), zb);
            AcGeVector3d slope = rp::PlaneNormal(profile[0], profile[1], foot);
            // An upright slope plane (no run) leaves the upright step whole.
            if (std::fabs(slope.z) > rp::kTol) {
                if (slope.z <= 0) slope = -slope;
                AcDbEntity* rest = nullptr;
                factory->getSlice(foot, slope, piece, 0, rest);
            }
            rp::Apply(CEntityFactory::kUnion, result, piece);
        }
    }
    return result;
}

int CModelViewBase::CreateSlopedSideSolid(CCalEntity* raft, double z0, const std::vector<double>* first,
                                          const std::vector<double>* second, AcDbEntity*& out)
{
    namespace rp = raftparts;
    namespace rb = raftbody;
    // Without the floor's level or the moved outlines there is no body to
    // build: a failure, not an empty success.
    double floor = 0.0;
    if (!raft || !raft->GetPropW() || !CCalAlgMethodBase().GetFloorElevation(raft, floor)) return 0;
    const double g = sfbag::NaturalGround() - floor;
    const AcDbPolyline* outline = viewbag::Polyline(rp::Bag(raft), "JMPOLY");
    if (!outline) return 0;
    const std::vector<double> none(outline->numVerts(), 0.0);
    AcDbPolyline *o1Raw = nullptr, *o2Raw = nullptr;
    CCalAlg_Common::MovePolylineEdges(outline, first ? *first : none, o1Raw);
    std::unique_ptr<AcDbPolyline> o1(o1Raw);
    if (!o1) return 0;
    CCalAlg_Common::MovePolylineEdges(o1.get(), second ? *second : none, o2Raw);
    std::unique_ptr<AcDbPolyline> o2(o2Raw);
    if (!o2) return 0;
    rb::Borders upperList, lowerList;
    std::vector<CGeBorder*>& upper = upperList.list;
    std::vector<CGeBorder*>& lower = lowerList.list;
    if (!CCalAlg_Common::MatchParallelBorders(o2.get(), o1.get(), upper, lower)) return 0;
    o2.reset();
    out = rp::OutlinePrism(o1.get(), z0, AcGeVector3d(0, 0, std::fabs(g - z0)));
    o1.reset();
    if (out) {
        for (std::size_t k = 0; k < upper.size() && k < lower.size(); ++k) {
            const AcGePoint3d a0 = rp::At(upper[k]->GetPointBegin(), g), a1 = rp::At(upper[k]->GetPointEnd(), g);
            const AcGePoint3d b0 = rp::At(lower[k]->GetPointBegin(), z0), b1 = rp::At(lower[k]->GetPointEnd(), z0);
            const std::vector<AcGePoint3d> profile =
                rp::PlanCross(a0, b0, a1, b1) ? std::vector<AcGePoint3d>{a0, a1, b0, b1}
                                              : std::vector<AcGePoint3d>{a0, a1, b1, b0};
            if (std::fabs(rp::PlaneNormal(a0, a1, b1).z) <= rp::kTol) continue;
            rp::Apply(CEntityFactory::kUnion, out, CCalAlg_Common::ExtrudeDownFromPolygon(profile, z0 - g));
        }
    }
    return 1;
}

int CModelViewBase::DoGenModelView_MTJ(int, int)
{
    CCalEntity* raft = m_pCalEntity;
    CComProp* bag = raftparts::Bag(raft);
    if (!bag) return 0;
    if (sfbag::Integer(bag, "i_MTJMode") == 2) {
        AcDbEntity* skin = CreateMTJ_SkinSolid(raft);
        if (!skin) return 0;
        AddSolid(skin);
        return 1;
    }
    AcDbEntity* body = CreateMTJ_Solid(raft, 1);
    if (!body) return 0;
    AddSolid(body);
    if (AcDbEntity* steps = CreateMTJ_VarSectionSolid()) AddSolid(steps);
    return 1;
}
