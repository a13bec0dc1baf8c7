// The end-point list of centre lines and the chain walk over it.
#include "Bricklayer/ZxEndPtMap.h"

#include "Bricklayer/BricklayerPubFun.h"
#include "CadGlue/QnFun.h"
#include "WallPrint.h"

namespace {
constexpr const char* kEndPtUnit = "ZxEndPtMap";
}  // namespace

namespace BricklayerPubCls {

int CZxEndPtMap::AddZxArr(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kEndPtUnit, [&] {
    m_entries.clear();
    if (ids.empty()) return 0;
    for (const AcDbObjectId& id : ids) {
      AcGePoint3d start, end;
      if (!QnFun::geo::GetEndPt(id, start, end)) continue;
      m_entries.push_back({start, id});
      m_entries.push_back({end, id});
    }
    return 1;
  });
}

int CZxEndPtMap::GetChainStart(Entry& out) const
{
  return bricklayer::Guarded(kEndPtUnit, [&] {
    const double tol = QnFun::geo::CalTol();
    for (const Entry& e : m_entries) {
      int matches = 0;
      for (const Entry& other : m_entries)
        if (other.pt.distanceTo(e.pt) < tol) ++matches;
      if (matches < 2) {
        out = e;
        return 1;
      }
    }
    return 0;
  });
}

int CZxEndPtMap::TakeAtPt(const AcGePoint3d& pt, Entry& out)
{
  return bricklayer::Guarded(kEndPtUnit, [&] {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->pt.distanceTo(pt) < QnFun::geo::CalTol()) {
        out = *it;
        m_entries.erase(it);
        return 1;
      }
    return 0;
  });
}

int CZxEndPtMap::TakeOtherEnd(const AcDbObjectId& id, Entry& out)
{
  return bricklayer::Guarded(kEndPtUnit, [&] {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->id == id) {
        out = *it;
        m_entries.erase(it);
        return 1;
      }
    return 0;
  });
}

int CZxEndPtMap::TakeChain(AcDbObjectIdArray& chain, const Filter& filter)
{
  return bricklayer::Guarded(kEndPtUnit, [&] {
    chain.clear();
    Entry cur;
    if (!GetChainStart(cur)) return 0;
    AcGePoint3d pt = cur.pt;
    Entry taken, other;
    while (TakeAtPt(pt, taken)) {
      if (filter && !filter(taken.id)) return 0;
      chain.push_back(taken.id);
      if (!TakeOtherEnd(taken.id, other)) {
        PrintMsg("错误:找不到另外一个端点!");
        return 0;
      }
      pt = other.pt;
    }
    return chain.empty() ? 0 : 1;
  });
}

}  // namespace BricklayerPubCls
