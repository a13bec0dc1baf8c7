// CStructuredException: a hardware fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL)
// turned into a C++ exception by a signal handler, so that the scopes of the
// faulting code unwind up to the guard that reports it.
//
// It deliberately derives from nothing: `catch (const std::exception&)` never
// takes it. Every `catch (...)` of the suite lets it pass by catching it first
// and rethrowing:
//
//   try {
//       ...
//   }
//   QN_PASS_STRUCTURED_EXCEPTION          // catch (const CStructuredException&) { throw; }
//   catch (...) {
//       ...
//   }
//
// A handler installed with SA_SIGINFO (on an alternate stack for stack
// overflows) throws it with CStructuredException::Raise:
//
//   struct sigaction sa{};
//   sa.sa_sigaction = &CStructuredException::Raise;
//   sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
//   sigaction(SIGSEGV, &sa, nullptr);
//
// SA_NODEFER (or unblocking the signal in the catcher) is needed so that a
// second fault after the first was caught is delivered again. Code that may
// fault must be compiled with -fnon-call-exceptions.
#pragma once

#include <csignal>
#include <cstdint>
#include <ucontext.h>

class CStructuredException {
public:
    // Builds from what the handler received; info and context may be null.
    // Takes no locks and allocates nothing.
    CStructuredException(int signal, const siginfo_t* info, const void* context) noexcept;
    CStructuredException(const CStructuredException& other) noexcept;
    CStructuredException& operator=(const CStructuredException& other) noexcept;
    ~CStructuredException() = default;

    // Usable as sa_sigaction: throws CStructuredException(signal, info, context).
    [[noreturn]] static void Raise(int signal, siginfo_t* info, void* context);

    int Signal() const noexcept { return m_signal; }
    int Code() const noexcept { return m_code; }                 // si_code
    const void* Address() const noexcept { return m_address; }   // si_addr
    bool HasContext() const noexcept { return m_hasContext; }

    // The saved context of the faulting thread (zeroed when none was given).
    // On x86-64 the floating-point state is copied too and the context's
    // fpregs pointer points at this object's copy of it.
    const ucontext_t& Context() const noexcept { return m_context; }
    const mcontext_t& MachineContext() const noexcept { return m_context.uc_mcontext; }

    // Instruction and stack pointer of the fault (0 when unknown).
    std::uintptr_t InstructionPointer() const noexcept;
    std::uintptr_t StackPointer() const noexcept;

    // "SIGSEGV (address not mapped) at 0x0000000000000010".
    const char* what() const noexcept { return m_what; }

    // "SIGSEGV", ... ("signal N" for others).
    static const char* SignalName(int signal) noexcept;

private:
    void FixContextPointers() noexcept;
    void BuildText() noexcept;

    int m_signal;
    int m_code;
    const void* m_address;
    bool m_hasContext;
    ucontext_t m_context;
    char m_what[128];
};

#define QN_PASS_STRUCTURED_EXCEPTION \
    catch (const CStructuredException&) { throw; }
