#include "SolidForge/ComPropLinetypeCom.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropLinetypeCom, CComProp)

void CComPropLinetypeCom::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropLinetypeCom::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
