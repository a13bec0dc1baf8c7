/*
 * Fills the component's properties through the shared loader, using the flat finish module as
 * transport source; the call is timed and its result dropped.
 */
#include "SolidForge/ComPropSunshade_Roofing.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropSunshade_Roofing, CComProp)

void CComPropSunshade_Roofing::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropSunshade_Roofing::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_FLAT_FINISH, id, comId, comType);
}
