#include "Host/KernelMemory.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <tbb/scalable_allocator.h>
#include <unistd.h>

namespace kernelmemory {

#if !defined(__SANITIZE_ADDRESS__)
namespace {

// The running executable is the program argv[0] names (not the dynamic
// loader it was started through).
bool StartedAsItself(const char* arg0)
{
    char self[PATH_MAX], named[PATH_MAX];
    if (!realpath("/proc/self/exe", self)) return false;
    if (!std::strchr(arg0, '/')) return true;  // found on the path
    return realpath(arg0, named) && std::strcmp(self, named) == 0;
}

}  // namespace
#endif

void UsePools(char** argv)
{
#if defined(__SANITIZE_ADDRESS__)
    (void)argv;
#else
    if (!argv || !argv[0] || std::getenv("MMGT_OPT") || !StartedAsItself(argv[0])) return;
    if (setenv("MMGT_OPT", "2", 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not run again: go on with the kernel as it started; a child this
    // program starts takes the pools.
#endif
}

void ReleaseFree()
{
    const char* opt = std::getenv("MMGT_OPT");
    if (opt && std::atoi(opt) == 2) scalable_allocation_command(TBBMALLOC_CLEAN_ALL_BUFFERS, nullptr);
}

}  // namespace kernelmemory
