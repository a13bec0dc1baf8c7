#include "ClassLib/StructuredException.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

static_assert(!std::is_base_of_v<std::exception, CStructuredException>,
              "a fault must not be taken by catch (const std::exception&)");

namespace {

// Installs CStructuredException::Raise for SIGSEGV while alive.
class FaultHandler {
public:
    FaultHandler()
    {
        struct sigaction sa {};
        sa.sa_sigaction = &CStructuredException::Raise;
        sa.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGSEGV, &sa, &m_old);
    }
    ~FaultHandler() { sigaction(SIGSEGV, &m_old, nullptr); }

private:
    struct sigaction m_old {};
};

// A page nothing may touch.
struct GuardPage {
    GuardPage() : size(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)))
    {
        addr = static_cast<char*>(mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    }
    ~GuardPage() { munmap(addr, size); }
    std::size_t size;
    char* addr;
};

[[gnu::noinline]] int ReadAt(volatile const char* p) { return *p; }

struct Unwound {
    bool& flag;
    ~Unwound() { flag = true; }
};

[[gnu::noinline]] int FaultInScope(volatile const char* p, bool& unwound)
{
    Unwound guard{unwound};
    return ReadAt(p) + 1;
}

}  // namespace

TEST(StructuredException, FaultUnwindsPastOrdinaryHandlers)
{
    FaultHandler handler;
    GuardPage page;
    ASSERT_NE(page.addr, MAP_FAILED);

    for (int round = 0; round < 2; ++round) {  // a second fault is caught as well
        bool unwound = false;
        bool tookStd = false, tookAll = false;
        try {
            try {
                FaultInScope(page.addr + 16, unwound);
            } catch (const std::exception&) {
                tookStd = true;
            }
            QN_PASS_STRUCTURED_EXCEPTION
            catch (...) {
                tookAll = true;
            }
            FAIL() << "the fault was swallowed";
        } catch (const CStructuredException& e) {
            EXPECT_TRUE(unwound);
            EXPECT_EQ(e.Signal(), SIGSEGV);
            EXPECT_EQ(e.Code(), SEGV_ACCERR);
            EXPECT_EQ(e.Address(), page.addr + 16);
            EXPECT_TRUE(e.HasContext());
            EXPECT_NE(e.InstructionPointer(), 0u);
            EXPECT_NE(e.StackPointer(), 0u);
            EXPECT_NE(std::string(e.what()).find("SIGSEGV (invalid permissions) at 0x"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(tookStd);
        EXPECT_FALSE(tookAll);
    }
}

TEST(StructuredException, CopiesOwnTheirContext)
{
    ucontext_t uc;
    std::memset(&uc, 0, sizeof uc);
#if defined(__x86_64__)
    uc.uc_mcontext.gregs[REG_RIP] = 0x401000;
    uc.uc_mcontext.gregs[REG_RSP] = 0x7ff000;
    // The floating-point state sits outside the context (on the signal frame).
    static _libc_fpstate frameFp;
    std::memset(&frameFp, 0, sizeof frameFp);
    frameFp.mxcsr = 0x1f80;
    uc.uc_mcontext.fpregs = &frameFp;
#endif
    siginfo_t info{};
    info.si_code = FPE_INTDIV;
    info.si_addr = reinterpret_cast<void*>(0x10);

    auto* original = new CStructuredException(SIGFPE, &info, &uc);
    CStructuredException copy(*original);
    delete original;

    EXPECT_STREQ(copy.what(), "SIGFPE (integer divide by zero) at 0x0000000000000010");
#if defined(__x86_64__)
    EXPECT_EQ(copy.InstructionPointer(), 0x401000u);
    EXPECT_EQ(copy.StackPointer(), 0x7ff000u);
    // The copy's context points at its own floating-point state.
    ASSERT_EQ(copy.Context().uc_mcontext.fpregs, &copy.Context().__fpregs_mem);
    EXPECT_EQ(copy.Context().uc_mcontext.fpregs->mxcsr, 0x1f80u);
#endif
}

TEST(StructuredException, TextOfEachSignal)
{
    struct Case {
        int signal, code;
        std::uintptr_t addr;
        const char* text;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0, "SIGSEGV (address not mapped) at 0x0000000000000000"},
        {SIGBUS, BUS_ADRALN, 0x7, "SIGBUS (invalid address alignment) at 0x0000000000000007"},
        {SIGILL, ILL_ILLOPC, 0xabc, "SIGILL (illegal opcode) at 0x0000000000000abc"},
        {SIGFPE, FPE_FLTDIV, 0x1, "SIGFPE (floating-point divide by zero) at 0x0000000000000001"},
        {SIGSEGV, SI_USER, 0, "SIGSEGV (sent by kill) at 0x0000000000000000"},
        {77, 999, 0, "signal 77 at 0x0000000000000000"},
    };
    for (const Case& c : cases) {
        siginfo_t info{};
        info.si_code = c.code;
        info.si_addr = reinterpret_cast<void*>(c.addr);
        const CStructuredException e(c.signal, &info, nullptr);
        EXPECT_STREQ(e.what(), c.text);
        EXPECT_FALSE(e.HasContext());
        EXPECT_EQ(e.InstructionPointer(), 0u);
    }
}
