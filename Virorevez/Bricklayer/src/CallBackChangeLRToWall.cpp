// The input of CHANGELRTOWALL and CHANGELRTOTJ.
#include "Bricklayer/CallBack.h"

#include "Bricklayer/WallFun.h"
#include "CadGlue/CurveEdit.h"
#include "CadGlue/QnFun.h"
#include "WallPrint.h"

int CCallBackChangeLRToWall::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackChangeLRToWall", [&] {
    ids.clear();
    AcDbObjectIdArray curves, temporary;
    const int picked = WallFun::SelCurvesExceptWall(curves, temporary);
    // The walls are drawn on copies, so that the user's curves stay as they are.
    for (const AcDbObjectId& id : picked ? curves : AcDbObjectIdArray()) {
      AcDbObjectId copy;
      if (QnFun::ent::CopyGeo(id, copy)) ids.push_back(copy);
    }
    QnFun::ent::Erase(temporary);
    return ids.empty() ? 0 : 1;
  });
}
