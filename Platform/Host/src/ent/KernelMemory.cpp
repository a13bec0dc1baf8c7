#include "Host/KernelMemory.h"

#include <cstdlib>
#include <sys/auxv.h>
#include <tbb/scalable_allocator.h>
#include <unistd.h>

// Clang tells of the address sanitizer through __has_feature, GCC through
// __SANITIZE_ADDRESS__.
#if defined(__SANITIZE_ADDRESS__)
#define QN_KERNEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QN_KERNEL_ASAN 1
#endif
#endif

namespace kernelmemory {

bool StartedThroughLoader()
{
    // A program the system starts itself has its loader's base in the
    // auxiliary vector; when the loader is the executable it is 0.
    return getauxval(AT_BASE) == 0;
}

void UsePools(char** argv)
{
#if defined(QN_KERNEL_ASAN)
    (void)argv;
#else
    if (!argv || !argv[0] || std::getenv("MMGT_OPT") || StartedThroughLoader()) return;
    if (setenv("MMGT_OPT", "2", 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not run again: the kernel keeps the allocator it started with, and so
    // does the environment.
    unsetenv("MMGT_OPT");
#endif
}

void ReleaseFree()
{
    const char* opt = std::getenv("MMGT_OPT");
    if (opt && std::atoi(opt) == 2) scalable_allocation_command(TBBMALLOC_CLEAN_ALL_BUFFERS, nullptr);
}

}  // namespace kernelmemory
