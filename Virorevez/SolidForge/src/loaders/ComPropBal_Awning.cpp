#include "SolidForge/ComPropBal_Awning.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropBal_Awning, CComProp)

void CComPropBal_Awning::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropBal_Awning::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
