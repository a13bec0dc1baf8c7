// Components lying in a region of the plan: a box pass on the outlines'
// extents, then an exact outline test on the pairs it keeps.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "AreaGeom/IdArrayFun.h"
#include "AreaGeom/QNGeoOpr.h"
#include "AreaGeom/ViewSearch.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/SLPubFun.h"
#include "RegionBoxes.h"
#include "ShapeKinds/QnAcDbPLEntBase.h"
#include "ShapeKinds/QnDbEntBase.h"
#include "ToolChest/QnCommon.h"

namespace SLPubFun {

namespace {

using partops::IdOfKey;
using partops::OutlineBox;
using partops::RegionKey;
using partops::kRegionMeetTol;
using partops::kRegionClockRegions;
using partops::kRegionClockObjects;
using partops::kRegionClockTests;

// The key of the query outline among the candidates' regions.
constexpr std::int64_t kQueryRegionKey = -1;

using RegionOutline = std::unique_ptr<AcDbPolyline>;

// The object's outline, moved outward by `offset` unless that is 0; null
// when it has none or the move fails.
RegionOutline RegionOutlineOf(const AcDbObjectId& id, double offset)
{
    AcDbPolyline bound;
    if (!GetBound(id, bound)) return nullptr;
    auto moved = std::make_unique<AcDbPolyline>();
    // Without a move the outline is copied as it stands, so the offset routine is not run with a
    // zero distance.
    if (qncommon::CompareDbl(offset, 0.0) == 0) {
        if (!QnPoly::AssignPoly(bound, *moved)) return nullptr;
    } else if (!CQNGeoOpr::Instance()->MoveSimplePoly_Spec(&bound, offset, moved.get())) {
        return nullptr;
    }
    return moved;
}

int RegionMeetsOrCovers(const AcDbPolyline* a, const AcDbPolyline* b)
{
    return CQNGeoOpr::Instance()->IsIntersectOrCover(a, b, kRegionMeetTol) ? 1 : 0;
}

// An outline added to a box index; 0 when it has no extents.
int RegionAddOutline(CBoundIntersect& index, std::int64_t key, const AcDbPolyline& outline)
{
    double box[4];
    if (!OutlineBox(outline, box)) return 0;
    index.AddRegion(key, box);
    return 1;
}

// Regions and objects in one box index: the first `regions.size()` entries
// of the overlap list are the regions', in the order they were added.
struct RegionsAndObjects {
    CBoundIntersect index;
    // Bare pointers: the outlines belong to the caller and must live until Collect has run. All
    // regions have to be added before the first object, or the positions in this list no longer
    // match the overlap list.
    std::vector<std::pair<AcDbObjectId, const AcDbPolyline*>> regions;
    std::unordered_map<AcDbObjectId, const AcDbPolyline*> objects;  // the first outline of each id

