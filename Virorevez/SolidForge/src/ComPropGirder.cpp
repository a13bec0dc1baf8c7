#include "SolidForge/ComPropGirder.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropGirder, CComProp)

void CComPropGirder::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropGirder::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_BEAM, id, comId, comType);
    // Every load starts the beam afresh: its extended path is not built yet.
    m_props.AddValue("HasNewPolyLine", CPropVariant(0));
}
