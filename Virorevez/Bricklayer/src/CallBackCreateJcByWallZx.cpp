// The input of CREATETJBYWALLZX.
#include "Bricklayer/CallBack.h"

#include "Bricklayer/WallFun.h"
#include "CadGlue/CurveEdit.h"
#include "WallPrint.h"

// Works on copies, so the selected walls keep their own centre lines. A wall that cannot be copied
// is skipped; the input fails only when no copy was made.
int CCallBackCreateJcByWallZx::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackCreateJcByWallZx", [&] {
    ids.clear();
    AcDbObjectIdArray walls;
    if (!WallFun::SelWalls(walls)) return 0;
    for (const AcDbObjectId& zx : walls) {
      AcDbObjectId copy;
      if (QnFun::ent::CopyGeo(zx, copy)) ids.push_back(copy);
    }
    return ids.empty() ? 0 : 1;
  });
}
