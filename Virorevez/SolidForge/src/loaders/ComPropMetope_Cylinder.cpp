#include "SolidForge/ComPropMetope_Cylinder.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropMetope_Cylinder, CComProp)

void CComPropMetope_Cylinder::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropMetope_Cylinder::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SIDE_FINISH, id, comId, comType);
}
