#include <cstdio>

#include "Bricklayer/BricklayerPubFun.h"
#include "Bricklayer/WallFun.h"
#include "Bricklayer/WallRecords.h"
#include "WallPrint.h"

namespace WallFun {

int InitZxArrByComId(int comId, const AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("WallFun", [&] {
    if (ids.empty()) return 0;
    const bool current = comId == -1;
    for (const AcDbObjectId& id : ids) {
      if (IsZx(id)) continue;
      if (current) {
        if (!CZxData::SetCurComIdTo(id)) {
          bricklayer::Located("设置当前comid失败!", "WallFun", __LINE__);
          return 0;
        }
        if (!SetCurWallAppearance(id)) {
          bricklayer::Located("设置当前墙体外观失败!", "WallFun", __LINE__);
          return 0;
        }
        continue;
      }
      if (!CZxData::SetComIdTo(id, comId)) {
        bricklayer::Located("设置comid失败!", "WallFun", __LINE__);
        return 0;
      }
      if (!SetWallAppearance(id, comId)) {
        char text[96];
        std::snprintf(text, sizeof text, "comId:<<%d>>设置墙体外观失败!", comId);
        bricklayer::Located(text, "WallFun", __LINE__);
        return 0;
      }
    }
    return 1;
  });
}

int InitZxArr(const AcDbObjectIdArray& ids) { return InitZxArrByComId(-1, ids); }

}  // namespace WallFun
