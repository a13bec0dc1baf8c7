/*
 * Breaks centre lines where they cross, links those whose ends meet, and joins parallel lines that
 * touch end to end and arcs on one circle. CBreakZx first gathers break points pair by pair and
 * then cuts, while the hooks of CBreakInputZx carry the record data over to the pieces. CZxLinkMap
 * needs its records first, then Link, and only then the Collect methods. CMergeLineZx passes
 * shared line and group lists through three steps in a fixed order, and CArcZxMerge joins one pair
 * at a time until none qualifies. Merges and CBreakInputZx also report changed and erased lines to
 * CZxInfoCache when there is one.
 */
#include "Bricklayer/ZxEdit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "AreaGeom/BoundIntersect.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "ToolChest/QnCommon.h"
#include "NearPoints.h"
#include "PlanArc.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {

constexpr const char* kEditUnit = "ZxEdit";
// How far past its plan box (relative to the coordinates' size) a centre
// line is looked at for a partner: far above the tolerances of the tests.
constexpr double kPairMargin = 1e-6;

// The distance is taken in space: two ends above each other in plan but at different heights do
// not meet.
bool Meets(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < QnFun::geo::CalTol(); }
bool Near2d(const AcGePoint2d& a, const AcGePoint2d& b, double tol) { return a.distanceTo(b) < tol; }

}  // namespace

// --- CZxInfoEx ----------------------------------------------------------------------

int CZxInfoEx::AddBreakPt(const AcGePoint2d& pt)
{
  // A cut at an end would split off a piece of no length, so such a point is refused. Repeated
  // points are accepted here and removed in BreakSelf.
  const double tol = QnFun::geo::CalTol();
  if (pt.distanceTo(GetStartPt()) < tol || pt.distanceTo(GetEndPt()) < tol) return 0;
  m_pts.push_back(pt);
  return 1;
}

// Offers each intersection to both records and leaves it to AddBreakPt to refuse it where it is an
// end. At a T joint the through line gets the point and the line ending there does not. The answer
// 1 means the two intersect, not that a point was added.
int CZxInfoEx::AddIntersectPts(CZxInfoEx& other)
{
  int n = 0;
  AcGePoint2d p1, p2;
  if (!IntersectWith(other, n, p1, p2)) return 0;
  if (n >= 1) {
    AddBreakPt(p1);
    other.AddBreakPt(p1);
  }
  if (n >= 2) {
    AddBreakPt(p2);
    other.AddBreakPt(p2);
  }
  return 1;
}

// Cuts at the collected points, raised to z 0 because they were found in plan. Three lines through
// one point give each line that point twice, so duplicates go first. Kind 1 is cut as a line and
// kind 0 as an arc; any other kind answers 0, and Break then keeps the line whole.
int CZxInfoEx::BreakSelf(AcDbObjectIdArray& pieces)
{
  AcGePoint3dArray pts;
  for (const AcGePoint2d& p : m_pts) pts.push_back(AcGePoint3d(p.x, p.y, 0));
  QnFun::oth::UniqueArr(pts);
  if (Kind() == 1) return QnFun::ent::BreakLineByPtArr(pts, Id(), pieces);
  if (Kind() == 0) return QnFun::ent::BreakArcByPtArr(pts, Id(), pieces);
  return 0;
}

// --- CBreakZx -----------------------------------------------------------------------

int CBreakZx::Init(const AcDbObjectIdArray& toBreak, const AcDbObjectIdArray& others)
{
  return bricklayer::Guarded(kEditUnit, [&] {
    if (toBreak.empty()) return 0;
    // The sets drop repeated ids, and an id in both lists stays only among the lines to break.
    // Otherwise a line would be tested against a second record of itself.
    const std::set<AcDbObjectId> a(toBreak.begin(), toBreak.end());
    std::set<AcDbObjectId> b(others.begin(), others.end());
    for (const AcDbObjectId& id : a) b.erase(id);
    const auto fill = [](const std::set<AcDbObjectId>& ids, std::list<std::unique_ptr<CZxInfoEx>>& list) {
      for (const AcDbObjectId& id : ids) {
        auto rec = std::make_unique<CZxInfoEx>();
        // An id whose record cannot be built is left out without changing the answer.
        if (rec->Init(id)) list.push_back(std::move(rec));
      }
    };
    fill(a, m_toBreak);
    fill(b, m_cutters);
    return 1;
  });
}

// Hooks for derived classes. A 0 from BeforeBreak prevents the cut and the line stays whole; the
// answer of AfterBreak is not used.
int CBreakZx::BeforeBreak(CZxInfoEx*) { return 1; }
int CBreakZx::AfterBreak(CZxInfoEx*, const AcDbObjectIdArray&) { return 1; }

