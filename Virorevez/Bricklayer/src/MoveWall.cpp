// A wall moved with the ends of the walls joined to it.
#include "Bricklayer/MoveWall.h"

#include <algorithm>
#include <cmath>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/MoveGeo.h"
#include "CadGlue/QnFun.h"
#include "Host/AdsDef.h"
#include "WallPrint.h"

namespace {
constexpr const char* kMoveWallUnit = "MoveWall";
}  // namespace

namespace WallFun {

int CMoveWall::MoveByDist(const AcDbObjectId& zx, double dist, const AcGePoint3d& towards)
{
  return bricklayer::Guarded(kMoveWallUnit, [&] {
    if (!zx.isValid()) return 0;
    m_bByDist = 1;
    m_bByVector = 0;
    AcGePoint3d closest;
    if (!QnFun::geo::GetClosePt(zx, towards, closest)) return 0;
    const AcGeVector2d dir(towards.x - closest.x, towards.y - closest.y);
    if (dir.length() < QnFun::geo::CalTol()) return 0;
    return Move(zx, dist, dir, towards);
  });
}

int CMoveWall::MoveByVector(const AcDbObjectId& zx, const AcGeVector2d& vec)
{
  return bricklayer::Guarded(kMoveWallUnit, [&] {
    if (!zx.isValid()) return 0;
    m_bByDist = 0;
    m_bByVector = 1;
    AcGePoint3d start, end;
    if (!QnFun::geo::GetEndPt(zx, start, end)) return 0;
    return Move(zx, vec.length(), vec, start);
  });
}

int CMoveWall::GetMovedIds(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kMoveWallUnit, [&] {
    ids.clear();
    QnFun::oth::UniqueArr(m_movedIds);
    if (m_movedIds.empty()) return 0;
    ids = m_movedIds;
    return 1;
  });
}

int CMoveWall::Move(const AcDbObjectId& zx, double dist, const AcGeVector2d& vec, const AcGePoint3d& refPt)
{
  m_movedIds.clear();
  if (!zx.isValid()) return 0;
  // A vector without length names no direction (and would divide by zero).
  const double length = vec.length();
  if (length < QnFun::geo::CalTol()) return 0;
  m_refPt = refPt;
  m_zx = zx;
  m_dDist = dist;
  m_vec = vec / length * std::fabs(dist);
  if (!BuildEnds()) return 0;
  if (!MoveSelf()) return 0;
  const int dragged = DragFollowers();
  QnFun::cad::FlashGraphics();
  return dragged;
}

int CMoveWall::BuildEnds()
{
  m_ends.clear();
  AcGePoint3d start, end;
  int result = 0;
  if (QnFun::geo::GetEndPt(m_zx, start, end)) {
    const int arcByDist = QnFun::ent::IsArc(m_zx) && m_bByDist;
    for (const AcGePoint3d& pt : {start, end}) {
      CEndPtInfo info;
      info.oldPt = pt;
      if (arcByDist) {
        if (!QnFun::geo::CalNewPtWhenOffSetArc(m_zx, m_dDist, m_refPt, pt, info.newPt)) {
          PrintMsg("错误!弧线计算目标点失败!");
          return 0;
        }
      } else {
        info.newPt = AcGePoint3d(pt.x + m_vec.x, pt.y + m_vec.y, pt.z);
      }
      if (!GetZxAtPt(pt, info.linked) || info.linked.empty()) return 0;
      const auto self = std::find(info.linked.begin(), info.linked.end(), m_zx);
      if (self != info.linked.end()) info.linked.erase(self);
      m_movedIds.insert(m_movedIds.end(), info.linked.begin(), info.linked.end());
      m_ends.push_back(info);
    }
    for (CEndPtInfo& info : m_ends) ChooseFollowers(info);
    result = 1;
  }
  m_movedIds.push_back(m_zx);
  return result;
}

void CMoveWall::ChooseFollowers(CEndPtInfo& info) const
{
  info.followers.clear();
  if (m_bByVector) {
    for (const AcDbObjectId& id : info.linked)
      if (std::find(m_together.begin(), m_together.end(), id) == m_together.end()) info.followers.push_back(id);
    return;
  }
  // Moved by distance: only lines square to the wall follow; arcs never do.
  AcDbObjectIdArray candidates;
  for (const AcDbObjectId& id : info.linked)
    if (QnFun::ent::IsLine(id)) candidates.push_back(id);
  if (candidates.empty()) return;
  if (QnFun::ent::IsLine(m_zx)) {
    AcGePoint3d p1, p2;
    if (!QnFun::geo::GetEndPt(m_zx, p1, p2)) return;
    for (const AcDbObjectId& id : candidates) {
      AcGePoint3d q1, q2;
      if (!QnFun::geo::GetEndPt(id, q1, q2)) return;
      if (QnFun::geo::LineZjLine(p1, p2, q1, q2) == 1) info.followers.push_back(id);
    }
  } else if (QnFun::ent::IsArc(m_zx)) {
    for (const AcDbObjectId& id : candidates)
      if (QnFun::geo::ArcZjLine(m_zx, id) == 1) info.followers.push_back(id);
  } else {
    PrintMsg("错误!发现未知类型!");
  }
}

int CMoveWall::MoveSelf()
{
  if (!ClearEntIdsOfWall(m_zx)) return 0;
  if (QnFun::ent::IsArc(m_zx) && m_bByDist) return QnFun::ent::OffSetArc(m_zx, m_dDist, m_refPt);
  return QnFun::ent::Move(m_zx, AcGeVector3d(m_vec.x, m_vec.y, 0)) == RTNORM ? 1 : 0;
}

int CMoveWall::DragFollowers()
{
  for (const CEndPtInfo& info : m_ends)
    for (const AcDbObjectId& id : info.followers) {
      if (!ClearEntIdsOfWall(id)) return 0;
      if (!QnFun::ent::ModCurveEndPt(id, info.oldPt, info.newPt)) {
        PrintMsg("移动时调整端点失败");
        return 0;
      }
    }
  return 1;
}

}  // namespace WallFun
