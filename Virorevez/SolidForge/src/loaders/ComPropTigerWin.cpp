/*
 * Fills the component's properties through the shared loader, with the door module as transport
 * source and a timing scope around the call.
 */
#include "SolidForge/ComPropTigerWin.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropTigerWin, CComProp)

void CComPropTigerWin::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropTigerWin::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_DOOR, id, comId, comType);
}
