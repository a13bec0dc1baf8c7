#include "FaultPost/FaultGuard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include "CaptureState.h"
#include "ClassLib/StructuredException.h"
#include "FaultPost/QNTryCatch.h"
#include "MiniDumpWriter.h"
#include "Win/Paths.h"

extern "C" void __asan_unpoison_memory_region(void const volatile* addr, std::size_t size) __attribute__((weak));

namespace qnfault {

namespace detail {
volatile int g_captureFlag = 0;
}

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

struct sigaction g_previous[kSignalCount];
stack_t g_previousAltStack{};
alignas(64) char g_altStack[256 * 1024];

std::atomic<int> g_depth{0};
std::atomic<long> g_owner{0};
// The frame of the innermost guard: the faulting frames lie below it.
std::uintptr_t g_guardFrame = 0;

volatile sig_atomic_t g_faultTaken = 0;
volatile sig_atomic_t g_staged = 0;
char g_stagingPath[4096];

long ThreadId()
{
    return syscall(SYS_gettid);
}

int SignalIndex(int signal)
{
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal) return i;
    return -1;
}

// A fault outside the guard: the handler that was there before, else the
// default action (the faulting instruction runs again and ends the process).
void Chain(int index, int signal, siginfo_t* info, void* context)
{
    const struct sigaction& old = g_previous[index];
    if ((old.sa_flags & SA_SIGINFO) && old.sa_sigaction) {
        old.sa_sigaction(signal, info, context);
        return;
    }
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN) {
        old.sa_handler(signal);
        return;
    }
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
}

// The unwinding from the alternate stack skips the sanitizer's clean-up of
// the faulting frames' stack: clear it, or the next calls trip over it.
void UnpoisonFaultingFrames(const ucontext_t* uc)
{
    if (!__asan_unpoison_memory_region || !uc || !g_guardFrame) return;
    auto sp = static_cast<std::uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    std::uintptr_t low = (sp & ~std::uintptr_t{7}) - 128;
    if (low < g_guardFrame) __asan_unpoison_memory_region(reinterpret_cast<void*>(low), g_guardFrame - low);
}

void FaultHandler(int signal, siginfo_t* info, void* context)
{
    int index = SignalIndex(signal);
    if (index < 0) return;
    if (g_depth.load() == 0 || g_owner.load() != ThreadId()) {
        Chain(index, signal, info, context);
        return;
    }
    if (g_faultTaken || detail::g_captureFlag) detail::EndProcessNow();
    g_faultTaken = 1;

    // A new file only: in a shared temporary folder the name may already be
    // taken (a link to someone's file); the capture then dumps from the
    // fault's context instead.
    int fd = static_cast<int>(syscall(SYS_openat, AT_FDCWD, g_stagingPath,
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd >= 0) {
        DumpException d;
        d.threadId = static_cast<std::uint32_t>(ThreadId());
        d.code = static_cast<std::uint32_t>(signal);
        d.flags = info ? static_cast<std::uint32_t>(info->si_code) : 0;
        d.address = info ? reinterpret_cast<std::uint64_t>(info->si_addr) : 0;
        d.context = static_cast<const ucontext_t*>(context);
        if (WriteMiniDump(fd, d)) g_staged = 1;
        syscall(SYS_close, fd);
    }
    UnpoisonFaultingFrames(static_cast<const ucontext_t*>(context));
    CStructuredException::Raise(signal, info, context);
}

void PrepareStagingPath()
{
    std::string temp = qnwin::ResolvePath(qnwin::JoinPath(qnwin::DataFolder(), "temp"));
    struct stat st{};
    if (stat(temp.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) temp = P_tmpdir;
    std::snprintf(g_stagingPath, sizeof g_stagingPath, "%s/~qnfault-%ld.dmp", temp.c_str(),
                  static_cast<long>(getpid()));
}

void Install()
{
    PrepareStagingPath();
    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    ss.ss_flags = 0;
    sigaltstack(&ss, &g_previousAltStack);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction sa{};
        sa.sa_sigaction = &FaultHandler;
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
        sigemptyset(&sa.sa_mask);
        sigaction(kSignals[i], &sa, &g_previous[i]);
    }
}

void Uninstall()
{
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    if (g_previousAltStack.ss_flags & SS_DISABLE) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    } else {
        sigaltstack(&g_previousAltStack, nullptr);
    }
}

