/*
 * Fills the component's properties through the shared loader with the sporadic module as transport
 * source, without timing.
 */
#include "SolidForge/ComPropYTYPZS.h"

#include "CmdCore/CDataTransportManager.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropYTYPZS, CComProp)

void CComPropYTYPZS::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_SPORADIC, id, comId, comType);
}
