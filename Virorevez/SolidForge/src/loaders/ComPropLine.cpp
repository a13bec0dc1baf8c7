#include "SolidForge/ComPropLine.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropLine, CComProp)

void CComPropLine::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropLine::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
