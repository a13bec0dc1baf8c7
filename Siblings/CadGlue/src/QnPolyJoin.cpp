// Curves joined end to end into polylines, a polyline turned to start at a
// point, and a polyline offset to one side with its corners met again.
#include <cmath>
#include <numbers>
#include <vector>

#include "CadGlue/CurveEdit.h"
#include "CadGlue/GUtilDb.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbArc.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"

namespace {

// One straight or bulged segment in plan.
struct JoinSeg {
    AcGePoint3d a, b;
    double bulge = 0.0;
};
using JoinPiece = std::vector<JoinSeg>;

void ReversePiece(JoinPiece& piece)
{
    JoinPiece out;
    for (auto it = piece.rbegin(); it != piece.rend(); ++it) out.push_back({it->b, it->a, -it->bulge});
    piece.swap(out);
}

// The segments of a line, an arc or a polyline; 0 for other curves.
int ReadPiece(AcDbObjectId id, JoinPiece& piece)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return 0;
    if (auto* line = AcDbLine::cast(ent.object())) {
        piece.push_back({line->startPoint(), line->endPoint(), 0.0});
        return 1;
    }
    if (auto* arc = AcDbArc::cast(ent.object())) {
        JoinSeg seg;
        if (arc->getStartPoint(seg.a) != Acad::eOk || arc->getEndPoint(seg.b) != Acad::eOk ||
            !QnFun::geo::GetArcBugle(arc, seg.bulge))
            return 0;
        piece.push_back(seg);
        return 1;
    }
    if (auto* pl = AcDbPolyline::cast(ent.object())) {
        AcGePoint3dArray pts;
        AcGeDoubleArray bulges;
        if (!QnPoly::GetPlPtAndBugle(pl, pts, bulges) || pts.size() < 2) return 0;
        const std::size_t n = pts.size(), segs = pl->isClosed() ? n : n - 1;
        for (std::size_t i = 0; i < segs; ++i) piece.push_back({pts[i], pts[(i + 1) % n], bulges[i]});
        return 1;
    }
    return 0;
}

bool NearIn(const AcGePoint3d& p, const AcGePoint3d& q, double tol)
{
    return std::hypot(p.x - q.x, p.y - q.y) <= tol;
}

// A new polyline through the segments (closed when it comes back to its
// start), with the properties of `like`.
AcDbObjectId AppendPath(const JoinPiece& path, const AcDbEntity* like, AcDbDatabase* db, double tol)
{
    const bool closed = path.size() > 1 && NearIn(path.back().b, path.front().a, tol);
    auto* pl = new AcDbPolyline();
    unsigned int i = 0;
    for (const JoinSeg& seg : path) pl->addVertexAt(i++, AcGePoint2d(seg.a.x, seg.a.y), seg.bulge);
    if (!closed) pl->addVertexAt(i, AcGePoint2d(path.back().b.x, path.back().b.y), 0.0);
    pl->setClosed(closed);
    pl->setElevation(path.front().a.z);
    if (like) pl->setPropertiesFrom(like);
    return CGUtilDb::append(pl, db);
}

// --- offset ---------------------------------------------------------------------------

// A segment offset to one side: a line, or an arc of its centre, radius and
// turning sense (1 counter-clockwise, -1 clockwise).
struct OffsetSeg {
    AcGePoint3d a, b;
    bool arc = false;
    AcGePoint3d centre;
    double radius = 0.0;
    double turn = 1.0;
};

int LineLineCross(const OffsetSeg& s, const OffsetSeg& t, std::vector<AcGePoint3d>& out)
{
    const double dx1 = s.b.x - s.a.x, dy1 = s.b.y - s.a.y, dx2 = t.b.x - t.a.x, dy2 = t.b.y - t.a.y;
    const double cross = dx1 * dy2 - dy1 * dx2;
    const double len = std::hypot(dx1, dy1) * std::hypot(dx2, dy2);
    if (len <= 0 || std::fabs(cross) <= 1e-9 * len) return 0;
    const double k = ((t.a.x - s.a.x) * dy2 - (t.a.y - s.a.y) * dx2) / cross;
    out.emplace_back(s.a.x + k * dx1, s.a.y + k * dy1, s.a.z);
    return 1;
}

int LineCircleCross(const OffsetSeg& line, const OffsetSeg& arc, std::vector<AcGePoint3d>& out)
{
    const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y, len = std::hypot(dx, dy);
    if (len <= 0) return 0;
    const double ux = dx / len, uy = dy / len;
    const double fx = line.a.x - arc.centre.x, fy = line.a.y - arc.centre.y;
    const double along = -(fx * ux + fy * uy);
    const double px = fx + along * ux, py = fy + along * uy;
    const double h2 = arc.radius * arc.radius - (px * px + py * py);
    if (h2 < 0) return 0;
    const double h = std::sqrt(h2);
    for (double k : {along - h, along + h})
        out.emplace_back(line.a.x + k * ux, line.a.y + k * uy, line.a.z);
    return 1;
}

