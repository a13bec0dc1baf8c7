// Curves joined end to end into polylines, a polyline turned to start at a
// point, and a polyline offset to one side.
#include <cmath>
#include <vector>

#include "AreaGeom/QNGeoOpr.h"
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
    // The z of each end is carried along, but nearness is tested in plan and only the first
    // segment's z reaches the new polyline, as its elevation.
    AcGePoint3d a, b;
    double bulge = 0.0;
};
using JoinPiece = std::vector<JoinSeg>;

// Takes the segments last to first, swaps the ends of each and negates its bulge, since an arc
// that turns left one way turns right the other: a to b with bulge 0.4 becomes b to a with bulge
// -0.4.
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
        // Bulge i belongs to the segment that leaves vertex i. With four vertices a closed
        // polyline gives four segments, the modulo leading the last from pts[3] back to pts[0]; an
        // open one stops after three.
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
    // A lone segment stays open even when its ends lie within tol of each other.
    const bool closed = path.size() > 1 && NearIn(path.back().b, path.front().a, tol);
    auto* pl = new AcDbPolyline();
    unsigned int i = 0;
    // Each segment gives only its start vertex and its bulge; its end is taken over by the next
    // start, which may differ by up to tol. An open path therefore needs its last end added, with
    // bulge 0 as nothing leaves it.
    for (const JoinSeg& seg : path) pl->addVertexAt(i++, AcGePoint2d(seg.a.x, seg.a.y), seg.bulge);
    if (!closed) pl->addVertexAt(i, AcGePoint2d(path.back().b.x, path.back().b.y), 0.0);
    pl->setClosed(closed);
    pl->setElevation(path.front().a.z);
    if (like) pl->setPropertiesFrom(like);
    return CGUtilDb::append(pl, db);
}

}  // namespace

namespace QnPoly {

// All curves are read before anything changes, so one that cannot be read ends the call with the
// drawing untouched. The sources are erased only once every path has been appended.
int JoinCurve(const AcDbObjectIdArray& ids, double tol, AcDbObjectIdArray& joined)
{
    std::vector<JoinPiece> pieces;
    AcDbObjectIdArray sources;
    for (const AcDbObjectId& id : ids) {
        JoinPiece piece;
        if (!ReadPiece(id, piece)) return 0;
        if (piece.empty()) continue;
        // pieces and sources grow together, so that an index into one names the same curve in the
        // other.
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
        // Each pass attaches at most one piece and then scans again from the first, because the
        // new end may touch a piece passed over before. A path that has closed takes no more.
        for (bool grown = true; grown;) {
            grown = false;
            if (path.size() > 1 && NearIn(path.back().b, path.front().a, tol)) break;
            for (std::size_t k = 0; k < pieces.size() && !grown; ++k) {
                if (used[k]) continue;
                JoinPiece next = pieces[k];
                // The tail is tried before the head, and a piece that touches with its wrong end
                // is reversed. With the path ending at (10,0), a piece from (20,0) to (10,0) is
                // turned to run from (10,0) to (20,0).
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
        // The sources still exist here, so erasing the paths made so far undoes the join.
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

// A closed polyline can start at any of its vertices, an open one only at either end. A point that
// is no such vertex gives 0 and leaves the polyline as it was.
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
            // Reversed vertex i leaves along the old segment n-2-i, so with n = 4 the bulges
            // become -b[2], -b[1], -b[0] and a closing 0.
            outBulges.push_back(i + 1 < n ? -bulges[n - 2 - i] : 0.0);
        }
    } else {
        std::size_t k = 0;
        while (k < n && !NearIn(pts[k], pt, tol)) ++k;
        if (k == n) return 0;
        for (std::size_t i = 0; i < n; ++i) {
            // With n = 4 and k = 2 the vertices come out as 2, 3, 0, 1, each keeping its own
            // bulge.
            outPts.push_back(pts[(k + i) % n]);
            outBulges.push_back(bulges[(k + i) % n]);
        }
    }
    return ResetPlPtAndBugle(pl.object(), outPts, outBulges);
}

}  // namespace QnPoly

namespace QnFun::ent {

// What does not open as a polyline goes to the overload for a single curve. New ids are added to
// made, whose earlier entries stay.
int OffSetCurve(AcDbObjectId id, double dist, int side, AcDbObjectIdArray& made)
{
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    if (pl.openStatus() != Acad::eOk) {
        AcDbObjectId one;
        if (!OffSetCurve(id, dist, side, one)) return 0;
        made.push_back(one);
        return 1;
    }
    if (side != QNE::eTrendLeft && side != QNE::eTrendRight) return 0;
    // The outline mover takes a distance to the left of each segment.
    auto* moved = new AcDbPolyline();
    if (!CQNGeoOpr::Instance()->MovePoly(pl.object(), {side == QNE::eTrendLeft ? dist : -dist}, moved)) {
        // Not yet in a database, the new polyline still belongs to this function.
        delete moved;
        return 0;
    }
    moved->setPropertiesFrom(pl.object());
    AcDbDatabase* db = id.database();
    const AcDbObjectId newId = CGUtilDb::append(moved, db ? db : acdbHostApplicationServices()->workingDatabase());
    if (newId.isNull()) return 0;
    made.push_back(newId);
    return 1;
}

}  // namespace QnFun::ent
