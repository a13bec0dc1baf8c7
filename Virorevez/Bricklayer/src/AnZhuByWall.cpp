// The hidden column laid into walls under a window.
#include "Bricklayer/AnZhuByWall.h"

#include <algorithm>
#include <cstdio>

#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/DocData.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxEdit.h"
#include "Bricklayer/ZxInfo.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/GeoByDis.h"
#include "CadGlue/LineGeoInfo.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbExtents.h"
#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "WallPrint.h"

namespace {

constexpr const char* kAnZhuUnit = "AnZhuByWall";

void SetColour(const AcDbObjectId& id, int colour)
{
  AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
  if (ent.openStatus() == Acad::eOk) ent->setColorIndex(static_cast<std::int16_t>(colour));
}

// A copy of the centre line's geometry that the wall engine draws at the
// width it is given: a fresh record without component id, so that the
// engine reads the piece's own width (a typed thickness, else the wall's).
int CopyAsPiece(const AcDbObjectId& zx, AcDbObjectId& piece)
{
  CZxData source;
  if (!source.GetDataFrom(zx) || !QnFun::ent::CopyGeo(zx, piece)) return 0;
  return CZxData().SetDataTo(piece);
}

}  // namespace

namespace BricklayerPubCls {

CAnZhuByWall::CAnZhuByWall(const AcGePoint3d& first, const AcGePoint3d& second)
{
  bricklayer::Guarded(kAnZhuUnit, [&] {
    QnFun::geo::GetMinAndMaxPt(first, second, m_min, m_max);
    if (QnFun::ent::CreateRecBy2Pt(m_min, m_max, m_rect)) SetColour(m_rect, 1);
    SelZxByCrossing(m_min, m_max, m_zxs);
    WallFun::FilterByKind(0, m_zxs);
    return 1;
  });
}

CAnZhuByWall::~CAnZhuByWall()
{
  bricklayer::Guarded(kAnZhuUnit, [&] {
    if (bricklayer::Usable(m_rect)) QnFun::ent::Erase(m_rect);
    for (const Piece& p : m_pieces)
      if (bricklayer::Usable(p.id)) QnFun::ent::Erase(p.id);
    // The cache was filled with the pieces alone, and the engine noted the
    // pieces' lines it cut: both are made again on use.
    if (!m_pieces.empty()) {
      CZxInfoCache::ReleaseAll();
      CBxHasBeCutDown::ReleaseAll();
    }
    return 1;
  });
}

bool CAnZhuByWall::InWindow(const AcGePoint3d& pt) const
{
  const double tol = QnFun::geo::CalTol();
  return pt.x >= m_min.x - tol && pt.x <= m_max.x + tol && pt.y >= m_min.y - tol && pt.y <= m_max.y + tol;
}

bool CAnZhuByWall::WhollyInWindow(const AcDbObjectId& zx) const
{
  return QnFun::geo::IsInRect(zx, AcDbExtents(m_min, m_max)) == 1;
}

// Walls that form one connected group and enclose no area.
int CAnZhuByWall::CheckWalls() const
{
  if (m_zxs.empty()) return 0;
  CZxGroupArr groups;
  if (!groups.GroupZx(m_zxs)) return 0;
  AcDbObjectIdArray second;
  if (m_zxs.size() > 1 && groups.GetGroup(1, second)) return 0;
  AcDbObjectIdArray boundaries;
  const int enclosed = QnFun::ent::CreateBoundary(m_zxs, boundaries);
  QnFun::ent::Erase(boundaries);
  return enclosed ? 0 : 1;
}

int CAnZhuByWall::FindInsertPoint(CZxJdMap& junctions)
{
  if (m_zxs.size() >= 2 && !BricklayerPubFun::GetJdArrOfZx(m_zxs, junctions)) {
    QnFun::oth::QnAcutPrintf("\n 无法生成暗柱截面,请重新选择需要布置暗柱的墙体!");
    return 0;
  }
  if (m_zxs.size() >= 2 && !junctions.Jds().empty()) {
    m_insert = junctions.Jds().front().pt;
    return 1;
  }
  AcGePoint3d s, e;
  if (m_zxs.size() == 1 && !WhollyInWindow(m_zxs[0]) && QnFun::geo::GetEndPt(m_zxs[0], s, e)) {
    if (InWindow(s)) {
      m_insert = s;
      return 1;
    }
    if (InWindow(e)) {
      m_insert = e;
      return 1;
    }
  }
  bricklayer::Located("无法确定暗柱插入点!", kAnZhuUnit, __LINE__);
  return 0;
}

int CAnZhuByWall::WidthOf(const AcDbObjectId& zx, double& width) const
{
  auto it = m_thickness.find(zx);
  if (it != m_thickness.end()) {
    width = it->second;
    return 1;
  }
  CWallData data;
  if (!data.ReadFromEnt(zx) || !data.GetWidth(width)) {
    bricklayer::Located("严重错误!输入线不是墙体中线!", kAnZhuUnit, __LINE__);
    return 0;
  }
  return 1;
}

int CAnZhuByWall::AskThickness(const AcDbObjectId& zx, const AcGePoint3d& jd)
{
  double width = 0;
  if (!WidthOf(zx, width)) width = 0;
  char prompt[128];
  std::snprintf(prompt, sizeof prompt, "\n 请输入暗柱厚度,默认<%.3f>:", width);
  const ads_point base{jd.x, jd.y, jd.z};
  ads_real dist = width;
  const int rc = acedGetDist(base, prompt, &dist);
  if (rc == RTNONE)
    dist = width;
  else if (rc != RTNORM)
    return 0;
  m_thickness[zx] = dist;
  return 1;
}

int CAnZhuByWall::MakePiece(const AcDbObjectId& zx, const AcGePoint3d& jd, Piece& piece)
{
  if (WhollyInWindow(zx)) {
    if (CopyAsPiece(zx, piece.id)) SetColour(piece.id, 3);
    return AskThickness(zx, jd) && WidthOf(zx, piece.width) ? 1 : 0;
  }
  double& remembered = DocDataManager().docData().m_dAnZhuLen;
  double length = remembered;
  for (;;) {
    char prompt[160];
    std::snprintf(prompt, sizeof prompt, "\n 请输入暗柱的长度或[暗柱厚度(W)],长度默认<%.3f>:", remembered);
    acedInitGet(0, "Width");
    const ads_point base{jd.x, jd.y, jd.z};
    ads_real dist = remembered;
    const int rc = acedGetDist(base, prompt, &dist);
    if (rc == RTKWORD) {
      if (!AskThickness(zx, jd)) return 0;
      continue;
    }
    if (rc == RTNONE) {
      length = remembered;
    } else if (rc == RTNORM) {
      length = dist;
    } else {
      return 0;
    }
    break;
  }
  double total = 0;
  if (QnFun::geo::GetLenth(zx, total) && length > total) {
    length = total;
    QnFun::oth::QnAcutPrintf("\n 注意:该段暗柱长度超过墙体本身长度,截取为墙本身长度:<<%.3f>>!", length);
  }
  remembered = length;
  if (length < QnFun::geo::CalTol()) return 1;

  AcGePoint3d s, e, to;
  int found = 0;
  if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
  const bool atStart = jd.distanceTo(s) < QnFun::geo::CalTol();
  if (QnFun::ent::IsLine(zx))
    found = QnFun::geo::GetPtByDisOnLine(atStart ? e : s, jd, -length, to);
  else if (QnFun::ent::IsArc(zx))
    found = QnFun::geo::GetPtByDisOnArc(zx, jd, -length, to);
  else
    bricklayer::Located("错误:发现未知类型", kAnZhuUnit, __LINE__);
  if (!found) {
    bricklayer::Located("计算点失败!", kAnZhuUnit, __LINE__);
  } else if (CopyAsPiece(zx, piece.id)) {
    QnFun::ent::ModCurveEndPt(piece.id, atStart ? e : s, to);
    SetColour(piece.id, 3);
  }
  return WidthOf(zx, piece.width);
}

int CAnZhuByWall::PrepareSection()
{
  return bricklayer::Guarded(kAnZhuUnit, [&] {
    if (!CheckWalls()) return 0;
    CZxJdMap junctions;
    if (!FindInsertPoint(junctions)) return 0;
    // The walls crossing the window's edge first, then those inside it.
    AcDbObjectIdArray ordered;
    for (int inside = 0; inside < 2; ++inside)
      for (const AcDbObjectId& zx : m_zxs)
        if (WhollyInWindow(zx) == (inside == 1)) ordered.push_back(zx);
    for (const AcDbObjectId& zx : ordered) {
      AcGePoint3d jd = m_insert;
      if (m_zxs.size() > 1 && !junctions.GetJdOfZx(zx, jd)) return 0;
      Piece piece;
      const int ok = MakePiece(zx, jd, piece);
      if (piece.id.isValid()) m_pieces.push_back(piece);
      if (!ok) return 0;
    }
    return 1;
  });
}

int CAnZhuByWall::DrawSection()
{
  AcDbObjectIdArray created, joined;
  const int ok = bricklayer::Guarded(kAnZhuUnit, [&] {
    if (m_pieces.empty()) return 0;
    AcDbObjectIdArray ids;
    AcGeDoubleArray widths;
    for (const Piece& p : m_pieces) {
      ids.push_back(p.id);
      widths.push_back(p.width);
    }
    CZxInfoCache::ReleaseAll();
    if (CZxInfoCache* cache = CZxInfoCache::Instance()) cache->UpdateByIds(ids);
    CDrawWall engine;
    if (!engine.DrawForOutline(ids, widths, created)) {
      bricklayer::Located("严重错误!截面绘制出错!", kAnZhuUnit, __LINE__);
      return 0;
    }
    QnFun::oth::SubArr(created, ids);
    AcDbObjectIdArray curves;
    for (const AcDbObjectId& id : created) {
      double len = 0;
      if (!QnFun::geo::GetLenth(id, len)) continue;
      if (len > QnFun::geo::CalTol())
        curves.push_back(id);
      else
        QnFun::ent::Erase(id);
    }
    if (curves.empty() || !QnPoly::JoinCurve(curves, 1e-7, joined) || joined.size() != 1) return 0;
    if (!QnPoly::GetPlPtAndBugle(joined[0], m_pts, m_bulges)) {
      bricklayer::Located("取得点组信息失败!", kAnZhuUnit, __LINE__);
      return 0;
    }
    m_ready = 1;
    return 1;
  });
  for (const AcDbObjectId& id : created)
    if (bricklayer::Usable(id)) QnFun::ent::Erase(id);
  for (const AcDbObjectId& id : joined)
    if (bricklayer::Usable(id)) QnFun::ent::Erase(id);
  return ok;
}

int CAnZhuByWall::GetResult(AcGePoint2dArray& pts, AcGeDoubleArray& bulges, AcGePoint3d& insert) const
{
  if (!m_ready) return 0;
  for (const AcGePoint3d& p : m_pts) pts.push_back(AcGePoint2d(p.x - m_insert.x, p.y - m_insert.y));
  bulges.insert(bulges.end(), m_bulges.begin(), m_bulges.end());
  insert = m_insert;
  return 1;
}

}  // namespace BricklayerPubCls
