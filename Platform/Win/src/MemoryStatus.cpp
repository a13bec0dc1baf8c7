// Memory status of the system and of this process, from /proc.
#include "Win/System.h"

#include <sys/resource.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// "Name:   123 kB" lines of a /proc file as bytes (plain numbers as they are).
std::map<std::string, std::uint64_t> ReadKbTable(const char* path)
{
    std::map<std::string, std::uint64_t> table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::istringstream rest(line.substr(colon + 1));
        std::uint64_t value = 0;
        std::string unit;
        if (!(rest >> value))
            continue;
        rest >> unit;
        table[line.substr(0, colon)] = unit == "kB" ? value * 1024 : value;
    }
    return table;
}

std::uint64_t Get(const std::map<std::string, std::uint64_t>& t, const char* key)
{
    auto it = t.find(key);
    return it == t.end() ? 0 : it->second;
}

}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status)
{
    if (!status)
        return FALSE;
    const auto mem = ReadKbTable("/proc/meminfo");
    const std::uint64_t total = Get(mem, "MemTotal");
    if (total == 0)
        return FALSE;
    std::uint64_t avail = Get(mem, "MemAvailable");
    if (avail == 0)  // kernels before 3.14
        avail = Get(mem, "MemFree") + Get(mem, "Buffers") + Get(mem, "Cached");
    if (avail > total)
        avail = total;

    *status = MEMORYSTATUSEX{};
    status->dwLength = sizeof(MEMORYSTATUSEX);
    status->ullTotalPhys = total;
    status->ullAvailPhys = avail;
    status->dwMemoryLoad = static_cast<DWORD>((total - avail) * 100 / total);
    status->ullTotalPageFile = total + Get(mem, "SwapTotal");
    status->ullAvailPageFile = avail + Get(mem, "SwapFree");

    // The address space a process may use: the limit when one is set, else
    // the 47-bit user space of x86-64 (the pointer width elsewhere).
    std::uint64_t space = sizeof(void*) >= 8 ? (std::uint64_t{1} << 47) : (std::uint64_t{1} << 32);
    rlimit lim;
    if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && lim.rlim_cur < space)
        space = lim.rlim_cur;
    const std::uint64_t used = Get(ReadKbTable("/proc/self/status"), "VmSize");
    status->ullTotalVirtual = space;
    status->ullAvailVirtual = used < space ? space - used : 0;
    return TRUE;
}

namespace qnwin {

std::optional<ProcessMemoryStatus> GetProcessMemoryStatus()
{
    const auto t = ReadKbTable("/proc/self/status");
    if (t.empty())
        return std::nullopt;
    ProcessMemoryStatus s;
    s.residentBytes = Get(t, "VmRSS");
    s.peakResidentBytes = Get(t, "VmHWM");
    s.virtualBytes = Get(t, "VmSize");
    s.peakVirtualBytes = Get(t, "VmPeak");
    return s;
}

}  // namespace qnwin
