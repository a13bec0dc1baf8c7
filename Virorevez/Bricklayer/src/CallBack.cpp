// The engine's input objects: the group step shared by every input, and the
// inputs of given centre lines.
#include "Bricklayer/CallBack.h"

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/DlgWall.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/QnFun.h"
#include "WallPrint.h"

namespace {
constexpr const char* kCallBackUnit = "CallBack";
}  // namespace

CCallBack::~CCallBack()
{
  m_bOffset = m_bOnce = m_bHasStartPt = 0;
  m_startPt = AcGePoint3d();
  m_nComId = -1;
}

int CCallBack::GetComId(int& comId)
{
  return bricklayer::Guarded(kCallBackUnit, [&] {
    if (m_nComId != -1) {
      comId = m_nComId;
      return 1;
    }
    return BricklayerPubFun::GetCurComId(comId);
  });
}

int CCallBack::GetZxGroups(std::vector<AcDbObjectIdArray>& groups)
{
  return bricklayer::Guarded(kCallBackUnit, [&] {
    ShowDlgWallIfExists(m_bOffset == 1 ? 1 : 0);
    AcDbObjectIdArray ids;
    if (!GetInputZx(ids) || ids.empty()) return 0;
    // Joining the picked curves into runs offset by the left width belongs
    // to the continuous-drawing input; the curves are taken as they are.
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : ids) {
      if (!bricklayer::Usable(id)) continue;
      double length = 0;
      if (!QnFun::geo::GetLenth(id, length)) continue;
      if (length <= QnFun::geo::CalTol()) {
        QnFun::ent::Erase(id);
        continue;
      }
      kept.push_back(id);
    }
    if (kept.empty()) return 0;
    BricklayerPubCls::CZxGroupArr grouping;
    if (!grouping.GroupZx(kept)) return 0;
    for (int i = 0; i < grouping.Count(); ++i) {
      AcDbObjectIdArray group;
      if (grouping.GetGroup(i, group)) groups.push_back(group);
    }
    return groups.empty() ? 0 : 1;
  });
}

int CCallBackCreateBySet::GetInputZx(AcDbObjectIdArray& ids)
{
  if (m_ids.empty()) return 0;
  ids = m_ids;
  return 1;
}

int CCallBackCreateBySet::SetComId(int comId)
{
  if (comId == -1) return 0;
  m_nComId = comId;
  return 1;
}

int CCallBackRedraw::GetInputZx(AcDbObjectIdArray& ids)
{
  ids.insert(ids.end(), m_ids.begin(), m_ids.end());
  return 1;
}
