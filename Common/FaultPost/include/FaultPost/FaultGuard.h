// The crash guard: runs a piece of code so that a hardware fault in it, or a
// C++ exception leaving it, is captured by CQNTryCatch::ExceptFun.
//
// Use:
//
//   // a command handler (the function pointer the command stack gets)
//   acedRegCmds->addCommand("QN", "QNCALC", "QNCALC", ACRX_CMD_MODAL,
//                           &qnfault::GuardedCommand<&CalcCommand>);
//
//   // any other piece of code; 1 when it finished, 0 when it was captured
//   // and the user chose to go on
//   BOOL handled = FALSE;
//   qnfault::RunGuarded([&] { handled = CDialog::PreTranslateMessage(msg); });
//
// While a guard runs, SIGSEGV, SIGBUS, SIGFPE and SIGILL of the guarding
// thread are handled on an alternate stack: the handler writes the minidump
// at once (the faulting context and stack are still live) with plain system
// calls, then throws CStructuredException from the fault, so the guarded
// code's scopes unwind (every module compiles with -fnon-call-exceptions;
// every catch (...) lets CStructuredException pass first). The guard catches
// it, and any C++ exception, and runs the rest of the capture. A fault while
// a capture is under way, or after one, ends the process at once with
// status 1 and no second report.
//
// Faults outside a guard, or on another thread, go to the handler that was
// installed before (the default action when there was none). Guards nest;
// the handlers are in place from the outermost guard's start to its end.
// A capture that lets the application go on makes RunGuarded answer 0; the
// exception does not travel further.
#pragma once

#include <functional>

namespace qnfault {

// Runs body under the guard (see above): 1 when it returned, 0 when it was
// captured.
int RunGuarded(const std::function<void()>& body);

// A command handler under the guard, usable as a plain function pointer.
template <void (*Handler)()>
void GuardedCommand()
{
    RunGuarded(Handler);
}

// True while a guard runs on the calling thread.
bool GuardActive();

}  // namespace qnfault
