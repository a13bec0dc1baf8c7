// SQSET: top elevations along a run of connected walls.
#include "Bricklayer/SetWallBg.h"

#include "AreaGeom/QnDbVertex.h"
#include <memory>
#include <vector>

#include "Bricklayer/DrawWall.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallKeys.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxBgMap.h"
#include "Bricklayer/ZxInfo.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbPolyline.h"
#include "Host/AdsDef.h"
#include "Host/AcEdInput.h"
#include "PartOps/SLPubFunSel.h"
#include "ToolChest/QnCommon.h"
#include "WallPrint.h"

namespace {

constexpr const char* kSetWallBgUnit = "SetWallBg";
constexpr const char* kPathMessage = "\n 选择无效:中线必须能够在一条路径上连通!";
constexpr double kPathJoinTol = 1e-7;

// The top elevation of the run at the point: the first centre line with an
// end there whose tops can be read (its start looked at first); 0 else.
double DefaultTopAt(const AcDbObjectIdArray& run, const AcGePoint3d& pt)
{
  const double tol = QnFun::geo::CalTol();
  for (const AcDbObjectId& zx : run) {
    AcGePoint3d s, e;
    if (!QnFun::geo::GetEndPt(zx, s, e)) continue;
    const bool atStart = s.distanceTo(pt) < tol;
    if (!atStart && e.distanceTo(pt) >= tol) continue;
    double top0 = 0, top1 = 0;
    int follow = 0;
    if (!WallFun::GetDingBg(zx, top0, top1, follow)) continue;
    return atStart ? top0 : top1;
  }
  return 0;
}

// The run's own path: its centre lines copied and joined into one curve.
int MakePath(const AcDbObjectIdArray& run, AcDbObjectId& path)
{
  AcDbObjectIdArray copies, joined;
  for (const AcDbObjectId& zx : run) {
    AcDbObjectId copy;
    if (!QnFun::ent::CopyGeo(zx, copy)) {
      QnFun::ent::Erase(copies);
      bricklayer::Located("中线拷贝失败!", kSetWallBgUnit, __LINE__);
      return 0;
    }
    copies.push_back(copy);
  }
  if (!QnPoly::JoinCurve(copies, kPathJoinTol, joined)) {
    QnFun::ent::Erase(copies);
    bricklayer::Located("生成中线路径失败!", kSetWallBgUnit, __LINE__);
    return 0;
  }
  if (joined.size() != 1) {
    QnFun::ent::Erase(joined);
    bricklayer::Located("中线路径不唯一!", kSetWallBgUnit, __LINE__);
    return 0;
  }
  path = joined[0];
  AcDbObjectPointer<AcDbEntity> shown(path, AcDb::kForWrite);
  if (shown.openStatus() == Acad::eOk) shown->setColorIndex(3);
  return 1;
}

// Every vertex of the path gets the elevation spread linearly by the
// distance along it from `start` to `end`. 0 for a path without length.
int SpreadAlongPath(const AcDbObjectId& path, const AcGePoint3d& from, double start, double end,
                    BricklayerPubCls::CZxBgMap& map)
{
  if (!QnPoly::ChangePlStartPt(path, from)) return 0;
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  if (!QnPoly::GetPlPtAndBugle(path, pts, bulges) || pts.empty()) return 0;
  AcDbObjectPointer<AcDbCurve> curve(path, AcDb::kForRead);
  if (curve.openStatus() != Acad::eOk) return 0;
  double total = 0;
  if (curve->getDistAtPoint(pts.back(), total) != Acad::eOk) return 0;
  // A run without length would divide by nothing.
  if (total <= QnFun::geo::CalTol()) return 0;
  for (const AcGePoint3d& v : pts) {
    double along = 0;
    if (curve->getDistAtPoint(v, along) != Acad::eOk) return 0;
    map.SetBgAtPt(v, start + (end - start) * along / total);
  }
  return 1;
}

// A centre line's record and its name text's colour as they were before
// the run was written, so that a run written halfway can be put back.
struct WallBefore {
  AcDbObjectId zx;
  std::unique_ptr<resbuf, decltype(&acutRelRb)> record{nullptr, &acutRelRb};
  AcDbObjectId text;
  int colour = -1;
};

WallBefore KeepWall(const AcDbObjectId& zx)
{
  WallBefore kept;
  kept.zx = zx;
  {
    AcDbObjectPointer<AcDbEntity> ent(zx, AcDb::kForRead);
    if (ent.openStatus() == Acad::eOk) kept.record.reset(ent->xData(WallKeys::ZxOfWallOfGjModel));
  }
  CZxData rec;
  if (rec.GetDataFrom(zx) && rec.GetNameTextId(kept.text)) {
    AcDbObjectPointer<AcDbEntity> text(kept.text, AcDb::kForRead);
    if (text.openStatus() == Acad::eOk) kept.colour = text->colorIndex();
  }
  return kept;
}

void PutBack(const WallBefore& kept)
{
  if (kept.record) {
    AcDbObjectPointer<AcDbEntity> ent(kept.zx, AcDb::kForWrite);
    if (ent.openStatus() == Acad::eOk) ent->setXData(kept.record.get());
  }
  if (kept.colour >= 0) {
    AcDbObjectPointer<AcDbEntity> text(kept.text, AcDb::kForWrite);
    if (text.openStatus() == Acad::eOk) text->setColorIndex(kept.colour);
  }
}

// Gives every wall of the run its tops from the map, all or none: every
// value is looked up before anything is written, and when a wall refuses
// its record the walls written before it are put back as they were.
int WriteRunTops(const AcDbObjectIdArray& run, const BricklayerPubCls::CZxBgMap& map)
{
  struct Tops {
    AcDbObjectId zx;
    double start = 0, end = 0;
  };
  std::vector<Tops> tops;
  for (const AcDbObjectId& zx : run) {
    AcGePoint3d zs, ze;
    Tops t{zx};
    if (map.IsEmpty() || !QnFun::geo::GetEndPt(zx, zs, ze) || !map.GetBgAtPt(zs, t.start) ||
        !map.GetBgAtPt(ze, t.end))
      return 0;
    tops.push_back(t);
  }
  std::vector<WallBefore> written;
  for (const Tops& t : tops) {
    WallBefore kept = KeepWall(t.zx);
    if (!WallFun::SetDingBg(t.zx, t.start, t.end)) {
      for (auto it = written.rbegin(); it != written.rend(); ++it) PutBack(*it);
      return 0;
    }
    written.push_back(std::move(kept));
  }
  return 1;
}

int SetRunElevations()
{
  AcDbObjectIdArray picked;
  if (!WallFun::SelWalls(picked)) return 0;
  BricklayerPubCls::CZxGroupArr chains;
  AcDbObjectIdArray run;
  if (!chains.GroupByEndPoints(picked, [](const AcDbObjectId&) { return 1; }) || chains.Count() != 1 ||
      !chains.GetGroup(0, run)) {
    QnFun::oth::QnAcutPrintf(kPathMessage);
    return 0;
  }
  AcDbObjectId path;
  if (!MakePath(run, path)) return 0;
  QnCls::ent::CEraseWhenQuit erasePath(path);
  AcGePoint3d s, e;
  if (!QnFun::geo::GetEndPt(path, s, e)) return 0;
  double start = DefaultTopAt(run, s), end = DefaultTopAt(run, e);
  if (!AskElevationAtPt(s, "\n 请输入<< 起点 >>标高", start)) return 0;
  if (!AskElevationAtPt(e, "\n 请输入<< 终点 >>标高", end)) return 0;
  BricklayerPubCls::CZxBgMap map;
  if (!SpreadAlongPath(path, s, start, end, map)) return 0;
  if (!WriteRunTops(run, map)) {
    bricklayer::Located("设置出错!", kSetWallBgUnit, __LINE__);
    return 0;
  }
  return 1;
}

}  // namespace

