// Grouping of centre lines through shared end points, and the junction list.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/ZxInfo.h"

#include "AreaGeom/BoundIntersect.h"
#include "Bricklayer/ZxEndPtMap.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnGeo.h"
#include "NearPoints.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {

constexpr const char* kGroupUnit = "BricklayerPubCls";

bool At(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < QnFun::geo::CalTol(); }

// The groups of one GroupZx: a union-find over the records (a group is
// known by its root record), each root keeping its group's extents, its
// members as a chain through the records in joining order, and the moment
// it was last put at the tail of the live list.
struct GroupForest {
  explicit GroupForest(std::size_t n) : parent(n), size(n, 1), head(n), tail(n), next(n, kNone), stamp(n, 0), extents(n)
  {
    for (std::size_t i = 0; i < n; ++i) parent[i] = head[i] = tail[i] = i;
  }
  std::size_t Root(std::size_t i)
  {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> parent, size, head, tail, next;
  std::vector<std::uint64_t> stamp;
  std::vector<AcDbExtents> extents;
};

}  // namespace

// --- CZxGroupArr --------------------------------------------------------------------

int CZxGroupArr::GroupZx(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    m_groups.clear();
    if (ids.empty()) return 0;
    if (!CheckInitZx()) {
      m_groups.push_back(ids);
      return 1;
    }
    std::vector<std::unique_ptr<CZxInfo>> records;
    for (const AcDbObjectId& id : ids) {
      auto rec = std::make_unique<CZxInfo>();
      if (rec->Init(id)) records.push_back(std::move(rec));
    }
    // Each record is placed in input order. The groups it touches are those
    // holding an earlier record that shares an end point with it (found
    // through an index of every record's ends) whose extents meet its own;
    // they are taken in live-list order, which is the order of the moment
    // each was last put at the tail.
    const std::size_t n = records.size();
    CBoundIntersect ends;
    for (std::size_t k = 0; k < n; ++k) {
      const AcGePoint2d s = records[k]->GetStartPt(), e = records[k]->GetEndPt();
      bricklayer::FilePoint(ends, static_cast<std::int64_t>(2 * k), s.x, s.y);
      bricklayer::FilePoint(ends, static_cast<std::int64_t>(2 * k + 1), e.x, e.y);
    }
    const double tol = QnFun::geo::CalTol();
    GroupForest forest(n);
    std::uint64_t clock = 0;
    std::vector<std::size_t> near, linked, touched;
    std::vector<std::size_t> seen(n, GroupForest::kNone);  // the record a root was last found linked for
    for (std::size_t i = 0; i < n; ++i) {
      const CZxInfo& rec = *records[i];
      linked.clear();
      for (const AcGePoint2d& p : {rec.GetStartPt(), rec.GetEndPt()}) {
        bricklayer::PointsNear(ends, p.x, p.y, tol, near);
        for (std::size_t pos : near) {
          const std::size_t j = pos / 2;
          if (j >= i) continue;
          const std::size_t root = forest.Root(j);
          if (seen[root] == i || !records[j]->IsLinkByEndPt(rec)) continue;
          seen[root] = i;
          linked.push_back(root);
        }
      }
      touched.clear();
      for (std::size_t root : linked)
        if (!QnFun::geo::IsExclude(forest.extents[root], rec.Extents(), 1e-6)) touched.push_back(root);
      std::sort(touched.begin(), touched.end(),
                [&](std::size_t a, std::size_t b) { return forest.stamp[a] < forest.stamp[b]; });
      std::size_t root = i;
      if (touched.size() == 1) {
        root = touched.front();
        forest.next[forest.tail[root]] = i;
        forest.tail[root] = i;
        forest.parent[i] = root;
        ++forest.size[root];
      } else if (!touched.empty()) {
        // A new group of the touched ones' members, group after group, then
        // the record; it is kept under the largest one's root.
        AcDbExtents extents;
        for (std::size_t t : touched) {
          extents.addExt(forest.extents[t]);
          if (forest.size[t] > forest.size[root]) root = t;
        }
        const std::size_t first = forest.head[touched.front()];
        std::size_t size = 1;
        for (std::size_t k = 0; k < touched.size(); ++k) {
          const std::size_t t = touched[k];
          if (k + 1 < touched.size()) forest.next[forest.tail[t]] = forest.head[touched[k + 1]];
          size += forest.size[t];
          forest.parent[t] = root;
        }
        forest.next[forest.tail[touched.back()]] = i;
        forest.parent[i] = root;
        forest.head[root] = first;
        forest.tail[root] = i;
        forest.size[root] = size;
        forest.extents[root] = extents;
      }
      forest.extents[root].addExt(rec.Extents());
      forest.stamp[root] = ++clock;
    }
    std::vector<std::size_t> live;
    for (std::size_t k = 0; k < n; ++k)
      if (forest.parent[k] == k) live.push_back(k);
    std::sort(live.begin(), live.end(), [&](std::size_t a, std::size_t b) { return forest.stamp[a] < forest.stamp[b]; });
    for (std::size_t root : live) {
      AcDbObjectIdArray arr;
      for (std::size_t m = forest.head[root]; m != GroupForest::kNone; m = forest.next[m]) arr.push_back(records[m]->Id());
      m_groups.push_back(arr);
    }
    return m_groups.empty() ? 0 : 1;
  });
}