// Finds all intersections before the first cut, so the points come from whole curves and each line
// is cut once at all of its points. The result lists pieces and uncut lines together, in the order
// of m_toBreak.
int CBreakZx::Break()
{
  return bricklayer::Guarded(kEditUnit, [&] {
    const auto pair = [](CZxInfoEx& x, CZxInfoEx& y) {
      bricklayer::Guarded(kEditUnit, [&] { return x.AddIntersectPts(y); });
    };
    // Only records whose plan boxes overlap can meet: each finds its partners
    // through a box index, and the pairs are made in the order of the walk
    // over every pair (the lines to break among themselves, then each with
    // the cutters). The boxes are widened far past the intersection
    // tolerances.
    std::vector<CZxInfoEx*> all;
    // The lines to break come first, so a position below `breaking` is a line to break and one
    // from there on is a cutter.
    for (auto& r : m_toBreak) all.push_back(r.get());
    const std::size_t breaking = all.size();
    for (auto& c : m_cutters) all.push_back(c.get());
    CBoundIntersect index;
    std::vector<std::array<double, 4>> boxes(all.size());
    for (std::size_t k = 0; k < all.size(); ++k) {
      all[k]->PlanBox(boxes[k].data());
      // The margin grows with the coordinates: at 500000 it is 0.5, and below 1.0 it stays at
      // 1e-6.
      const double m = kPairMargin * std::max({1.0, std::fabs(boxes[k][0]), std::fabs(boxes[k][1]),
                                               std::fabs(boxes[k][2]), std::fabs(boxes[k][3])});
      boxes[k] = {boxes[k][0] - m, boxes[k][1] - m, boxes[k][2] + m, boxes[k][3] + m};
      index.AddRegion(static_cast<std::int64_t>(k), boxes[k].data());
    }
    std::vector<std::vector<std::size_t>> partners(breaking);
    // Only lines to break search for partners. Cutters are not cut, so pairs among them are not
    // needed.
    for (std::size_t i = 0; i < breaking; ++i) {
      const std::array<double, 4>& b = boxes[i];
      index.GetOverlapping(b[0], b[1], b[2], b[3], partners[i]);
    }
    // j > i takes each pair once and skips the line itself, whose own box is among its hits.
    for (std::size_t i = 0; i < breaking; ++i)
      for (std::size_t j : partners[i])
        if (j > i && j < breaking) pair(*all[i], *all[j]);
    for (std::size_t i = 0; i < breaking; ++i)
      for (std::size_t j : partners[i])
        if (j >= breaking) pair(*all[i], *all[j]);
    m_result.clear();
    for (auto& r : m_toBreak) {
      // Nothing crosses this line, so it is passed on as it is and the hooks are not called.
      if (r->BreakPts().empty()) {
        m_result.push_back(r->Id());
        continue;
      }
      AcDbObjectIdArray pieces;
      // AfterBreak runs when the cut is done, so whatever it needs from the whole line must have
      // been saved in BeforeBreak.
      if (BeforeBreak(r.get()) && r->BreakSelf(pieces)) {
        AfterBreak(r.get(), pieces);
        m_result.insert(m_result.end(), pieces.begin(), pieces.end());
      } else if (bricklayer::Usable(r->Id())) {
        // A centre line that could not be cut stays, drawn whole.
        m_result.push_back(r->Id());
      }
    }
    return 1;
  });
}

// Leaves ids unchanged when there is no result.
int CBreakZx::GetResult(AcDbObjectIdArray& ids) const
{
  if (m_result.empty()) return 0;
  ids = m_result;
  return 1;
}

CBreakInputZx::CBreakInputZx() = default;
CBreakInputZx::~CBreakInputZx() = default;

// Must run while the line is whole, since the clone and the elevations come from it. The copy is
// filed under the record's address, where AfterBreak looks it up.
int CBreakInputZx::BeforeBreak(CZxInfoEx* rec)
{
  if (!rec) return 0;
  auto data = std::make_unique<CZxData>();
  data->CopyDataFrom(rec->Id());
  m_data[rec] = std::move(data);
  return 1;
}

int CBreakInputZx::AfterBreak(CZxInfoEx* rec, const AcDbObjectIdArray& pieces)
{
  auto it = m_data.find(rec);
  if (it == m_data.end()) return 0;
  // The data is pasted before the cache is told of the pieces, so a look at their records at that
  // moment finds them filled.
  it->second->PasteBgTo(pieces);
  if (CZxInfoCache* cache = CZxInfoCache::Instance()) {
    cache->RemoveById(rec->Id());
    cache->UpdateByIds(pieces);
  }
  return 1;
}

// --- CZxLinkInfo --------------------------------------------------------------------

int CZxLinkInfo::Init(const AcDbObjectId& id)
{
  AcGePoint3d s, e;
  if (!QnFun::geo::GetEndPt(id, s, e)) return 0;
  m_id = id;
  m_start = s;
  m_end = e;
  return 1;
}

// Takes the ends from the caller instead of the drawing and puts them at z 0. As Meets measures in
// space, such a record links only with ends at about that height.
int CZxLinkInfo::Init(const AcDbObjectId& id, const AcGePoint2d& start, const AcGePoint2d& end)
{
  m_id = id;
  m_start = AcGePoint3d(start.x, start.y, 0);
  m_end = AcGePoint3d(end.x, end.y, 0);
  return 1;
}

// Enters each contact on both sides, under the end where it lies. Two half circles meet at both
// ends, so each lists the other once at its start and once at its end. When the starts meet, only
// the two remaining ends are compared afterwards, and likewise when this start meets the other's
// end.
int CZxLinkInfo::Link(CZxLinkInfo* b)
{
  if (!b) return 0;
  CZxLinkInfo& a = *this;
  if (Meets(a.m_start, b->m_start)) {
    a.m_startLinks.push_back(b->m_id);
    b->m_startLinks.push_back(a.m_id);
    if (Meets(a.m_end, b->m_end)) {
      a.m_endLinks.push_back(b->m_id);
      b->m_endLinks.push_back(a.m_id);
    }
  } else if (Meets(a.m_start, b->m_end)) {
    a.m_startLinks.push_back(b->m_id);
    b->m_endLinks.push_back(a.m_id);
    if (Meets(a.m_end, b->m_start)) {
      a.m_endLinks.push_back(b->m_id);
      b->m_startLinks.push_back(a.m_id);
    }
  } else {
    // This record's start touches nothing here. Both ends of the other are still tried, because a
    // closed curve can have both at this end and is then entered twice.
    if (Meets(a.m_end, b->m_start)) {
      a.m_endLinks.push_back(b->m_id);
      b->m_startLinks.push_back(a.m_id);
    }
    if (Meets(a.m_end, b->m_end)) {
      a.m_endLinks.push_back(b->m_id);
      b->m_endLinks.push_back(a.m_id);
    }
  }
  return 1;
}

