// Raft edge helpers (507): a shared edge moved to its side and re-trimmed
// against its moved neighbours, the mitre cuts at its ends, the strip under a
// top step edge, the pair of opposite edges of a four-sided outline moved
// with their end elevations, two edges of a whole outline moved edge by edge,
// and the ring of faces between two curves.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidForge/MovePolyLineCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "RaftParts.h"

namespace raftedges {

namespace rp = raftparts;

AcGeVector3d Side(const rp::Edge& e)
{
    return e.m_vOutDir.length() > 1e-12 ? e.m_vOutDir.normal() : AcGeVector3d(0, 0, 0);
}

CGeBorder Moved(const rp::Edge& e, double d)
{
    CGeBorder out;
    return CCalAlg_Common::CreateBorderWithBulge(out, e.m_Border, Side(e) * d);
}

// The crossing of the two borders on their extensions nearest to `ref`
// (of the first two). With `halve`, a neighbouring arc that misses is
// flattened by halving its bulge until it meets or is straight.
bool Corner(const CGeBorder& m, CGeBorder p, const AcGePoint3d& ref, bool halve, AcGePoint3d& out)
{
    for (;;) {
        AcGePoint3dArray pts;
        const int n = m.IntersectSides(p, 3, 3, pts);
        if (n >= 1 && !pts.empty()) {
            out = pts[0];
            if (pts.size() >= 2 && pts[1].distanceTo(ref) < pts[0].distanceTo(ref)) out = pts[1];
            return true;
        }
        if (!halve || std::fabs(p.GetBulge()) <= rp::kTol) return false;
        p.SetBulge(p.GetBulge() / 2);
    }
}

// One end of the moved edge M re-trimmed against neighbour p (sign -1 at the
// begin, +1 at the end for the slope-run move of mode 1).
void TrimEnd(const rp::Edge& r, const rp::Edge* p, const CGeBorder& m, double d, int mode, double sign,
             AcGePoint3d& end)
{
    if (!p || !(r.m_iBJMFlag & p->m_iBJMFlag)) return;
    AcGePoint3d c;
    bool has = Corner(m, Moved(*p, d), end, true, c);
    if (mode == 1) {
        CGeBorder p2;
        CCalAlg_Common::CreateBorderWithBulge(p2, p->m_Border, Side(*p) * (sign * p->m_dMaxALength));
        AcGePoint3d c2;
        if (has && Corner(m, p2, end, false, c2) && c.distanceTo(end) < c2.distanceTo(end) &&
            c2.distanceTo(end) < p2.GetLength() / 2)
            c = c2;
    }
    if (has && !p->m_Border.IsParallelTo(r.m_Border)) {
        end.x = c.x;
        end.y = c.y;
    }
}

bool SamePlan(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= rp::kTol;
}

// The upright plane through the edge's own corner and the crossing c; cuts
// the solid keeping the side along (forward) or back along the edge. A
// crossing on the corner in plan (an edge not moved) spans no plane: the
// rounding left in it would only give the plane a chance direction, so
// there is no cut.
void Mitre(AcDbEntity*& solid, const AcGePoint3d& corner, const AcGePoint3d& c, const AcGeVector3d& along,
           bool forward)
{
    if (!solid || SamePlan(corner, c)) return;
    AcGeVector3d n = rp::PlaneNormal(corner, AcGePoint3d(c.x, c.y, 0), AcGePoint3d(c.x, c.y, 100.0));
    if (n.length() < 0.5) return;
    const double angle = along.angleTo(n);
    if (forward ? angle > std::numbers::pi / 2 : angle < std::numbers::pi / 2) n = -n;
    AcDbEntity* rest = nullptr;
    CEntityFactory::Instance()->getSlice(AcGePoint3d(c.x, c.y, 0), n, solid, 0, rest);
}

// Two-vertex polyline points and first bulge.
bool Ends(const AcDbPolyline* edge, AcGePoint3d& p0, AcGePoint3d& p1, double& bulge)
{
    CGeBorder b;
    if (!rp::EdgeOf(edge, b)) return false;
    p0 = b.GetPointBegin();
    p1 = b.GetPointEnd();
    bulge = b.GetBulge();
    return true;
}

double Length(const AcDbCurve* curve)
{
    double length = 0.0;
    if (!curve || !QnFun::geo::GetLenth(curve, length)) return 0.0;
    return length;
}

double DistanceAt(const std::vector<double>& d, std::size_t i)
{
    if (d.empty()) return 0.0;
    return i < d.size() ? d[i] : d.back();
}

}  // namespace raftedges

