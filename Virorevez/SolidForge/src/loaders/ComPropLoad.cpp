#include "SolidForge/ComPropLoad.h"

#include "CmdCore/CDataTransportManager.h"
#include "QuantCore/ComProp.h"

namespace ComPropLoad {

int LoadParmsAndTransport(CComProp& prop, int module, const AcDbObjectId& id, int comId, int comType)
{
    prop.CComProp::InitProp(id, comId, comType);
    return CDataTransportManager::Instance()->GetComProp(module, id, *prop.GetProps());
}

}  // namespace ComPropLoad