// pt is filled even when the answer is 0, which CollectFreeEnds uses to get the position of a free
// end.
int CZxLinkInfo::GetStartLinks(AcGePoint3d& pt, AcDbObjectIdArray& ids) const
{
  ids = m_startLinks;
  pt = m_start;
  return ids.empty() ? 0 : 1;
}

int CZxLinkInfo::GetEndLinks(AcGePoint3d& pt, AcDbObjectIdArray& ids) const
{
  ids = m_endLinks;
  pt = m_end;
  return ids.empty() ? 0 : 1;
}

// --- CZxLinkMap ---------------------------------------------------------------------

int CZxLinkMap::Init(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kEditUnit, [&] {
    // Shortens the caller's own array. A line filed twice would link to its second record and seem
    // to have a neighbour at both ends.
    QnFun::oth::UniqueArr(ids);
    AddIds(ids);
    return 1;
  });
}

// Skips ids without end points and does not compare with records already held, so the caller must
// not add a line twice.
int CZxLinkMap::AddIds(const AcDbObjectIdArray& ids)
{
  if (ids.empty()) return 0;
  for (const AcDbObjectId& id : ids) {
    auto rec = std::make_unique<CZxLinkInfo>();
    if (rec->Init(id)) m_recs.push_back(std::move(rec));
  }
  return 1;
}

int CZxLinkMap::AddLineRecs(const std::list<std::unique_ptr<CMergeLineZxInfo>>& lines)
{
  for (const auto& l : lines) {
    auto rec = std::make_unique<CZxLinkInfo>();
    rec->Init(l->id, l->seg.startPoint(), l->seg.endPoint());
    m_recs.push_back(std::move(rec));
  }
  return 1;
}

int CZxLinkMap::Link()
{
  // Two records link only where an end of one lies within the tolerance of
  // an end of the other. The ends are filed in square cells two tolerances
  // wide, so such ends are in the same or neighbouring cells even after
  // rounding; the pairs
  // found there are linked in record order (first record, then second),
  // which gives every record its links in the order a walk over all pairs
  // would.
  const double tol = QnFun::geo::CalTol();
  if (!(tol > 0)) return 1;  // no two ends can meet
  std::vector<CZxLinkInfo*> recs;
  for (const auto& r : m_recs) recs.push_back(r.get());
  // Beyond this many cells from the origin the cell number is not exact:
  // such an end is tried against every record.
  constexpr double kFar = 1e15;
  using Cell = std::pair<std::int64_t, std::int64_t>;
  struct CellHash {
    std::size_t operator()(const Cell& c) const
    {
      // Unsigned arithmetic lets large or negative cell numbers wrap instead of overflowing. Cells
      // with equal hashes are still told apart by comparing the cells themselves.
      return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(c.first) * 1000003u ^
                                        static_cast<std::uint64_t>(c.second));
    }
  };
  std::unordered_map<Cell, std::vector<std::size_t>, CellHash> cells;
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  std::vector<std::size_t> far;
  auto cellOf = [&](const AcGePoint3d& p, Cell& c) {
    // With a tolerance of 0.01 the cells are 0.02 wide: x = 0.039 falls in cell 1 and x = 0.041 in
    // cell 2, which is why the neighbours are searched as well.
    const double x = std::floor(p.x / (2 * tol)), y = std::floor(p.y / (2 * tol));
    // Written as a negation so that a coordinate that is not a number also counts as far;
    // converting it to an integer would be undefined.
    if (!(std::fabs(x) < kFar && std::fabs(y) < kFar)) return false;
    c = {static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
    return true;
  };
  for (std::size_t i = 0; i < recs.size(); ++i) {
    bool isFar = false;
    for (const AcGePoint3d& p : {recs[i]->StartPt(), recs[i]->EndPt()}) {
      Cell c;
      if (cellOf(p, c))
        cells[c].push_back(i);
      else
        isFar = true;
    }
    // One far end is enough to put the record here; its other end may be filed in a cell as well.
    if (isFar) far.push_back(i);
  }
  for (std::size_t i = 0; i < recs.size(); ++i)
    for (const AcGePoint3d& p : {recs[i]->StartPt(), recs[i]->EndPt()}) {
      Cell c;
      if (!cellOf(p, c)) continue;
      // Cells hold plan positions only, so a hit is just a candidate; Link makes the real test in
      // space.
      for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
          auto it = cells.find({c.first + dx, c.second + dy});
          if (it == cells.end()) continue;
          for (std::size_t j : it->second)
            if (j > i) pairs.emplace_back(i, j);
        }
    }
  // Smaller index first, as in the cell search, so that the same pair found both ways is
  // recognised as a duplicate.
  for (std::size_t f : far)
    for (std::size_t j = 0; j < recs.size(); ++j)
      if (j != f) pairs.emplace_back(std::min(f, j), std::max(f, j));
  // A pair can turn up several times, for example when both ends meet. Without this step Link
  // would enter the same contacts again.
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  for (const auto& [i, j] : pairs) recs[i]->Link(recs[j]);
  return 1;
}

int CZxLinkMap::CopyTo(std::map<AcDbObjectId, CZxLinkInfo>& map) const
{
  if (m_recs.empty()) return 0;
  // emplace keeps an entry the map already has for an id, so the first one stands.
  for (const auto& r : m_recs) map.emplace(r->Id(), *r);
  return 1;
}

