#include "PartOps/PartOpsModule.h"

#include "CadGlue/QnFun.h"
#include "DrawingStore/QNDWG_GJInfo.h"
#include "Host/AcApDocManager.h"
#include "PartOps/CDlgShowGj.h"
#include "PartOps/CQNDWG_GJInfo_Control.h"
#include "PartOps/CRegistOpSingle.h"
#include "PartOps/CRelateOp.h"
#include "PartOps/QnConfig.h"
#include "PartOps/SubCallBack.h"
#include "PartOpsPrint.h"
#include "Ui/AcExtensionModule.h"

namespace {
// The library's own resources join the host's chain while it is mapped.
CAcExtensionModule g_partOpsExtension;
HINSTANCE g_partOpsModule = nullptr;

// DeleteAllInstance is kept for this step alone.
struct RegistryAccess : CRegistOpSingle {
    static int Clear() { return DeleteAllInstance(); }
};

// The register must not keep an object whose code is about to be unmapped.
void TakeBackRegisterControl()
{
    CQNDWG_GJInfoManager* manager = CQNDWG_GJInfoManager::Instance();
    if (dynamic_cast<CQNDWG_GJInfo_Control*>(manager->GetGJInfo_Control()))
        manager->SetGJInfo_Control(nullptr);
}

}  // namespace

namespace PartOpsModule {

void Load()
{
    g_partOpsModule = qnui::ModuleHandleOf(&g_partOpsExtension);
    // The document manager is made before this library's entry completes, so
    // that it outlives the unload, where the relation cache leaves its reactors.
    (void)acDocManager;
    g_partOpsExtension.Attach(g_partOpsModule);
    InitAcUiDLL();
    QnFun::oth::QnArxVersion(&g_partOpsExtension, __DATE__, __TIME__);
    CQNDWG_GJInfoManager* manager = CQNDWG_GJInfoManager::Instance();
    if (!manager->GetGJInfo_Control()) manager->SetGJInfo_Control(new CQNDWG_GJInfo_Control);
}

void Unload()
{
    g_partOpsExtension.Detach();
    QnFun::oth::QnArxUnloadInfo(&g_partOpsExtension, __DATE__, __TIME__);
    partops::Guard("\n FILE:PartOps 15/8/2008 18:25", [] {
        DestroyShowGjDlg();
        RegistryAccess::Clear();
        SubCallBack::CHoldMapPtr::RemoveAllPtr();
        QnConfig::Release();
        CRelateOp::Release();
        return 1;
    });
    TakeBackRegisterControl();
}

}  // namespace PartOpsModule

// The static object that runs Load and Unload lives in SubCallBack.cpp, after
// the named-object registry it empties.
