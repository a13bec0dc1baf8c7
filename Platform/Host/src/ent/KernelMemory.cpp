#include "Host/KernelMemory.h"

#include <cstdlib>
#include <unistd.h>

namespace kernelmemory {

void UsePools(char** argv)
{
    if (!argv || !argv[0] || std::getenv("MMGT_OPT")) return;
    if (setenv("MMGT_OPT", "2", 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not run again: go on with the kernel as it started; a child this
    // program starts takes the pools.
}

}  // namespace kernelmemory
