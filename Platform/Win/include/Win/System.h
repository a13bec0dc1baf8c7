// Time, memory, processes, modules and disks: the Windows calls the suite
// makes (global names) and the information behind them (namespace qnwin).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Win/Types.h"

// --- time -----------------------------------------------------------------
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1-12
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* time);   // local time zone
void GetSystemTime(SYSTEMTIME* time);  // UTC

// Milliseconds since the system started (monotonic, counts suspended time);
// the 32-bit form wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

void Sleep(DWORD milliseconds);

// --- memory ---------------------------------------------------------------
struct MEMORYSTATUSEX {
    DWORD dwLength;
    DWORD dwMemoryLoad;           // percent of physical memory in use
    DWORDLONG ullTotalPhys;       // MemTotal
    DWORDLONG ullAvailPhys;       // MemAvailable
    DWORDLONG ullTotalPageFile;   // physical memory + swap
    DWORDLONG ullAvailPageFile;   // available memory + free swap
    DWORDLONG ullTotalVirtual;    // the process's address space
    DWORDLONG ullAvailVirtual;    // of which not mapped
    DWORDLONG ullAvailExtendedVirtual;  // always 0
};

// From /proc/meminfo and /proc/self/status; FALSE when they cannot be read.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

// --- process ----------------------------------------------------------------
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

namespace qnwin {

// This process's memory, in bytes (VmRSS, VmHWM, VmSize, VmPeak).
struct ProcessMemoryStatus {
    std::uint64_t residentBytes = 0;
    std::uint64_t peakResidentBytes = 0;
    std::uint64_t virtualBytes = 0;
    std::uint64_t peakVirtualBytes = 0;
};
std::optional<ProcessMemoryStatus> GetProcessMemoryStatus();

// The host name.
std::string ComputerName();

// A module (the program or a shared library) mapped into this process.
struct ModuleInfo {
    std::string path;          // absolute where known; the program's is /proc/self/exe's target
    std::uintptr_t base = 0;   // lowest mapped address
    std::size_t size = 0;      // up to the end of the highest loaded segment
};
// In load order, the program first.
std::vector<ModuleInfo> LoadedModules();

// The file of the module containing `address` (as GetModuleFileName of the
// module handle of that address); empty when no module contains it.
std::string ModuleFileName(const void* address);
// The program's own file.
std::string ExecutablePath();

// A running process.
struct ProcessEntry {
    int pid = 0;
    int parentPid = 0;
    std::string name;  // the program file's name (as shown by ps when unreadable)
    int threads = 0;
};
std::vector<ProcessEntry> RunningProcesses();

// Space of the file system holding `path` (resolved with ResolvePath).
struct DiskSpace {
    std::uint64_t freeToCaller = 0;  // what an unprivileged user may use
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};
std::optional<DiskSpace> GetDiskSpace(std::string_view path);

}  // namespace qnwin
