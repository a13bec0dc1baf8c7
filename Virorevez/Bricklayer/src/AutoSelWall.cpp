// The wall module's automatic selection and its centre lines in the
// line-union engine.
#include "Bricklayer/AutoSelWall.h"

#include <map>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxEdit.h"
#include "Bricklayer/ZxOuterLoop.h"
#include "Bricklayer/ZxSelection.h"
#include "CadGlue/QnFun.h"
#include "ClassLib/StructuredException.h"
#include "PartOps/CGjPlDataBase.h"
#include "PartOps/CGjSelInfo.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "WallPrint.h"

namespace {

constexpr const char* kAutoSelUnit = "AutoSelWall";

using ByObject = std::unordered_map<std::int64_t, CGjSelInfo*>;

CGjSelInfo* Find(const ByObject& map, const AcDbObjectId& id)
{
  auto it = map.find(id.asOldId());
  return it == map.end() ? nullptr : it->second;
}

// The component id of a centre line whose record names a wall or strip
// footing of the project. A centre line whose record holds no component id
// (none, or one stored as another kind of value) or one that is no wall or
// strip footing is named on the command line: it gives the calculation
// nothing to measure.
bool ZxComId(const AcDbObjectId& zx, int& comId)
{
  CZxData rec;
  comId = -1;
  if (!WallFun::IsZx(zx) || !rec.GetDataFrom(zx)) return false;
  rec.GetComId(comId);
  if (WallFun::IsKindOfWall(zx, 0) || WallFun::IsKindOfWall(zx, 1)) return true;
  std::string name;
  rec.GetGjNameText(name);
  const std::string why =
      comId == -1 ? std::string("没有构件ID") : fmt::format("构件ID:{} 不是本工程的墙或条基构件", comId);
  QnFun::oth::QnAcutPrintf("\n 墙体中线(句柄:%s 名称:%s) %s 该构件不计算，不写结果", zx.handle().text().c_str(),
                           name.c_str(), why.c_str());
  return false;
}

// A plain record of such a centre line.
CGjSelInfo* ZxRecord(const AcDbObjectId& zx)
{
  int comId = -1;
  if (!ZxComId(zx, comId)) return nullptr;
  auto* r = new CGjSelInfo;
  r->SetObjId(zx);
  r->SetComId(comId);
  return r;
}

// The footings of types 501 and 502 on the outer contour of their connected
// groups get "n_TJMode" 1.
void MarkOuterFootings(const ByObject& map)
{
  for (int type : {501, 502}) {
    AcDbObjectIdArray footings, outer;
    if (!SelAllZxOfComTypes({type}, footings)) continue;
    WallFun::CreateNwTjOfZxArr(footings, outer);
    for (const AcDbObjectId& id : outer)
      if (CGjSelInfo* r = Find(map, id)) r->GetPropPtr()->AddValue("n_TJMode", CPropVariant(1));
  }
}

// How many wall centre lines meet each one at its start and at its end.
void CountLinks(const ByObject& map)
{
  WallFun::CWallEntFilter filter;
  filter.m_nMask = WallFun::CWallEntFilter::kWalls | WallFun::CWallEntFilter::kZx;
  AcDbObjectIdArray walls;
  filter.GetAllEnts(walls);
  BricklayerPubCls::CZxLinkMap links;
  std::map<AcDbObjectId, BricklayerPubCls::CZxLinkInfo> byZx;
  if (!links.Init(walls) || !links.Link() || !links.CopyTo(byZx)) return;
  for (const auto& [id, info] : byZx) {
    CGjSelInfo* r = Find(map, id);
    if (!r) continue;
    AcGePoint3d pt;
    AcDbObjectIdArray at;
    info.GetStartLinks(pt, at);
    r->GetPropPtr()->AddValue("n_InStartCount", CPropVariant(static_cast<int>(at.size())));
    at.clear();
    info.GetEndLinks(pt, at);
    r->GetPropPtr()->AddValue("n_InEndCount", CPropVariant(static_cast<int>(at.size())));
  }
}

}  // namespace

