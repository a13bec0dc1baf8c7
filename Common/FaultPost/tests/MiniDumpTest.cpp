// The minidump of a real fault, read back as a minidump reader does.
#include <gtest/gtest.h>

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/syscall.h>
#include <unistd.h>

#include "FaultSites.h"
#include "FaultTestUtil.h"
#include "MiniDumpWriter.h"

namespace {

namespace md = qnfault::minidump;

ucontext_t g_saved;
siginfo_t g_info;
sigjmp_buf g_jump;
int g_fd = -1;
bool g_written = false;
long g_tid = 0;
std::uint32_t g_mxcsr = 0;
alignas(16) char g_altStack[256 * 1024];

void Handler(int signal, siginfo_t* info, void* context)
{
    g_saved = *static_cast<ucontext_t*>(context);
    g_info = *info;
    g_mxcsr = g_saved.uc_mcontext.fpregs ? g_saved.uc_mcontext.fpregs->mxcsr : 0;
    qnfault::DumpException d;
    d.threadId = static_cast<std::uint32_t>(g_tid);
    d.code = static_cast<std::uint32_t>(signal);
    d.flags = static_cast<std::uint32_t>(info->si_code);
    d.address = reinterpret_cast<std::uint64_t>(info->si_addr);
    d.context = static_cast<ucontext_t*>(context);
    g_written = qnfault::WriteMiniDump(g_fd, d);
    siglongjmp(g_jump, 1);
}

struct Dump {
    std::string bytes;
    std::uint32_t U32(std::size_t at) const
    {
        std::uint32_t v = 0;
        if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
    std::uint64_t U64(std::size_t at) const
    {
        std::uint64_t v = 0;
        if (at + 8 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 8);
        return v;
    }
    std::string Utf16(std::size_t at) const  // an ASCII MINIDUMP_STRING
    {
        std::string s;
        for (std::uint32_t i = 0; i < U32(at); i += 2) s += bytes[at + 4 + i];
        return s;
    }
};

TEST(MiniDump, DescribesTheFaultAsTheSignalHandlerSawIt)
{
    std::string path = (qntest::TempDir() / "fault.dmp").string();
    g_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(g_fd, 0);
    g_tid = syscall(SYS_gettid);

    stack_t ss{}, oldStack{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, &oldStack);
    struct sigaction sa{}, old{};
    sa.sa_sigaction = &Handler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigaction(SIGSEGV, &sa, &old);
    if (sigsetjmp(g_jump, 1) == 0) faultsite::ReadNull();
    sigaction(SIGSEGV, &old, nullptr);
    sigaltstack(&oldStack, nullptr);
    close(g_fd);
    ASSERT_TRUE(g_written);

    Dump d{faulttest::ReadFile(path)};
    // Header and stream directory.
    ASSERT_GE(d.bytes.size(), 32u);
    EXPECT_EQ(d.U32(0), md::kSignature);
    EXPECT_EQ(d.U32(4) & 0xFFFF, md::kVersion);
    const std::uint32_t streams = d.U32(8), dir = d.U32(12);
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> stream;  // type -> size, rva
    for (std::uint32_t i = 0; i < streams; ++i)
        stream[d.U32(dir + 12 * i)] = {d.U32(dir + 12 * i + 4), d.U32(dir + 12 * i + 8)};
    for (std::uint32_t type : {md::kSystemInfoStream, md::kThreadListStream, md::kModuleListStream,
                               md::kMemoryListStream, md::kExceptionStream, md::kLinuxMapsStream,
                               md::kLinuxProcStatusStream}) {
        ASSERT_TRUE(stream.count(type)) << type;
        EXPECT_LE(std::uint64_t{stream[type].first} + stream[type].second, d.bytes.size()) << type;
    }

    const std::uint32_t sys = stream[md::kSystemInfoStream].second;
    EXPECT_EQ(d.U32(sys) & 0xFFFF, md::kArchitectureAmd64);
    EXPECT_EQ(d.U32(sys + 20), md::kPlatformLinux);

    // The faulting thread: its id, context and stack.
    const std::uint32_t threads = stream[md::kThreadListStream].second;
    ASSERT_EQ(d.U32(threads), 1u);
    const std::uint32_t t = threads + 4;
    EXPECT_EQ(d.U32(t), static_cast<std::uint32_t>(g_tid));
    const std::uint64_t stackStart = d.U64(t + 24);
    const std::uint32_t stackSize = d.U32(t + 32), stackRva = d.U32(t + 36);
    EXPECT_EQ(d.U32(t + 40), md::kContextSize);
    const std::uint32_t ctx = d.U32(t + 44);

    const greg_t* g = g_saved.uc_mcontext.gregs;
    EXPECT_EQ(d.U32(ctx + md::kCtxFlags), md::kContextFlags);
    const int order[] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI, REG_R8,
                         REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP};
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(d.U64(ctx + md::kCtxRax + 8 * i), static_cast<std::uint64_t>(g[order[i]])) << "register " << i;
    EXPECT_EQ(d.U32(ctx + md::kCtxEFlags), static_cast<std::uint32_t>(g[REG_EFL]));
    EXPECT_EQ(d.U32(ctx + md::kCtxMxCsr), g_mxcsr);
    EXPECT_EQ(d.U32(ctx + md::kCtxFltSave + 24), g_mxcsr);  // the FXSAVE image holds it too

    const auto rsp = static_cast<std::uint64_t>(g[REG_RSP]);
    EXPECT_LE(stackStart, rsp);
    EXPECT_GT(stackStart + stackSize, rsp);
    EXPECT_LE(std::uint64_t{stackRva} + stackSize, d.bytes.size());
    const std::uint32_t memory = stream[md::kMemoryListStream].second;
    ASSERT_EQ(d.U32(memory), 1u);
    EXPECT_EQ(d.U64(memory + 4), stackStart);
    EXPECT_EQ(d.U32(memory + 16), stackRva);

    // The exception: signal, code, address, and the same context.
    const std::uint32_t ex = stream[md::kExceptionStream].second;
    EXPECT_EQ(d.U32(ex), static_cast<std::uint32_t>(g_tid));
    EXPECT_EQ(d.U32(ex + 8), static_cast<std::uint32_t>(SIGSEGV));
    EXPECT_EQ(d.U32(ex + 12), static_cast<std::uint32_t>(g_info.si_code));
    EXPECT_EQ(d.U64(ex + 24), reinterpret_cast<std::uint64_t>(g_info.si_addr));
    EXPECT_EQ(d.U32(ex + 164), ctx);

    // The module that holds the faulting instruction is this program, with its build id.
    const std::uint32_t modules = stream[md::kModuleListStream].second;
    const auto rip = static_cast<std::uint64_t>(g[REG_RIP]);
    std::string holder;
    std::uint32_t cvSize = 0, cvRva = 0;
    for (std::uint32_t i = 0; i < d.U32(modules); ++i) {
        std::uint32_t m = modules + 4 + 108 * i;
        if (rip >= d.U64(m) && rip < d.U64(m) + d.U32(m + 8)) {
            holder = d.Utf16(d.U32(m + 20));
            cvSize = d.U32(m + 76);
            cvRva = d.U32(m + 80);
        }
    }
    EXPECT_EQ(holder, std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_GT(cvSize, 4u);
    EXPECT_EQ(d.U32(cvRva), 0x4270454cu);
}

TEST(MiniDump, RefusesWithoutContext)
{
    qnfault::DumpException d;
    EXPECT_FALSE(qnfault::WriteMiniDump(1, d));
}

}  // namespace