// Call Link first, or every end counts as free. Each record gets an entry even when it has no free
// end, so the array in it holds zero to two points.
int CZxLinkMap::CollectFreeEnds(std::vector<std::pair<AcDbObjectId, AcGePoint3dArray>>& ends) const
{
  ends.clear();
  return bricklayer::Guarded(kEditUnit, [&] {
    if (m_recs.empty()) return 0;
    for (const auto& r : m_recs) {
      AcGePoint3dArray free;
      AcGePoint3d pt;
      AcDbObjectIdArray linked;
      if (!r->GetStartLinks(pt, linked)) free.push_back(pt);
      if (!r->GetEndLinks(pt, linked)) free.push_back(pt);
      ends.emplace_back(r->Id(), free);
    }
    return 1;
  });
}

// Reports an end with at least one link, together with the record's own id. Three lines meeting in
// one point therefore lead to three AddJd calls for it, one from each line; free ends add nothing.
int CZxLinkMap::CollectJunctions(CZxJdMap& junctions) const
{
  for (const auto& r : m_recs) {
    AcGePoint3d pt;
    AcDbObjectIdArray ids;
    if (r->GetStartLinks(pt, ids)) {
      ids.push_back(r->Id());
      junctions.AddJd(pt, ids);
    }
    if (r->GetEndLinks(pt, ids)) {
      ids.push_back(r->Id());
      junctions.AddJd(pt, ids);
    }
  }
  return 1;
}

// --- CMergeLineZx -------------------------------------------------------------------

int CMergeLineZxInfo::Init(const AcDbObjectId& lineId, int pref)
{
  if (!bricklayer::Usable(lineId)) return 0;
  AcGePoint3d s, e;
  if (!QnFun::geo::GetEndPt(lineId, s, e)) return 0;
  id = lineId;
  preferred = pref;
  AcGePoint2d a(s.x, s.y), b(e.x, e.y);
  // Orders the ends along the longer axis, so that a line drawn backwards still gets the same
  // start and end. From (5,0) to (1,2), dx is -4 and outweighs dy of 2, and 5 > 1, so the segment
  // becomes (1,2) to (5,0). UnionGroups depends on this when it matches an end with a start.
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (std::fabs(dx) > std::fabs(dy) ? a.x > b.x : a.y > b.y) std::swap(a, b);
  seg.set(a, b);
  CZxData data;
  data.GetDataFrom(lineId);
  int com = -1;
  comId = data.GetComId(com) ? com : -1;
  int dingFollow = 1;
  data.GetDingBgFollow(dingFollow);
  // Own elevations on either side, top or bottom, are enough to keep the line out of any joining.
  followsCom = data.IsDiBgFollow() == 1 && dingFollow == 1 ? 1 : 0;
  return 1;
}

int CMergeLineZx::Init(const AcDbObjectIdArray& preferred, const AcDbObjectIdArray& lines,
                       const AcDbObjectIdArray& others)
{
  return bricklayer::Guarded(kEditUnit, [&] {
    // Each preferred id marks one line id, the first not yet marked.
    std::unordered_map<AcDbObjectId, std::size_t> unused;
    for (const AcDbObjectId& id : preferred) ++unused[id];
    for (const AcDbObjectId& id : lines) {
      int pref = 0;
      if (auto it = unused.find(id); it != unused.end() && it->second > 0) {
        --it->second;
        pref = 1;
      }
      auto rec = std::make_unique<CMergeLineZxInfo>();
      if (rec->Init(id, pref)) {
        const CMergeLineZxInfo* r = rec.get();
        m_lines.push_back(std::move(rec));
        // List iterators stay valid while other elements are erased, so Remove can take a record
        // out without searching the list.
        m_lineAt[r] = std::prev(m_lines.end());
      }
    }
    // These lines are not joined themselves; they only count when UnionGroups looks for junctions.
    m_others = others;
    return 1;
  });
}

// The order matters. Both later steps work on the groups, and duplicates must be gone before
// joining: a doubled line would put three ids at a contact, which UnionGroups takes for a junction
// and does not join across.
int CMergeLineZx::Run()
{
  return bricklayer::Guarded(kEditUnit, [&] { return GroupParal() && RemoveSame() && UnionGroups() ? 1 : 0; });
}

int CMergeLineZx::GetResult(AcDbObjectIdArray& ids) const
{
  ids.clear();
  for (const auto& l : m_lines) ids.push_back(l->id);
  return ids.empty() ? 0 : 1;
}