// One guard's lifetime: the outermost of the owning thread installs and
// removes the handlers.
class GuardScope {
public:
    explicit GuardScope(std::uintptr_t frame)
    {
        long me = ThreadId();
        if (g_depth.load() == 0) {
            g_owner = me;
            Install();
        }
        m_owning = g_owner.load() == me;
        if (m_owning) {
            ++g_depth;
            m_savedFrame = g_guardFrame;
            g_guardFrame = frame;
        }
    }
    ~GuardScope()
    {
        if (!m_owning) return;
        g_guardFrame = m_savedFrame;
        if (--g_depth == 0) {
            Uninstall();
            g_owner = 0;
        }
    }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    bool m_owning = false;
    std::uintptr_t m_savedFrame = 0;
};

}  // namespace

namespace detail {

bool TakeStagedDump(std::string& path)
{
    if (!g_staged) return false;
    g_staged = 0;
    path = g_stagingPath;
    return true;
}

void EndProcessNow()
{
    syscall(SYS_exit_group, 1);
    _exit(1);
}

namespace {
DWORD CodeOf(const CStructuredException& e)
{
    switch (e.Signal()) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return e.Code() == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return e.Code() == ILL_PRVOPC || e.Code() == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION
                                                                 : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (e.Code()) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
        }
    default:
        return EXCEPTION_ILLEGAL_INSTRUCTION;
    }
}
}  // namespace

int SignalOfExceptionCode(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return SIGSEGV;
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        return SIGBUS;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
        return SIGILL;
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
        return SIGFPE;
    default:
        return SIGABRT;
    }
}

void DescribeFault(const CStructuredException& fault, FaultInformation& out)
{
    out.record = EXCEPTION_RECORD{};
    out.record.ExceptionCode = CodeOf(fault);
    out.record.ExceptionAddress = reinterpret_cast<void*>(fault.InstructionPointer());
    if (fault.Signal() == SIGSEGV || fault.Signal() == SIGBUS) {
        // Read (0) or write (1), then the address, as the platform reports them.
        bool write = fault.HasContext() && (fault.MachineContext().gregs[REG_ERR] & 2) != 0;
        out.record.NumberParameters = 2;
        out.record.ExceptionInformation[0] = write ? 1 : 0;
        out.record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(fault.Address());
    }
    out.context = fault.Context();
    if (fault.Context().uc_mcontext.fpregs)
        out.context.uc_mcontext.fpregs = &out.context.__fpregs_mem;
    out.pointers.ExceptionRecord = &out.record;
    out.pointers.ContextRecord = fault.HasContext() ? &out.context : nullptr;
}

void DescribeCppException(FaultInformation& out)
{
    out.record = EXCEPTION_RECORD{};
    out.record.ExceptionCode = EXCEPTION_CPP_EXCEPTION;
    out.record.ExceptionFlags = 1;  // not continuable
    out.record.ExceptionAddress = reinterpret_cast<void*>(out.context.uc_mcontext.gregs[REG_RIP]);
    out.pointers.ExceptionRecord = &out.record;
    out.pointers.ContextRecord = &out.context;
}

}  // namespace detail

bool GuardActive()
{
    return g_depth.load() > 0 && g_owner.load() == ThreadId();
}

// Not inlined: its frame must stay put while the capture runs, since a C++
// exception's dump describes it.
__attribute__((noinline)) int RunGuarded(const std::function<void()>& body)
{
    GuardScope scope(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    detail::FaultInformation information;
    try {
        body();
        return 1;
    } catch (const CStructuredException& e) {
        detail::DescribeFault(e, information);
    } catch (...) {
        getcontext(&information.context);
        detail::DescribeCppException(information);
    }
    CQNTryCatch::Instance()->ExceptFun(&information.pointers, nullptr);
    return 0;
}

}  // namespace qnfault
