#include "PartOps/PartOpsModule.h"

#include "PartOps/CRegistOpSingle.h"
#include "PartOps/QnConfig.h"
#include "PartOps/SubCallBack.h"
#include "PartOpsPrint.h"

namespace {
// DeleteAllInstance is kept for this step alone.
struct RegistryAccess : CRegistOpSingle {
    static int Clear() { return DeleteAllInstance(); }
};
}  // namespace

namespace PartOpsModule {

void Unload()
{
    partops::Guard("\n FILE:PartOps 15/8/2008 18:25", [] {
        RegistryAccess::Clear();
        SubCallBack::CHoldMapPtr::RemoveAllPtr();
        QnConfig::Release();
        return 1;
    });
}

}  // namespace PartOpsModule
