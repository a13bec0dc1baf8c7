/*
 * Answers geometric questions about polylines and other curves, and writes moved, thinned or
 * exploded versions of them. The meeting, covering and crossing tests flatten their inputs to plan
 * segments through AreaOpr and compare them pair by pair. The moves, the vertex clean-up and the
 * self-intersection test instead read a PolyOutline in the polyline's own plane, and the editing
 * ones write it back only once the result is accepted. Results are mostly 1 or 0, with 0 also
 * standing for missing input.
 */
#include "AreaGeom/QNGeoOpr.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/PlanGeom.h"
#include "EllipseArcs.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbEllipse.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcDbSymbolTable.h"
#include "Host/AcGeMatrix3d.h"
#include "PolyOutline.h"

using qnarea::Loop;
using qnarea::PlanSeg;
using qnarea::V2;

CQNGeoOpr* CQNGeoOpr::s_instance = nullptr;

CQNGeoOpr* CQNGeoOpr::Instance()
{
    if (!s_instance) s_instance = new CQNGeoOpr();
    return s_instance;
}

// Pointers obtained from Instance() dangle after this; the next Instance() call builds a new
// object.
void CQNGeoOpr::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

namespace {

// Plan borders of a polyline or object, and whether they close.
struct PlanCurve {
    Loop segs;
    bool closed = false;
};

PlanCurve FromBorders(const std::vector<CGeBorder>& borders, bool closedFlag)
{
    PlanCurve c;
    for (const CGeBorder& b : borders) c.segs.push_back(b.Plan());
    c.closed = closedFlag;
    // Borders that return to their start count as closed even without the flag. A lone segment
    // does not, so a single line is never taken for a loop here.
    if (!c.segs.empty() && !closedFlag)
        c.closed = qnarea::Dist(c.segs.front().A(), c.segs.back().B()) <= qnarea::kGeTol && c.segs.size() > 1;
    return c;
}

// Dereferences the polyline for its closed flag, so callers check for null first.
PlanCurve FromPoly(const AcDbPolyline* poly)
{
    std::vector<CGeBorder> borders;
    AreaOpr::GetBorderFrom(poly, borders);
    return FromBorders(borders, poly->isClosed());
}

PlanCurve FromId(const AcDbObjectId& id)
{
    std::vector<CGeBorder> borders;
    AreaOpr::GetBorderFrom(id, borders);
    bool closedFlag = false;
    {
        // Objects that are not curves leave the flag false, and FromBorders then judges by the end
        // points. The pointer's scope closes the object before the borders are used.
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve) closedFlag = curve->isClosed();
    }
    return FromBorders(borders, closedFlag);
}

// Returns 1 when the curves come within tol of each other or one encloses the other.
int MeetOrCover(const PlanCurve& a, const PlanCurve& b, double tol)
{
    if (a.segs.empty() || b.segs.empty()) return 0;
    for (const PlanSeg& s : a.segs) {
        double ax0, ay0, ax1, ay1;
        s.Box(ax0, ay0, ax1, ay1);
        for (const PlanSeg& t : b.segs) {
            double bx0, by0, bx1, by1;
            t.Box(bx0, by0, bx1, by1);
            // Boxes further apart than tol cannot hold segments within tol, which spares the
            // costlier distance test.
            if (bx0 > ax1 + tol || bx1 < ax0 - tol || by0 > ay1 + tol || by1 < ay0 - tol) continue;
            if (qnarea::SegDistance(s, t) <= tol) return 1;
        }
    }
    // No borders come near each other at this point, so a curve lies wholly inside or wholly
    // outside the other loop and one of its points decides for all.
    if (a.closed && qnarea::LoopWinding(a.segs, b.segs.front().A()) != 0) return 1;
    if (b.closed && qnarea::LoopWinding(b.segs, a.segs.front().A()) != 0) return 1;
    return 0;
}

int Crossings(const PlanCurve& a, const PlanCurve& b, double z, AcGePoint3dArray& pts)
{
    std::vector<V2> found;
    for (const PlanSeg& s : a.segs)
        for (const PlanSeg& t : b.segs)
            for (const auto& h : qnarea::SegHits(s, t, qnarea::kGeTol)) {
                bool dup = false;
                // A crossing at a shared vertex is hit once by each adjoining segment; only the
                // first is kept. The check covers this call's finds, not points already in pts.
                for (const V2& f : found)
                    if (qnarea::Dist(f, h.p) <= qnarea::kGeTol) dup = true;
                if (!dup) found.push_back(h.p);
            }
    for (const V2& p : found) pts.emplace_back(p.x, p.y, z);
    return found.empty() ? 0 : 1;
}

}  // namespace

