// The start again with the kernel's pools must not happen when the program
// runs through the dynamic loader: the loader is then the executable, and
// run again it would take the program's first argument for the program.
#include <cstdio>
#include <cstdlib>
#include <link.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Host/KernelMemory.h"
#include "TestKit/TestKit.h"

namespace {

// Run with QN_LOADER_PROBE set, this program only prints what it found and
// ends, before any test.
__attribute__((constructor)) void LoaderProbe()
{
    if (!std::getenv("QN_LOADER_PROBE")) return;
    std::printf("through the loader: %d", kernelmemory::StartedThroughLoader() ? 1 : 0);
    std::fflush(stdout);
    _exit(0);
}

// The loader this program was linked for, from its program header.
std::string Interpreter()
{
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_INTERP)
                    *static_cast<std::string*>(out) =
                        reinterpret_cast<const char*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            return 1;  // the first object is the program
        },
        &found);
    return found;
}

}  // namespace

TEST(KernelMemory, AProgramRunThroughTheLoaderIsToldSo)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const std::string loader = Interpreter();
    ASSERT_FALSE(loader.empty());
    const std::string name = std::string(self).substr(std::string(self).rfind('/') + 1);
    struct Case {
        const char* how;
        std::vector<std::string> argv;
        const char* expected;
    } cases[] = {
        {"started itself", {self}, "through the loader: 0"},
        {"through the loader", {loader, self}, "through the loader: 1"},
        {"through the loader, a bare name for itself", {loader, "--argv0", name, self}, "through the loader: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const qntest::RunResult r = qntest::RunProgram(c.argv, "", {"QN_LOADER_PROBE=1"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.expected);
    }
}
