// The engine's input objects: the group step shared by every input, and the
// inputs of given centre lines.
#include "Bricklayer/CallBack.h"

#include <algorithm>
#include <cmath>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/DlgWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/DrawZx.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "WallPrint.h"

namespace {
constexpr const char* kCallBackUnit = "CallBack";
// The tolerance to which the picked curves are joined end to end.
constexpr double kJoinTol = 1e-7;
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
    if (GetInputZx(ids) != 1) return 0;
    if (JoinInputCurves(ids, m_bOffset, m_bHasStartPt, m_startPt) != 1) return 0;
    RemoveShortCurves(ids);
    if (ids.empty()) return 0;
    BricklayerPubCls::CZxGroupArr grouping;
    if (!grouping.GroupZx(ids)) return 0;
    for (int i = 0; i < grouping.Count(); ++i) {
      AcDbObjectIdArray group;
      if (grouping.GetGroup(i, group)) groups.push_back(group);
    }
    return groups.empty() ? 0 : 1;
  });
}

int JoinInputCurves(AcDbObjectIdArray& ids, int offset, int hasStartPt, const AcGePoint3d& startPt)
{
  return bricklayer::Guarded(kCallBackUnit, [&] {
    if (ids.empty()) return 0;
    // Curves of axis lines, selections and moves are drawn as they are.
    if (offset != 1) return 1;
    const AcDbObjectIdArray input = ids;
    ids.clear();
    AcDbObjectIdArray paths;
    if (!QnPoly::JoinCurve(input, kJoinTol, paths)) {
      QnFun::oth::QnAcutPrintf("出错!中线不能合并!");
      return 0;
    }
    if (paths.size() == 1) {
      if (hasStartPt == 1 && !QnPoly::ChangePlStartPt(paths[0], startPt)) {
        QnFun::oth::QnAcutPrintf("出错!中线不能调头!");
        QnFun::ent::Erase(paths[0]);
        return 0;
      }
      if (OffsetPathByLeftWidth(paths[0], ids) != 1) {
        QnFun::ent::Erase(paths[0]);
        return 0;
      }
      if (bricklayer::Usable(paths[0])) QnFun::ent::Erase(paths[0]);
      return 1;
    }
    if (paths.empty()) {
      QnFun::oth::QnAcutPrintf("出错!生成多个中线!");
      return 0;
    }
    // Several runs are drawn unshifted, each as its lines and arcs.
    int broken = 0;
    for (const AcDbObjectId& path : paths)
      if (QnPoly::BreakPlToLineAndArc(path, ids, 1)) broken = 1;
    return broken;
  });
}

int OffsetPathByLeftWidth(const AcDbObjectId& path, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kCallBackUnit, [&] {
    double d = 0;
    GetZxOffsetOfLeftWidth(d);
    if (std::fabs(d) <= QnFun::geo::CalTol()) return QnPoly::BreakPlToLineAndArc(path, ids, 1);
    // The centre line lies d to the right of the drawn line: the wall's
    // left face then lies at the left width from it.
    AcDbObjectIdArray made;
    if (!QnFun::ent::OffSetCurve(path, std::fabs(d), d > 0 ? QNE::eTrendRight : QNE::eTrendLeft, made) ||
        made.empty())
      return 0;
    if (made.size() == 1) {
      AcDbObjectId pl = made[0];
      AcDbObjectPointer<AcDbPolyline> probe(pl, AcDb::kForRead);
      const bool isPl = probe.openStatus() == Acad::eOk;
      probe.close();
      if (!isPl) {
        ids.push_back(pl);
        return 1;
      }
      return QnPoly::BreakPlToLineAndArc(pl, ids, 1);
    }
    QnFun::oth::QnAcutPrintf("注意:多义线偏移产生不止一条线!");
    ids.insert(ids.end(), made.begin(), made.end());
    return 1;
  });
}

void RemoveShortCurves(AcDbObjectIdArray& ids)
{
  bricklayer::Guarded(kCallBackUnit, [&] {
    const AcDbObjectIdArray input = ids;
    ids.clear();
    for (const AcDbObjectId& id : input) {
      if (!bricklayer::Usable(id)) continue;
      double length = 0;
      if (!QnFun::geo::GetLenth(id, length)) continue;
      if (length <= QnFun::geo::CalTol()) {
        // A wall's lines and name text go with its centre line: none is
        // left behind owned by an erased centre line.
        if (WallFun::IsZx(id)) WallFun::ClearEntIdsOfWall(id);
        QnFun::ent::Erase(id);
        continue;
      }
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return 1;
  });
}

int CCallBackLxDraw::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackLxDraw", [&] {
    ids.clear();
    CDrawZx draw;
    if (draw.DoLxDraw() != 1 || !draw.getZxIdArr(ids)) return 0;
    m_bHasStartPt = 1;
    m_startPt = draw.GetStartPt();
    return 1;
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
