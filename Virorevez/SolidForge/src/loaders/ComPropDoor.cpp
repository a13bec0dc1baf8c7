#include "SolidForge/ComPropDoor.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropDoor, CComProp)

void CComPropDoor::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropDoor::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_DOOR, id, comId, comType);
}