int CQNGeoOpr::IsPtIn(const AcGePoint3d& pt, const AcDbPolyline* poly) const
{
    if (!poly || poly->numVerts() < 2) return eGePtOutside;
    const qnarea::PolyOutline o = qnarea::ReadPoly(*poly);
    Loop loop = o.Segments();
    // An open polyline is closed by a straight chord, so points between it and the chord count as
    // inside.
    if (!o.closed) loop.emplace_back(o.pts.back(), o.pts.front(), 0.0);
    AcGePoint3d q = pt;
    // The vertices are in the polyline's plane while pt is in world coordinates; the distance from
    // the plane, q.z, is ignored.
    q.transformBy(AcGeMatrix3d::worldToPlane(o.normal));
    return qnarea::LoopClassify(loop, V2(q.x, q.y), qnarea::kGeTol);
}

int CQNGeoOpr::IsPtIn(const AcGePoint3d& pt, const AcDbObjectId& id) const
{
    AcDbObjectPointer<AcDbPolyline> poly(id, AcDb::kForRead);
    if (poly) return IsPtIn(pt, poly.object());
    const PlanCurve c = FromId(id);
    // Unlike the polyline form, an open curve gets no closing chord and has no inside.
    if (!c.closed) return eGePtOutside;
    return qnarea::LoopClassify(c.segs, V2(pt.x, pt.y), qnarea::kGeTol);
}

namespace {
std::atomic<long long> g_intersectOrCoverCount{0};
}  // namespace

long long CQNGeoOpr::GetIntersectOrCoverCount() { return g_intersectOrCoverCount.load(); }
void CQNGeoOpr::ResetIntersectOrCoverCount() { g_intersectOrCoverCount = 0; }

int CQNGeoOpr::IsIntersectOrCover(const AcDbPolyline* a, const AcDbPolyline* b, double tol) const
{
    // Counted before the null check, so calls that return early count as well.
    ++g_intersectOrCoverCount;
    if (!a || !b) return 0;
    return MeetOrCover(FromPoly(a), FromPoly(b), tol);
}

int CQNGeoOpr::IsIntersectOrCover(const AcDbObjectId& a, const AcDbObjectId& b, double tol) const
{
    ++g_intersectOrCoverCount;
    return MeetOrCover(FromId(a), FromId(b), tol);
}

int CQNGeoOpr::IntersectPoly(const AcDbPolyline* poly, const AcDbObjectId& id, AcGePoint3dArray& pts) const
{
    if (!poly) return 0;
    const PlanCurve a = FromPoly(poly);
    // The points take the first polyline's elevation as z, since the crossing is computed in plan
    // only.
    const double z = a.segs.empty() ? 0.0 : poly->elevation();
    return Crossings(a, FromId(id), z, pts);
}

int CQNGeoOpr::IntersectPoly(const AcDbPolyline* a, const AcDbPolyline* b, AcGePoint3dArray& pts) const
{
    if (!a || !b) return 0;
    return Crossings(FromPoly(a), FromPoly(b), a->elevation(), pts);
}

int CQNGeoOpr::MovePoly(const AcDbPolyline* poly, const std::vector<double>& dists, AcDbPolyline* result) const
{
    return MovePolyOut_Spec(poly, dists, result, qnarea::kMitreLimit);
}

// The outline is copied before anything is written, so result may be the same object as poly; when
// the move fails, result is left as it was. A mitre limit of zero or less selects the default.
int CQNGeoOpr::MovePolyOut_Spec(const AcDbPolyline* poly, const std::vector<double>& dists, AcDbPolyline* result,
                                double mitreLimit) const
{
    if (!poly || !result || poly->numVerts() < 2) return 0;
    const qnarea::PolyOutline in = qnarea::ReadPoly(*poly);
    qnarea::PolyOutline out;
    bool vanished = false;
    if (!qnarea::OffsetSegments(in, dists, mitreLimit > 0.0 ? mitreLimit : qnarea::kMitreLimit, out, vanished))
        return 0;
    qnarea::WritePoly(out, *result);
    return 1;
}