// Takes the first waiting line as seed and gathers lines parallel to it. Direction and elevations
// are compared with the seed alone, not among the members. Where the lines lie is not looked at
// here; the later steps test the distances.
int CMergeLineZx::GroupParal()
{
  AcGeTol tol;
  tol.setEqualPoint(0.01);
  tol.setEqualVector(0.01);
  const auto range = [](const CMergeLineZxInfo* r, double& low, double& high) {
    double b0 = 0, b1 = 0, t0 = 0, t1 = 0;
    GetWallBg(r->id, b0, b1, t0, t1);
    // The widest range of the wall: bottoms 0 and -0.5 with tops 3 and 2.8 give -0.5 to 3.
    low = std::min(b0, b1);
    high = std::max(t0, t1);
  };
  std::list<CMergeLineZxInfo*> w;
  for (const auto& l : m_lines) w.push_back(l.get());
  while (!w.empty()) {
    CMergeLineZxInfo* r = w.front();
    w.pop_front();
    if (!r->followsCom) continue;
    auto g = std::make_unique<CParalZxGroup>(this);
    g->members.push_back(r);
    double rLow = 0, rHigh = 0;
    range(r, rLow, rHigh);
    for (auto it = w.begin(); it != w.end();) {
      CMergeLineZxInfo* c = *it;
      if (!r->seg.isParallelTo(c->seg, tol)) {
        ++it;
        continue;
      }
      it = w.erase(it);
      // A line with its own elevations is never joined: the seed's record
      // would take its place and its elevations would be lost.
      if (!c->followsCom) continue;
      double low = 0, high = 0;
      range(c, low, high);
      const int cl = qncommon::CompareDbl(low, rLow), ch = qncommon::CompareDbl(high, rHigh);
      // Refuses a range shifted up or down as a whole, while equal or nested ranges pass. Against
      // a seed of 0 to 3, the ranges 0 to 2.8 and -1 to 4 are accepted and 1 to 4 is not.
      if ((cl > 0 && ch > 0) || (cl < 0 && ch < 0)) continue;
      g->members.push_back(c);
    }
    // A group of one has nothing to join and is dropped. Positions are noted only now that the
    // member list is complete; Remove needs them, and UnionGroups reads from them which records
    // are still there.
    if (g->members.size() >= 2) {
      for (auto it = g->members.begin(); it != g->members.end(); ++it) m_memberAt[*it] = {g.get(), it};
      m_groups.push_back(std::move(g));
    }
  }
  return 1;
}

// Takes a line out of its group, the drawing, the cache and m_lines. The record is owned by
// m_lines, so that step comes last and rec must not be used after the call; this is also why the
// id is copied at the start.
int CMergeLineZx::Remove(CMergeLineZxInfo* rec, CParalZxGroup& group)
{
  return bricklayer::Guarded(kEditUnit, [&] {
    const AcDbObjectId id = rec->id;
    if (auto m = m_memberAt.find(rec); m != m_memberAt.end() && m->second.first == &group) {
      group.members.erase(m->second.second);
      m_memberAt.erase(m);
    }
    QnFun::ent::Erase(id, true);
    if (CZxInfoCache* cache = CZxInfoCache::Instance()) cache->RemoveById(id);
    if (auto l = m_lineAt.find(rec); l != m_lineAt.end()) {
      const auto at = l->second;
      m_lineAt.erase(l);
      m_lines.erase(at);
    }
    return 1;
  });
}

// Within each group, lines whose starts and ends both lie within 1.0 of each other count as one,
// and a single one of them is kept. So (0,0)-(100,0) and (0.5,0)-(100.6,0) are duplicates.
int CMergeLineZx::RemoveSame()
{
  for (auto& g : m_groups) {
    // The class in its order; a record's duplicates are found among the
    // records after it through an index of their starts.
    const std::vector<CMergeLineZxInfo*> v(g->members.begin(), g->members.end());
    CBoundIntersect starts;
    for (std::size_t k = 0; k < v.size(); ++k)
      bricklayer::FilePoint(starts, static_cast<std::int64_t>(k), v[k]->seg.startPoint().x, v[k]->seg.startPoint().y);
    std::vector<char> taken(v.size(), 0);
    std::vector<std::size_t> near;
    for (std::size_t k = 0; k < v.size(); ++k) {
      if (taken[k]) continue;
      taken[k] = 1;
      CMergeLineZxInfo* s = v[k];
      std::vector<CMergeLineZxInfo*> same = {s};
      // Searches by start point only; the distance of the ends is tested on the hits.
      bricklayer::PointsNear(starts, s->seg.startPoint().x, s->seg.startPoint().y, 1.0, near);
      for (std::size_t j : near) {
        // Drops the record itself, earlier ones, and those already counted as a duplicate of
        // another.
        if (j <= k || taken[j]) continue;
        if (Near2d(v[j]->seg.startPoint(), s->seg.startPoint(), 1.0) &&
            Near2d(v[j]->seg.endPoint(), s->seg.endPoint(), 1.0)) {
          same.push_back(v[j]);
          taken[j] = 1;
        }
      }
      if (same.size() < 2) continue;
      // The first preferred record survives, or the first in class order when none is preferred.
      // Further preferred ones are removed like the rest.
      auto keep = std::find_if(same.begin(), same.end(), [](const CMergeLineZxInfo* r) { return r->preferred; });
      CMergeLineZxInfo* survivor = keep == same.end() ? same.front() : *keep;
      for (CMergeLineZxInfo* r : same)
        if (r != survivor) Remove(r, *g);
    }
  }
  return 1;
}