    void AddRegion(const AcDbObjectId& id, const AcDbPolyline* outline)
    {
        // An outline that the index did not take is not listed either, which keeps regions[r] and
        // overlaps[r] on the same region.
        if (RegionAddOutline(index, RegionKey(id), *outline)) regions.emplace_back(id, outline);
    }
    void AddObject(const AcDbObjectId& id, const AcDbPolyline* outline)
    {
        if (RegionAddOutline(index, RegionKey(id), *outline)) objects.emplace(id, outline);
    }
    // One item per region (also an empty one), with the objects whose
    // outline meets or covers it; `objectFirst` sets the order of the test.
    void Collect(ObjIdsMap& out, bool objectFirst) const
    {
        std::vector<_boundInItem> overlaps;
        index.GetInBound(overlaps);
        // With two regions and three objects the overlap list has five entries, of which the first
        // two are read. The objects' own entries would only repeat the pairs from the other side.
        for (size_t r = 0; r < regions.size() && r < overlaps.size(); ++r) {
            const auto& [regionId, regionPoly] = regions[r];
            if (!QnFun::ent::IsObjectValid(regionId)) continue;
            AcDbObjectIdArray found;
            for (std::int64_t key : overlaps[r].ids) {
                const AcDbObjectId o = IdOfKey(key);
                // An id both region and object (or given twice) is listed
                // against its own boxes: it is not in its own region, and
                // each object is given once.
                if (o == regionId || std::find(found.begin(), found.end(), o) != found.end()) continue;
                // Regions share the index, so one region's partners can include another region. An
                // id not entered as an object drops out here.
                const auto it = objects.find(o);
                if (it == objects.end() || !QnFun::ent::IsObjectValid(o)) continue;
                const int meets = objectFirst ? RegionMeetsOrCovers(it->second, regionPoly)
                                              : RegionMeetsOrCovers(regionPoly, it->second);
                if (meets) found.push_back(o);
            }
            // An empty list is stored too, so a caller finds an item for a region that nothing
            // meets.
            out.Add(regionId, found);
        }
    }
};

}  // namespace

int GetBound(const AcDbObjectId& id, AcDbPolyline& bound)
{
    // The entity stays open for read while its outline is fetched and is closed on return. One
    // that doesn't open, or is of none of the classes below, answers 0.
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (!ent) return 0;
    AcDbEntity* e = ent.object();
    // The first class that matches gives the outline.
    if (auto* p = QnAcDbPLEntBase::cast(e)) return p->GetBound(bound);
    if (auto* p = CQnDbEntBase::cast(e)) return p->GetOutline(bound);
    if (auto* p = CQnDbLiang::cast(e)) return p->GetOutline(bound);
    if (auto* p = CQnDbTrimable::cast(e)) return p->GetBoundRect(bound);
    if (auto* p = CQnDbBan::cast(e)) return p->GetOutline(bound);
    if (auto* p = CQnDbMTJC::cast(e)) return p->GetOutline(bound);
    return 0;
}

int GetObjInPerhaps(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    // The result replaces what the caller had in out, unlike in the overload taking a region id,
    // which appends.
    out.clear();
    CRegionIntersect index;
    double box[4];
    for (const AcDbObjectId& c : candidates) {
        AcDbPolyline outline;
        // Only the box goes into the index, so the outline can be dropped at the end of each turn.
        // Candidates without an outline or extents are left out.
        if (GetBound(c, outline) && OutlineBox(outline, box)) index.AddRegion(RegionKey(c), box);
    }
    if (!OutlineBox(poly, box)) return 0;
    // The query is put into the same index under a key of its own, and the index is then asked for
    // that key's neighbours.
    index.AddRegion(kQueryRegionKey, box);
    std::vector<std::int64_t> keys;
    index.GetIntersects(kQueryRegionKey, keys);
    for (std::int64_t key : keys)
        if (const AcDbObjectId id = IdOfKey(key); QnFun::ent::IsObjectValid(id)) out.push_back(id);
    return out.empty() ? 0 : 1;
}

int GetObjInPerhaps(AcDbObjectId region, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    AcDbPolyline outline;
    if (!GetBound(region, outline)) return 0;
    // A separate array is needed because the call below clears its output; passing out directly
    // would lose the entries the caller already had.
    AcDbObjectIdArray found;
    GetObjInPerhaps(outline, candidates, found);
    out.insert(out.end(), found.begin(), found.end());
    return out.empty() ? 0 : 1;
}

int GetObjIn(const AcDbPolyline& poly, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    AcDbObjectIdArray near;
    GetObjInPerhaps(poly, candidates, near);
    for (const AcDbObjectId& id : near) {
        AcDbPolyline outline;
        // The outline is fetched again since the box pass kept none. A candidate counts when the
        // borders meet or when one outline holds the other, so one lying wholly inside is found as
        // well.
        if (GetBound(id, outline) && IsObjIntersectWith(poly, outline)) out.push_back(id);
    }
    return out.empty() ? 0 : 1;
}

int GetObjIn(AcDbObjectId region, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& out)
{
    AcDbPolyline outline;
    if (!GetBound(region, outline)) return 0;
    return GetObjIn(outline, candidates, out);
}

int GetObjIn(const ObjPolyMap& regions, const AcDbObjectIdArray& objs, ObjIdsMap& out)
{
    qncommon::BeginClock(kRegionClockRegions);
    RegionsAndObjects pass;
    for (int i = 0; i < regions.GetSize(); ++i) {
        // The map's polylines are used in place, not copied, so they must stay valid for the whole
        // call.
        const AcDbPolyline* poly = regions.GetValueAt(i);
        if (poly) pass.AddRegion(regions.GetKeyAt(i), poly);
    }
    qncommon::EndClock(kRegionClockRegions);

    qncommon::BeginClock(kRegionClockObjects);
    std::vector<RegionOutline> outlines;
    for (const AcDbObjectId& id : objs) {
        auto outline = std::make_unique<AcDbPolyline>();
        if (!GetBound(id, *outline)) continue;
        // The index entry takes the raw pointer before ownership moves into outlines. The polyline
        // itself stays where it is on the heap when the vector grows, so the pointer remains good
        // until Collect.
        pass.AddObject(id, outline.get());
        outlines.push_back(std::move(outline));
    }
    qncommon::EndClock(kRegionClockObjects);

    qncommon::BeginClock(kRegionClockTests);
    pass.Collect(out, false);
    qncommon::EndClock(kRegionClockTests);
    return out.GetSize() > 0 ? 1 : 0;
}

int GetObjIn(AcDbObjectIdArray regions, const AcDbObjectIdArray& objs, ObjIdsMap& out, double offset)
{
    // An empty list on either side ends the call with out untouched. The overload taking a map
    // differs: there, regions still get their empty items when there are no objects.
    if (regions.empty() || objs.empty()) return 0;
    RegionsAndObjects pass;
    std::vector<RegionOutline> outlines;
    for (const AcDbObjectId& id : regions) {
        // Only the regions are moved by the offset; the objects below keep their true outlines. An
        // offset of 50 thus also catches objects lying up to about 50 outside a region.
        RegionOutline outline = RegionOutlineOf(id, offset);
        if (!outline) continue;
        pass.AddRegion(id, outline.get());
        outlines.push_back(std::move(outline));
    }
    for (const AcDbObjectId& id : objs) {
        RegionOutline outline = RegionOutlineOf(id, 0.0);
        if (!outline) continue;
        pass.AddObject(id, outline.get());
        outlines.push_back(std::move(outline));
    }
    pass.Collect(out, true);
    return out.GetSize() > 0 ? 1 : 0;
}

int GetObjIn(const AcDbObjectIdArray& ids, ObjIdsMap& out, double offset)
{
    if (ids.empty()) return 0;
    std::vector<RegionOutline> owned;
    std::vector<AcDbPolyline*> outlines;
    for (const AcDbObjectId& id : ids) {
        // A missing outline is stored as null rather than skipped, so that a position means the
        // same object in ids, owned and outlines. The box search skips the nulls.
        owned.push_back(RegionOutlineOf(id, offset));
        outlines.push_back(owned.back().get());
    }
    std::vector<_boundInItem> overlaps;
    if (GetIntersectObjsPerhaps(outlines, overlaps)) {
        // Each pair is tested once: a later key reuses the answer its partner
        // gave as a key (an item of the partner's, holding this key).
        std::vector<char> processed(ids.size(), 0);
        // Position in out of the item made for each id, or -1 while there is none, including ids
        // that were tested and met nothing.
        std::vector<int> itemOf(ids.size(), -1);
        for (const _boundInItem& entry : overlaps) {
            if (entry.ids.empty()) continue;
            const size_t i = static_cast<size_t>(entry.id);
            // Set before the partners are walked, so an entry listing its own position takes the
            // processed branch, finds no item and is passed over.
            processed[i] = 1;
            const AcDbObjectId key = ids[i];
            AcDbObjectIdArray found;
            for (std::int64_t partner : entry.ids) {
                const size_t j = static_cast<size_t>(partner);
                const AcDbObjectId o = ids[j];
                // For overlapping A and B, A comes first and tests the pair. When B's turn comes,
                // A is processed, and B takes A as partner only if A's stored list holds B. With
                // no item for A, the pair is already known to fail.
                if (processed[j]) {
                    if (itemOf[j] < 0) continue;
                    const AcDbObjectIdArray& earlier = out.GetAt(itemOf[j]).value;
                    if (std::find(earlier.begin(), earlier.end(), key) != earlier.end()) found.push_back(o);
                } else if (RegionMeetsOrCovers(outlines[i], outlines[j])) {
                    found.push_back(o);
                }
            }
            // Unlike the forms with separate regions, an id that meets nothing gets no item, so
            // here a return of 1 on an empty map means a real contact.
            if (found.empty()) continue;
            // Read before Add, when the size equals the position the new item will take.
            itemOf[i] = out.GetSize();
            out.Add(key, found);
        }
    }
    return out.GetSize() > 0 ? 1 : 0;
}

int GetObjIntersectWith(const AcDbObjectId& id, AcDbObjectIdArray& crossing, AcDbObjectIdArray& others)
{
    if (!GetGJOpSuitable(id)) return 0;
    AcDbPolyline outline;
    if (!GetBound(id, outline)) return 0;
    AcDbObjectIdArray candidates;
    QnFun::ent::GetObjInView(&outline, candidates);
    // The view search works on the component's own outline and may return the component itself,
    // which must not count as its own neighbour.
    if (auto self = std::find(candidates.begin(), candidates.end(), id); self != candidates.end())
        candidates.erase(self);
    std::vector<CGjOp*> ops;
    // When no kinds are obtained the call still returns 1, with both arrays as they came in.
    if (!CRegisterForCmd::GetAllSingleForCmd(ops)) return 1;
    AcDbObjectIdArray accepted;
    for (CGjOp* op : ops) {
        if (!op) continue;
        // A fresh copy for each kind, because UniqueArr works on the array it is given; otherwise
        // one kind's result would limit what the next gets to see.
        AcDbObjectIdArray mine = candidates;
        op->UniqueArr(mine);
        accepted.insert(accepted.end(), mine.begin(), mine.end());
    }
    // A neighbour that two kinds accept is still one neighbour.
    QnFun::oth::UniqueArr(accepted);
    QnFun::oth::UniqueArr(others);
    for (const AcDbObjectId& c : accepted) {
        AcDbPolyline other;
        if (!GetBound(c, other)) continue;
        AcGePoint3dArray points;
        // Only borders that meet count as crossing. A neighbour wholly inside or around the
        // outline shares no point with it and so ends up among the others.
        if (outline.intersectWith(&other, AcDb::kOnBothOperands, points) == Acad::eOk && !points.empty())
            crossing.push_back(c);
    }
    // The accepted neighbours are all appended first and the crossing ones taken out afterwards. A
    // neighbour without an outline therefore stays in others, and ids that the caller already had
    // in crossing are taken out as well.
    others.insert(others.end(), accepted.begin(), accepted.end());
    QnFun::ent::RemoveObjIdArray(others, crossing);
    return 1;
}

int GetObjIntersectWith(const AcDbPolyline& poly, AcDbObjectIdArray&, AcDbObjectIdArray& others)
{
    AcDbObjectIdArray candidates;
    QnFun::ent::GetObjInView(&poly, candidates);
    std::vector<CGjOp*> ops;
    // The kinds decide only whether the candidates are added; they do not filter them. The array
    // is appended to, and the return of 1 does not say that something was found.
    if (CRegisterForCmd::GetAllSingleForCmd(ops)) others.insert(others.end(), candidates.begin(), candidates.end());
    return 1;
}

}  // namespace SLPubFun
