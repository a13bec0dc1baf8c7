#include "SolidForge/ComPropBody.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropBody, CComProp)

void CComPropBody::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropBody::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
