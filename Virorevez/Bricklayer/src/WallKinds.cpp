/*
 * Tells which entities belong to a wall, leads from any of them to the wall's centre line, and
 * sorts walls into kinds by component type. The centre line's record holds the component id, and
 * the component manager turns that id into a type number whose hundreds give the kind. Most
 * answers are 1 or 0, with the result in a reference argument. GetZxOfEnt is the common step on
 * which the comparison and array functions rest.
 */
#include "Bricklayer/GjWallBase.h"
#include "Bricklayer/WallData.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallKeys.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "DrawingStore/CDataOP.h"
#include "PartOps/SLPubFun.h"
#include "ProjectDb/CSLComponentManager.h"
#include "WallPrint.h"

namespace WallFun {

namespace {
constexpr const char* kWallKindsUnit = "WallFun";
}

int IsZx(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] { return QNData_Im::IsThat(id, WallKeys::ZxOfWallOfGjModel); });
}

int IsBx(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] { return QNData_Im::IsThat(id, WallKeys::AssOfWallOfGjModel); });
}

int IsWallEnt(const AcDbObjectId& id) { return id.isValid() && (IsZx(id) || IsBx(id)) ? 1 : 0; }

// A centre line is its own owner; an edge entity gets the owner named in its record. The reads of
// that record are not checked, so 1 can come with a null owner and the caller has to test it.
int GetOwnerZx(const AcDbObjectId& id, AcDbObjectId& owner)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] {
    if (!bricklayer::Usable(id)) return 0;
    owner = AcDbObjectId::kNull;
    if (IsZx(id)) {
      owner = id;
      return 1;
    }
    if (!IsBx(id)) return 0;
    CAssData ass;
    ass.GetDataFrom(id);
    ass.GetOwnerId(owner);
    return 1;
  });
}

int GetZxOfEnt(AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] {
    if (!id.isValid()) return 0;
    CWallData data;
    AcDbObjectId zx;
    if (!data.GetDataFrom(id) || !data.GetZxId(zx)) return 0;
    // Written on success alone; callers rely on a failed call leaving their id as it was.
    id = zx;
    return 1;
  });
}

int GetZxOfEnts(AcDbObjectIdArray& ids)
{
  AcDbObjectIdArray zxs;
  // The loop copies each id because GetZxOfEnt overwrites its argument. Entities without a wall
  // drop out, and several entities of one wall leave a single centre line.
  for (AcDbObjectId id : ids)
    if (GetZxOfEnt(id)) zxs.push_back(id);
  QnFun::oth::UniqueArr(zxs);
  ids.swap(zxs);
  return ids.empty() ? 0 : 1;
}

int IsSameWall(const AcDbObjectId& a, const AcDbObjectId& b)
{
  AcDbObjectId za = a, zb = b;
  return a.isValid() && b.isValid() && GetZxOfEnt(za) && GetZxOfEnt(zb) && za == zb ? 1 : 0;
}

int GetComIdAndType(const AcDbObjectId& id, int& comId, int& comType)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] {
    comId = comType = -1;
    if (!id.isValid()) return 0;
    CZxData zx;
    zx.GetDataFrom(id);
    zx.GetComId(comId);
    comType = CSLComponentManager::Instance()->GetComType(comId);
    return 1;
  });
}

int IsKindOfWall(const AcDbObjectId& id, int kind)
{
  int comId = -1, type = -1;
  if (!GetComIdAndType(id, comId, type)) return 0;
  // Integer division keeps the hundreds: 304 gives 3, kind 0, and 502 gives 5, kind 1.
  return (type / 100 == 3 && kind == 0) || (type / 100 == 5 && kind == 1) ? 1 : 0;
}

int GetWallKind(const AcDbObjectId& id, int& kind)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] {
    kind = -1;
    int comId = -1, type = -1;
    if (!IsWallEnt(id) || !GetComIdAndType(id, comId, type)) return 0;
    if (type / 100 == 3) kind = 0;
    else if (type / 100 == 5) kind = 1;
    else return 0;
    return 1;
  });
}

int IsWallComType(int comType)
{
  switch (comType) {
    // 306 is not in this list, although the division in IsKindOfWall and the range in
    // GetGjWallBaseByComtype take it in.
    case 301: case 302: case 303: case 304: case 305: case 307: case 308: case 309:
      return 1;
    default:
      return 0;
  }
}

int IsTjComType(int comType) { return comType == 501 || comType == 502 ? 1 : 0; }

int IsWbx(const AcDbObjectId& id)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] {
    if (!id.isValid()) return 0;
    CBxData bx;
    bx.GetDataFrom(id);
    return bx.m_nWbx == 1 ? 1 : 0;
  });
}

int GetGjWallBaseByComId(int comId, BricklayerPubCls::CGjWallBase*& accessor)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] {
    accessor = nullptr;
    int type = -1;
    if (!SLPubFun::TransComIdToComType(comId, type)) return 0;
    return GetGjWallBaseByComtype(type, accessor);
  });
}

// On success the accessor is a new object that the caller has to delete.
int GetGjWallBaseByComtype(int comType, BricklayerPubCls::CGjWallBase*& accessor)
{
  return bricklayer::Guarded(kWallKindsUnit, [&] {
    accessor = nullptr;  // no stale pointer comes back for an unknown type
    if (comType >= 301 && comType <= 309) {
      accessor = new BricklayerPubCls::CGjWall();
      return 1;
    }
    if (IsTjComType(comType)) {
      accessor = new BricklayerPubCls::CGjTiaoJi();
      return 1;
    }
    bricklayer::Located("WallFun::GetGjWallBaseByComtype 发现未知类型!", kWallKindsUnit, __LINE__);
    return 0;
  });
}

}  // namespace WallFun
