// A plug-in whose commands fail in the ways the crash guard must catch.
// Group "FPTEST", every command under the guard:
//   FPNULL     reads through a null pointer
//   FPDIV      divides an integer by zero
//   FPSWALLOW  faults inside a function whose catch (...) takes any
//              ordinary exception
//   FPTHROW    throws a C++ exception
//   FPALIVE    prints "FaultPost test: alive." (the host still runs)
// Each failing command holds a scope object that prints
// "FaultPost test: scope of <command> closed." when it is destroyed.
// Built without UBSan, so the faults reach the guard's handlers.
#include <stdexcept>
#include <string>

#include "ClassLib/StructuredException.h"
#include "FaultPost/FaultGuard.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDictionary.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AdsDef.h"

namespace {

struct Scope {
    explicit Scope(const char* name) : m_name(name) {}
    ~Scope() { acutPrintf("\nFaultPost test: scope of %s closed.", m_name); }
    const char* m_name;
};

volatile int* volatile g_null = nullptr;
volatile int g_zero = 0;

void NullCommand()
{
    Scope scope("FPNULL");
    acutPrintf("\nFaultPost test: value %d.", *g_null);
}

void DivideCommand()
{
    Scope scope("FPDIV");
    volatile int ten = 10;
    acutPrintf("\nFaultPost test: quotient %d.", ten / g_zero);
}

// Takes any ordinary exception; a fault passes through.
int Swallowing()
{
    try {
        return *g_null;
    }
    QN_PASS_STRUCTURED_EXCEPTION
    catch (...) {
        acutPrintf("\nFaultPost test: swallowed.");
        return -1;
    }
}

void SwallowCommand()
{
    Scope scope("FPSWALLOW");
    acutPrintf("\nFaultPost test: swallowed value %d.", Swallowing());
}

void ThrowCommand()
{
    Scope scope("FPTHROW");
    throw std::runtime_error("FaultPost test exception");
}

void AliveCommand()
{
    acutPrintf("\nFaultPost test: alive.");
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    switch (msg) {
    case AcRx::kInitAppMsg: {
        auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER));
        linker->unlockApplication(appId);
        linker->registerAppMDIAware(appId);
        acedRegCmds->addCommand("FPTEST", "FPNULL", "FPNULL", ACRX_CMD_MODAL, &qnfault::GuardedCommand<&NullCommand>);
        acedRegCmds->addCommand("FPTEST", "FPDIV", "FPDIV", ACRX_CMD_MODAL, &qnfault::GuardedCommand<&DivideCommand>);
        acedRegCmds->addCommand("FPTEST", "FPSWALLOW", "FPSWALLOW", ACRX_CMD_MODAL,
                                &qnfault::GuardedCommand<&SwallowCommand>);
        acedRegCmds->addCommand("FPTEST", "FPTHROW", "FPTHROW", ACRX_CMD_MODAL, &qnfault::GuardedCommand<&ThrowCommand>);
        acedRegCmds->addCommand("FPTEST", "FPALIVE", "FPALIVE", ACRX_CMD_MODAL, &qnfault::GuardedCommand<&AliveCommand>);
        break;
    }
    case AcRx::kUnloadAppMsg:
        acedRegCmds->removeGroup("FPTEST");
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
