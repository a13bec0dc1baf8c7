/*
 * Answers plan questions about borders: it makes one from an entity, places it against an outline,
 * tests two for being parallel, removes covered stretches and collects crossings. The calculations
 * run on PlanSeg copies, with positions as parameters from 0 at the begin to 1 at the end. Where a
 * result is a border or a point, its elevation is interpolated back from the ends of the source
 * border. The methods keep no state between calls; only the shared object from Instance lives on
 * until Release.
 */
#include "CmdCore/GeLineOpr.h"

#include <algorithm>
#include <cmath>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/PlanGeom.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"

using qnarea::PlanSeg;

CGeLineOpr* CGeLineOpr::s_instance = nullptr;

CGeLineOpr* CGeLineOpr::Instance()
{
    // Made on first use, and again after a Release, so a pointer from before Release must not be
    // kept.
    if (!s_instance) s_instance = new CGeLineOpr();
    return s_instance;
}

void CGeLineOpr::Release()
{
    delete s_instance;
    s_instance = nullptr;
}

CGeBorder CGeLineOpr::CreateBorder(const AcDbEntity* ent) const
{
    std::vector<CGeBorder> borders;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
        // A closed polyline has one more segment, back to its start: two vertices give one segment
        // when open but two when closed, and only a single segment makes a border.
        const unsigned int segs = pl->numVerts() < 2 ? 0 : (pl->isClosed() ? pl->numVerts() : pl->numVerts() - 1);
        if (segs != 1) return {};
        AreaOpr::GetBorderFrom(pl, borders);
    } else if (AcDbLine::cast(ent) || AcDbArc::cast(ent)) {
        AreaOpr::GetBorderFrom(AcDbCurve::cast(ent), borders);
    }
    // Other entity kinds leave the list empty and so give a null border.
    return borders.size() == 1 ? borders.front() : CGeBorder();
}

CGeBorder CGeLineOpr::CreateBorder(const AcDbObjectId& id) const
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return {};
    CGeBorder b = CreateBorder(ent.object());
    if (!b.IsNull()) b.SetAttachObj(id);
    return b;
}

// Cuts the border wherever it meets the outline and classifies the middle of each part; -1 means
// an empty outline.
int CGeLineOpr::GetBorderAllRelation(const CGeArea& outline, const CGeBorder& border, double tol) const
{
    if (outline.GetBorderCount() == 0) return -1;
    qnarea::Loop loop = outline.Plan();
    if (qnarea::Dist(loop.back().B(), loop.front().A()) > qnarea::kGeTol)
        loop.emplace_back(loop.back().B(), loop.front().A(), 0.0);
    const PlanSeg s = border.Plan();
    auto code = [&](int c) { return c == 1 ? eBorderInside : (c == 2 ? eBorderOn : eBorderOutside); };
    // A border this short is not cut; its middle point decides.
    if (s.Length() <= tol) return code(qnarea::LoopClassify(loop, s.At(0.5), tol));
    std::vector<double> ts{0.0, 1.0};
    for (const PlanSeg& side : loop) {
        // In a square from 0 to 10, a border from (5,5) to (15,5) is cut at 0.5. The middles at x
        // 7.5 and 12.5 lie inside and outside, which gives eBorderCross.
        for (const auto& h : qnarea::SegHits(s, side, tol)) ts.push_back(std::clamp(h.t1, 0.0, 1.0));
        // The ends of a stretch running along a side are cuts too, so that stretch is classified
        // apart from what precedes and follows it.
        for (auto [lo, hi] : qnarea::OverlapOn(s, side, tol)) {
            ts.push_back(lo);
            ts.push_back(hi);
        }
    }
    std::sort(ts.begin(), ts.end());
    bool in = false, out = false;
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
        // Repeated cuts, as at a corner shared by two sides, leave no part to classify.
        if (ts[i + 1] <= ts[i]) continue;
        const int c = qnarea::LoopClassify(loop, s.At((ts[i] + ts[i + 1]) / 2.0), tol);
        if (c == 1) in = true;
        if (c == 0) out = true;
    }
    // Parts on the outline count only when there are no others: one partly on it and otherwise
    // inside is eBorderInside.
    if (in && out) return eBorderCross;
    if (in) return eBorderInside;
    if (out) return eBorderOutside;
    return eBorderOn;
}

int CGeLineOpr::GetBorderAllRelation(const AcDbPolyline* outline, const CGeBorder& border, double tol) const
{
    CGeArea area;
    if (!outline || !area.ResignFrom(outline)) return -1;
    return GetBorderAllRelation(area, border, tol);
}

