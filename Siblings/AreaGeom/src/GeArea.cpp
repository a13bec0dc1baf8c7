/*
 * Holds an outline as an ordered list of borders, where each end should meet the next begin and
 * the last should meet the first. ResignFrom or Set fills the list, and Adjust then tidies it and
 * fixes its direction. Measurements and point tests first turn the list into a plan loop through
 * Plan, so heights matter only where points or a polyline are handed back.
 */
#include "AreaGeom/GeArea.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AreaGeom/AreaOpr.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbPolyline.h"
#include "PlanConv.h"

using qnarea::PlanSeg;
using qnarea::V2;
using qnarea::P2;


// An open polyline is accepted: when its ends lie further apart than kGeTol, a straight border
// from last to first closes it. A null polyline or one with fewer than two vertices leaves the
// area empty.
int CGeArea::ResignFrom(const AcDbPolyline* poly)
{
    m_borders.clear();
    if (!poly || poly->numVerts() < 2) return 0;
    AreaOpr::GetBorderFrom(poly, m_borders);
    if (!poly->isClosed()) {
        const AcGePoint3d first = m_borders.front().GetPointBegin(), last = m_borders.back().GetPointEnd();
        if (qnarea::Dist(P2(first), P2(last)) > qnarea::kGeTol) m_borders.emplace_back(last, first, 0.0);
    }
    return 1;
}

int CGeArea::ResignFrom(const AcDbObjectId& id)
{
    m_borders.clear();
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (!curve) return 0;
    if (const AcDbPolyline* pl = AcDbPolyline::cast(curve.object())) return ResignFrom(pl);
    AreaOpr::GetBorderFrom(curve.object(), m_borders);
    // Unlike a polyline, another curve gets no closing border, so an open one answers 0. Its
    // borders stay stored even then.
    return IsClosed() && !m_borders.empty() ? 1 : 0;
}

// The borders are stored whatever the answer; 0 only reports that they do not close.
int CGeArea::Set(const std::vector<CGeBorder>& borders)
{
    m_borders = borders;
    return IsClosed() ? 1 : 0;
}

int CGeArea::Get(std::vector<CGeBorder>& borders) const
{
    borders = m_borders;
    return GetBorderCount();
}

qnarea::Loop CGeArea::Plan() const
{
    qnarea::Loop loop;
    loop.reserve(m_borders.size());
    for (const CGeBorder& b : m_borders) loop.push_back(b.Plan());
    return loop;
}

int CGeArea::IsClosed(double tol) const
{
    if (m_borders.empty()) return 0;
    for (std::size_t i = 0; i < m_borders.size(); ++i) {
        const CGeBorder& a = m_borders[i];
        // The modulo pairs the last border with the first. A lone border is compared with itself
        // and passes only if its own ends meet.
        const CGeBorder& b = m_borders[(i + 1) % m_borders.size()];
        if (qnarea::Dist(P2(a.GetPointEnd()), P2(b.GetPointBegin())) > tol) return 0;
    }
    return 1;
}

double CGeArea::GetArea() const { return std::fabs(qnarea::LoopArea(Plan())); }

double CGeArea::GetLength() const { return qnarea::LoopLength(Plan()); }

int CGeArea::IsConterClock() const { return qnarea::LoopArea(Plan()) > 0.0 ? 1 : 0; }

int CGeArea::IsPtIn(const AcGePoint3d& pt, double tol) const
{
    // Only class 1 counts as inside here, whereas IsBorderIn rejects only class 0.
    return qnarea::LoopClassify(Plan(), P2(pt), tol) == 1 ? 1 : 0;
}

int CGeArea::IsPtOn(const AcGePoint3d& pt, double tol) const
{
    int index = -1;
    return IsPtOn(pt, index, tol);
}

int CGeArea::IsPtOn(const AcGePoint3d& pt, int& index, double tol) const
{
    // The index stays -1 unless the point lies within the tolerance, so a caller never gets a
    // stale or merely nearest side.
    index = -1;
    if (m_borders.empty()) return 0;
    int nearest = -1;
    const double d = qnarea::LoopDistance(Plan(), P2(pt), &nearest);
    if (d > tol) return 0;
    index = nearest;
    return 1;
}

int CGeArea::GetPtOn(const AcGePoint3d& pt, int& index, double tol) const { return IsPtOn(pt, index, tol); }

// Cuts the border at its hits with the outline and tests the middle of each piece, since the class
// can change only at a hit. Hits at 0.25 and 0.75 give pieces with middles 0.125, 0.5 and 0.875;
// one middle of class 0 makes the answer 0.
int CGeArea::IsBorderIn(const CGeBorder& border, double tol) const
{
    if (m_borders.empty()) return 0;
    const qnarea::Loop loop = Plan();
    const PlanSeg s = border.Plan();
    // A border no longer than the tolerance is judged by its middle alone.
    if (s.Length() <= tol) return qnarea::LoopClassify(loop, s.At(0.5), tol) != 0 ? 1 : 0;
    std::vector<double> ts{0.0, 1.0};
    for (const PlanSeg& side : loop)
        for (const auto& h : qnarea::SegHits(s, side, tol)) ts.push_back(std::clamp(h.t1, 0.0, 1.0));
    std::sort(ts.begin(), ts.end());
    for (std::size_t i = 0; i + 1 < ts.size(); ++i) {
        // Repeated parameters, such as a hit at an end or at a corner shared by two sides, leave
        // empty pieces that have nothing to test.
        if (ts[i + 1] - ts[i] <= 0.0) continue;
        if (qnarea::LoopClassify(loop, s.At((ts[i] + ts[i + 1]) / 2.0), tol) == 0) return 0;
    }
    return 1;
}

