// Border matching, splitting and segment operations of the common engine:
// parallel edges of two outlines paired for skinning, arcs divided into
// chords, borders cut by outlines, and positions, tangents, extensions and
// middles of plan segments.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "AreaGeom/AreaGeomDefs.h"
#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeBulge.h"
#include "Host/AcGePoint2d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeTol.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/CalEntity.h"
#include "SolidForge/CalAlg_Common.h"
#include "ToolChest/QnCommon.h"

namespace sfmatch {

// Chords of an arc are this far apart (5 degrees).
constexpr double kArcStep = 0.08726646259971647;
// A remainder of an arc up to this angle joins the last chord.
constexpr double kArcRest = 0.03;
// Bulges at most this large are straight.
constexpr double kStraightBulge = 0.0001;
// Chords closer in direction than this (radians) are parallel.
constexpr double kParallelAngle = 0.0001;
// Positions along a border closer than this are one.
constexpr double kPointTol = 1.0;

AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// Segment i of an outline: from vertex i to the next, the last one back to
// vertex 0 whether or not the outline is closed.
struct Segment {
    AcGePoint3d start, end;
    double bulge = 0.0;
};

std::vector<Segment> Segments(const AcDbPolyline& outline)
{
    std::vector<Segment> segs;
    const unsigned n = outline.numVerts();
    for (unsigned i = 0; i < n; ++i) {
        Segment s;
        outline.getPointAt(i, s.start);
        outline.getPointAt((i + 1) % n, s.end);
        outline.getBulgeAt(i, s.bulge);
        segs.push_back(s);
    }
    return segs;
}

// Appends the chords between consecutive points as new straight borders.
void AppendChords(const std::vector<AcGePoint3d>& pts, std::vector<CGeBorder*>& list)
{
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) list.push_back(new CGeBorder(pts[i], pts[i + 1], 0.0));
}

}  // namespace sfmatch

int CCalAlg_Common::MatchParallelBorders(const AcDbPolyline* outlineA, const AcDbPolyline* outlineB,
                                         std::vector<CGeBorder*>& listA, std::vector<CGeBorder*>& listB)
{
    if (!outlineA || !outlineB) return 0;
    const std::vector<sfmatch::Segment> segsA = sfmatch::Segments(*outlineA);
    const std::vector<sfmatch::Segment> segsB = sfmatch::Segments(*outlineB);
    std::vector<std::pair<sfmatch::Segment, sfmatch::Segment>> arcPairs;
    // Each B edge searches A after the last match, so that an unmatched B
    // edge does not use up A's edges for the edges after it.
    std::size_t next = 0;
    for (const sfmatch::Segment& b : segsB) {
        const AcGeVector3d chordB = b.end - b.start;
        for (std::size_t j = next; j < segsA.size(); ++j) {
            const sfmatch::Segment& a = segsA[j];
            const AcGeVector3d chordA = a.end - a.start;
            // A segment without a chord has no direction and pairs with nothing.
            if (chordA.isZeroLength() || chordB.isZeroLength()) continue;
            if (std::fabs(a.bulge) > sfmatch::kStraightBulge && std::fabs(b.bulge) > sfmatch::kStraightBulge) {
                arcPairs.emplace_back(a, b);
                next = j + 1;
                break;
            }
            if (qncommon::IsParallel(chordA, chordB, sfmatch::kParallelAngle)) {
                listA.push_back(new CGeBorder(a.start, a.end, a.bulge));
                listB.push_back(new CGeBorder(b.start, b.end, b.bulge));
                next = j + 1;
                break;
            }
        }
    }
    for (const auto& [a, b] : arcPairs) {
        std::vector<AcGePoint3d> ptsA, ptsB;
        std::vector<double> bulgesA, bulgesB;
        SplitArcSegment(a.start, a.end, a.bulge, ptsA, bulgesA);
        SplitArcSegment(b.start, b.end, b.bulge, ptsB, bulgesB);
        // The longer list loses the points right after its first one.
        std::vector<AcGePoint3d>& longer = ptsA.size() > ptsB.size() ? ptsA : ptsB;
        const std::size_t surplus = ptsA.size() > ptsB.size() ? ptsA.size() - ptsB.size() : ptsB.size() - ptsA.size();
        if (surplus > 0) longer.erase(longer.begin() + 1, longer.begin() + 1 + static_cast<std::ptrdiff_t>(surplus));
        sfmatch::AppendChords(ptsA, listA);
        sfmatch::AppendChords(ptsB, listB);
    }
    return 1;
}

