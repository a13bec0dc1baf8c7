// The outer walk of a group of centre lines; XCWQWBX and the outer strip
// footings over it.
#include "Bricklayer/ZxOuterLoop.h"

#include <algorithm>
#include <cmath>

#include "Bricklayer/ChangeBx.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxEdit.h"
#include "Bricklayer/ZxFreeEnd.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbExtents.h"
#include "PartOps/QnConfig.h"
#include "WallPrint.h"

namespace {

constexpr const char* kOuterLoopUnit = "ZxOuterLoop";
constexpr long kMaxSteps = 1000000;

// A message on a line of its own on the command line.
void LoopSay(const char* text) { QnFun::oth::QnAcutPrintf("\n %s", text); }

int LineOf(const AcDbObjectId& zx, int type, AcDbObjectId& line)
{
  CZxData rec;
  if (!rec.GetDataFrom(zx)) return 0;
  return rec.GetBxId(type, line) && bricklayer::Usable(line) ? 1 : 0;
}

// The outer side of a centre line on the box: its right (type 2) line
// unless that lies inside the box, then its left (type 1) line unless that
// does; 0 when both do.
int OuterSideOf(const AcDbObjectId& zx, const AcDbExtents& box, int& type)
{
  for (int t : {2, 1}) {
    AcDbObjectId line;
    if (LineOf(zx, t, line) && !QnFun::geo::IsInRect(line, box)) {
      type = t;
      return 1;
    }
  }
  type = 1;
  return 0;
}

}  // namespace

