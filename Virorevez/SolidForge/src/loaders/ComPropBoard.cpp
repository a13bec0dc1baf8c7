#include "SolidForge/ComPropBoard.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropBoard, CComProp)

void CComPropBoard::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropBoard::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_AREA, id, comId, comType);
}
