/*
 * Fills the component's properties through the shared loader, taking transported data from the
 * door module; the caller gets no sign of a failed load.
 */
#include "SolidForge/ComPropWindowsill.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropWindowsill, CComProp)

void CComPropWindowsill::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropWindowsill::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_DOOR, id, comId, comType);
}
