#include "SolidForge/ComPropHJD.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropHJD, CComProp)

void CComPropHJD::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropHJD::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
