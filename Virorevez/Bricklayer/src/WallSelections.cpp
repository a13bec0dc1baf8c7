/*
 * Gathers walls and strip footings, through user picks or drawing-wide searches, and narrows id
 * lists by kind or by component. PickOne and PickMany configure a CGjSelBase with an operation and
 * an optional type filter; several public selectors only choose what to pass them. Except for
 * CheckGJDeal, the public functions run inside Guarded, so a C++ exception becomes 0, or RTERROR
 * in the infill host pick. The list filters build a separate list and swap it in at the end, so an
 * exception midway leaves the caller's ids as they were.
 */
#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallOps.h"
#include "Bricklayer/WallRecords.h"
#include "Bricklayer/ZxSelection.h"
#include "Host/AdsDef.h"
#include "PartOps/CGjSelBase.h"
#include "PartRegistry/CComsService.h"
#include "WallPrint.h"

namespace WallFun {

namespace {

constexpr const char* kWallSelectionsUnit = "WallFun";

// Host types of infill walls.
const std::vector<int> kTcqHostTypes = {302, 303, 304, 305, 307, 308};

// The first id picked through the operation (types restricted when given):
// the selection status, `id` the pick or null.
int PickOne(CGjOp* op, const std::vector<int>* types, AcDbObjectId& id)
{
  id = AcDbObjectId::kNull;
  CGjSelBase sel;
  sel.SetGjOp(op);
  if (types) sel.SetFilterComTypeArr(*types);
  const int status = sel.DoUserSingleSel();
  AcDbObjectIdArray ids;
  // RTNORM can still come with a null id when the selection yields no ids, so a caller has to test
  // both.
  if (status == RTNORM && sel.GetSelIdArr(ids) && !ids.empty()) id = ids.front();
  return status;
}

int PickMany(CGjOp* op, const std::vector<int>* types, AcDbObjectIdArray& ids)
{
  ids.clear();
  CGjSelBase sel;
  sel.SetGjOp(op);
  if (types) sel.SetFilterComTypeArr(*types);
  if (sel.DoUserMultiSel() != RTNORM) return 0;
  return sel.GetSelIdArr(ids) && !ids.empty() ? 1 : 0;
}

int OwnComId(const AcDbObjectId& id)
{
  // -1 is the answer when the record supplies no component id.
  int comId = -1;
  CZxData zx;
  zx.GetDataFrom(id);
  zx.GetComId(comId);
  return comId;
}

}  // namespace

int SelCurvesExceptWall(AcDbObjectIdArray& ids, AcDbObjectIdArray& created)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    ids.clear();
    created.clear();
    AcDbObjectIdArray picked;
    BricklayerPubFun::SelCurves(picked, created, "", 0);
    // Only the picked curves are tested for being walls. The created list goes back as SelCurves
    // filled it, even when the result is 0.
    for (const AcDbObjectId& id : picked)
      if (!IsWallEnt(id)) ids.push_back(id);
    return ids.empty() ? 0 : 1;
  });
}

int SelOneWall(AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] { return PickOne(GetGjWallOp(), nullptr, id) == RTNORM && !id.isNull(); });
}

int SelOneWallForTcq(AcDbObjectId& id)
{
  // This returns the raw selection status, not 1 or 0 as SelOneWall does, so an exception has to
  // map to RTERROR and success is RTNORM.
  return bricklayer::Guarded(kWallSelectionsUnit, [&] { return PickOne(GetGjWallOp(), &kTcqHostTypes, id); }, RTERROR);
}

int SelWalls(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] { return PickMany(GetGjWallOp(), nullptr, ids); });
}

int SelWallsOfComTypes(const std::vector<int>& types, AcDbObjectIdArray& ids, int kind)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    ids.clear();
    // An empty type list selects nothing; it does not mean an unrestricted pick.
    if (types.empty()) return 0;
    // Any nonzero kind means strip footings here, whereas SelGjByComTypes rejects kinds other than
    // 0 and 1.
    CGjOp* op = kind ? static_cast<CGjOp*>(GetGjTjOp()) : static_cast<CGjOp*>(GetGjWallOp());
    return PickMany(op, &types, ids);
  });
}

int GetAllZxOfKind(AcDbObjectIdArray& ids, int kind)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    AcDbObjectIdArray all;
    ids.clear();
    if (!SelAllZx(all)) return 0;
    for (const AcDbObjectId& id : all)
      if (IsKindOfWall(id, kind)) ids.push_back(id);
    return ids.empty() ? 0 : 1;
  });
}

int SelGjByComTypes(AcDbObjectIdArray& ids, int kind, const std::vector<int>& types)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    ids.clear();
    CGjOp* op = nullptr;
    if (kind == 0)
      op = GetGjWallOp();
    else if (kind == 1)
      op = GetGjTjOp();
    else {
      bricklayer::Located("发现未知类型!", kWallSelectionsUnit, __LINE__);
      return 0;
    }
    if (!op) return 0;
    CGjSelBase sel;
    sel.SetGjOp(op);
    sel.SelGjByComType(types);
    return sel.GetSelIdArr(ids);
  });
}

int GetWallsOnTj(const AcDbObjectId& tj, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    ids.clear();
    if (!tj.isValid()) return 0;
    // The ids found for the footing's boundary are passed on to the wall operation's filter, and
    // that filter's result is returned.
    if (!GetGjTjOp()->SelEntInMyBoundary(tj, ids, 0)) return 0;
    return GetGjWallOp()->Fiter(ids);
  });
}

int FilterZxByGJDeal(const AcDbObjectId& zx, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    if (!zx.isValid()) return 0;
    // Having nothing to filter counts as success here, while FilterZxByComId answers 0 for an
    // empty list, so this test must come first.
    if (ids.empty()) return 1;
    return FilterZxByComId(OwnComId(zx), ids);
  });
}

int FilterZxByComId(int comId, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    if (ids.empty()) return 0;
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : ids)
      if (id.isValid() && CheckGJDeal(comId, OwnComId(id))) kept.push_back(id);
    // The result is 1 even if no id was kept: three ids that all fail the check leave an empty
    // list and still give 1.
    ids.swap(kept);
    return 1;
  });
}

int CheckGJDeal(int comIdA, int comIdB)
{
  CComsService* service = CComsService::Instance();
  // Without the service every pair is refused, so FilterZxByComId then empties its list.
  return service ? service->CheckGJDeal(comIdA, comIdB) : 0;
}

int FilterByKind(int kind, AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded(kWallSelectionsUnit, [&] {
    if (ids.empty()) return 0;
    AcDbObjectIdArray kept;
    for (const AcDbObjectId& id : ids)
      if (IsKindOfWall(id, kind)) kept.push_back(id);
    ids.swap(kept);
    return 1;
  });
}

}  // namespace WallFun
