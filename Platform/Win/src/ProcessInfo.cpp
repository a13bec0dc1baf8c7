// This process, its modules, and the processes of the system.
#include "Win/System.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

namespace qnwin {

namespace {

std::string ReadLink(const std::string& path)
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CollectModule(dl_phdr_info* info, std::size_t, void* data)
{
    auto& modules = *static_cast<std::vector<ModuleInfo>*>(data);
    std::uintptr_t lo = UINTPTR_MAX, hi = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        lo = std::min(lo, start);
        hi = std::max(hi, static_cast<std::uintptr_t>(start + ph.p_memsz));
    }
    if (hi <= lo)
        return 0;
    ModuleInfo m;
    const bool first = modules.empty();
    m.path = info->dlpi_name ? info->dlpi_name : "";
    if (m.path.empty() && first)
        m.path = ExecutablePath();
    if (m.path.empty())
        return 0;
    m.base = lo;
    m.size = hi - lo;
    modules.push_back(std::move(m));
    return 0;
}

}  // namespace

std::string ComputerName()
{
    char buf[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0)
        return {};
    return buf;
}

std::string ExecutablePath() { return ReadLink("/proc/self/exe"); }

std::vector<ModuleInfo> LoadedModules()
{
    std::vector<ModuleInfo> modules;
    ::dl_iterate_phdr(&CollectModule, &modules);
    return modules;
}

std::string ModuleFileName(const void* address)
{
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    for (const ModuleInfo& m : LoadedModules()) {
        if (a >= m.base && a < m.base + m.size)
            return m.path;
    }
    Dl_info info;
    if (::dladdr(address, &info) && info.dli_fname && *info.dli_fname)
        return info.dli_fname;
    return {};
}

std::vector<ProcessEntry> RunningProcesses()
{
    std::vector<ProcessEntry> list;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return list;
    while (dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const std::string dir = std::string("/proc/") + e->d_name;
        std::ifstream statFile(dir + "/stat");
        const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        // "pid (comm) state ppid ..."; comm may hold spaces and ')'.
        const std::size_t open = stat.find('(');
        const std::size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;  // the process has gone
        ProcessEntry p;
        p.pid = static_cast<int>(pid);
        std::istringstream rest(stat.substr(close + 1));
        std::string field;
        std::vector<std::string> fields;
        while (rest >> field)
            fields.push_back(field);
        // After comm: state(0) ppid(1) ... num_threads(17).
        if (fields.size() > 17) {
            p.parentPid = std::atoi(fields[1].c_str());
            p.threads = std::atoi(fields[17].c_str());
        }
        const std::string exe = ReadLink(dir + "/exe");
        p.name = exe.empty() ? stat.substr(open + 1, close - open - 1) : BaseName(exe);
        list.push_back(std::move(p));
    }
    ::closedir(proc);
    return list;
}

}  // namespace qnwin
