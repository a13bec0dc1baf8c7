// Openings standing on walls, and walls turned back into bare centre lines.
#include <algorithm>
#include <memory>
#include <utility>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "CadGlue/QnFun.h"
#include "CadGlue/QnPoly.h"
#include "Host/AcDbPolyline.h"
#include "PartOps/CGjOp.h"
#include "PartOps/CGjSelBase.h"
#include "PartOps/CRegisterForCmd.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"

namespace WallFun {

namespace {

constexpr const char* kDegradeUnit = "WallFun";

// The components of the operations whose outlines cross one of the entities;
// a component once per crossing outline.
AcDbObjectIdArray CrossingComponents(const std::vector<CGjOp*>& ops, const AcDbObjectIdArray& ents)
{
  CGjSelBase sel;
  sel.SetGjOp(ops);
  AcDbObjectIdArray coms;
  sel.GetAllGjByFilter(coms);
  // Temporary outlines, never in a drawing, with the component each came from.
  std::vector<std::pair<std::unique_ptr<AcDbPolyline>, AcDbObjectId>> outlines;
  for (CGjOp* op : ops)
    for (const AcDbObjectId& com : coms) {
      if (!op->CheckId(com)) continue;
      AcGePoint3dArray pts;
      AcGeDoubleArray bulges;
      if (op->GetBoundary(com, pts, bulges) != 1) {
        bricklayer::Located("调用 WallFun::GetMcdOnWall 中 CGjOp::GetBoundary 失败!", kDegradeUnit, __LINE__);
        continue;  // a half-made outline would find the wrong walls
      }
      auto pl = std::make_unique<AcDbPolyline>();
      if (!QnPoly::ResetPlPtAndBugle(pl.get(), pts, bulges)) continue;
      pl->setClosed(true);
      outlines.emplace_back(std::move(pl), com);
    }
  AcDbObjectIdArray found;
  for (const auto& [pl, com] : outlines)
    for (const AcDbObjectId& id : ents) {
      AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
      if (ent.openStatus() != Acad::eOk) continue;
      AcGePoint3dArray pts;
      if (QnFun::geo::GetIntersectPts(ent.object(), pl.get(), pts, AcDb::kOnBothOperands)) {
        found.push_back(com);
        break;
      }
    }
  return found;
}

}  // namespace

int GetMcdOnWall(const AcDbObjectIdArray& walls, AcDbObjectIdArray& out)
{
  return bricklayer::Guarded(kDegradeUnit, [&] {
    if (walls.empty()) return 0;
    // Strip footings carry no openings: each of their entities is passed
    // over, the walls among them still searched.
    AcDbObjectIdArray ents;
    for (const AcDbObjectId& id : walls) {
      AcDbObjectId zx = id;
      GetZxOfEnt(zx);
      if (!IsKindOfWall(zx, 1)) ents.push_back(id);
    }
    if (ents.empty()) return 1;
    std::vector<CGjOp*> ops;
    if (!CRegisterForCmd::NeedDeleteByWallDelete(ops)) return 0;
    ops.erase(std::remove(ops.begin(), ops.end(), nullptr), ops.end());
    const AcDbObjectIdArray candidates = ops.empty() ? AcDbObjectIdArray() : CrossingComponents(ops, ents);
    out.clear();
    // Kept: what is attached to nothing, and what is attached to the given
    // entities, once per such entity.
    for (const AcDbObjectId& com : candidates) {
      AcDbObjectIdArray attached;
      SLPubFun::GetAttachObjs(com, attached);
      if (attached.empty()) {
        out.push_back(com);
        continue;
      }
      for (const AcDbObjectId& a : attached)
        if (std::find(walls.begin(), walls.end(), a) != walls.end()) out.push_back(com);
    }
    return 1;
  });
}

int ClearEntIdsOfWall(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kDegradeUnit, [&] {
    CWallData data;
    if (!data.GetDataFrom(id)) return 0;
    // The centre line is found before the entity itself may be erased.
    AcDbObjectId zx;
    if (!data.GetZxId(zx)) zx = id;
    data.DeleteAll();
    return data.Zx().SetDataTo(zx);
  });
}

int DegradeWalls(const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kDegradeUnit, [&] {
    // Every wall is degraded: one that fails fails the batch, but the walls
    // after it do not keep lines that the redraw would take up again.
    int result = 1;
    for (const AcDbObjectId& id : ids)
      if (!ClearEntIdsOfWall(id)) result = 0;
    if (!result) PrintMsg("批量蜕化墙体出现失败!");
    return result;
  });
}

}  // namespace WallFun
