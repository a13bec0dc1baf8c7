/*
 * Fills the component's properties through the shared loader with the door module as transport
 * source; the loader's result is not passed on.
 */
#include "SolidForge/ComPropOutWin.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropOutWin, CComProp)

void CComPropOutWin::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropOutWin::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_DOOR, id, comId, comType);
}