CGeBorder CModelViewBase::OffsetMTJ_Edge(const RaftEdge& edge, double d, int mode)
{
    namespace re = raftedges;
    CGeBorder m = re::Moved(edge, d);
    AcGePoint3d s = m.GetPointBegin(), e = m.GetPointEnd();
    re::TrimEnd(edge, edge.m_pPreBian, m, d, mode, -1.0, s);
    re::TrimEnd(edge, edge.m_pNextBian, m, d, mode, 1.0, e);
    m.SetPointBegin(s);
    m.SetPointEnd(e);
    return m;
}

int CModelViewBase::TrimMTJ_EdgeSolid(const RaftEdge& edge, double d, AcDbEntity*& solid)
{
    namespace re = raftedges;
    const CGeBorder m = re::Moved(edge, d);
    const AcGeVector3d along = m.GetDirectVct();
    // Of two crossings (an arc neighbour) each end takes the one by its own
    // end of the moved edge, where OffsetMTJ_Edge ends it too; the other
    // lies across the neighbour's circle, inside the edge or beyond it.
    AcGePoint3d c;
    if (const RaftEdge* p = edge.m_pPreBian)
        if (re::Corner(m, re::Moved(*p, d), m.GetPointBegin(), false, c))
            re::Mitre(solid, edge.m_Border.GetPointBegin(), c, along, true);
    if (const RaftEdge* q = edge.m_pNextBian)
        if (re::Corner(m, re::Moved(*q, d), m.GetPointEnd(), false, c))
            re::Mitre(solid, edge.m_Border.GetPointEnd(), c, along, false);
    return 1;
}

int CModelViewBase::CutMTJ_EdgeStrip(CCalEntity* raft, AcDbEntity*& solid, const RaftEdge& edge, double z0,
                                     double run)
{
    namespace rp = raftparts;
    double w = 0.0, t = 0.0;
    CCalAlgMethodBase().GetDCWidthDepth(raft, w, t);
    // Without a cushion depth the strip has no height: nothing to cut.
    if (std::fabs(t) < rp::kTol) return 0;
    const CGeBorder inner = OffsetMTJ_Edge(edge, -edge.m_dTopCD - run - w, 1);
    const CGeBorder outer = OffsetMTJ_Edge(edge, 2 * w, 1);
    const double z = z0 - 2 * t;
    const AcGePoint3dArray profile = {rp::At(inner.GetPointBegin(), z), rp::At(inner.GetPointEnd(), z),
                                      rp::At(outer.GetPointEnd(), z), rp::At(outer.GetPointBegin(), z)};
    const AcGeDoubleArray bulges = {inner.GetBulge(), 0.0, -outer.GetBulge(), 0.0};
    AcDbEntity* strip =
        rp::Prism(profile, bulges, profile[0], AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 3 * t), 0.0, 0.0);
    if (!strip) return 0;
    rp::Apply(CEntityFactory::kSubtract, solid, strip);
    return 1;
}

