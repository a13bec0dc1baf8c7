/*
 * Fills the component's properties through the shared loader, which is pointed at the sporadic
 * module; whether it succeeds is not reported to the caller.
 */
#include "SolidForge/ComPropRamp.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropRamp, CComProp)

void CComPropRamp::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropRamp::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
