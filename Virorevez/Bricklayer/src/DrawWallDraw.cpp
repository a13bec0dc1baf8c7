// The engine's drawing of one sub-group: edge lines, the corners at every
// junction, the repair of edge lines cut down to nothing, closing lines and
// name texts.
#include <cstdio>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/BxCorner.h"
#include "Bricklayer/BxCutDown.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxFreeEnd.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "ConvKit/Timing.h"
#include "PartOps/QnConfig.h"
#include "WallPrint.h"

namespace {

constexpr const char* kDrawUnit = "Wall";

void RepairZeroLengthBx()
{
  BricklayerPubCls::CBxHasBeCutDown* reg = BricklayerPubCls::CBxHasBeCutDown::Instance();
  if (!reg) return;
  AcDbObjectIdArray zero;
  reg->GetZeroLenBx(zero);
  for (const AcDbObjectId& bx : zero) {
    AcDbObjectIdArray cutters;
    if (!reg->GetIdsOfCutBx(bx, cutters) || cutters.size() != 2) continue;
    BricklayerPubCls::CZeroBxRepair repair;
    if (repair.Init(bx, cutters)) repair.Repair();
  }
}

// Empties the cut-down registry however the drawing step ends, so that the
// next step registers its edge lines afresh.
struct CutDownScope {
  ~CutDownScope()
  {
    if (BricklayerPubCls::CBxHasBeCutDown* reg = BricklayerPubCls::CBxHasBeCutDown::Instance()) reg->ClearAll();
  }
};

}  // namespace

int CDrawWall::CheckJdArr() const
{
  if (m_zxIdArr.empty()) return 0;
  if (m_zxIdArr.size() == 1) return 1;
  return m_jdArr.IsEveryJdValid();
}

int CDrawWall::DrawBxAtCorner(const AcGePoint3d& pt, const AcDbObjectId& zx1, const AcDbObjectId& zx2)
{
  return bricklayer::Guarded(kDrawUnit, [&] {
    if (!bricklayer::Usable(zx1) || !bricklayer::Usable(zx2)) return 0;
    CBxCorner corner(pt, zx1, zx2);
    if (!corner.Prepare()) {
      // Named; the other corners are still drawn (the wall without the
      // edge line fails its closing lines, and with them the step).
      char text[160];
      std::snprintf(text, sizeof text, "%.3f,%.3f 处的边线无法生成,该角未调整!", pt.x, pt.y);
      bricklayer::Located(text, kDrawUnit, __LINE__);
      return 1;
    }
    const int result = corner.Run();
    m_wqwbxInfoMap.Restore(zx1);
    m_wqwbxInfoMap.Restore(zx2);
    return result;
  });
}

int CDrawWall::DrawBxAtJd(const BricklayerPubCls::ZxJd_T& jd)
{
  const std::size_t n = jd.zxIds.size();
  if (n == 0) return 0;
  for (std::size_t i = 0; i < n; ++i)
    if (!DrawBxAtCorner(jd.pt, jd.zxIds[i], jd.zxIds[(i + 1) % n])) {
      PrintMsg("边线绘制出错!");
      return 0;
    }
  return 1;
}

int CDrawWall::DrawSingleZx(const AcDbObjectId& zx)
{
  if (!bricklayer::Usable(zx) || !WallFun::CreateBothBx(zx)) return 0;
  // No corner restores the outer flags of a free wall's new edge lines.
  m_wqwbxInfoMap.Restore(zx);
  AcGePoint3d s, e;
  if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
  return DrawCloseAndName(zx, {s, e});
}

int CDrawWall::GetFreeEndPts(AcGePoint3dArray& pts) const
{
  if (m_zxIdArr.empty()) return 0;
  for (const AcDbObjectId& zx : m_zxIdArr) {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(zx, s, e)) return 0;
    pts.push_back(s);
    pts.push_back(e);
  }
  QnFun::oth::RemovePtSamePt(pts, QnFun::geo::CalTol());
  AcGePoint3dArray jdPts;
  if (m_jdArr.GetJdPts(jdPts) && !jdPts.empty()) {
    AcGePoint3dArray kept;
    for (const AcGePoint3d& p : pts) {
      bool atJd = false;
      for (const AcGePoint3d& j : jdPts) atJd = atJd || p.distanceTo(j) < QnFun::geo::CalTol();
      if (!atJd) kept.push_back(p);
    }
    pts.swap(kept);
  }
  return pts.empty() ? 0 : 1;
}

int CDrawWall::DrawCloseAndName(const AcDbObjectId& zx, const AcGePoint3dArray& pts)
{
  CZxFreeEnd_T rec;
  WallFun::InitZxFreeEnd(rec, zx, pts);
  const int closed = WallFun::DrawCloseLines(rec);
  if (closed != 1) PrintMsg("注意:<<封闭线>>绘制出现错误!请检查");
  int named = 0;
  if (m_bDrawName == 1) {
    named = WallFun::DrawNameText(rec);
    if (named != 1) PrintMsg("注意:<<构件名称>>绘制出现错误!请检查");
  }
  return closed == 1 || named == 1 ? 1 : 0;
}

int CDrawWall::DrawByZxIdArrImp()
{
  if (!CheckJdArr()) return 0;
  if (m_zxIdArr.size() == 1) return DrawSingleZx(m_zxIdArr.front());
  if (!m_jdArr.SortAllJd()) return 0;
  for (const BricklayerPubCls::ZxJd_T& jd : m_jdArr.Jds()) {
    if (!NeedDrawAtPt(jd.pt)) continue;
    if (!DrawBxAtJd(jd)) {
      PrintMsg("边线绘制错误!");
      return 0;
    }
  }
  RepairZeroLengthBx();
  AcGePoint3dArray pts;
  GetFreeEndPts(pts);
  // Every centre line is closed and named; one that fails fails the step.
  int result = 1;
  for (const AcDbObjectId& zx : m_zxIdArr)
    if (DrawCloseAndName(zx, pts) != 1) result = 0;
  return result;
}

int CDrawWall::DrawByZxIdArr()
{
  return bricklayer::Guarded(kDrawUnit, [&] {
    CTiming timing("边线绘制->DrawByZxIdArr");
    CutDownScope clearAtExit;
    const int result = DrawByZxIdArrImp();
    if (QnConfig::Instance()->GetValueB(QnConfig::KN_Wall, QnConfig::VN_bImmediately, false))
      WallFun::MoveWallToBottom(m_zxIdArr);
    return result;
  });
}