int CZxGroupArr::GetGroup(int n, AcDbObjectIdArray& ids) const
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    if (n < 0 || n >= Count()) return 0;
    ids = m_groups[static_cast<std::size_t>(n)];
    return 1;
  });
}

int CZxGroupArr::GetGroupOfZx(const AcDbObjectId& id, AcDbObjectIdArray& ids) const
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    if (!id.isValid()) return 0;
    for (const auto& g : m_groups)
      if (std::find(g.begin(), g.end(), id) != g.end()) {
        ids.insert(ids.end(), g.begin(), g.end());
        break;
      }
    return ids.empty() ? 0 : 1;
  });
}

// --- CZxJdMap -----------------------------------------------------------------------

namespace {

// The plan cell of a junction point (cells twice the tolerance wide).
bool CellOf(const AcGePoint3d& p, std::pair<std::int64_t, std::int64_t>& cell)
{
  return bricklayer::PlanCellOf(p.x, p.y, QnFun::geo::CalTol(), cell);
}

}  // namespace

std::size_t CZxJdMap::CellHash::operator()(const Cell& c) const
{
  return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(c.first) * 1000003u ^
                                    static_cast<std::uint64_t>(c.second));
}

std::vector<std::size_t> CZxJdMap::EntriesAt(const AcGePoint3d& pt) const
{
  std::vector<std::size_t> found;
  Cell c;
  if (!CellOf(pt, c)) {
    for (std::size_t i = 0; i < m_jds.size(); ++i)
      if (At(m_jds[i].pt, pt)) found.push_back(i);
    return found;
  }
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto it = m_cells.find({c.first + dx, c.second + dy});
      if (it == m_cells.end()) continue;
      for (std::size_t i : it->second)
        if (At(m_jds[i].pt, pt)) found.push_back(i);
    }
  for (std::size_t i : m_aside)
    if (At(m_jds[i].pt, pt)) found.push_back(i);
  std::sort(found.begin(), found.end());
  return found;
}

void CZxJdMap::Clear()
{
  m_jds.clear();
  m_cells.clear();
  m_aside.clear();
}

int CZxJdMap::AddJd(const AcGePoint3d& pt, const AcDbObjectIdArray& ids)
{
  if (!EntriesAt(pt).empty()) return 1;
  const std::size_t at = m_jds.size();
  m_jds.push_back({pt, ids});
  Cell c;
  if (CellOf(pt, c))
    m_cells[c].push_back(at);
  else
    m_aside.push_back(at);
  return 1;
}

