/*
 * Fills the component's properties through the shared loader with the pole module as transport
 * source, without timing.
 */
#include "SolidForge/ComPropZhuMao.h"

#include "CmdCore/CDataTransportManager.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropZhuMao, CComProp)

void CComPropZhuMao::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_POLE, id, comId, comType);
}