// Treats the outline as closed whatever its flag, and a positive dist makes it grow. The cheap
// segment-wise move is tried first; the whole-outline offset takes over when a segment turns
// round, an arc collapses or the moved outline crosses itself.
int CQNGeoOpr::MoveSimplePoly_Spec(const AcDbPolyline* poly, double dist, AcDbPolyline* result) const
{
    if (!poly || !result || poly->numVerts() < 2) return 0;
    qnarea::PolyOutline in = qnarea::ReadPoly(*poly);
    in.closed = true;
    const double area = in.Area();
    if (area == 0.0) return 0;
    // Outward is the right-hand side of a counter-clockwise outline.
    const double left = area > 0.0 ? -dist : dist;
    qnarea::PolyOutline out;
    bool vanished = false;
    const bool moved = qnarea::OffsetSegments(in, {left}, qnarea::kMitreLimit, out, vanished);
    if (moved && !vanished) {
        // The segment-wise move is the answer unless it crosses itself.
        AcDbPolyline probe;
        // The self-intersection test takes a host polyline, so the candidate goes into a temporary
        // one and result stays untouched until it passes.
        qnarea::WritePoly(out, probe);
        if (!IsSelfIntersect(&probe)) {
            qnarea::WritePoly(out, *result);
            return 1;
        }
    }
    qnarea::PolyOutline whole;
    if (!qnarea::OffsetWholeOutline(in, left, whole)) return 0;
    qnarea::WritePoly(whole, *result);
    return 1;
}

namespace {

// Tells whether s2 carries on s1 so that one segment can replace both, and gives the bulge of that
// segment.
bool Continues(const PlanSeg& s1, const PlanSeg& s2, double& bulge)
{
    if (s1.IsArc() != s2.IsArc()) return false;
    if (s1.Length() <= qnarea::kGeTol || s2.Length() <= qnarea::kGeTol) return false;
    if (!s1.IsArc()) {
        // The direction test rejects a segment that folds back over the previous one, which the
        // distance test alone could let through.
        if (s1.Tangent(0.0).dot(s2.Tangent(0.0)) <= 0.0) return false;
        if (PlanSeg(s1.A(), s2.B(), 0.0).Distance(s1.B(), true) > qnarea::kGeTol) return false;
        bulge = 0.0;
        return true;
    }
    if ((s1.Sweep() > 0) != (s2.Sweep() > 0)) return false;
    if (qnarea::Dist(s1.Center(), s2.Center()) > qnarea::kGeTol || std::fabs(s1.Radius() - s2.Radius()) > qnarea::kGeTol)
        return false;
    const double sweep = s1.Sweep() + s2.Sweep();
    // A bulge is tan(sweep / 4), which has no finite value at a full turn. Two quarter arcs are
    // fine: they add up to pi and give a bulge of 1.
    if (std::fabs(sweep) >= 2.0 * std::numbers::pi - 1e-9) return false;
    bulge = std::tan(sweep / 4.0);
    return true;
}

}  // namespace

// Removes one vertex per pass and starts again, because every removal makes n and the indices
// stale. Repeated vertices go before inline ones, as Continues refuses segments without length.
// The polyline is rewritten only if a valid outline remains.
int CQNGeoOpr::RemoveVertexNotNeed(AcDbPolyline* poly, int mode) const
{
    if (!poly) return 0;
    qnarea::PolyOutline o = qnarea::ReadPoly(*poly);
    auto& p = o.pts;
    auto& b = o.bulges;
    bool changed = true;
    while (changed) {
        changed = false;
        const int n = static_cast<int>(p.size());
        if (n < 2) break;
        if (mode & eGeRemoveRepeated) {
            for (int i = 0; i < n && !changed; ++i) {
                const int j = i + 1;
                if (j < n && qnarea::Dist(p[i], p[j]) <= qnarea::kGeTol) {
                    // Segment i has no length: vertex j goes, segment i
                    // takes over segment j.
                    b[i] = j < n - 1 || o.closed ? b[j] : b[i];
                    p.erase(p.begin() + j);
                    b.erase(b.begin() + j);
                    changed = true;
                } else if (j == n && o.closed && n > 1 && qnarea::Dist(p[n - 1], p[0]) <= qnarea::kGeTol) {
                    // The last vertex repeats the first: dropping it lets the segment before it
                    // run to vertex 0 with its own bulge.
                    p.pop_back();
                    b.pop_back();
                    changed = true;
                }
            }
        }
        if (changed) continue;
        if (mode & eGeRemoveInline) {
            // The two ends of an open outline have no segment on one side and are never
            // candidates.
            const int first = o.closed ? 0 : 1, last = o.closed ? n - 1 : n - 2;
            for (int k = first; k <= last && !changed; ++k) {
                if (static_cast<int>(p.size()) <= 2) break;
                const int prev = (k - 1 + n) % n;
                const PlanSeg s1(p[prev], p[k], b[prev]);
                const PlanSeg s2(p[k], p[(k + 1) % n], b[k]);
                double bulge = 0.0;
                if (!Continues(s1, s2, bulge)) continue;
                b[prev] = bulge;
                p.erase(p.begin() + k);
                b.erase(b.begin() + k);
                changed = true;
            }
        }
    }
    const int n = static_cast<int>(p.size());
    bool valid = n >= 2;
    // Two vertices joined by two straight segments enclose nothing; at least one must be an arc.
    if (o.closed && n == 2) valid = b[0] != 0.0 || b[1] != 0.0;
    if (!valid) return 0;
    qnarea::WritePoly(o, *poly);
    return 1;
}