int CZxJdMap::IsJdPt(const AcGePoint3d& pt) const
{
  return bricklayer::Guarded(kGroupUnit, [&] { return EntriesAt(pt).empty() ? 0 : 1; });
}

int CZxJdMap::IsEveryJdValid() const
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    if (m_jds.empty()) return 0;
    return std::all_of(m_jds.begin(), m_jds.end(), [](const ZxJd_T& jd) { return jd.zxIds.size() >= 2; }) ? 1 : 0;
  });
}

int CZxJdMap::GetJdPts(AcGePoint3dArray& pts) const
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    for (const ZxJd_T& jd : m_jds) pts.push_back(jd.pt);
    return pts.empty() ? 0 : 1;
  });
}

int CZxJdMap::GetJdOfZx(const AcDbObjectId& id, AcGePoint3d& pt) const
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    if (!id.isValid()) return 0;
    for (const ZxJd_T& jd : m_jds)
      if (std::find(jd.zxIds.begin(), jd.zxIds.end(), id) != jd.zxIds.end()) {
        pt = jd.pt;
        return 1;
      }
    return 0;
  });
}

int CZxJdMap::SortZxByAngle(const AcGePoint3d& pt, AcDbObjectIdArray& ids) const
{
  // The ids are replaced only once every angle is known: a failed sort
  // leaves the junction as it was, not emptied.
  return bricklayer::Guarded(kGroupUnit, [&] {
    const AcDbObjectIdArray given = ids;
    if (ids.size() < 2) return 0;
    // Centre lines leaving at one angle (walls run over each other) all
    // stay, in the order given: one dropped here would get no corner, and
    // so no edge lines, at this junction.
    std::multimap<double, AcDbObjectId> byAngle;
    for (const AcDbObjectId& id : given) {
      double angle = 0;
      if (!QnFun::geo::GetAngle(pt, id, angle)) {
        PrintMsg("无法计算实体角度!");
        return 0;
      }
      byAngle.emplace(angle, id);
    }
    AcDbObjectIdArray sorted;
    for (const auto& [a, id] : byAngle) sorted.push_back(id);
    ids = sorted;
    return 1;
  });
}

int CZxJdMap::SortAllJd()
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    for (ZxJd_T& jd : m_jds) {
      if (jd.zxIds.size() < 2) {
        QnFun::oth::QnAcutPrintf("\n 交点上至少要有两条中线!");
        return 0;
      }
      if (jd.zxIds.size() > 2 && !SortZxByAngle(jd.pt, jd.zxIds)) {
        PrintMsg("在绘制交点上排序出错!");
        return 0;
      }
    }
    return 1;
  });
}

int CZxJdMap::GetNextZxInArr(const AcDbObjectIdArray& ids, const AcDbObjectId& id, AcDbObjectId& next)
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    if (ids.empty() || !id.isValid()) return 0;
    next.setNull();
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return 0;
    ++it;
    next = it == ids.end() ? ids.front() : *it;
    return 1;
  });
}

int CZxJdMap::GetNextZx(const AcGePoint3d& pt, const AcDbObjectId& id, AcDbObjectId& next) const
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    for (std::size_t i : EntriesAt(pt))
      if (GetNextZxInArr(m_jds[i].zxIds, id, next)) return 1;
    return 0;
  });
}

int CZxGroupArr::GroupByEndPoints(const AcDbObjectIdArray& ids,
                                  const std::function<int(const AcDbObjectId&)>& filter)
{
  return bricklayer::Guarded("ZxGroup", [&] {
    m_groups.clear();
    CZxEndPtMap ends;
    if (!ends.AddZxArr(ids)) return 0;
    while (!ends.IsEmpty()) {
      AcDbObjectIdArray chain;
      if (!ends.TakeChain(chain, filter)) break;
      m_groups.push_back(chain);
    }
    return m_groups.empty() ? 0 : 1;
  });
}

}  // namespace BricklayerPubCls