int AskElevationAtPt(const AcGePoint3d& pt, const std::string& caption, double& value)
{
  double base = 0;
  if (!SLPubFun::Data::GetCurFloorJdBg(base)) return 0;
  const double floorDefault = value, projectDefault = base + floorDefault;
  AcDbObjectId marker;
  QnFun::ent::CreateQnDbVertex(pt, marker);
  QnCls::ent::CEraseWhenQuit eraseMarker(marker);
  const std::string floorTail = ",默认<楼层 标高" + qncommon::CStr(floorDefault) + ">:";
  const std::string projectTail = ",默认<工程 标高" + qncommon::CStr(projectDefault) + ">:";
  bool project = false;
  const ads_point from{pt.x, pt.y, pt.z};
  for (;;) {
    acedInitGet(0, "F G");
    const std::string prompt =
        caption + (project ? "或[楼层 标高(F)]" + projectTail : "或[工程 标高(G)]" + floorTail);
    double typed = 0;
    const int rc = acedGetDist(from, prompt.c_str(), &typed);
    if (rc == RTKWORD) {
      project = !project;
      continue;
    }
    if (rc == RTNONE) {
      value = floorDefault;
      return 1;
    }
    if (rc != RTNORM) return 0;
    value = project ? typed - base : typed;
    return 1;
  }
}

int CSetWallBg::Run()
{
  try {
    return SetRunElevations();
  } catch (const CStructuredException&) {
    throw;
  } catch (...) {
    QnFun::oth::QnAcutPrintf("\n FILE:CallBack 17/12/2007 9:19");
    return 0;
  }
}

int SetWallBgCmd(CDrawWall&)
{
  return bricklayer::Guarded("SetWallBgCmd", [] {
    CSetWallBg setter;
    return setter.Run();
  });
}