// Points are appended to pts in order along the border, without clearing it, while num counts only
// the ones added by this call.
int CGeArea::IntersectWith(const CGeBorder& border, int& num, AcGePoint3dArray& pts, double tol) const
{
    const PlanSeg s = border.Plan();
    std::vector<qnarea::SegHit> all;
    for (const CGeBorder& side : m_borders)
        for (const auto& h : qnarea::SegHits(s, side.Plan(), tol)) {
            bool dup = false;
            // A hit at a corner is found on both adjoining sides; it is kept once.
            for (const auto& u : all)
                if (qnarea::Dist(u.p, h.p) <= tol) dup = true;
            if (!dup) all.push_back(h);
        }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.t1 < b.t1; });
    const AcGePoint3d b0 = border.GetPointBegin(), b1 = border.GetPointEnd();
    for (const auto& h : all) {
        const double t = std::clamp(h.t1, 0.0, 1.0);
        // The height runs linearly along the tested border, not the outline: from 0 to 10, a hit
        // at 0.25 gets 2.5.
        pts.emplace_back(h.p.x, h.p.y, b0.z + (b1.z - b0.z) * t);
    }
    num = static_cast<int>(all.size());
    return num > 0 ? 1 : 0;
}

int CGeArea::GetPoly(AcDbPolyline* poly) const
{
    if (!poly || m_borders.empty()) return 0;
    poly->reset(false, 0);
    poly->setNormal(AcGeVector3d(0.0, 0.0, 1.0));
    // The polyline is flat, so the first border's begin sets the height for all vertices.
    poly->setElevation(m_borders.front().GetPointBegin().z);
    unsigned int i = 0;
    for (const CGeBorder& b : m_borders) {
        const AcGePoint3d p = b.GetPointBegin();
        poly->addVertexAt(i++, AcGePoint2d(p.x, p.y), b.GetBulge());
    }
    poly->setClosed(true);
    return 1;
}

// Only begin points are given, because in a closed outline each end is the next begin. The bulge
// at an index belongs to the side leaving that point.
int CGeArea::GetAreaInfo(AcGePoint3dArray& pts, std::vector<double>& bulges) const
{
    pts.clear();
    bulges.clear();
    for (const CGeBorder& b : m_borders) {
        pts.push_back(b.GetPointBegin());
        bulges.push_back(b.GetBulge());
    }
    return m_borders.empty() ? 0 : 1;
}

namespace {

// The border continuing `a` on its line or circle, or false.
bool Merge(const CGeBorder& a, const CGeBorder& b, CGeBorder& out)
{
    const PlanSeg s1 = a.Plan(), s2 = b.Plan();
    if (s1.IsArc() != s2.IsArc()) return false;
    if (qnarea::Dist(s1.B(), s2.A()) > qnarea::kGeTol) return false;
    if (!s1.IsArc()) {
        // Borders that fold back on themselves share a line but must not be joined, as that would
        // lose the turning point.
        if (s1.Tangent(0.0).dot(s2.Tangent(0.0)) <= 0.0) return false;
        const PlanSeg whole(s1.A(), s2.B(), 0.0);
        if (whole.Distance(s1.B(), true) > qnarea::kGeTol) return false;
        out = CGeBorder(a.GetPointBegin(), b.GetPointEnd(), 0.0);
        return true;
    }
    if ((s1.Sweep() > 0) != (s2.Sweep() > 0)) return false;
    if (qnarea::Dist(s1.Center(), s2.Center()) > qnarea::kGeTol || std::fabs(s1.Radius() - s2.Radius()) > qnarea::kGeTol)
        return false;
    const double sweep = s1.Sweep() + s2.Sweep();
    // A full turn has no finite bulge, since tan(2 pi / 4) diverges. Two half circles therefore
    // stay two borders.
    if (std::fabs(sweep) >= 2.0 * std::numbers::pi - 1e-9) return false;
    // Sweeps add but bulges do not: two quarter arcs make a half circle with bulge tan(pi/4) = 1.
    out = CGeBorder(a.GetPointBegin(), b.GetPointEnd(), std::tan(sweep / 4.0));
    return true;
}

}  // namespace

// Drops null borders, joins neighbours on the same line or circle, and makes the outline
// counter-clockwise. The list is replaced even when the answer is 0.
int CGeArea::Adjust()
{
    std::vector<CGeBorder> kept;
    for (const CGeBorder& b : m_borders)
        if (!b.IsNull()) kept.push_back(b);
    bool changed = true;
    // Each join shifts the indices, so the scan starts again. It ends because each join also
    // shortens the list by one.
    while (changed && kept.size() > 1) {
        changed = false;
        for (std::size_t i = 0; i < kept.size() && kept.size() > 1; ++i) {
            const std::size_t j = (i + 1) % kept.size();
            CGeBorder merged;
            if (!Merge(kept[i], kept[j], merged)) continue;
            merged.SetAttachObj(kept[i].GetAttachObj());
            if (j == 0) {
                // The last border continues into the first: the merged one
                // takes the first place.
                kept.front() = merged;
                kept.pop_back();
            } else {
                kept[i] = merged;
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(j));
            }
            changed = true;
            break;
        }
    }
    m_borders = kept;
    if (qnarea::LoopArea(Plan()) < 0.0) Reverse();
    // Two borders can be enough, since arcs may enclose an area between them.
    return (m_borders.size() >= 2 && IsClosed() && GetArea() > 0.0) ? 1 : 0;
}

// Order and direction must both be turned; doing only one would break the rule that each end meets
// the next begin.
void CGeArea::Reverse()
{
    std::reverse(m_borders.begin(), m_borders.end());
    for (CGeBorder& b : m_borders) b.Reverse();
}