// Joins lines that touch end to end by stretching one and erasing the other. Junctions are
// collected once, before the first join, from the lines still present and m_others, and a contact
// at a junction is left alone.
int CMergeLineZx::UnionGroups()
{
  CZxLinkMap links;
  links.AddLineRecs(m_lines);
  links.AddIds(m_others);
  links.Link();
  CZxJdMap jds;
  links.CollectJunctions(jds);
  std::vector<AcGePoint2d> junctions;
  CBoundIntersect junctionIndex;
  // Two lines at a point are just the pair that might be joined. A third one, such as a cross wall
  // ending there, makes it a junction to keep.
  for (const ZxJd_T& jd : jds.Jds())
    if (jd.zxIds.size() > 2) {
      bricklayer::FilePoint(junctionIndex, static_cast<std::int64_t>(junctions.size()), jd.pt.x, jd.pt.y);
      junctions.emplace_back(jd.pt.x, jd.pt.y);
    }
  std::vector<std::size_t> near;
  const auto isJunction = [&](const AcGePoint2d& p) {
    if (junctions.empty()) return false;
    bricklayer::PointsNear(junctionIndex, p.x, p.y, 1.0, near);
    return std::any_of(near.begin(), near.end(), [&](std::size_t j) { return Near2d(p, junctions[j], 1.0); });
  };
  for (auto& g : m_groups) {
    // A takes, again and again, the first record B after it in the class
    // that continues or precedes it. The candidates come from an index of
    // the ends of the class's records: the starts near A's end and the ends
    // near A's start. The records after A still have the segments they had
    // when the class was indexed; only A's own segment grows.
    const std::vector<CMergeLineZxInfo*> members(g->members.begin(), g->members.end());
    CBoundIntersect ends;
    for (std::size_t k = 0; k < members.size(); ++k) {
      const AcGePoint2d s = members[k]->seg.startPoint(), e = members[k]->seg.endPoint();
      // Member k files its start under 2k and its end under 2k + 1. Position 7 is thus the end of
      // member 3: the remainder tells which end, the quotient which member.
      bricklayer::FilePoint(ends, static_cast<std::int64_t>(2 * k), s.x, s.y);
      bricklayer::FilePoint(ends, static_cast<std::int64_t>(2 * k + 1), e.x, e.y);
    }
    // Looks up the address without following it, since a member joined earlier is already
    // destroyed while its pointer remains in `members`.
    const auto inClass = [&](const CMergeLineZxInfo* r) { return m_memberAt.count(r) != 0; };
    std::vector<std::size_t> candidates, found;
    bool abandoned = false;
    for (std::size_t ai = 0; ai < members.size() && !abandoned; ++ai) {
      CMergeLineZxInfo* a = members[ai];
      if (!inClass(a)) continue;
      // Repeats because each join moves an end of A and can bring a new neighbour into reach: with
      // A from 0 to 10, B from 10 to 20 and C from 20 to 30, A first takes B and only then finds
      // C.
      for (;;) {
        candidates.clear();
        bricklayer::PointsNear(ends, a->seg.endPoint().x, a->seg.endPoint().y, 1.0, found);
        for (std::size_t pos : found)
          if (pos % 2 == 0 && pos / 2 > ai) candidates.push_back(pos / 2);
        bricklayer::PointsNear(ends, a->seg.startPoint().x, a->seg.startPoint().y, 1.0, found);
        for (std::size_t pos : found)
          if (pos % 2 == 1 && pos / 2 > ai) candidates.push_back(pos / 2);
        // Restores class order after the two searches, and a member found by both is tried once.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        bool merged = false;
        for (std::size_t bi : candidates) {
          if (!inClass(members[bi])) continue;
          CMergeLineZxInfo* b = members[bi];
          AcGePoint2d contact, far;
          bool atEnd = false;
          if (b->comId != a->comId) continue;
          // For A (0,0)-(10,0) and B (10.4,0)-(20,0) the gap of 0.4 is below 1.0, so A becomes
          // (0,0)-(20,0).
          if (Near2d(a->seg.endPoint(), b->seg.startPoint(), 1.0)) {
            contact = b->seg.startPoint();
            far = b->seg.endPoint();
            atEnd = true;
          } else if (Near2d(a->seg.startPoint(), b->seg.endPoint(), 1.0)) {
            contact = b->seg.endPoint();
            far = b->seg.startPoint();
          } else {
            continue;
          }
          if (isJunction(contact)) continue;
          // The end of A's entity at the contact moves to B's far end.
          const AcGePoint2d aEnd = atEnd ? a->seg.endPoint() : a->seg.startPoint();
          // The segment may run against the entity, as Init orders its ends. The entity's end
          // nearer to A's contact end is therefore looked up, with its own z filled in so that
          // only the plan distance counts.
          AcGePoint3d s3, e3;
          QnFun::geo::GetEndPt(a->id, s3, e3);
          const AcGePoint3d entEnd =
              s3.distanceTo(AcGePoint3d(aEnd.x, aEnd.y, s3.z)) < e3.distanceTo(AcGePoint3d(aEnd.x, aEnd.y, e3.z)) ? s3
                                                                                                                 : e3;
          // The moved end keeps its height; only its plan position changes.
          QnFun::ent::ModLine(a->id, entEnd, AcGePoint3d(far.x, far.y, entEnd.z));
          if (atEnd)
            a->seg.set(a->seg.startPoint(), far);
          else
            a->seg.set(far, a->seg.endPoint());
          CZxInfoCache* cache = CZxInfoCache::Instance();
          // B may go only once the cache has taken the longer A. Otherwise work on this class
          // stops, and the next class is still tried.
          if (!cache || !cache->UpdateByIds({a->id})) {
            abandoned = true;
            break;
          }
          Remove(b, *g);
          // The search must start again from here: the candidates belong to A's old segment, and b
          // no longer exists.
          merged = true;
          break;
        }
        if (!merged || abandoned) break;
      }
    }
  }
  return 1;
}

// --- arcs on one circle ---------------------------------------------------------------

int CArcZxGroups::AddArcs(const AcDbObjectIdArray& ids)
{
  // Repeated calls add to the groups already there. Ids that do not open as arcs are skipped, and
  // an arc alone on its circle still forms a group.
  return bricklayer::Guarded(kEditUnit, [&] {
    if (ids.empty()) return 0;
    for (const AcDbObjectId& id : ids) {
      AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
      if (arc.openStatus() != Acad::eOk) continue;
      const Circle key{arc->center(), arc->radius()};
      // m_circles and m_groups run side by side, the nth circle describing the nth group, so both
      // iterators advance together and both lists must grow together.
      auto group = m_groups.begin();
      auto circle = m_circles.begin();
      for (; circle != m_circles.end(); ++circle, ++group)
        if (circle->centre.distanceTo(key.centre) < QnFun::geo::CalTol() &&
            QnFun::oth::IsQual(circle->radius, key.radius))
          break;
      if (circle == m_circles.end()) {
        m_circles.push_back(key);
        m_groups.push_back({id});
      } else {
        group->push_back(id);
      }
    }
    return 1;
  });
}