void CCalAlg_Common::SplitArcSegment(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                     std::vector<AcGePoint3d>& points, std::vector<double>& bulges)
{
    AcGePoint2d centre;
    double radius = 0.0, sweep = 0.0;
    if (!(std::fabs(bulge) >= sfmatch::kStraightBulge) ||
        !acgeBulgeToArc(sfmatch::Plan(start), sfmatch::Plan(end), bulge, centre, radius, sweep) ||
        !std::isfinite(sweep)) {
        // A straight segment (or one with no arc to follow) keeps its ends.
        points.push_back(start);
        points.push_back(end);
        bulges.push_back(0.0);
        bulges.push_back(0.0);
        return;
    }
    const double turn = bulge > 0.0 ? sfmatch::kArcStep : -sfmatch::kArcStep;
    const double c = std::cos(turn), s = std::sin(turn);
    sweep = std::fabs(sweep);
    std::vector<AcGePoint3d> pts;
    AcGePoint3d current = start;
    int steps = 0;
    for (int k = 1; k * sfmatch::kArcStep - sweep < sfmatch::kArcRest; ++k) {
        pts.push_back(current);
        const double dx = current.x - centre.x, dy = current.y - centre.y;
        current = AcGePoint3d(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, start.z);
        ++steps;
    }
    if (sweep - steps * sfmatch::kArcStep > sfmatch::kArcRest) pts.push_back(current);
    pts.push_back(end);
    points = std::move(pts);
    bulges.assign(points.size(), 0.0);
}

CGeBorder CCalAlg_Common::MoveBorder(const CGeBorder& border, const AcGeVector3d& offset)
{
    return CGeBorder(border.GetPointBegin() + offset, border.GetPointEnd() + offset, border.GetBulge());
}

CGeBorder& CCalAlg_Common::CreateBorderWithBulge(CGeBorder& out, const CGeBorder& border, const AcGeVector3d& offset)
{
    out = MoveBorder(border, offset);
    return out;
}

int CCalAlg_Common::CutBorderByPolylines(const CGeBorder& border, const std::vector<AcDbPolyline*>& polylines,
                                         std::vector<CGeBorder>& out, int flag)
{
    // The pieces outside every polyline so far.
    std::vector<CGeBorder> outside{border};
    for (const AcDbPolyline* polyline : polylines) {
        if (!polyline) continue;
        std::vector<CGeBorder> kept;
        for (const CGeBorder& piece : outside) {
            std::vector<CGeBorder> parts;
            SplitBorderByPolyline(piece, polyline, parts);
            for (const CGeBorder& part : parts)
                if (GetBorderRelation(polyline, part) == 0) kept.push_back(part);
        }
        outside.swap(kept);
    }
    if (flag == 1) {
        out = outside;
        return static_cast<int>(polylines.size());
    }
    // The rest: the stretches between the outside pieces, from the begin.
    std::vector<CGeBorder> rest;
    AcGePoint3d pos = border.GetPointBegin();
    for (const CGeBorder& piece : outside) {
        if (pos.distanceTo(piece.GetPointBegin()) > sfmatch::kPointTol)
            rest.emplace_back(pos, piece.GetPointBegin(), border.GetBulgeBetween(pos, piece.GetPointBegin()));
        pos = piece.GetPointEnd();
    }
    if (pos.distanceTo(border.GetPointEnd()) > sfmatch::kPointTol)
        rest.emplace_back(pos, border.GetPointEnd(), border.GetBulgeBetween(pos, border.GetPointEnd()));
    out = rest;
    return static_cast<int>(polylines.size());
}

int CCalAlg_Common::IsSegmentOnBoundary(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                        CCalEntity* entity)
{
    if (!entity) return 0;
    const AcDbPolyline* outline = entity->GetBoundPoly();
    std::vector<CGeBorder> borders;
    if (!outline || !AreaOpr::GetBorderFrom(outline, borders) || borders.empty()) return 0;
    const CGeBorder& first = borders.front();
    const bool segArc = qncommon::CompareDbl(bulge, 0.0) != 0;
    const bool firstArc = qncommon::CompareDbl(first.GetBulge(), 0.0) != 0;
    if (segArc && firstArc) {
        AcGePoint2d c1, c2;
        double r = 0.0, sw = 0.0;
        if (!acgeBulgeToArc(sfmatch::Plan(start), sfmatch::Plan(end), bulge, c1, r, sw) ||
            !acgeBulgeToArc(sfmatch::Plan(first.GetPointBegin()), sfmatch::Plan(first.GetPointEnd()),
                            first.GetBulge(), c2, r, sw))
            return 0;
        return qncommon::Compare(c1, c2);
    }
    if (segArc || firstArc) return 0;
    AcGeVector3d d1 = end - start, d2 = first.GetPointEnd() - first.GetPointBegin();
    d1.z = 0.0;
    d2.z = 0.0;
    return qncommon::IsParallel(d1, d2, sfmatch::kArcStep);
}

double CCalAlg_Common::GetDistAlongBorder(const CGeBorder& border, const AcGePoint3d& point, int mode)
{
    const AcGePoint3d closest = border.GetClosestPoint(point, 1);
    double dist = 0.0;
    border.GetDistAtPoint(closest, dist);
    if (!border.IsArc() || border.IsPtOn(closest, sfmatch::kPointTol)) return dist;
    // Off an arc: reach the point round its circle backwards from the begin
    // (mode 1) or onwards from the end.
    const double circle = 2.0 * std::numbers::pi * border.GetRadius();
    if (mode == 1 && dist > 0.0) return dist - circle;
    if (mode != 1 && dist < 0.0) return dist + circle;
    return dist;
}

