#include "SolidForge/SolidForgeEntry.h"

#include "Host/AcRxDynamicLinker.h"
#include "Host/AcRxDictionary.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/EntityMode.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ZoomSelect.h"
#include "SolidForge/RegisterCalClasses.h"

namespace sfentry {

// The host's dynamic linker as the system registry names it.
AcRxDynamicLinker* HostLinker()
{
    return AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER));
}

}  // namespace sfentry

void RegisterAllCalClasses()
{
    RegisterWallCalClasses();
    RegisterGirderCalClasses();
    RegisterBoardCalClasses();
    RegisterPoleCalClasses();
    RegisterBaseCalClasses();
    RegisterDoorCalClasses();
    RegisterSporadicCalClasses();
    RegisterDecorateCalClasses();
    RegisterLineFaceBodyCalClasses();
}

void ReleaseCalRegistries()
{
    // The entities hold loaders and views made from this plug-in's classes:
    // they go first; the rule objects before the view and margin registries.
    CCalEntitesManager::Release();
    CEntityModeManager::Release();
    CComPropObjManager::Release();
    CCalAlgRuleLib::Release();
    CModelViewManager::Release();
    CZoomSelectManager::Release();
}

AcRx::AppRetCode SolidForgeAppEntry(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        if (AcRxDynamicLinker* linker = sfentry::HostLinker()) linker->unlockApplication(appId);
        if (AcRxDynamicLinker* linker = sfentry::HostLinker()) linker->registerAppMDIAware(appId);
        RegisterAllCalClasses();
        break;
    case AcRx::kUnloadAppMsg:
        ReleaseCalRegistries();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return SolidForgeAppEntry(msg, appId);
}