// Any contact between two segments counts, except at the vertex that neighbours share. Segments
// without length are skipped, since they would touch their neighbours everywhere.
int CQNGeoOpr::IsSelfIntersect(const AcDbPolyline* poly) const
{
    if (!poly || poly->numVerts() < 2) return 0;
    const qnarea::PolyOutline o = qnarea::ReadPoly(*poly);
    const auto segs = o.Segments();
    const int m = static_cast<int>(segs.size());
    const double tol = qnarea::kGeTol;
    for (int i = 0; i < m; ++i) {
        if (segs[i].Length() <= tol) continue;
        for (int j = i + 1; j < m; ++j) {
            if (segs[j].Length() <= tol) continue;
            // Shared vertices of neighbouring segments may meet.
            std::vector<V2> allowed;
            if (j == i + 1) allowed.push_back(segs[i].B());
            // The first and last segments of a closed outline share the first segment's start.
            // With just two segments both vertices become allowed.
            if (o.closed && i == 0 && j == m - 1) allowed.push_back(segs[i].A());
            // Neighbours that fold back over each other overlap along a stretch, which the allowed
            // vertex must not excuse. lo and hi are fractions of segment i: 0.2 to 0.5 on a length
            // of 100 is an overlap of 30.
            for (auto [lo, hi] : qnarea::OverlapOn(segs[i], segs[j], tol))
                if ((hi - lo) * segs[i].Length() > tol) return 1;
            for (const auto& h : qnarea::SegHits(segs[i], segs[j], tol)) {
                bool ok = false;
                for (const V2& a : allowed)
                    if (qnarea::Dist(a, h.p) <= tol) ok = true;
                if (!ok) return 1;
            }
        }
    }
    return 0;
}

int CQNGeoOpr::IsConterClock(const AcDbPolyline* poly) const
{
    if (!poly || poly->numVerts() < 2) return 0;
    return qnarea::ReadPoly(*poly).Area() > 0.0 ? 1 : 0;
}

// Adds the arcs to the block that owns the ellipse and leaves the ellipse itself in place. The
// arcs belong to this method until the block accepts them, so each early exit has to delete those
// not yet appended.
int CQNGeoOpr::ExplodeEllipse(const AcDbObjectId& ellipseId, AcDbObjectIdArray& ids, int numArcs) const
{
    if (numArcs < 4) return 0;
    std::vector<AcDbArc*> made;
    AcDbObjectId owner;
    {
        AcDbObjectPointer<AcDbEllipse> ell(ellipseId, AcDb::kForRead);
        if (!ell) return 0;
        owner = ell->ownerId();
        for (const auto& a : qnarea::EllipseArcs(*ell.object(), numArcs)) {
            auto* arc = new AcDbArc(a.center, a.normal, a.radius, a.startAngle, a.endAngle);
            arc->setPropertiesFrom(ell.object());
            made.push_back(arc);
        }
    }
    auto dropAll = [&] {
        for (AcDbArc* a : made) delete a;
        return 0;
    };
    if (made.empty() || owner.isNull()) return dropAll();
    AcDbObjectPointer<AcDbBlockTableRecord> block(owner, AcDb::kForWrite);
    if (!block) return dropAll();
    for (std::size_t i = 0; i < made.size(); ++i) {
        AcDbObjectId id;
        if (block->appendAcDbEntity(id, made[i]) != Acad::eOk) {
            // Arcs before i already belong to the database and stay there, with their ids in the
            // list; only the rest are deleted.
            for (std::size_t k = i; k < made.size(); ++k) delete made[k];
            return 0;
        }
        made[i]->close();
        ids.push_back(id);
    }
    return 1;
}
