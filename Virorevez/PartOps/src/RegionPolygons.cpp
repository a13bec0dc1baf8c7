// How plan outlines lie to each other: overlap searches over sets of
// outlines, the relation of two polylines, components at a point, and edits
// of outlines.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <fmt/printf.h>

#include "AreaGeom/AreaOpr.h"
#include "AreaGeom/BoundIntersect.h"
#include "AreaGeom/GeArea.h"
#include "AreaGeom/QNGeoOpr.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjOp.h"
#include "PartOps/SLPubFun.h"
#include "PartOpsPrint.h"
#include "RegionBoxes.h"
#include "ToolChest/QnCommon.h"

namespace SLPubFun {

namespace {

using partops::EntityBox;
using partops::IdOfKey;
using partops::OutlineBox;
using partops::RegionKey;
using partops::kRegionMeetTol;
using partops::kRegionClockTests;

constexpr const char* kPolyUnit = "SLPubFun";
// The tolerance of a border piece lying in an area.
constexpr double kBorderInTol = 1e-6;

// The form needs one %s, which the unit name fills. Callers keep the returned string in a local so
// that the c_str() they hand to Guard stays valid for the whole call.
std::string PolyMarker(const char* form) { return fmt::sprintf(form, kPolyUnit); }

// 1 when the closed outline's area holds every piece. An outline without
// pieces (a single vertex, an entity that is no curve) is held by nothing,
// or it would meet every closed outline however far away.
int HoldsAllPieces(const std::vector<CGeBorder>& outer, const std::vector<CGeBorder>& inner)
{
    if (inner.empty()) return 0;
    const CGeArea area(outer);
    // One piece outside the area settles the answer, so the loop stops there.
    for (const CGeBorder& piece : inner)
        if (!area.IsBorderIn(piece, kBorderInTol)) return 0;
    return 1;
}

// The containment half of the meet-or-contain test, on border pieces.
int PolyOneHoldsTheOther(bool aClosed, const std::vector<CGeBorder>& a, bool bClosed, const std::vector<CGeBorder>& b)
{
    // Only a closed outline encloses an area, so an open one can be held but cannot hold. Both
    // directions are tried because the caller doesn't know which outline is the larger.
    if (aClosed && HoldsAllPieces(a, b)) return 1;
    if (bClosed && HoldsAllPieces(b, a)) return 1;
    return 0;
}

// 1 when the host finds at least one point where the outlines meet.
int PolyOutlinesMeet(const AcDbPolyline& a, const AcDbPolyline& b)
{
    AcGePoint3dArray points;
    // kOnBothOperands extends neither curve, so a point counts only where both outlines really
    // run. A call that fails is treated as no meeting.
    return a.intersectWith(&b, AcDb::kOnBothOperands, points) == Acad::eOk && !points.empty() ? 1 : 0;
}

}  // namespace

int IsObjIntersectWith(const AcDbPolyline& a, const AcDbPolyline& b)
{
    if (a.numVerts() == 0 || b.numVerts() == 0) return 0;
    // Crossing borders settle it first. Containment needs its own test since nested outlines share
    // no point: a square from 2 to 8 inside one from 0 to 10 gives no intersection, yet the larger
    // holds its pieces and the answer is 1.
    if (PolyOutlinesMeet(a, b)) return 1;
    std::vector<CGeBorder> piecesA, piecesB;
    AreaOpr::GetBorderFrom(&a, piecesA);
    AreaOpr::GetBorderFrom(&b, piecesB);
    return PolyOneHoldsTheOther(a.isClosed(), piecesA, b.isClosed(), piecesB);
}

int IsObjIntersectWith(const AcDbPolyline& a, const AcDbObjectId& b)
{
    if (a.numVerts() == 0) return 0;
    AcGePoint3dArray points;
    // An intersection call that fails or finds no point falls through to the containment test
    // rather than ending in 0.
    if (CQNGeoOpr::Instance()->IntersectPoly(&a, b, points) && !points.empty()) return 1;
    std::vector<CGeBorder> piecesA, piecesB;
    AreaOpr::GetBorderFrom(&a, piecesA);
    AreaOpr::GetBorderFrom(b, piecesB);
    return PolyOneHoldsTheOther(a.isClosed(), piecesA, QnPoly::IsClose(b) != 0, piecesB);
}

int IsObjIntersectWith(const AcDbObjectId& a, const AcDbObjectId& b)
{
    // The pointer keeps the first polyline open for read until the comparison is done and closes
    // it on return. An id that does not open as a polyline answers 0.
    AcDbObjectPointer<AcDbPolyline> poly(a, AcDb::kForRead);
    if (!poly) return 0;
    return IsObjIntersectWith(*poly.object(), b);
}

// Tells whether b lies in a, judged by b's start point alone. That stands for the whole of b only
// when the borders do not cross, which GetRelationWith rules out before it asks.
int IsOnePolyInAnother(const AcDbPolyline& a, const AcDbPolyline& b)
{
    if (!a.isClosed()) return 0;
    AcGePoint3d start;
    if (b.getStartPoint(start) != Acad::eOk) return 0;
    double param = 0.0;
    // A parameter is found when the start point lies on a's border; such a point counts as inside,
    // without the area test.
    if (a.getParamAtPoint(start, param) == Acad::eOk) return 1;
    return CQNGeoOpr::Instance()->IsPtIn(start, &a) ? 1 : 0;
}

EPlyRelation GetRelationWith(const AcDbPolyline& a, const AcDbPolyline& b)
{
    // The order matters: the containment questions look at one start point and would give a
    // crossing pair a wrong relation. Outlines that merely touch are reported as intersecting.
    // ePlyContains means that a holds b, ePlyInside that b holds a.
    if (PolyOutlinesMeet(a, b)) return ePlyIntersect;
    if (IsOnePolyInAnother(a, b)) return ePlyContains;
    if (IsOnePolyInAnother(b, a)) return ePlyInside;
    return ePlyApart;
}

int GetPolysAccordWith(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& found,
                       int mask)
{
    AcDbObjectIdArray near;
    // The box pass narrows the candidates before polylines are opened. With ePlyApart in the mask,
    // only apart outlines whose boxes passed it can be found, not the distant ones.
    GetObjInPerhaps(poly, candidates, near);
    for (const AcDbObjectId& id : near) {
        AcDbObjectPointer<AcDbPolyline> other(id, AcDb::kForRead);
        if (!other) continue;
        const int relation = GetRelationWith(poly, *other.object());
        other.close();
        // The mask is tested bit by bit, so relations can be combined with |. Hits are appended,
        // and the return also counts entries that were in found before the call.
        if (relation & mask) found.push_back(id);
    }
    return found.empty() ? 0 : 1;
}

int GetObjIn(const ObjPolyMap& polys, ObjIdsMap& out)
{
    CBoundIntersect index;
    for (int i = 0; i < polys.GetSize(); ++i) {
        const AcDbPolyline* poly = polys.GetValueAt(i);
        double box[4];
        // A null polyline or one without extents gets no region, so it appears neither as a key
        // nor as a partner.
        if (poly && OutlineBox(*poly, box)) index.AddRegion(RegionKey(polys.GetKeyAt(i)), box);
    }
    std::vector<_boundInItem> overlaps;
    index.GetInBound(overlaps);
    // The map's polyline of a key, null when missing or without vertices.
    auto outlineOf = [&](const AcDbObjectId& id) -> const AcDbPolyline* {
        const int at = polys.Find(id);
        if (at < 0) return nullptr;
        const AcDbPolyline* poly = polys.GetValueAt(at);
        return poly && poly->numVerts() > 0 ? poly : nullptr;
    };
    for (const _boundInItem& entry : overlaps) {
        const AcDbObjectId key = IdOfKey(entry.id);
        if (!QnFun::ent::IsObjectValid(key)) continue;
        const AcDbPolyline* keyPoly = outlineOf(key);
        if (!keyPoly) continue;
        AcDbObjectIdArray found;
        for (std::int64_t k : entry.ids) {
            const AcDbObjectId o = IdOfKey(k);
            // A key given twice is listed against itself: skipped, and each
            // partner is given once.
            if (o == key || std::find(found.begin(), found.end(), o) != found.end()) continue;
            if (!QnFun::ent::IsObjectValid(o)) continue;
            const AcDbPolyline* other = outlineOf(o);
            // The boxes only suggest a pair; the outlines must also meet or cover within the
            // tolerance.
            if (other && CQNGeoOpr::Instance()->IsIntersectOrCover(other, keyPoly, kRegionMeetTol)) found.push_back(o);
        }
        // A key is added even when nothing was found for it. The return value thus says that there
        // are items, not that outlines overlap, and callers have to look at the lists.
        out.Add(key, found);
    }
    qncommon::EndClock(kRegionClockTests);
    return out.GetSize() > 0 ? 1 : 0;
}

// The first list is taken by value because the ids of b are appended to it, so that both lists
// share one index.
int GetPolyIn(AcDbObjectIdArray a, const AcDbObjectIdArray& b, ObjIdsMap& out)
{
    const std::unordered_set<AcDbObjectId> inB(b.begin(), b.end());
    CBoundIntersect index;
    // Whether each region added comes from list A (A's ids come first).
    std::vector<char> fromA;
    const size_t countA = a.size();
    a.insert(a.end(), b.begin(), b.end());
    for (size_t i = 0; i < a.size(); ++i) {
        double box[4];
        if (!EntityBox(a[i], box)) continue;
        index.AddRegion(RegionKey(a[i]), box);
        // Grows only together with the index, so that fromA[r] describes the r-th region added.
        // With a = {p, q}, b = {r} and no box for q, the index holds p and r and fromA is {1, 0}.
        fromA.push_back(i < countA ? 1 : 0);
    }
    std::vector<_boundInItem> overlaps;
    index.GetInBound(overlaps);
    // Relies on the overlap list having one entry per region in the order of adding. Entries of
    // b's regions are skipped as keys; they matter as partners of a's.
    for (size_t r = 0; r < overlaps.size() && r < fromA.size(); ++r) {
        if (!fromA[r]) continue;
        const AcDbObjectId key = IdOfKey(overlaps[r].id);
        if (!QnFun::ent::IsObjectValid(key)) continue;
        AcDbObjectIdArray found;
        for (std::int64_t k : overlaps[r].ids) {
            const AcDbObjectId o = IdOfKey(k);
            // An id in both lists is listed against its own second region
            // and may be listed twice: a component does not meet itself, and
            // each partner is given once.
            if (o == key || !inB.count(o) || !QnFun::ent::IsObjectValid(o)) continue;
            if (std::find(found.begin(), found.end(), o) != found.end()) continue;
            if (CQNGeoOpr::Instance()->IsIntersectOrCover(key, o, kRegionMeetTol)) found.push_back(o);
        }
        // An id of the first list without partners still gets an item with an empty list.
        out.Add(key, found);
    }
    return out.GetSize() > 0 ? 1 : 0;
}

int GetIntersectObjsPerhaps(const AcDbObjectIdArray& ids, ObjIdsMap& out)
{
    CBoundIntersect index;
    for (const AcDbObjectId& id : ids) {
        double box[4];
        if (EntityBox(id, box)) index.AddRegion(RegionKey(id), box);
    }
    std::vector<_boundInItem> overlaps;
    index.GetInBound(overlaps);
    for (const _boundInItem& entry : overlaps) {
        // Partners are taken over as the index lists them, with no outline test and no check for
        // repeated or invalid ids. A caller who needs real contact must test the pairs.
        AcDbObjectIdArray partners;
        for (std::int64_t k : entry.ids) partners.push_back(IdOfKey(k));
        out.Add(IdOfKey(entry.id), partners);
    }
    return out.GetSize() > 0 ? 1 : 0;
}

int GetIntersectObjsPerhaps(const std::vector<AcDbPolyline*>& polys, std::vector<_boundInItem>& out)
{
    CBoundIntersect index;
    for (size_t i = 0; i < polys.size(); ++i) {
        double box[4];
        // The key is the position in polys, not an object id. A null or boxless polyline is
        // skipped but keeps its number, so {p0, null, p2} yields keys 0 and 2 and callers can use
        // a key to index their own arrays.
        if (polys[i] && OutlineBox(*polys[i], box)) index.AddRegion(static_cast<std::int64_t>(i), box);
    }
    index.GetInBound(out);
    return out.empty() ? 0 : 1;
}

int GetObjInByPoint(AcGePoint3d pt, double h, const AcDbObjectIdArray& ids, AcDbObjectIdArray& found)
{
    AcDbPolyline square;
    // A square of side 2h around the point, z dropped: (10, 20) with h = 5 has the corners (15,
    // 25), (5, 25), (5, 15) and (15, 15).
    const AcGePoint2d corners[] = {{pt.x + h, pt.y + h}, {pt.x - h, pt.y + h}, {pt.x - h, pt.y - h}, {pt.x + h, pt.y - h}};
    for (unsigned i = 0; i < 4; ++i) square.addVertexAt(i, corners[i]);
    // Needed for more than the fourth edge: only a closed outline can hold another, so an open
    // square would miss a component lying wholly within it.
    square.setClosed(true);
    GetObjIn(square, ids, found);
    return found.empty() ? 0 : 1;
}

void GetAttachObjs(const AcDbObjectId& id, AcDbObjectIdArray& ids)
{
    // An id for which no kind is found leaves ids unchanged.
    if (CGjOp* op = GetGJOpSuitable(id)) op->GetAttachObjs(id, ids);
}

int RemoveVertexNotNeed(AcGePoint3dArray& points, AcGeDoubleArray& bulges, int mode)
{
    const std::string marker = PolyMarker("\n FILE:%s 10/10/2008 14:56");
    return partops::Guard(marker.c_str(), [&] {
        // Every vertex needs its bulge, so arrays of different length are refused, as are fewer
        // than two points.
        if (points.size() < 2 || points.size() != bulges.size()) return 0;
        auto poly = std::make_unique<AcDbPolyline>();
        // The work is done on a temporary polyline. When building or reducing it fails, the
        // caller's arrays are still as they came in; they are cleared only once the reduced
        // outline is ready to be read back.
        if (!QnPoly::ResetPlPtAndBugle(poly.get(), points, bulges) ||
            CQNGeoOpr::Instance()->RemoveVertexNotNeed(poly.get(), mode) != 1)
            return 0;
        points.clear();
        bulges.clear();
        return QnPoly::GetPlPtAndBugle(poly.get(), points, bulges);
    });
}

int GetMinLenthCurve(double length, AcDbObjectIdArray& ids)
{
    const std::string marker = PolyMarker("\n FILE:%s 10/10/2008 15:30");
    return partops::Guard(marker.c_str(), [&] {
        ids.clear();
        // The tolerance is added so that a curve measuring just `length` passes the strict
        // comparison below in spite of rounding.
        const double limit = length + QnFun::geo::CalTol();
        AcDbObjectIdArray all;
        {
            // The selection set lives in its own block and is gone before the curves are opened.
            QnFun::cad::ArxDbgSelSet set;
            if (set.allSelect() == QnFun::cad::ArxDbgSelSet::kSelected) set.asArray(all);
        }
        for (const AcDbObjectId& id : all) {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (!curve) continue;
            double end = 0.0, dist = 0.0;
            // The distance at the end parameter is the curve's full length. A curve that can't
            // give either value is left out.
            if (curve->getEndParam(end) == Acad::eOk && curve->getDistAtParam(end, dist) == Acad::eOk &&
                dist < limit)
                ids.push_back(id);
        }
        return ids.empty() ? 0 : 1;
    });
}

}  // namespace SLPubFun