int CGeLineOpr::IsParallel(const CGeBorder& a, const CGeBorder& b, double angTol, double distTol) const
{
    const PlanSeg s1 = a.Plan(), s2 = b.Plan();
    if (s1.Length() <= distTol || s2.Length() <= distTol) return 0;
    if (s1.IsArc() != s2.IsArc()) return 0;
    // Arcs are parallel when they share a centre; their radii and angTol play no part.
    if (s1.IsArc()) return qnarea::Dist(s1.Center(), s2.Center()) <= distTol ? 1 : 0;
    const qnarea::V2 d1 = s1.Tangent(0.5), d2 = s2.Tangent(0.5);
    // The absolute values fold the angle into 0 to 90 degrees, so opposite directions count as
    // parallel.
    return std::atan2(std::fabs(d1.cross(d2)), std::fabs(d1.dot(d2))) <= angTol ? 1 : 0;
}

int CGeLineOpr::Subtract(const CGeBorder& border, const std::vector<CGeBorder>& list, std::vector<CGeBorder>& result,
                         double tol) const
{
    // Earlier contents are dropped even when the border is too short and the call gives 0.
    result.clear();
    const PlanSeg s = border.Plan();
    const double len = s.Length();
    if (len <= qnarea::kGeTol) return 0;
    std::vector<std::pair<double, double>> covered;
    for (const CGeBorder& b : list)
        for (const auto& iv : qnarea::OverlapOn(s, b.Plan(), tol)) covered.push_back(iv);
    std::sort(covered.begin(), covered.end());
    const AcGePoint3d b0 = border.GetPointBegin(), b1 = border.GetPointEnd();
    auto emit = [&](double t0, double t1) {
        // Remainders no longer than tol are dropped; t is a fraction, hence the factor len.
        if ((t1 - t0) * len <= tol) return;
        CGeBorder piece = CGeBorder::FromPlan(s.Part(t0, t1), b0.z + (b1.z - b0.z) * t0, b0.z + (b1.z - b0.z) * t1);
        piece.SetAttachObj(border.GetAttachObj());
        result.push_back(piece);
    };
    // Walks the sorted stretches, with pos as the end of what is covered so far. Stretches 0.2 to
    // 0.5 and 0.4 to 0.7 leave 0 to 0.2 and 0.7 to 1. The max keeps a stretch nested in a longer
    // one from moving pos back.
    double pos = 0.0;
    for (auto [lo, hi] : covered) {
        if (lo > pos) emit(pos, lo);
        pos = std::max(pos, hi);
    }
    if (pos < 1.0) emit(pos, 1.0);
    // Also 1 when the border is fully covered; result is then empty.
    return 1;
}

int CGeLineOpr::GetBorderInsectPt(const std::vector<CGeBorder>& borders, AcGePoint3dArray& pts,
                                  std::vector<AcGeVector3d>& dirs, int unique, int extend) const
{
    const int ext = extend ? eGeExtendBoth : eGeExtendNone;
    bool any = false;
    for (std::size_t i = 0; i < borders.size(); ++i) {
        const PlanSeg si = borders[i].Plan();
        if (si.Length() <= qnarea::kGeTol) continue;
        std::vector<qnarea::SegHit> hits;
        // Each pair is met once, so a crossing takes its elevation and direction from the border
        // earlier in the list.
        for (std::size_t j = i + 1; j < borders.size(); ++j) {
            const PlanSeg sj = borders[j].Plan();
            if (sj.Length() <= qnarea::kGeTol) continue;
            for (const auto& h : qnarea::SegHits(si, sj, qnarea::kGeTol, ext, ext)) hits.push_back(h);
        }
        std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.t1 < b.t1; });
        const AcGePoint3d b0 = borders[i].GetPointBegin(), b1 = borders[i].GetPointEnd();
        for (const auto& h : hits) {
            // A hit on the extension beyond an end takes the elevation of that end.
            const AcGePoint3d p(h.p.x, h.p.y, b0.z + (b1.z - b0.z) * std::clamp(h.t1, 0.0, 1.0));
            if (unique) {
                bool seen = false;
                // Compares in plan only, and also with points the caller had in pts. A skipped
                // point adds no direction, so both lists grow together.
                for (const AcGePoint3d& q : pts)
                    if (std::hypot(q.x - p.x, q.y - p.y) <= qnarea::kGeTol) seen = true;
                if (seen) continue;
            }
            const qnarea::V2 t = si.Tangent(h.t1);
            pts.push_back(p);
            dirs.emplace_back(t.x, t.y, 0.0);
            any = true;
        }
    }
    return any ? 1 : 0;
}
