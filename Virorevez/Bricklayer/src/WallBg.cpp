/*
 * Reads and writes the top elevations of a centre line and gathers tops and bottoms for callers
 * that need all four. A follow flag of 0 selects the values in the wall's own record; otherwise
 * the component's parameter is used, under a name that depends on whether it is a wall or a strip
 * footing.
 */
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "CadGlue/QnFun.h"
#include "PartOps/SLPubFun.h"
#include "WallPrint.h"
#include "WallTypes.h"

namespace WallFun {

int SetDingBg(const AcDbObjectId& id, double start, double end) { return CZxData::SetOwnBg(id, 1, start, end); }

int GetDingBg(const AcDbObjectId& id, double& start, double& end, int& follow)
{
  CZxData zx;
  if (!id.isValid() || !zx.GetDataFrom(id)) return 0;
  zx.GetDingBgFollow(follow);
  if (follow == 0) {
    zx.GetStartDingBg(start);
    zx.GetEndDingBg(end);
    return 1;
  }
  int comId = -1, type = -1;
  zx.GetComId(comId);
  if (!bricklayer::ComTypeOf(comId, type)) return 0;
  const char* key = IsWallComType(type) ? GjParam::WallParam::strDbg
                    : IsTjComType(type) ? GjParam::Jc::strDingBg
                                        : nullptr;
  if (!key) return 0;
  double value = 0;
  const int read = SLPubFun::Data::GetDataFromDataServe(comId, key, value);
  // A component has a single top, so both ends get the same value.
  start = end = value;
  return read;
}

}  // namespace WallFun

int GetWallBg(const AcDbObjectId& id, double& dibgStart, double& dibgEnd, double& dingbgStart, double& dingbgEnd)
{
  // Both reads use this variable and its value is dropped: callers get elevations without learning
  // where they came from.
  int follow = 1;
  if (!CZxData::GetDiBg(id, dibgStart, dibgEnd, follow)) {
    bricklayer::Located("取得墙体<<底标高>>失败!", "Wall", __LINE__);
    return 0;
  }
  if (!WallFun::GetDingBg(id, dingbgStart, dingbgEnd, follow)) {
    bricklayer::Located("取得墙体<<顶标高>>失败!", "Wall", __LINE__);
    return 0;
  }
  return 1;
}
