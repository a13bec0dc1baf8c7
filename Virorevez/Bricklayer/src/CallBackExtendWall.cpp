// The input of EXTENDWALL: one wall lengthened or shortened at an end.
#include "Bricklayer/CallBack.h"

#include <cstdio>

#include "Bricklayer/DocData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/GeoByDis.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbArc.h"
#include "Host/AcEdInput.h"
#include "AskDist.h"
#include "WallPrint.h"

namespace {
constexpr const char* kExtendUnit = "CallBackExtendWall";
constexpr double kTwoPi = 6.28318530717958647692;

// The end to adjust: Enter takes the start; a picked point that is no end
// is replaced by the nearer end (the end point when both are as far).
int AskEndToAdjust(const AcGePoint3d& start, const AcGePoint3d& end, AcGePoint3d& chosen)
{
  ads_point picked;
  const int rc = acedGetPoint(nullptr, "\n 请拾取调整端点,默认<直线起点端>:", picked);
  if (rc == RTNONE) {
    chosen = start;
    return 1;
  }
  if (rc != RTNORM) return 0;
  const AcGePoint3d pt(picked[0], picked[1], picked[2]);
  chosen = pt.distanceTo(start) < pt.distanceTo(end) ? start : end;
  return 1;
}
}  // namespace

int CCallBackExtendWall::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kExtendUnit, [&] {
    ids.clear();
    AcDbObjectId zx;
    if (!WallFun::SelOneWall(zx)) return 0;
    AcGePoint3d start, end, chosen;
    if (!QnFun::geo::GetEndPt(zx, start, end) || !AskEndToAdjust(start, end, chosen)) return 0;

    double& remembered = DocDataManager().docData().m_dExtendLen;
    char prompt[160];
    std::snprintf(prompt, sizeof prompt, "\n 请输入伸缩长度,正:延长,负:缩短,默认距离<%.3f>:", remembered);
    const ads_point base{chosen.x, chosen.y, chosen.z};
    double dist = 0;
    if (!bricklayer::AskRememberedDist(base, prompt, remembered, dist)) return 0;

    double length = 0;
    if (!QnFun::geo::GetLenth(zx, length)) return 0;
    if (dist < 0 && -dist > length) {
      QnFun::oth::QnAcutPrintf("\n 操作失败:缩短长度超过墙体长度!");
      return 0;
    }
    const int isArc = QnFun::ent::IsArc(zx);
    if (isArc && dist > 0) {
      AcDbObjectPointer<AcDbArc> arc(zx, AcDb::kForRead);
      if (!arc) return 0;
      if (dist > kTwoPi * arc->radius() - length) {
        QnFun::oth::QnAcutPrintf("\n 操作失败:圆弧墙体拉伸长度过长!");
        return 0;
      }
    }

    if (BricklayerPubCls::CZxInfoCache* cache = BricklayerPubCls::CZxInfoCache::Instance()) cache->Refresh();
    AcDbObjectIdArray linked;
    WallFun::GetLinkedZxOfZx(zx, linked);
    // The new end is had before the wall's lines go, so that a failure
    // leaves the wall drawn.
    AcGePoint3d moved;
    int found = 0;
    if (QnFun::ent::IsLine(zx))
      found = QnFun::geo::GetPtByDisOnLine(chosen == start ? end : start, chosen, dist, moved);
    else if (isArc)
      found = QnFun::geo::GetPtByDisOnArc(zx, chosen, dist, moved);
    else {
      bricklayer::Located("错误:发现未知类型", kExtendUnit, __LINE__);
      return 0;
    }
    if (!found) {
      bricklayer::Located("无法取得拉伸点!", kExtendUnit, __LINE__);
      return 0;
    }
    if (!WallFun::ClearEntIdsOfWall(zx) || !QnFun::ent::ModCurveEndPt(zx, chosen, moved)) return 0;
    // A shortened wall leaves the walls that met it to be drawn again.
    if (dist < 0) ids = linked;
    ids.push_back(zx);
    QnFun::oth::UniqueArr(ids);
    return 1;
  });
}
