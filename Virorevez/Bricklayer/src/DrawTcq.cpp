// DRAWTCQ: infill walls along picked walls.
#include "Bricklayer/DrawTcq.h"

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/DrawWall.h"
#include "Bricklayer/TcqJig.h"
#include "Bricklayer/WallFun.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/GUtilDb.h"
#include "CadGlue/GeoByDis.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcEdInput.h"
#include "PartOps/CGjPlDataBase.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"

namespace {

constexpr const char* kDrawTcqUnit = "DrawTcq";

// The start of the infill wall on the host: the distance from the start
// point (or, after R, from the end point). 0 when cancelled.
int AskStartPoint(const AcDbObjectId& host, AcGePoint3d& pt)
{
  AcGePoint3d s, e;
  double length = 0;
  if (!QnFun::geo::GetEndPt(host, s, e) || !QnFun::geo::GetLenth(host, length)) return 0;
  bool fromEnd = false;
  for (;;) {
    const AcGePoint3d& ref = fromEnd ? e : s;
    const ads_point base{ref.x, ref.y, ref.z};
    acedInitGet(0, "R");
    double dist = 0;
    const int rc = acedGetDist(base, "\n 请输入距离起点的距离[反向参照(R)]:", &dist);
    if (rc == RTKWORD) {
      fromEnd = !fromEnd;
      continue;
    }
    if (rc == RTNONE)
      dist = 0;
    else if (rc != RTNORM)
      return 0;
    if (dist >= length) {
      QnFun::oth::QnAcutPrintf("\n 输入错误!的距离大于墙体中线长度!");
      continue;
    }
    // A distance before the reference end lies off the wall.
    if (dist < 0) {
      QnFun::oth::QnAcutPrintf("\n 输入错误!距离不能小于0!");
      continue;
    }
    return QnFun::geo::GetPointOfCurve(host, ref, dist, pt);
  }
}

// A plan copy of the host shown while dragging (colour 3).
AcDbObjectId ShowHost(const AcDbObjectId& host)
{
  auto* pl = new AcDbPolyline();
  if (!QnPoly::AssignPoly(host, *pl)) {
    delete pl;
    return AcDbObjectId::kNull;
  }
  pl->setColorIndex(3);
  return CGUtilDb::append(pl, acdbHostApplicationServices()->workingDatabase());
}

// The placed wall on the current component's layer with its id. A wall that
// cannot have both is taken out again, so that none is left on another
// layer or without its component.
int FinishPlacement(const AcDbObjectId& tcq)
{
  SLPubCls::GjLayerParam_T layer;
  int comId = -1;
  CGjPlDataBase data;
  if (!WallFun::GetCurComLayerParam(layer) || !SLPubFun::ChangeGjLayer(tcq, layer) ||
      !BricklayerPubFun::GetCurComId(comId) || comId == -1 || !data.GetDataFrom(tcq) || !data.SetComId(comId) ||
      !data.SetDataTo(tcq)) {
    QnFun::ent::Erase(tcq);
    bricklayer::Located("填充墙构件写入失败!", kDrawTcqUnit, __LINE__);
    return 0;
  }
  return 1;
}

// One placement on the host; its result.
int PlaceOn(const AcDbObjectId& host)
{
  AcGePoint3d start;
  if (!AskStartPoint(host, start)) return -1;
  double width = 0;
  if (!BricklayerPubFun::GetCurWallWidth(width)) {
    bricklayer::Located("严重错误!填充墙取得当前宽失败!", kDrawTcqUnit, __LINE__);
    return 0;
  }
  const AcDbObjectId shown = ShowHost(host);
  QnCls::ent::CEraseWhenQuit eraseShown(shown);
  std::string name;
  if (!BricklayerPubFun::GetCurComName(name)) return 0;
  CQnAcDbTcqJig jig(host);
  if (jig.DragTcq(start, width, name) != AcEdJig::kNormal) return 0;
  AcDbObjectId tcq;
  if (!jig.GetAppendedId(tcq)) return 0;
  return FinishPlacement(tcq);
}

}  // namespace

int CDrawTcq::Run()
{
  return bricklayer::Guarded(kDrawTcqUnit, [] {
    int result = 0;
    for (;;) {
      AcDbObjectId host;
      if (WallFun::SelOneWallForTcq(host) != RTNORM) return result;
      const int placed = PlaceOn(host);
      if (placed >= 0) result = placed;
    }
  });
}

int DrawTcqCmd(CDrawWall&)
{
  return bricklayer::Guarded("DrawTcqCmd", [] {
    CDrawTcq placer;
    return placer.Run();
  });
}
