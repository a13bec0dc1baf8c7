/*
 * Copies a polyline into plain vertices and bulges, moves its segments sideways and writes the
 * result back. ReadPoly and WritePoly are the only steps that touch the host object;
 * OffsetSegments works on the copy in between. Bulge i belongs to the segment leaving vertex i, so
 * both vectors must stay in step. The offset moves each segment on its own, then settles one
 * corner per vertex, and last derives the bulges from the new corners.
 */
#include "PolyOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Host/AcDbPolyline.h"

namespace qnarea {

int PolyOutline::SegmentCount() const
{
    const int n = static_cast<int>(pts.size());
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

// Needs 0 <= i < SegmentCount(); the modulo takes the last segment of a closed outline back to
// vertex 0.
PlanSeg PolyOutline::Segment(int i) const
{
    const int n = static_cast<int>(pts.size());
    return PlanSeg(pts[i], pts[(i + 1) % n], bulges[i]);
}

std::vector<PlanSeg> PolyOutline::Segments() const
{
    std::vector<PlanSeg> out;
    for (int i = 0; i < SegmentCount(); ++i) out.push_back(Segment(i));
    return out;
}

double PolyOutline::Area() const
{
    Loop loop = Segments();
    if (!closed && pts.size() >= 2) loop.emplace_back(pts.back(), pts.front(), 0.0);
    return LoopArea(loop);
}

PolyOutline ReadPoly(const AcDbPolyline& poly)
{
    PolyOutline o;
    for (unsigned int i = 0; i < poly.numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0.0;
        poly.getPointAt(i, p);
        poly.getBulgeAt(i, b);
        o.pts.emplace_back(p.x, p.y);
        o.bulges.push_back(b);
    }
    o.closed = poly.isClosed();
    o.normal = poly.normal();
    o.elevation = poly.elevation();
    return o;
}

void WritePoly(const PolyOutline& o, AcDbPolyline& poly)
{
    poly.reset(false, 0);
    poly.setNormal(o.normal);
    poly.setElevation(o.elevation);
    for (std::size_t i = 0; i < o.pts.size(); ++i)
        poly.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(o.pts[i].x, o.pts[i].y),
                         i < o.bulges.size() ? o.bulges[i] : 0.0);
    poly.setClosed(o.closed);
}

namespace {

struct Moved {
    PlanSeg seg;     // the moved segment (ends moved, not yet joined)
    bool null = false;
};

}  // namespace

bool OffsetSegments(const PolyOutline& in, const std::vector<double>& dists, double mitreLimit, PolyOutline& out,
                    bool& vanished)
{
    vanished = false;
    const int n = static_cast<int>(in.pts.size());
    const int m = in.SegmentCount();
    if (m < 1) return false;
    auto distOf = [&](int i) {
        if (dists.empty()) return 0.0;
        // Distances {5, 10} on four segments give 5, 10, 10, 10; an empty list moves nothing.
        return dists[std::min<std::size_t>(static_cast<std::size_t>(i), dists.size() - 1)];
    };
    std::vector<Moved> moved(m);
    std::vector<PlanSeg> orig(m);
    for (int i = 0; i < m; ++i) {
        const PlanSeg s = in.Segment(i);
        orig[i] = s;
        const double d = distOf(i);
        // Too short to have a direction, so it is only marked here and its corners come from the
        // neighbours.
        if (s.Length() <= kGeTol) {
            moved[i].null = true;
            moved[i].seg = s;
            continue;
        }
        if (!s.IsArc()) {
            const V2 off = (s.B() - s.A()).unit().left() * d;
            moved[i].seg = PlanSeg(s.A() + off, s.B() + off, 0.0);
        } else {
            // A counter-clockwise arc has its centre on the left, so moving left shrinks it:
            // radius 10 and d = 3 give 7, but 13 for a clockwise arc.
            const double r = s.Radius() + (s.Sweep() > 0 ? -d : d);
            if (r <= 1e-9) return false;
            // Scaling both ends about the centre keeps the sweep, so the bulge stays the same.
            const double k = r / s.Radius();
            const V2 c = s.Center();
            moved[i].seg = PlanSeg(c + (s.A() - c) * k, c + (s.B() - c) * k, s.Bulge());
        }
    }
    // A null segment moves with its neighbour.
    auto movedEnd = [&](int i) -> V2 {
        // Walks back over null segments to the nearest one that really moved; movedStart does the
        // same going forward.
        for (int k = 0; k < m; ++k) {
            const int j = ((i - k) % m + m) % m;
            if (!moved[j].null) return k == 0 ? moved[j].seg.B() : moved[j].seg.B();
        }
        return orig[i].B();
    };
    auto movedStart = [&](int i) -> V2 {
        for (int k = 0; k < m; ++k) {
            const int j = (i + k) % m;
            if (!moved[j].null) return moved[j].seg.A();
        }
        return orig[i].A();
    };
    std::vector<V2> corners(n);
    for (int v = 0; v < n; ++v) {
        const bool hasIn = in.closed || v > 0;
        const bool hasOut = in.closed || v < n - 1;
        const int si = (v - 1 + m) % m;  // incoming segment
        const int so = v % m;            // outgoing segment
        if (!hasIn) {
            corners[v] = movedStart(so);
            continue;
        }
        if (!hasOut) {
            corners[v] = movedEnd(si);
            continue;
        }
        const V2 endIn = movedEnd(si), startOut = movedStart(so);
        // The moved ends already meet, or one side is null and has no carrier to intersect.
        if (Dist(endIn, startOut) <= 1e-9 || moved[si].null || moved[so].null) {
            corners[v] = moved[so].null ? endIn : startOut;
            continue;
        }
        const V2 vertex = in.pts[v];
        const auto hits = CarrierHits(moved[si].seg, moved[so].seg, 1e-9);
        if (hits.empty()) {
            corners[v] = startOut;
            continue;
        }
        // Arcs can meet at two points; the one nearest the gap between the moved ends is the
        // corner.
        const V2 mid = (endIn + startOut) * 0.5;
        V2 best = hits.front().p;
        for (const SegHit& h : hits)
            if (Dist(h.p, mid) < Dist(best, mid)) best = h.p;
        // With both distances 10, a square corner lies 14.14 from its old vertex: a mitre limit of
        // 1.5 keeps it, 1.2 falls back to the start of the outgoing segment.
        const double reach = std::max(std::fabs(distOf(si)), std::fabs(distOf(so)));
        corners[v] = (reach > 0.0 && Dist(best, vertex) > mitreLimit * reach) ? startOut : best;
    }
    out = in;
    out.pts = corners;
    for (int i = 0; i < m; ++i) {
        const PlanSeg& s = orig[i];
        const V2 a = corners[i], b = corners[(i + 1) % n];
        if (moved[i].null) {
            out.bulges[i] = in.bulges[i];
            continue;
        }
        if (!s.IsArc()) {
            out.bulges[i] = 0.0;
            // A side 10 long whose neighbours both move in by 6 ends up at -2: it now runs
            // backwards.
            if ((b - a).dot(s.B() - s.A()) < 0.0) vanished = true;
            continue;
        }
        const V2 c = s.Center();
        const double a0 = std::atan2(a.y - c.y, a.x - c.x), a1 = std::atan2(b.y - c.y, b.x - c.x);
        double sweep = s.Sweep() > 0 ? NormAngle(a1 - a0) : -NormAngle(a0 - a1);
        if (Dist(a, b) <= kGeTol && std::fabs(s.Sweep()) < std::numbers::pi) sweep = 0.0;
        // When the ends of a 0.5 rad arc pass each other by 0.1, the sweep reads about 6.18
        // instead of -0.1, which is beyond 0.5 + pi.
        if (std::fabs(sweep) > std::fabs(s.Sweep()) + std::numbers::pi) vanished = true;
        out.bulges[i] = std::tan(sweep / 4.0);
    }
    return true;
}

}  // namespace qnarea