namespace WallFun {

int CZxOuterLoop::FindStart(AcDbObjectId& start, AcDbExtents& box) const
{
  if (!QnFun::geo::GetExtenOfEntArr(m_group, box)) return 0;
  const double tol = QnFun::geo::CalTol();
  AcDbObjectIdArray onBox;
  for (const AcDbObjectId& zx : m_group) {
    AcDbExtents ext;
    if (!QnFun::geo::GetExtentOfEnt(zx, ext)) continue;
    if (std::fabs(ext.maxPoint().x - box.maxPoint().x) < tol || std::fabs(ext.maxPoint().y - box.maxPoint().y) < tol ||
        std::fabs(ext.minPoint().x - box.minPoint().x) < tol || std::fabs(ext.minPoint().y - box.minPoint().y) < tol)
      onBox.push_back(zx);
  }
  if (onBox.empty()) return 0;
  BricklayerPubCls::CZxGroupArr groups;
  AcDbObjectIdArray first;
  if (!groups.GroupZx(onBox) || !groups.GetGroupOfZx(onBox[0], first) || first.empty()) return 0;
  if (first.size() <= 2) {
    start = first[0];
    return 1;
  }
  for (const AcDbObjectId& zx : first) {
    int type = 0;
    if (OuterSideOf(zx, box, type)) {
      start = zx;
      return 1;
    }
  }
  return 0;
}

void CZxOuterLoop::AddLine(const AcDbObjectId& zx, const AcDbObjectId& line)
{
  m_outerBx.push_back(line);
  if (m_nMark == 1) CChangeBx::ChangeOneToWbx(line, 1);
  m_outerZx.insert(zx);
}

// Adds the closing line at the point when it meets the side line.
int CZxOuterLoop::AddCloseLineIfMeets(const AcDbObjectId& zx, const AcGePoint3d& pt, const AcDbObjectId& side)
{
  int closeType = 0;
  if (!GetCloseLineType(pt, zx, closeType) || closeType == 0) {
    LoopSay("无法通过端点取得封闭线方位!");
    closeType = 4;
  }
  AcDbObjectId close;
  AcGePoint3dArray meet;
  if (!LineOf(zx, closeType, close) || QnFun::geo::GetIntersectPts(close, side, meet) != 1) return 0;
  AddLine(zx, close);
  return 1;
}

// The line of the side (1 right, 0 left) of the centre line at the point.
int CZxOuterLoop::SideLineAt(const AcDbObjectId& zx, const AcGePoint3d& pt, int side, AcDbObjectId& line) const
{
  int type = 0;
  if (!GetBxTypeAtPt(pt, side, zx, type) || type == 0) return 0;
  if (LineOf(zx, type, line)) return 1;
  LoopSay(side == 1 ? "找不到在指定线指定绘制交点上右边线!" : "找不到在指定线指定绘制交点上左边线!");
  return 0;
}

int CZxOuterLoop::TakeRightLine(const AcDbObjectId& zx, const AcGePoint3d& pt)
{
  AcDbObjectId right;
  if (!SideLineAt(zx, pt, 1, right)) return 0;
  AddLine(zx, right);
  AddCloseLineIfMeets(zx, pt, right);
  return 1;
}

int CZxOuterLoop::TakeLeftLine(const AcDbObjectId& zx, const AcGePoint3d& pt)
{
  AcDbObjectId left;
  if (!SideLineAt(zx, pt, 0, left)) return 0;
  // The left line itself is not outside.
  AddCloseLineIfMeets(zx, pt, left);
  return 1;
}

int CZxOuterLoop::TakeAllLines(const AcDbObjectId& zx)
{
  CZxData rec;
  if (!rec.GetDataFrom(zx)) return 0;
  AcDbObjectIdArray lines;
  for (int type = 1; type <= 4; ++type) {
    AcDbObjectId line;
    if (rec.GetBxId(type, line) && bricklayer::Usable(line)) lines.push_back(line);
  }
  m_outerBx.insert(m_outerBx.end(), lines.begin(), lines.end());
  m_outerZx.insert(zx);
  return m_nMark == 1 ? CChangeBx::ChangeToWbx(lines, 1) : 1;
}

int CZxOuterLoop::Walk()
{
  return bricklayer::Guarded(kOuterLoopUnit, [&] {
    if (m_group.empty()) return 0;
    if (m_group.size() == 1) {
      // A centre line standing alone is outside all round: every line of
      // it is on the outer face. One without lines has nothing to flag.
      const AcDbObjectId& alone = m_group[0];
      if (TakeAllLines(alone)) return 1;
      return m_outerBx.empty() && m_outerZx.count(alone) ? 1 : 0;
    }
    m_jds.Clear();
    // A junction list that cannot be built leaves nothing to walk by.
    if (!BricklayerPubFun::GetJdArrOfZx(m_group, m_jds) || !m_jds.SortAllJd()) return 0;
    AcDbObjectId start;
    AcDbExtents box;
    if (!FindStart(start, box)) return 0;
    int outerType = 1;
    OuterSideOf(start, box, outerType);
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(start, s, e)) return 0;
    const bool atS = m_jds.IsJdPt(s), atE = m_jds.IsJdPt(e);
    if (!atS && !atE) return 0;
    AcGePoint3d pt = atS && atE ? (outerType == 1 ? s : e) : (atS ? s : e);
    // The walk is done when it comes along the start line to the same
    // junction again; a start line crossed the other way (a wall joining
    // two parts of the group) is passed on.
    const AcGePoint3d startPt = pt;
    AcDbObjectId current = start;
    for (long step = 0;; ++step) {
      if (step > kMaxSteps) {
        LoopSay("防御代码异常跳出!");
        return 0;
      }
      AcDbObjectId next;
      if (!m_jds.GetNextZx(pt, current, next)) return 0;
      if (!bricklayer::Usable(next)) return 1;
      if (!TakeRightLine(next, pt)) return 0;
      TakeLeftLine(current, pt);
      AcGePoint3d ns, ne;
      if (!QnFun::geo::GetEndPt(next, ns, ne)) return 0;
      const AcGePoint3d other = ns.distanceTo(pt) < QnFun::geo::CalTol() ? ne : ns;
      if (!m_jds.IsJdPt(other)) {
        // A free end: all its lines are outside; turn round it at pt.
        if (!TakeAllLines(next)) return 0;
      } else {
        pt = other;
      }
      current = next;
      if (current == start && pt.distanceTo(startPt) < QnFun::geo::CalTol()) return 1;
    }
  });
}