int CArcZxGroups::GetGroups(std::list<AcDbObjectIdArray>& groups) const
{
  if (m_groups.empty()) return 0;
  groups = m_groups;
  return 1;
}

int CArcZxInfo::InitFromArc(const AcDbObjectId& arcId)
{
  id = arcId;
  if (!bricklayer::Usable(arcId)) return 0;
  {
    AcDbObjectPointer<AcDbArc> a(arcId, AcDb::kForRead);
    if (a.openStatus() != Acad::eOk) return 0;
    // A full turn becomes 0, so that an arc ending at 2 pi and one starting at 0 are seen to touch
    // when MergeArcs compares angles.
    const auto norm = [](double ang) { return QnFun::oth::IsQual(ang, 2 * 3.14159265358979323846) ? 0.0 : ang; };
    startAng = norm(a->startAngle());
    endAng = norm(a->endAngle());
    centre = a->center();
    a->getStartPoint(start);
    a->getEndPoint(end);
    radius = a->radius();
    arc = bricklayer::PlanArc(*a.object(), startAng, endAng);
  }
  CZxData data;
  data.GetDataFrom(arcId);
  int com = -1;
  comId = data.GetComId(com) ? com : -1;
  return 1;
}

// Answers 1 at an end of the arc, 2 elsewhere on it and 3 off it. The ends are compared in space,
// the rest in plan.
int CArcZxInfo::GetPtPos(const AcGePoint3d& pt) const
{
  if (Meets(pt, start) || Meets(pt, end)) return 1;
  return arc.isOn(AcGePoint2d(pt.x, pt.y), AcGeContext::gTol) ? 2 : 3;
}

// Equal ends alone do not settle it: from the same start to the same end, an arc of the opposite
// normal covers the other part of the circle. One matching angle is therefore asked for as well.
bool CArcZxInfo::IsSameArc(const CArcZxInfo& o) const
{
  return Meets(start, o.start) && Meets(end, o.end) &&
         (QnFun::oth::IsQual(startAng, o.startAng) || QnFun::oth::IsQual(endAng, o.endAng));
}

CArcZxMerge::CArcZxMerge(const AcDbObjectIdArray& input, const AcDbObjectIdArray& group)
{
  bricklayer::Guarded(kEditUnit, [&] {
    for (const AcDbObjectId& id : group) {
      auto rec = std::make_unique<CArcZxInfo>();
      if (!rec->InitFromArc(id)) continue;
      // Marks the arcs that were also in the input list; MergeArcs uses this to choose which arc
      // stays.
      rec->input = std::find(input.begin(), input.end(), id) != input.end() ? 1 : 0;
      m_recs[id] = std::move(rec);
    }
    return 1;
  });
}

// Asks the cache which centre lines end at pt and accepts the joint only if none besides a and b
// does. a is taken off the list only when b is on it, so a list with a but without b is not free.
// Without a cache the list is empty and the joint counts as free.
bool CArcZxMerge::IsFreeJoint(const AcGePoint3d& pt, const CArcZxInfo& a, const CArcZxInfo& b) const
{
  AcDbObjectIdArray at;
  if (CZxInfoCache* cache = CZxInfoCache::Instance()) cache->GetZxByEndPt(pt, at);
  QnFun::oth::UniqueArr(at);
  const auto hasB = std::find(at.begin(), at.end(), b.id);
  if (hasB != at.end()) {
    at.erase(hasB);
    at.erase(std::remove(at.begin(), at.end(), a.id), at.end());
  }
  return at.empty();
}

// Judges the pair from a's side only. The tests at the joint are not symmetric, so CanJoin asks in
// both directions.
bool CArcZxMerge::CanJoinTo(const CArcZxInfo& a, const CArcZxInfo& b) const
{
  if (a.IsSameArc(b)) return true;
  int n = 0;
  AcGePoint2d p1, p2;
  const auto plan = [](const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); };
  const bool touch = a.arc.intersectWith(b.arc, n, p1, p2, AcGeContext::gTol) || a.arc.isOn(plan(b.end)) ||
                     a.arc.isOn(plan(b.start)) || b.arc.isOn(plan(a.start)) || b.arc.isOn(plan(a.end));
  if (!touch) return false;
  // At the joint: not both ends at A's ends, not off A for another
  // component, and no other centre line there.
  const auto joint = [&](const AcGePoint3d& at, const AcGePoint3d& other) {
    // Two halves of one circle are refused here: joined, they would have no two distinct ends
    // left.
    if (a.GetPtPos(other) == 1) return false;
    if (a.comId != b.comId && a.GetPtPos(other) == 3) return false;
    return IsFreeJoint(at, a, b);
  };
  if (a.GetPtPos(b.start) == 1) return joint(b.start, b.end);
  if (a.GetPtPos(b.end) == 1) return joint(b.end, b.start);
  // No end of b lies at an end of a, so the arcs overlap and there is no joint to examine.
  return true;
}

bool CArcZxMerge::CanJoin(const CArcZxInfo& a, const CArcZxInfo& b) const
{
  if (&a == &b) return false;
  // Only a pair MergeArcs can merge: the same arc, or one component.
  if (!a.IsSameArc(b) && a.comId != b.comId) return false;
  // Merge searches again until no pair passes, so a pair accepted here that MergeArcs turned down
  // would come up on each pass.
  return CanJoinTo(a, b) && CanJoinTo(b, a);
}

