#include "Bricklayer/ZxEdit.h"

#include <algorithm>
#include <set>

#include "Bricklayer/WallRecords.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "ToolChest/QnCommon.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {

constexpr const char* kEditUnit = "ZxEdit";

bool Meets(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < QnFun::geo::CalTol(); }
bool Near2d(const AcGePoint2d& a, const AcGePoint2d& b, double tol) { return a.distanceTo(b) < tol; }

}  // namespace

// --- CZxInfoEx ----------------------------------------------------------------------

int CZxInfoEx::AddBreakPt(const AcGePoint2d& pt)
{
  const double tol = QnFun::geo::CalTol();
  if (pt.distanceTo(GetStartPt()) < tol || pt.distanceTo(GetEndPt()) < tol) return 0;
  m_pts.push_back(pt);
  return 1;
}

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
    const std::set<AcDbObjectId> a(toBreak.begin(), toBreak.end());
    std::set<AcDbObjectId> b(others.begin(), others.end());
    for (const AcDbObjectId& id : a) b.erase(id);
    const auto fill = [](const std::set<AcDbObjectId>& ids, std::list<std::unique_ptr<CZxInfoEx>>& list) {
      for (const AcDbObjectId& id : ids) {
        auto rec = std::make_unique<CZxInfoEx>();
        if (rec->Init(id)) list.push_back(std::move(rec));
      }
    };
    fill(a, m_toBreak);
    fill(b, m_cutters);
    return 1;
  });
}

int CBreakZx::BeforeBreak(CZxInfoEx*) { return 1; }
int CBreakZx::AfterBreak(CZxInfoEx*, const AcDbObjectIdArray&) { return 1; }

int CBreakZx::Break()
{
  return bricklayer::Guarded(kEditUnit, [&] {
    const auto pair = [](CZxInfoEx& x, CZxInfoEx& y) {
      bricklayer::Guarded(kEditUnit, [&] { return x.AddIntersectPts(y); });
    };
    for (auto i = m_toBreak.begin(); i != m_toBreak.end(); ++i)
      for (auto j = std::next(i); j != m_toBreak.end(); ++j) pair(**i, **j);
    for (auto& r : m_toBreak)
      for (auto& c : m_cutters) pair(*r, *c);
    m_result.clear();
    for (auto& r : m_toBreak) {
      if (r->BreakPts().empty()) {
        m_result.push_back(r->Id());
        continue;
      }
      AcDbObjectIdArray pieces;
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

int CBreakZx::GetResult(AcDbObjectIdArray& ids) const
{
  if (m_result.empty()) return 0;
  ids = m_result;
  return 1;
}

CBreakInputZx::CBreakInputZx() = default;
CBreakInputZx::~CBreakInputZx() = default;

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

int CZxLinkInfo::Init(const AcDbObjectId& id, const AcGePoint2d& start, const AcGePoint2d& end)
{
  m_id = id;
  m_start = AcGePoint3d(start.x, start.y, 0);
  m_end = AcGePoint3d(end.x, end.y, 0);
  return 1;
}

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
    QnFun::oth::UniqueArr(ids);
    AddIds(ids);
    return 1;
  });
}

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
  for (auto i = m_recs.begin(); i != m_recs.end(); ++i)
    for (auto j = std::next(i); j != m_recs.end(); ++j) (*i)->Link(j->get());
  return 1;
}

int CZxLinkMap::CopyTo(std::map<AcDbObjectId, CZxLinkInfo>& map) const
{
  if (m_recs.empty()) return 0;
  for (const auto& r : m_recs) map.emplace(r->Id(), *r);
  return 1;
}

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
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (std::fabs(dx) > std::fabs(dy) ? a.x > b.x : a.y > b.y) std::swap(a, b);
  seg.set(a, b);
  CZxData data;
  data.GetDataFrom(lineId);
  int com = -1;
  comId = data.GetComId(com) ? com : -1;
  int dingFollow = 1;
  data.GetDingBgFollow(dingFollow);
  followsCom = data.IsDiBgFollow() == 1 && dingFollow == 1 ? 1 : 0;
  return 1;
}

int CMergeLineZx::Init(const AcDbObjectIdArray& preferred, const AcDbObjectIdArray& lines,
                       const AcDbObjectIdArray& others)
{
  return bricklayer::Guarded(kEditUnit, [&] {
    std::vector<bool> used(preferred.size(), false);
    for (const AcDbObjectId& id : lines) {
      int pref = 0;
      for (std::size_t i = 0; i < preferred.size(); ++i)
        if (!used[i] && preferred[i] == id) {
          used[i] = true;
          pref = 1;
          break;
        }
      auto rec = std::make_unique<CMergeLineZxInfo>();
      if (rec->Init(id, pref)) m_lines.push_back(std::move(rec));
    }
    m_others = others;
    return 1;
  });
}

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

int CMergeLineZx::GroupParal()
{
  AcGeTol tol;
  tol.setEqualPoint(0.01);
  tol.setEqualVector(0.01);
  const auto range = [](const CMergeLineZxInfo* r, double& low, double& high) {
    double b0 = 0, b1 = 0, t0 = 0, t1 = 0;
    GetWallBg(r->id, b0, b1, t0, t1);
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
      double low = 0, high = 0;
      range(c, low, high);
      const int cl = qncommon::CompareDbl(low, rLow), ch = qncommon::CompareDbl(high, rHigh);
      if ((cl > 0 && ch > 0) || (cl < 0 && ch < 0)) continue;
      g->members.push_back(c);
    }
    if (g->members.size() >= 2) m_groups.push_back(std::move(g));
  }
  return 1;
}

