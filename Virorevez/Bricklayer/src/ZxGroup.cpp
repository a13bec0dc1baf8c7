// Grouping of centre lines through shared end points, and the junction list.
#include <algorithm>
#include <map>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallConfigGuard.h"
#include "Bricklayer/ZxInfo.h"

#include "Bricklayer/ZxEndPtMap.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnGeo.h"
#include "WallPrint.h"

namespace BricklayerPubCls {

namespace {

constexpr const char* kGroupUnit = "BricklayerPubCls";

bool Touches(const CDrawGroup_d& group, const CZxInfo& rec)
{
  if (QnFun::geo::IsExclude(group.extents, rec.Extents(), 1e-6)) return false;
  return std::any_of(group.members.begin(), group.members.end(),
                     [&](const CZxInfo* m) { return m->IsLinkByEndPt(rec) == 1; });
}

bool At(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < QnFun::geo::CalTol(); }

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
    std::list<std::unique_ptr<CDrawGroup_d>> live;
    for (const auto& rec : records) {
      std::vector<std::unique_ptr<CDrawGroup_d>> touched;
      for (auto it = live.begin(); it != live.end();) {
        if (Touches(**it, *rec)) {
          touched.push_back(std::move(*it));
          it = live.erase(it);
        } else {
          ++it;
        }
      }
      std::unique_ptr<CDrawGroup_d> group;
      if (touched.size() == 1) {
        group = std::move(touched.front());
      } else {
        group = std::make_unique<CDrawGroup_d>();
        for (const auto& t : touched) {
          group->members.insert(group->members.end(), t->members.begin(), t->members.end());
          group->extents.addExt(t->extents);
        }
      }
      group->members.push_back(rec.get());
      group->extents.addExt(rec->Extents());
      live.push_back(std::move(group));
    }
    for (const auto& g : live) {
      if (g->members.empty()) continue;
      AcDbObjectIdArray arr;
      for (const CZxInfo* m : g->members) arr.push_back(m->Id());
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

int CZxJdMap::AddJd(const AcGePoint3d& pt, const AcDbObjectIdArray& ids)
{
  for (const ZxJd_T& jd : m_jds)
    if (At(jd.pt, pt)) return 1;
  m_jds.push_back({pt, ids});
  return 1;
}

int CZxJdMap::IsJdPt(const AcGePoint3d& pt) const
{
  return bricklayer::Guarded(kGroupUnit, [&] {
    return std::any_of(m_jds.begin(), m_jds.end(), [&](const ZxJd_T& jd) { return At(jd.pt, pt); }) ? 1 : 0;
  });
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
    for (const ZxJd_T& jd : m_jds)
      if (At(jd.pt, pt) && GetNextZxInArr(jd.zxIds, id, next)) return 1;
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
