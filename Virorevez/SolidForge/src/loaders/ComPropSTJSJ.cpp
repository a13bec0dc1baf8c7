#include "SolidForge/ComPropSTJSJ.h"

#include "CmdCore/CDataTransportManager.h"
#include "ConvKit/Timing.h"
#include "SolidForge/ComPropLoad.h"

IMPLEMENT_DYNCREATE(CComPropSTJSJ, CComProp)

CComPropSTJSJ::CComPropSTJSJ() : m_pLock(std::make_unique<std::mutex>()) {}

CComPropSTJSJ::~CComPropSTJSJ()
{
    m_pLock.reset();
    for (CSTJSJInfo* info : m_arrSTJSJInfo) delete info;
    m_arrSTJSJInfo.clear();
}

void CComPropSTJSJ::InitProp(const AcDbObjectId& id, int comId, int comType)
{
    CTiming timing("CComPropSTJSJ::InitProp", 1, ComPropLoad::kTimingCategory, 0);
    // A pit drawn as an area component belongs to the slab module; the
    // sporadic module is asked only for one the slab module does not know.
    if (!ComPropLoad::LoadParmsAndTransport(*this, CDataTransportManager::MODULE_AREA, id, comId, comType))
        CDataTransportManager::Instance()->GetComProp(CDataTransportManager::MODULE_SPORADIC, id, m_props);
}
