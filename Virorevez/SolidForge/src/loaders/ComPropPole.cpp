/*
 * Fills the component's properties through the shared loader with the pole module as transport
 * source, inside a timing scope spanning the call.
 */
#include "SolidForge/ComPropPole.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropPole, CComProp)

void CComPropPole::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropPole::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_POLE, id, comId, comType);
}