int CircleCircleCross(const OffsetSeg& s, const OffsetSeg& t, std::vector<AcGePoint3d>& out)
{
    const double dx = t.centre.x - s.centre.x, dy = t.centre.y - s.centre.y, d = std::hypot(dx, dy);
    if (d <= 1e-9 || d > s.radius + t.radius || d < std::fabs(s.radius - t.radius)) return 0;
    const double a = (s.radius * s.radius - t.radius * t.radius + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, s.radius * s.radius - a * a));
    const double mx = s.centre.x + a * dx / d, my = s.centre.y + a * dy / d;
    out.emplace_back(mx - h * dy / d, my + h * dx / d, s.a.z);
    out.emplace_back(mx + h * dy / d, my - h * dx / d, s.a.z);
    return 1;
}

// Where the offsets of two segments that met at `corner` meet again: the
// crossing of their lines or circles nearest to the corner.
int MeetAgain(const OffsetSeg& s, const OffsetSeg& t, const AcGePoint3d& corner, AcGePoint3d& meet)
{
    std::vector<AcGePoint3d> found;
    if (!s.arc && !t.arc)
        LineLineCross(s, t, found);
    else if (!s.arc)
        LineCircleCross(s, t, found);
    else if (!t.arc)
        LineCircleCross(t, s, found);
    else
        CircleCircleCross(s, t, found);
    if (found.empty()) return 0;
    double best = -1;
    for (const AcGePoint3d& p : found) {
        const double d = std::hypot(p.x - corner.x, p.y - corner.y);
        if (best < 0 || d < best) {
            best = d;
            meet = p;
        }
    }
    return 1;
}

// The bulge of the offset arc between its (possibly moved) ends.
double BulgeOf(const OffsetSeg& s)
{
    if (!s.arc) return 0.0;
    const double a0 = std::atan2(s.a.y - s.centre.y, s.a.x - s.centre.x);
    const double a1 = std::atan2(s.b.y - s.centre.y, s.b.x - s.centre.x);
    double sweep = s.turn > 0 ? a1 - a0 : a0 - a1;
    while (sweep <= 0) sweep += 2 * std::numbers::pi;
    while (sweep > 2 * std::numbers::pi) sweep -= 2 * std::numbers::pi;
    return s.turn * std::tan(sweep / 4);
}

}  // namespace

namespace QnPoly {

int JoinCurve(const AcDbObjectIdArray& ids, double tol, AcDbObjectIdArray& joined)
{
    std::vector<JoinPiece> pieces;
    AcDbObjectIdArray sources;
    for (const AcDbObjectId& id : ids) {
        JoinPiece piece;
        if (!ReadPiece(id, piece)) return 0;
        if (piece.empty()) continue;
        pieces.push_back(piece);
        sources.push_back(id);
    }
    if (pieces.empty()) return 0;
    std::vector<bool> used(pieces.size(), false);
    AcDbObjectIdArray made;
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        JoinPiece path = pieces[first];
        for (bool grown = true; grown;) {
            grown = false;
            if (path.size() > 1 && NearIn(path.back().b, path.front().a, tol)) break;
            for (std::size_t k = 0; k < pieces.size() && !grown; ++k) {
                if (used[k]) continue;
                JoinPiece next = pieces[k];
                if (NearIn(next.front().a, path.back().b, tol) || NearIn(next.back().b, path.back().b, tol)) {
                    if (!NearIn(next.front().a, path.back().b, tol)) ReversePiece(next);
                    path.insert(path.end(), next.begin(), next.end());
                } else if (NearIn(next.back().b, path.front().a, tol) || NearIn(next.front().a, path.front().a, tol)) {
                    if (!NearIn(next.back().b, path.front().a, tol)) ReversePiece(next);
                    path.insert(path.begin(), next.begin(), next.end());
                } else {
                    continue;
                }
                used[k] = grown = true;
            }
        }
        AcDbObjectPointer<AcDbEntity> like(sources[first], AcDb::kForRead);
        AcDbDatabase* db = sources[first].database();
        const AcDbObjectId id =
            AppendPath(path, like.openStatus() == Acad::eOk ? like.object() : nullptr,
                       db ? db : acdbHostApplicationServices()->workingDatabase(), tol);
        if (id.isNull()) {
            QnFun::ent::Erase(made);
            return 0;
        }
        made.push_back(id);
    }
    QnFun::ent::Erase(sources);
    joined.insert(joined.end(), made.begin(), made.end());
    return 1;
}

