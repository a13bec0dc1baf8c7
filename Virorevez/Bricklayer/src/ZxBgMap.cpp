// The point-elevation list.
#include "Bricklayer/ZxBgMap.h"

#include "CadGlue/QnFun.h"

namespace BricklayerPubCls {

CZxBgMap::CZxBgMap() : m_dTol(QnFun::geo::CalTol()) {}

// Leaves bg untouched when no entry is near.
int CZxBgMap::GetBgAtPt(const AcGePoint3d& pt, double& bg) const
{
  for (const Entry& e : m_entries)
    if (e.pt.distanceTo(pt) < m_dTol) {
      bg = e.bg;
      return 1;
    }
  return 0;
}

// Overwrites the first entry closer than m_dTol and appends only when there is none, so repeated
// calls for one point keep one entry.
int CZxBgMap::SetBgAtPt(const AcGePoint3d& pt, double bg)
{
  for (Entry& e : m_entries)
    if (e.pt.distanceTo(pt) < m_dTol) {
      e.bg = bg;
      return 1;
    }
  m_entries.push_back({pt, bg});
  return 1;
}

}  // namespace BricklayerPubCls