namespace BricklayerPubCls {

int CUnionLineInfoForLineZx::CanUnion(GJCls::CUnionLineInfo* other)
{
  const auto* wall = dynamic_cast<const CUnionLineInfoForLineZx*>(other);
  return m_bgRead && wall && wall->m_bgRead ? 1 : 0;
}

int CUnionLineInfoForLineZx::UnionImp(GJCls::CUnionLineInfo*) { return 1; }

int CUnionLineInfoForLineZx::GetLineGeo(AcDbObjectId id, AcGeLineSeg2d& seg, int& comId, double& topStart,
                                        double& topEnd, double& bottomStart, double& bottomEnd)
{
  AcGePoint3d s, e;
  if (!QnFun::geo::GetEndPt(id, s, e)) return 0;
  seg.set(AcGePoint2d(s.x, s.y), AcGePoint2d(e.x, e.y));
  CWallData data;
  if (!data.GetDataFrom(id)) return 0;
  const int bottom = data.GetDibg(bottomStart, bottomEnd);
  const int top = data.GetDingbg(topStart, topEnd);
  m_bgRead = bottom && top ? 1 : 0;
  data.GetComId(comId);
  return 1;
}

int CUnionLineForLineZx::CreateLineInfo(AcDbObjectId, GJCls::CUnionLineInfo*& info)
{
  info = new CUnionLineInfoForLineZx;
  return 1;
}

}  // namespace BricklayerPubCls

namespace MeasureWall {

IMPLEMENT_DYNCREATE(CAutoSelWall, CSelect)

int CAutoSelWall::GetAllGjIds(AcDbObjectIdArray& ids, std::vector<int>& comIds)
{
  return bricklayer::Guarded(kAutoSelUnit, [&] {
    AcDbObjectIdArray zxs;
    if (!SelAllZx(zxs)) return 0;
    for (const AcDbObjectId& zx : zxs) {
      CWallData data;
      int comId = -1;
      if (!data.GetDataFrom(zx) || !data.GetComId(comId)) comId = -1;
      ids.push_back(zx);
      comIds.push_back(comId);
    }
    AcDbObjectIdArray infill;
    QnAcDbTcq sample;
    CustomEntPubFun::SelAllCEnt(&sample, infill);
    for (const AcDbObjectId& id : infill) {
      CGjPlDataBase data;
      int comId = -1;
      // One infill wall without a component is named and listed without
      // one; it does not empty the selection of every other wall.
      if (data.GetDataFrom(id)) {
        data.GetComId(comId);
        if (comId == -1) bricklayer::Located("无法取得comid", kAutoSelUnit, __LINE__);
      }
      ids.push_back(id);
      comIds.push_back(comId);
    }
    return 1;
  });
}

int CAutoSelWall::GetAllGjInfo(std::vector<CGjSelInfo*>& records, int flags)
{
  std::vector<CGjSelInfo*> made;
  const int ok = bricklayer::Guarded(kAutoSelUnit, [&] {
    AcDbObjectIdArray lines, arcs;
    SelAllLineZx(lines);
    SelAllArcZx(arcs);
    if (flags & 1) {
      BricklayerPubCls::CUnionLineForLineZx merger;
      std::vector<CGjSelInfo*> merged;
      AcDbObjectIdArray walls;
      int comId = -1;
      for (const AcDbObjectId& id : lines)
        if (ZxComId(id, comId)) walls.push_back(id);
      if (merger.Init(walls) && merger.DoUnion() && merger.GetUnionGjInfo(merged))
        made.insert(made.end(), merged.begin(), merged.end());
    } else {
      for (const AcDbObjectId& id : lines)
        if (CGjSelInfo* r = ZxRecord(id)) made.push_back(r);
    }
    for (const AcDbObjectId& id : arcs)
      if (CGjSelInfo* r = ZxRecord(id)) made.push_back(r);

    ByObject map;
    if (CGjSelInfo::Trans(made, map)) {
      bricklayer::Guarded(kAutoSelUnit, [&] {
        MarkOuterFootings(map);
        return 1;
      });
      bricklayer::Guarded(kAutoSelUnit, [&] {
        CountLinks(map);
        return 1;
      });
    }

    AcDbObjectIdArray infill;
    QnAcDbTcq sample;
    CustomEntPubFun::SelAllCEnt(&sample, infill);
    for (const AcDbObjectId& id : infill) {
      CGjPlDataBase data;
      int comId = -1;
      if (!data.GetDataFrom(id) || !data.GetComId(comId) || comId == -1) {
        // Left out; the infill walls after it are still listed.
        bricklayer::Located("无法取得comid", kAutoSelUnit, __LINE__);
        continue;
      }
      auto* r = new CGjSelInfo;
      r->SetObjId(id);
      r->SetComId(comId);
      made.push_back(r);
    }
    return 1;
  });
  if (!ok) {
    for (CGjSelInfo* r : made) delete r;
    return 0;
  }
  records.insert(records.end(), made.begin(), made.end());
  return 1;
}

}  // namespace MeasureWall