int CModelViewBase::OffsetEdgePair(const AcDbPolyline* edge1, const AcDbPolyline* edge2, double d,
                                   AcDbPolyline*& new1, AcDbPolyline*& new2, double& start1, double& end1,
                                   double& start2, double& end2)
{
    namespace re = raftedges;
    namespace rp = raftparts;
    AcGePoint3d a0, a1, b0, b1;
    double ba = 0, bb = 0;
    if (!re::Ends(edge1, a0, a1, ba) || !re::Ends(edge2, b0, b1, bb)) return 0;
    const double l1 = re::Length(edge1), l2 = re::Length(edge2);
    if (l1 < rp::kTol || l2 < rp::kTol) return 0;  // no length to stretch the range by
    const double z = a0.z;
    std::unique_ptr<AcDbPolyline> outline(CQn3DOpr::Instance()->CreatePolyline(
        {rp::At(a0, z), rp::At(a1, z), rp::At(b1, z), rp::At(b0, z)}, {ba, 0.0, -bb, 0.0}, AcGeVector3d::kZAxis, 1));
    if (!outline) return 0;
    AcDbPolyline* movedRaw = nullptr;
    CMovePolyLineCtl::MoveAllEdges(outline.get(), d, &movedRaw);
    std::unique_ptr<AcDbPolyline> moved(movedRaw);
    if (!moved || moved->numVerts() != 4) return 0;
    AcGePoint3dArray m;
    AcGeDoubleArray mb;
    sfvertices::ReadVertices(moved.get(), m, mb);
    if (m.size() != 4) return 0;
    AcDbPolyline* n1 = rp::EdgeLine(m[0], m[1], mb[0]);
    AcDbPolyline* n2 = rp::EdgeLine(m[3], m[2], -mb[2]);
    if (!n1 || !n2) {
        delete n1;
        delete n2;
        return 0;
    }
    const double s1 = (end1 - start1) / l1 * d, s2 = (end2 - start2) / l2 * d;
    end1 += s1;
    start1 -= s1;
    end2 += s2;
    start2 -= s2;
    new1 = n1;
    new2 = n2;
    return 1;
}

int CModelViewBase::OffsetOutlineEdgePair(const AcDbPolyline* outline, const AcDbPolyline* edgeA,
                                          const AcDbPolyline* edgeB, std::vector<double> distances,
                                          AcDbPolyline*& newA, AcDbPolyline*& newB, double& startA, double& endA,
                                          double& startB, double& endB)
{
    namespace re = raftedges;
    namespace rp = raftparts;
    AcGePoint3d a0, a1, b0, b1;
    double ba = 0, bb = 0;
    if (!outline || !re::Ends(edgeA, a0, a1, ba) || !re::Ends(edgeB, b0, b1, bb)) return 0;
    const double la = re::Length(edgeA), lb = re::Length(edgeB);
    AcDbPolyline* movedRaw = nullptr;
    CMovePolyLineCtl::MoveEdges(outline, distances, &movedRaw);
    std::unique_ptr<AcDbPolyline> moved(movedRaw);
    if (!moved) return 0;
    AcGePoint3dArray v, m;
    AcGeDoubleArray vb, mb;
    sfvertices::ReadVertices(outline, v, vb);
    sfvertices::ReadVertices(moved.get(), m, mb);
    const std::size_t n = v.size();
    // The moved corners must answer the outline's one for one.
    if (n < 3 || m.size() != n) return 0;
    int iA = -1, iB = -1, dirA = 1, dirB = 1;
    for (std::size_t i = 0; i < n; ++i) {
        if (iA < 0 && re::SamePlan(v[i], a0)) {
            iA = static_cast<int>(i);
            if (!re::SamePlan(v[(i + 1) % n], a1)) dirA = -1;
        } else if (iB < 0 && re::SamePlan(v[i], b0)) {
            iB = static_cast<int>(i);
            if (!re::SamePlan(v[(i + 1) % n], b1)) dirB = -1;
        }
    }
    // Edges that do not lie on the outline have no moved copy.
    if (iA < 0 || iB < 0 || la < rp::kTol || lb < rp::kTol) return 0;
    // An edge grows at each end by the move of the outline edge that meets
    // it there: for an edge from vertex i forward, edge i+1 at its end and
    // edge i-1 at its start; running backward (edge i-1 reversed), edge i-2
    // at its end and edge i at its start.
    const auto grows = [&](int i, int dir, double& atEnd, double& atStart) {
        const std::size_t k = static_cast<std::size_t>(i);
        atEnd = re::DistanceAt(distances, dir > 0 ? (k + 1) % n : (k + 2 * n - 2) % n);
        atStart = re::DistanceAt(distances, dir > 0 ? (k + n - 1) % n : k);
    };
    double endGrowA = 0.0, startGrowA = 0.0, endGrowB = 0.0, startGrowB = 0.0;
    grows(iA, dirA, endGrowA, startGrowA);
    grows(iB, dirB, endGrowB, startGrowB);
    auto copy = [&](int i, int dir) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (dir > 0) return rp::EdgeLine(m[k], m[(k + 1) % n], mb[k]);
        const std::size_t j = (k + n - 1) % n;
        return rp::EdgeLine(m[k], m[j], -mb[j]);
    };
    AcDbPolyline* na = copy(iA, dirA);
    AcDbPolyline* nb = copy(iB, dirB);
    if (!na || !nb) {
        delete na;
        delete nb;
        return 0;
    }
    const double ra = (endA - startA) / la, rb = (endB - startB) / lb;
    endA += ra * endGrowA;
    startA -= ra * startGrowA;
    endB += rb * endGrowB;
    startB -= rb * startGrowB;
    newA = na;
    newB = nb;
    return 1;
}

