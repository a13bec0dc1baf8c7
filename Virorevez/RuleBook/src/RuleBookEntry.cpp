// The plug-in frame: the library records its handle when it is attached; the
// host's load message registers nothing, and its unload message releases the
// table singletons in a fixed order.
#include <dlfcn.h>

#include "Host/AcRxDynamicLinker.h"
#include "RuleBook/CCalUnitManager.h"
#include "RuleBook/CGJType_ListArray.h"
#include "RuleBook/CGJ_GJType_ListArray.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/CPublicGJManager.h"
#include "RuleBook/CQDDE_FJCC_Controler.h"
#include "RuleBook/CQDDE_JSGZ_Controler.h"
#include "RuleBook/CQDDE_SWL_Controler.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "RuleBook/CSL_GJComTypeTreeManager.h"
#include "RuleBook/RuleBookTables.h"
#include "RuleBookModule.h"

namespace {

const void* g_moduleHandle = nullptr;

// Process attach: record the handle of this library.
__attribute__((constructor)) void AttachRuleBook()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&AttachRuleBook), &info) != 0)
        g_moduleHandle = info.dli_fbase;
}

}  // namespace

namespace rulebook {

void ReleaseTables()
{
    CCalUnitManager::Release();
    CGJType_ListArray::Release();
    CGJ_GJType_ListArray::Release();
    CQDDE_FJCC_Controler::Release();
    CQDDE_JSGZ_Controler::Release();
    CQDDE_SWL_Controler::Release();
    CPublicGJManager::Release();
    CSL_GJComTypeTreeManager::Release();
    CGridFaceManager::Release();
    CRuleDesc_Manager::Release();
}

const void* ModuleHandle()
{
    return g_moduleHandle;
}

}  // namespace rulebook

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        break;
    case AcRx::kUnloadAppMsg:
        rulebook::ReleaseTables();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