// Returns the arc that has become superfluous, which the caller must erase, or null when the
// components differ. b survives if it is marked as input, otherwise a does. For the same arc
// twice, nothing in the drawing needs to change.
CArcZxInfo* CArcZxMerge::MergeArcs(CArcZxInfo& a, CArcZxInfo& b)
{
  if (a.IsSameArc(b)) return b.input ? &a : &b;
  if (a.comId != b.comId) return nullptr;
  CArcZxInfo& r = b.input ? b : a;
  CArcZxInfo& q = b.input ? a : b;
  bool qDown = false;
  {
    AcDbObjectPointer<AcDbArc> qa(q.id, AcDb::kForRead);
    if (qa.openStatus() == Acad::eOk) qDown = qa->normal().z < 0;
  }
  {
    AcDbObjectPointer<AcDbArc> arc(r.id, AcDb::kForWrite);
    if (arc.openStatus() == Acad::eOk) {
      // Q's span as R's angles measure it: an arc of the other normal runs
      // the other way and keeps its angles in a mirrored frame, so its ends
      // swap and their angles are taken from their points.
      const bool rDown = arc->normal().z < 0;
      const bool flipped = rDown != qDown;
      const auto angleInR = [&](const AcGePoint3d& p) {
        const double dx = p.x - r.centre.x, dy = p.y - r.centre.y;
        // With a normal pointing down the x axis is mirrored, so a point at 30 degrees in plan has
        // the angle 150 degrees on this arc.
        double ang = std::atan2(dy, rDown ? -dx : dx);
        if (ang < 0) ang += 2 * 3.14159265358979323846;
        return QnFun::oth::IsQual(ang, 2 * 3.14159265358979323846) ? 0.0 : ang;
      };
      const AcGePoint3d qStart = flipped ? q.end : q.start, qEnd = flipped ? q.start : q.end;
      const double qStartAng = flipped ? angleInR(qStart) : q.startAng;
      const double qEndAng = flipped ? angleInR(qEnd) : q.endAng;
      // Plain end-to-end contact comes first: with R from 90 to 180 degrees and Q from 30 to 90,
      // R's start moves to 30. One branch at most runs, and the tests use R's values from before
      // the change.
      if (QnFun::oth::IsQual(r.startAng, qEndAng))
        arc->setStartAngle(qStartAng);
      else if (QnFun::oth::IsQual(r.endAng, qStartAng))
        arc->setEndAngle(qEndAng);
      // Overlapping arcs: R grows over the part of Q beyond it, so that
      // removing Q loses nothing of the wall.
      else if (r.GetPtPos(qStart) != 3 && r.GetPtPos(qEnd) == 3)
        arc->setEndAngle(qEndAng);
      else if (r.GetPtPos(qEnd) != 3 && r.GetPtPos(qStart) == 3)
        arc->setStartAngle(qStartAng);
      // Q holds all of R: R takes Q's span.
      else if (q.GetPtPos(r.start) != 3 && q.GetPtPos(r.end) != 3 && r.GetPtPos(qStart) == 3 &&
               r.GetPtPos(qEnd) == 3) {
        arc->setStartAngle(qStartAng);
        arc->setEndAngle(qEndAng);
      }
    }
  }
  // Reads the new angles back once the block above has closed the arc, since later comparisons
  // rely on them. When Q lies within R no branch applied, R is unchanged and Q can simply go.
  r.InitFromArc(r.id);
  if (CZxInfoCache* cache = CZxInfoCache::Instance()) cache->UpdateByIds({r.id});
  return &q;
}

int CArcZxMerge::Merge()
{
  return bricklayer::Guarded(kEditUnit, [&] {
    // The search starts afresh after each merge, because a grown arc may now reach others. Each
    // merge takes one record away, which brings the loop to its end.
    for (int passes = 0;;) {
      CArcZxInfo* a = nullptr;
      CArcZxInfo* b = nullptr;
      for (auto& [ia, ra] : m_recs) {
        for (auto& [ib, rb] : m_recs)
          if (CanJoin(*ra, *rb)) {
            a = ra.get();
            b = rb.get();
            break;
          }
        if (a) break;
      }
      if (!a) return 1;
      // After 1000 merges the next one is refused with 0; those already made stay in the drawing.
      if (++passes > 1000) {
        QnFun::oth::QnAcutPrintf("\n 防御代码:已经超过预定循环次数!");
        return 0;
      }
      if (CArcZxInfo* gone = MergeArcs(*a, *b)) {
        // The id is copied because erasing the entry destroys the record that gone points to.
        const AcDbObjectId id = gone->id;
        m_recs.erase(id);
        QnFun::ent::Erase(id, true);
        if (CZxInfoCache* cache = CZxInfoCache::Instance()) cache->RemoveById(id);
      }
    }
  });
}

int CArcZxMerge::GetResult(AcDbObjectIdArray& ids) const
{
  ids.clear();
  for (const auto& [id, rec] : m_recs) ids.push_back(id);
  return ids.empty() ? 0 : 1;
}

}  // namespace BricklayerPubCls

namespace BricklayerPubFun {

int GetJdArrOfZx(const AcDbObjectIdArray& ids, BricklayerPubCls::CZxJdMap& junctions)
{
  if (ids.empty()) return 0;
  // A single line has no partner to meet, so this is a success that adds no junction.
  if (ids.size() == 1) return 1;
  // Init removes duplicates from the array it is given, so it works on a copy and the caller's ids
  // stay as they are.
  AcDbObjectIdArray copy = ids;
  BricklayerPubCls::CZxLinkMap map;
  map.Init(copy);
  map.Link();
  map.CollectJunctions(junctions);
  return 1;
}

}  // namespace BricklayerPubFun