AcDbEntity* CModelViewBase::CreateSkinBetweenCurves(CCalEntity*, double h, AcDbCurve* curve1, AcDbCurve* curve2,
                                                    double start1, double end1, double start2, double end2)
{
    namespace re = raftedges;
    namespace rp = raftparts;
    const double l1 = re::Length(curve1), l2 = re::Length(curve2);
    if (!curve1 || !curve2 || l1 < 2.0 || l2 < 2.0) return nullptr;
    const double s1 = (end1 - start1) / 8, s2 = (end2 - start2) / 8;
    std::vector<AcGePoint3dArray> side1, side2;
    AcGePoint3dArray first, last;
    for (int i = 0; i <= 8; ++i) {
        AcGePoint3d g, k;
        curve1->getPointAtDist(l1 / 8 * i, g);
        curve2->getPointAtDist(l2 / 8 * i, k);
        g.z = start1 + s1 * i;
        k.z = start2 + s2 * i;
        const AcGePoint3d gl(g.x, g.y, g.z - h), kl(k.x, k.y, k.z - h);
        side1.push_back({g, gl});
        side2.push_back({k, kl});
        if (i == 0) first = {g, k, kl, gl};
        if (i == 8) last = {g, k, kl, gl};
    }
    CEntityFactory* factory = CEntityFactory::Instance();
    const AcGeDoubleArray flat(4, 0.0);
    AcDbEntity* a = factory->create_by_faces_to_skin(side1, 1);
    AcDbEntity* b = factory->create_by_faces_to_skin(side2, 1);
    AcDbEntity* startFace = factory->CreateFaceBody(first, flat, rp::PlaneNormal(first[0], first[1], first[2]));
    AcDbEntity* endFace = factory->CreateFaceBody(last, flat, rp::PlaneNormal(last[0], last[1], last[2]));
    if (!a || !b || !startFace || !endFace) {
        delete a;
        delete b;
        delete startFace;
        delete endFace;
        return nullptr;
    }
    factory->booleanOper(CEntityFactory::kUnion, startFace, a, 0, 0.01);
    factory->booleanOper(CEntityFactory::kUnion, startFace, b, 0, 0.01);
    factory->booleanOper(CEntityFactory::kUnion, startFace, endFace, 0, 0.01);
    return startFace;
}
