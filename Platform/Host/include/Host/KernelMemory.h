// The solid kernel's memory. OpenCASCADE takes its allocator from the
// variable MMGT_OPT once, when its library starts (before main). With the C
// library's allocator (its default) the kernel's booleans slow down as a
// process ages: the same cut of a wall took half as long again after a few
// thousand others had fragmented the heap. Its pooled mode (MMGT_OPT=2,
// TBB's scalable allocator, which the kernel's library links) keeps them as
// quick late in a run as at its start, and the suite's programs run with it.
#pragma once

namespace kernelmemory {

// Called first in main. When MMGT_OPT is not set, sets it to 2 and runs the
// program again in place (the same executable and arguments), so that the
// kernel starts with its pools; a value already set is kept (MMGT_OPT=0
// keeps the C library's allocator), and so is anything else when the
// program cannot be run again or was started through the dynamic loader
// (whose run again would take the program's first argument for the
// program). Builds with the address sanitizer never set it: their blocks
// are the C library's, which the sanitizer checks. Returns when the
// program goes on as it is.
void UsePools(char** argv);

// Whether the executable of this process is the dynamic loader, running the
// program named in its arguments (ld.so program ...).
bool StartedThroughLoader();

// Gives the memory the kernel freed back to the system: its pools keep it
// for reuse otherwise (the C library's trim does not reach them).
void ReleaseFree();

}  // namespace kernelmemory