int CZxOuterLoop::GetOuterBxArr(AcDbObjectIdArray& ids) const
{
  ids = m_outerBx;
  return ids.empty() ? 0 : 1;
}

int CZxOuterLoop::GetOuterZxArr(AcDbObjectIdArray& ids) const
{
  ids.insert(ids.end(), m_outerZx.begin(), m_outerZx.end());
  return ids.empty() ? 0 : 1;
}

int CZxOuterLoop::GetOutlineOfOuterBx(AcGePoint3dArray& points, AcGeDoubleArray& bulges) const
{
  if (m_outerBx.empty()) return 0;
  return GetClosedAreaOfZx(m_outerBx, points, bulges);
}

int CreateWqwbxOfGroups(std::vector<QnCls::geo::CLineGeoInfo>& outlines, int mark, int outline, int areaCheck,
                        int* failedWalks)
{
  return bricklayer::Guarded(kOuterLoopUnit, [&] {
    // A drawing without such walls selects nothing; the grouping of no
    // centre lines then fails with its message.
    AcDbObjectIdArray selected;
    SelGjByComTypes(selected, 0, {301, 302, 303, 304, 305, 308});
    // The selection holds every entity of the walls; the groups and their
    // walks are of centre lines (edge lines grouped apart walk nowhere).
    AcDbObjectIdArray walls;
    for (const AcDbObjectId& id : selected)
      if (IsZx(id)) walls.push_back(id);
    BricklayerPubCls::CZxGroupArr groups;
    if (walls.empty() || !groups.GroupZx(walls)) {
      LoopSay("中线分组失败!");
      return 0;
    }
    int result = 0;
    for (int i = 0; i < groups.Count(); ++i) {
      AcDbObjectIdArray group;
      if (!groups.GetGroup(i, group)) continue;
      if (areaCheck == 1) {
        AcGePoint3dArray pts;
        AcGeDoubleArray bulges;
        if (!GetClosedAreaOfZx(group, pts, bulges)) continue;
      }
      CZxOuterLoop walk(group);
      walk.m_nMark = mark;
      if (!walk.Walk()) {
        LoopSay("绘制失败出现!");
        if (failedWalks) ++*failedWalks;
        continue;
      }
      result = 1;
      if (outline == 1) {
        AcGePoint3dArray pts;
        AcGeDoubleArray bulges;
        result = walk.GetOutlineOfOuterBx(pts, bulges);
        // The area search finds no area without a word: say so here.
        if (!result) LoopSay("外墙外边线不能围成一个闭合区域!");
        QnCls::geo::CLineGeoInfo info;
        if (result && info.SetPtAndBulgeArr(pts, bulges)) outlines.push_back(info);
      }
    }
    return result;
  });
}

int CreateNwTjOfZxArr(const AcDbObjectIdArray& ids, AcDbObjectIdArray& outer)
{
  return bricklayer::Guarded(kOuterLoopUnit, [&] {
    BricklayerPubCls::CZxGroupArr groups;
    if (ids.empty() || !groups.GroupZx(ids)) {
      LoopSay("中线分组失败!");
      return 0;
    }
    const bool visible = QnConfig::Instance()->GetValueB(QnConfig::KN_Debug, QnConfig::VN_bVisibleForNWTj, false);
    int result = 0;
    for (int i = 0; i < groups.Count(); ++i) {
      AcDbObjectIdArray group;
      if (!groups.GetGroup(i, group)) continue;
      CZxOuterLoop walk(group);
      if (!visible) walk.m_nMark = 0;
      AcDbObjectIdArray found;
      if (walk.Walk() && walk.GetOuterZxArr(found)) {
        outer.insert(outer.end(), found.begin(), found.end());
        result = 1;
      }
    }
    return result;
  });
}

}  // namespace WallFun

int CreateWqwbxCmd(CDrawWall&)
{
  return bricklayer::Guarded("CreateWqwbxCmd", [] {
    std::vector<QnCls::geo::CLineGeoInfo> outlines;
    int failed = 0;
    const int result = WallFun::CreateWqwbxOfGroups(outlines, 1, 1, 0, &failed);
    return failed ? 0 : result;
  });
}