int CCalAlg_Common::GetTangentsAtDistances(const AcDbPolyline* polyline, const std::vector<double>& distances,
                                           std::vector<AcGeVector3d>& tangents)
{
    if (!polyline) return 0;
    const unsigned n = polyline->numVerts();
    const unsigned segs = polyline->isClosed() ? n : (n > 0 ? n - 1 : 0);
    double reached = 0.0;
    std::size_t k = 0;
    for (unsigned i = 0; i < segs && k < distances.size(); ++i) {
        AcGePoint3d a, b;
        double bulge = 0.0;
        polyline->getPointAt(i, a);
        polyline->getPointAt((i + 1) % n, b);
        polyline->getBulgeAt(i, bulge);
        const CGeBorder seg(a, b, bulge);
        const double len = seg.GetLength();
        // A segment without length has no tangent to give.
        if (!(len > 0.0)) continue;
        const double endDist = reached + len;
        for (; k < distances.size() && CompareWithPrecision(distances[k], endDist, 6) != 1; ++k) {
            const double t = std::clamp((distances[k] - reached) / len, 0.0, 1.0);
            const qnarea::V2 tan = seg.Plan().Tangent(t);
            tangents.emplace_back(tan.x, tan.y, 0.0);
        }
        reached = endDist;
    }
    return 1;
}

int CCalAlg_Common::ClassifySegment(const AcGePoint3d& a, const AcGePoint3d& b, double value)
{
    if (value > 0.03) return 3;
    if (std::fabs(a.y - b.y) < 0.03) return 0;
    if (std::fabs(a.x - b.x) < 0.03) return 1;
    return 2;
}

int CCalAlg_Common::ExtendSegment(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int mode,
                                  const std::vector<double>& lengths, AcGePoint3d& outStart, AcGePoint3d& outEnd,
                                  double& outBulge)
{
    CGeBorder seg(start, end, bulge);
    const bool atStart = mode == 1 || mode == 3, atEnd = mode == 2 || mode == 3;
    if (atStart && (lengths.empty() || !std::isfinite(lengths[0]) || !seg.Extend(lengths[0], 0))) return 0;
    if (atEnd && (lengths.size() < 2 || !std::isfinite(lengths[1]) || !seg.Extend(lengths[1], 1))) return 0;
    outStart = seg.GetPointBegin();
    outEnd = seg.GetPointEnd();
    outBulge = seg.GetBulge();
    return 1;
}

int CCalAlg_Common::IsSegmentContinuation(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                          double bulge1, double bulge2)
{
    const bool line1 = qncommon::CompareDbl(bulge1, 0.0) == 0, line2 = qncommon::CompareDbl(bulge2, 0.0) == 0;
    if (line1 && line2) {
        const AcGeVector3d v1 = p0 - p1, v2 = p1 - p2;
        if (v1.isZeroLength() || v2.isZeroLength()) return 0;
        return v1.normal().isParallelTo(v2.normal(), AcGeTol(AcGeContext::gTol.equalPoint(), 0.01)) ? 1 : 0;
    }
    if (!line1 && !line2) return QnFun::geo::IsSameArc(p0, p1, p2, bulge1, bulge2, 0.001);
    return 0;
}

AcGePoint3d CCalAlg_Common::GetSegmentMidpoint(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                                               const AcGeVector3d& normal)
{
    const AcGePoint3d mid = start + (end - start) * 0.5;
    if (!(std::fabs(bulge) > sfmatch::kStraightBulge) || !std::isfinite(bulge)) return mid;
    AcGeVector3d across = (end - start).crossProduct(normal);
    across.z = 0.0;
    if (across.isZeroLength()) return mid;
    const AcGePoint3d flatMid(mid.x, mid.y, 0.0);
    const CGeBorder arc(AcGePoint3d(start.x, start.y, 0.0), AcGePoint3d(end.x, end.y, 0.0), bulge);
    const CGeBorder line(flatMid, flatMid + across);
    AcGePoint3dArray pts;
    if (arc.IntersectSides(line, eGeExtendNone, eGeExtendBoth, pts) != 1) return mid;
    return AcGePoint3d(pts.front().x, pts.front().y, mid.z);
}

int CCalAlg_Common::FindNearestParallelBorders(CGeArea areaA, CGeArea areaB, int& indexA, int& indexB)
{
    for (int i = 0; i < areaA.GetBorderCount(); ++i) {
        indexA = -1;
        indexB = -1;
        const CGeBorder& a = areaA.GetBorder(i);
        const AcGePoint3d middle = a.GetPointLCent();
        double best = 0.0;
        for (int j = 0; j < areaB.GetBorderCount(); ++j) {
            const CGeBorder& b = areaB.GetBorder(j);
            if (!qncommon::IsParallel(a.GetDirectVct(), b.GetDirectVct(), sfmatch::kParallelAngle)) continue;
            const double dist = b.GetClosestDist(middle);
            if (indexB < 0 || dist < best) {
                best = dist;
                indexB = j;
            }
        }
        if (indexB >= 0) {
            indexA = i;
            return 1;
        }
    }
    return 0;
}
