/*
 * Fills the component's properties through the shared loader, using the sporadic module as
 * transport source and timing the call as a whole.
 */
#include "SolidForge/ComPropStep.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropStep, CComProp)

void CComPropStep::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropStep::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