int CMergeLineZx::Remove(CMergeLineZxInfo* rec, CParalZxGroup& group)
{
  return bricklayer::Guarded(kEditUnit, [&] {
    const AcDbObjectId id = rec->id;
    group.members.remove(rec);
    QnFun::ent::Erase(id, true);
    if (CZxInfoCache* cache = CZxInfoCache::Instance()) cache->RemoveById(id);
    m_lines.remove_if([&](const std::unique_ptr<CMergeLineZxInfo>& l) { return l.get() == rec; });
    return 1;
  });
}

int CMergeLineZx::RemoveSame()
{
  for (auto& g : m_groups) {
    std::list<CMergeLineZxInfo*> v = g->members;
    while (!v.empty()) {
      CMergeLineZxInfo* s = v.front();
      v.pop_front();
      std::vector<CMergeLineZxInfo*> same = {s};
      for (auto it = v.begin(); it != v.end();) {
        if (Near2d((*it)->seg.startPoint(), s->seg.startPoint(), 1.0) &&
            Near2d((*it)->seg.endPoint(), s->seg.endPoint(), 1.0)) {
          same.push_back(*it);
          it = v.erase(it);
        } else {
          ++it;
        }
      }
      if (same.size() < 2) continue;
      auto keep = std::find_if(same.begin(), same.end(), [](const CMergeLineZxInfo* r) { return r->preferred; });
      CMergeLineZxInfo* survivor = keep == same.end() ? same.front() : *keep;
      for (CMergeLineZxInfo* r : same)
        if (r != survivor) Remove(r, *g);
    }
  }
  return 1;
}

int CMergeLineZx::UnionGroups()
{
  CZxLinkMap links;
  links.AddLineRecs(m_lines);
  links.AddIds(m_others);
  links.Link();
  CZxJdMap jds;
  links.CollectJunctions(jds);
  std::vector<AcGePoint2d> junctions;
  for (const ZxJd_T& jd : jds.Jds())
    if (jd.zxIds.size() > 2) junctions.emplace_back(jd.pt.x, jd.pt.y);
  const auto isJunction = [&](const AcGePoint2d& p) {
    return std::any_of(junctions.begin(), junctions.end(), [&](const AcGePoint2d& j) { return Near2d(p, j, 1.0); });
  };
  for (auto& g : m_groups) {
    bool abandoned = false;
    for (auto ai = g->members.begin(); ai != g->members.end() && !abandoned; ++ai) {
      CMergeLineZxInfo* a = *ai;
      for (auto bi = std::next(ai); bi != g->members.end();) {
        CMergeLineZxInfo* b = *bi;
        AcGePoint2d contact, far;
        bool atEnd = false;
        if (b->comId != a->comId) {
          ++bi;
          continue;
        }
        if (Near2d(a->seg.endPoint(), b->seg.startPoint(), 1.0)) {
          contact = b->seg.startPoint();
          far = b->seg.endPoint();
          atEnd = true;
        } else if (Near2d(a->seg.startPoint(), b->seg.endPoint(), 1.0)) {
          contact = b->seg.endPoint();
          far = b->seg.startPoint();
        } else {
          ++bi;
          continue;
        }
        if (isJunction(contact)) {
          ++bi;
          continue;
        }
        // The end of A's entity at the contact moves to B's far end.
        const AcGePoint2d aEnd = atEnd ? a->seg.endPoint() : a->seg.startPoint();
        AcGePoint3d s3, e3;
        QnFun::geo::GetEndPt(a->id, s3, e3);
        const AcGePoint3d entEnd =
            s3.distanceTo(AcGePoint3d(aEnd.x, aEnd.y, s3.z)) < e3.distanceTo(AcGePoint3d(aEnd.x, aEnd.y, e3.z)) ? s3
                                                                                                               : e3;
        QnFun::ent::ModLine(a->id, entEnd, AcGePoint3d(far.x, far.y, entEnd.z));
        if (atEnd)
          a->seg.set(a->seg.startPoint(), far);
        else
          a->seg.set(far, a->seg.endPoint());
        CZxInfoCache* cache = CZxInfoCache::Instance();
        if (!cache || !cache->UpdateByIds({a->id})) {
          abandoned = true;
          break;
        }
        Remove(b, *g);
        bi = std::next(ai);
      }
    }
  }
  return 1;
}

}  // namespace BricklayerPubCls

namespace BricklayerPubFun {

int GetJdArrOfZx(const AcDbObjectIdArray& ids, BricklayerPubCls::CZxJdMap& junctions)
{
  if (ids.empty()) return 0;
  if (ids.size() == 1) return 1;
  AcDbObjectIdArray copy = ids;
  BricklayerPubCls::CZxLinkMap map;
  map.Init(copy);
  map.Link();
  map.CollectJunctions(junctions);
  return 1;
}

}  // namespace BricklayerPubFun
