// State shared by the fault handler, the guard and the capture.
#pragma once

#include <string>

#include "FaultPost/QNTryCatch.h"

class CStructuredException;

namespace qnfault::detail {

// The capture flag: 0 when FaultPost loads, 1 from the start of the first
// capture on; nothing clears it.
extern volatile int g_captureFlag;

// When the fault handler wrote the minidump of the fault now being captured,
// answers true with the file's path (once).
bool TakeStagedDump(std::string& path);

// The exception information of a fault, in storage the caller keeps.
struct FaultInformation {
    EXCEPTION_RECORD record{};
    CONTEXT context{};
    EXCEPTION_POINTERS pointers{};
};
void DescribeFault(const CStructuredException& fault, FaultInformation& out);
// The same for a C++ exception; the caller has saved its own context in
// out.context with getcontext (in the frame that stays alive while the
// capture runs, so the dump's stack is still the caller's).
void DescribeCppException(FaultInformation& out);

// The signal a Linux minidump names for an exception code: the fault's own
// signal, SIGABRT for a C++ exception and other codes.
int SignalOfExceptionCode(DWORD code);

// Ends the process now with status 1 (no flushing, no handlers).
[[noreturn]] void EndProcessNow();

}  // namespace qnfault::detail
