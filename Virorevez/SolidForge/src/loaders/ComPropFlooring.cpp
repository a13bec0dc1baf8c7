#include "SolidForge/ComPropFlooring.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropFlooring, CComProp)

void CComPropFlooring::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropFlooring::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_FLAT_FINISH, id, comId, comType);
}