int ChangePlStartPt(AcDbObjectId id, const AcGePoint3d& pt)
{
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForWrite);
    if (pl.openStatus() != Acad::eOk) return 0;
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    if (!GetPlPtAndBugle(pl.object(), pts, bulges) || pts.empty()) return 0;
    const double tol = QnFun::geo::CalTol();
    const std::size_t n = pts.size();
    if (NearIn(pts[0], pt, tol)) return 1;
    AcGePoint3dArray outPts;
    AcGeDoubleArray outBulges;
    if (!pl->isClosed()) {
        if (!NearIn(pts[n - 1], pt, tol)) return 0;
        for (std::size_t i = 0; i < n; ++i) {
            outPts.push_back(pts[n - 1 - i]);
            outBulges.push_back(i + 1 < n ? -bulges[n - 2 - i] : 0.0);
        }
    } else {
        std::size_t k = 0;
        while (k < n && !NearIn(pts[k], pt, tol)) ++k;
        if (k == n) return 0;
        for (std::size_t i = 0; i < n; ++i) {
            outPts.push_back(pts[(k + i) % n]);
            outBulges.push_back(bulges[(k + i) % n]);
        }
    }
    return ResetPlPtAndBugle(pl.object(), outPts, outBulges);
}

}  // namespace QnPoly

namespace QnFun::ent {

int OffSetCurve(AcDbObjectId id, double dist, int side, AcDbObjectIdArray& made)
{
    {
        AcDbObjectPointer<AcDbPolyline> probe(id, AcDb::kForRead);
        if (probe.openStatus() != Acad::eOk) {
            AcDbObjectId one;
            if (!OffSetCurve(id, dist, side, one)) return 0;
            made.push_back(one);
            return 1;
        }
    }
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    if (!QnPoly::GetPlPtAndBugle(pl.object(), pts, bulges) || pts.size() < 2) return 0;
    const bool closed = pl->isClosed();
    const std::size_t n = pts.size(), count = closed ? n : n - 1;
    const double tol = geo::CalTol();
    std::vector<OffsetSeg> segs;
    std::vector<AcGePoint3d> corners;  // the source vertex at the start of each kept segment
    for (std::size_t i = 0; i < count; ++i) {
        const AcGePoint3d& a = pts[i];
        const AcGePoint3d& b = pts[(i + 1) % n];
        if (NearIn(a, b, tol)) continue;
        OffsetSeg seg;
        if (std::fabs(bulges[i]) < 1e-12) {
            if (!OffSetLine(a, b, dist, side, seg.a, seg.b)) return 0;
        } else {
            AcGePoint3d c;
            if (!geo::GetOrigin(a, b, bulges[i], c) || !OffSetArc(a, b, bulges[i], dist, side, seg.a, seg.b))
                return 0;
            seg.arc = true;
            seg.centre = c;
            seg.radius = std::hypot(seg.a.x - c.x, seg.a.y - c.y);
            seg.turn = bulges[i] > 0 ? 1.0 : -1.0;
        }
        segs.push_back(seg);
        corners.push_back(a);
    }
    if (segs.empty()) return 0;
    // Each corner: the two offsets meet again where their lines or circles
    // cross; offsets that no longer cross are bridged by a straight piece.
    std::vector<OffsetSeg> out;
    const std::size_t joints = closed ? segs.size() : segs.size() - 1;
    std::vector<bool> bridge(segs.size(), false);
    for (std::size_t j = 0; j < joints; ++j) {
        OffsetSeg& s = segs[j];
        OffsetSeg& t = segs[(j + 1) % segs.size()];
        if (NearIn(s.b, t.a, tol)) {
            t.a = s.b;
            continue;
        }
        AcGePoint3d meet;
        if (MeetAgain(s, t, corners[(j + 1) % segs.size()], meet)) {
            s.b = meet;
            t.a = meet;
        } else {
            bridge[j] = true;
        }
    }
    JoinPiece path;
    for (std::size_t j = 0; j < segs.size(); ++j) {
        if (NearIn(segs[j].a, segs[j].b, tol)) continue;
        path.push_back({segs[j].a, segs[j].b, BulgeOf(segs[j])});
        if (bridge[j]) path.push_back({segs[j].b, segs[(j + 1) % segs.size()].a, 0.0});
    }
    if (path.empty()) return 0;
    AcDbDatabase* db = id.database();
    const AcDbObjectId newId =
        AppendPath(path, pl.object(), db ? db : acdbHostApplicationServices()->workingDatabase(), tol);
    if (newId.isNull()) return 0;
    made.push_back(newId);
    return 1;
}

}  // namespace QnFun::ent
