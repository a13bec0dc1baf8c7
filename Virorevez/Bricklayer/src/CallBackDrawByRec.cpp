// The input of DRAWWALLBYRECT.
#include "Bricklayer/CallBack.h"

#include "CadGlue/DrawRec.h"
#include "WallPrint.h"

// The ids are fetched only after DoDrawRec returns 1; otherwise the list stays empty.
int CCallBackDrawByRec::GetInputZx(AcDbObjectIdArray& ids)
{
  return bricklayer::Guarded("CallBackDrawByRec", [&] {
    ids.clear();
    CDrawRec rec;
    if (rec.DoDrawRec() != 1) return 0;
    return rec.GetIdArr(ids);
  });
}
