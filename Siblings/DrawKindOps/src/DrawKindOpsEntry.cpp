// The plug-in entry: at load one operation object per family is made and
// registered under the family's operation type; at unload each object this
// plug-in registered is taken out of the registry before it is destroyed, so
// that the registry holds no object of an unloaded plug-in. A type that
// another plug-in's object holds as well (the wall plug-in's centre-line
// walls) is shared with it, whichever plug-in loads first: each object
// answers for its own entities.
#include <vector>

#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "KindOps.h"
#include "PartOps/CRegistOpSingle.h"
#include "ShapeKinds/ShapeKinds.h"

namespace {

struct Registered {
    CRegistOpSingle::EOpSingle_T type;
    drawkindops::OwnedOp op;
};

std::vector<Registered>& Ops()
{
    static std::vector<Registered> ops;
    return ops;
}

void RegisterOps()
{
    QnShapeKindsRegisterClasses();
    for (const drawkindops::KindFamily& family : drawkindops::Families()) {
        drawkindops::OwnedOp made = drawkindops::MakeOp(family);
        if (made.op && CRegistOpSingle::RegistShared(family.opType, made.op) == 1)
            Ops().push_back({family.opType, std::move(made)});
    }
}

void UnregisterOps()
{
    for (Registered& r : Ops()) CRegistOpSingle::UnRegistMe(r.type, r.op.op);
    Ops().clear();
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
        RegisterOps();
        break;
    case AcRx::kUnloadAppMsg:
        UnregisterOps();
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
