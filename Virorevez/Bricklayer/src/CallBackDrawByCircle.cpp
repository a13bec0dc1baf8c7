// The input of DRAWWALLBYCIRCLE.
#include "Bricklayer/CallBack.h"

#include "CadGlue/DrawCircle.h"
#include "WallPrint.h"

// Any result but 1 from DoDrawCircle ends the input with ids empty, so nothing further is built.
int CCallBackDrawByCircle::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackDrawByCircle", [&] {
    ids.clear();
    CDrawCircle circle;
    if (circle.DoDrawCircle() != 1) return 0;
    return circle.GetIdArr(ids);
  });
}
