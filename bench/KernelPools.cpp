// Every bench runs the solid kernel as the suite's programs do (see
// Host/KernelMemory.h). Some benches have a main of their own and some take
// one from a test or bench library, so the choice is made before main:
// glibc hands the program's arguments to the constructors it runs at start.
#include "Host/KernelMemory.h"

namespace {

__attribute__((constructor)) void UseKernelPools(int, char** argv, char**) { kernelmemory::UsePools(argv); }

}  // namespace
