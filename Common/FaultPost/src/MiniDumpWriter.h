// The minidump writer: a dump of this process in the standard minidump file
// format, readable by the usual readers (lldb --core, breakpad's tools).
//
// Streams, in this order: system info, thread list (the faulting thread
// with its x86-64 context and its stack from the stack pointer, less the
// red zone, up to the end of the stack's mapping, at most 1 MiB), module
// list (every mapped file of /proc/self/maps with its ELF build id), memory
// list (the stack), exception, and the process's maps and status texts
// (the Linux streams of breakpad, where readers find the process id). The exception stream follows the convention of Linux
// dumps: the code is the signal number, the flags its si_code and the
// address si_addr.
//
// Safe in a signal handler: plain system calls, fixed buffers, no locks, no
// allocation. One dump is written at a time; a second writer that comes
// while one is busy fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ucontext.h>

namespace qnfault {

struct DumpException {
    std::uint32_t threadId = 0;
    std::uint32_t code = 0;       // signal number, or an exception code
    std::uint32_t flags = 0;      // si_code
    std::uint64_t address = 0;    // si_addr
    const ucontext_t* context = nullptr;  // the faulting thread's context (required)
};

// Writes the dump into the open file; false when the context is missing or
// a write failed.
bool WriteMiniDump(int fd, const DumpException& exception);

// The layout of the format that the tests and readers rely on.
namespace minidump {
constexpr std::uint32_t kSignature = 0x504d444d;  // "MDMP"
constexpr std::uint32_t kVersion = 0xa793;
constexpr std::uint32_t kThreadListStream = 3;
constexpr std::uint32_t kModuleListStream = 4;
constexpr std::uint32_t kMemoryListStream = 5;
constexpr std::uint32_t kExceptionStream = 6;
constexpr std::uint32_t kSystemInfoStream = 7;
constexpr std::uint32_t kLinuxProcStatusStream = 0x47670004;
constexpr std::uint32_t kLinuxMapsStream = 0x47670009;
constexpr std::uint16_t kArchitectureAmd64 = 9;
constexpr std::uint32_t kPlatformLinux = 0x8201;
constexpr std::uint32_t kContextAmd64 = 0x00100000;
constexpr std::uint32_t kContextFlags = kContextAmd64 | 0x1 | 0x2 | 0x4 | 0x8;  // control, integer, segments, fp
constexpr std::size_t kContextSize = 1232;
// Offsets in the x86-64 context.
constexpr std::size_t kCtxFlags = 48, kCtxMxCsr = 52, kCtxSegCs = 56, kCtxSegSs = 66, kCtxEFlags = 68,
                      kCtxRax = 120, kCtxRsp = 152, kCtxRbp = 160, kCtxRip = 248, kCtxFltSave = 256;
}  // namespace minidump

// The x86-64 context record of a saved thread context.
void FillContext(const ucontext_t& context, unsigned char (&out)[minidump::kContextSize]);

}  // namespace qnfault
