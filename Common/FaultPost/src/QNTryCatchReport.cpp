// The system and process report of a capture.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fmt/format.h>
#include <fstream>
#include <mntent.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "FaultPost/QNTryCatch.h"
#include "ToolChest/ModuleVersion.h"
#include "ToolChest/OutPutTextTable.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/Paths.h"
#include "Win/System.h"

namespace {

// These strings are both the table's headings and the keys under which AddRow files its values, so
// a changed text changes both uses together.
const char* const kColumns[] = {"名称", "描述", "版本", "路径"};

// A module or program with its version file, as one table row; false when
// it has no version.
bool AddRow(COutPutTextTable& table, const std::string& path)
{
    CModuleVersion version;
    if (!version.GetFileVersionInfoW(path)) return false;
    // With no slash in the path, find_last_of gives npos and npos + 1 wraps to 0, so the whole
    // path becomes the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    table.AddNodeValue(kColumns[0], name);
    table.AddNodeValue(kColumns[1], version.GetValue(CModuleVersion::strFileDescription));
    table.AddNodeValue(kColumns[2], version.GetValue(CModuleVersion::strFileVersion));
    table.AddNodeValue(kColumns[3], path);
    return true;
}

COutPutTextTable MakeTable()
{
    COutPutTextTable table;
    for (const char* c : kColumns) table.AddTextNode(c);
    return table;
}

// The process's start, in seconds since the epoch: its start in clock ticks
// after boot (/proc/self/stat) plus the boot time (/proc/stat); 0 when unknown.
std::time_t ProcessStartTime()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself hold spaces or a ')', as in "42 (a b)
    // c) S 1", so the fields are counted from the last ')'.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    // Fields after the name start with the state (field 3); the start time is field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    std::ifstream procStat("/proc/stat");
    std::string key;
    unsigned long long bootTime = 0;
    while (procStat >> key) {
        if (key == "btime") {
            procStat >> bootTime;
            break;
        }
        // Drops the rest of the line, so the next key read is the first word of a line and not one
        // of its values.
        procStat.ignore(1 << 20, '\n');
    }
    long ticks = sysconf(_SC_CLK_TCK);
    if (!bootTime || ticks <= 0) return 0;
    // With a boot time of 1700000000 and 12345 ticks at 100 per second this gives 1700000123; the
    // part of a second is dropped.
    return static_cast<std::time_t>(bootTime + startTicks / static_cast<unsigned long long>(ticks));
}

// Opens for appending at the end without cutting.
FILE* Reopen(const std::string& path)
{
    // The mode "rb+" does not create a missing file, so callers then get null and leave out their
    // heading.
    FILE* f = std::fopen(path.c_str(), "rb+");
    if (f) std::fseek(f, 0, SEEK_END);
    return f;
}

}  // namespace

int CQNTryCatch::CreateInfoFile_WriteInfo(FILE* file, const std::string& text)
{
    if (!file) return 0;
    // The converted text comes in an array that this method owns and must free with delete[]. Its
    // length is taken with strlen, so nothing after a zero byte is written.
    char* ansi = QnMfc::Fun::QN_T2A(text);
    std::fwrite(ansi, 1, std::strlen(ansi), file);
    delete[] ansi;
    return 1;
}

int CQNTryCatch::CreateInfoFile_EmptyLine(FILE* file)
{
    return CreateInfoFile_WriteInfo(file, "\r\n");
}

int CQNTryCatch::CreateInfoFile_SplitInfo(FILE* file)
{
    return CreateInfoFile_WriteInfo(file, std::string(77, '-') + "\r\n");
}

// The version of one module's file stands for that of the whole program. When it cannot be read
// the result is empty, and the report's version line then ends after its label.
std::string CQNTryCatch::GetSoftVersion()
{
    std::string path = qnwin::JoinPath(QnMfc::Fun::GetSysDataPath(), "Sys16", "FloorPanel16.arx");
    CModuleVersion version;
    if (!version.GetFileVersionInfoW(path)) return "";
    int a = 0, b = 0, c = 0, d = 0;
    version.GetVersion(a, b, c, d);
    return fmt::format("{}.{}.{}.{}", a, b, c, d);
}

int CQNTryCatch::GetHardDiskInfo(std::int64_t& total, std::int64_t& free)
{
    total = 0;
    free = 0;
    // The local disks: file systems on block devices, each device once
    // (loop devices, network, memory and pseudo file systems left out).
    FILE* mounts = setmntent("/proc/self/mounts", "r");
    if (!mounts) return 1;
    std::set<dev_t> seen;
    while (mntent* m = getmntent(mounts)) {
        std::string device = m->mnt_fsname;
        // Searching backwards from position 0 is a prefix test: "/dev/sda1" passes, while "tmpfs"
        // and "/dev/loop0" are left out.
        if (device.rfind("/dev/", 0) != 0 || device.rfind("/dev/loop", 0) == 0) continue;
        struct stat st{};
        // A file system mounted in two places has the same st_dev both times, so insert refuses
        // the second and its size is not added twice.
        if (stat(m->mnt_dir, &st) != 0 || !seen.insert(st.st_dev).second) continue;
        struct statvfs vfs{};
        if (statvfs(m->mnt_dir, &vfs) != 0) continue;
        // Both block counts are in units of f_frsize, not f_bsize, and are widened before the
        // product is taken. f_bfree also counts the blocks reserved for the superuser.
        total += static_cast<std::int64_t>(vfs.f_blocks) * static_cast<std::int64_t>(vfs.f_frsize);
        free += static_cast<std::int64_t>(vfs.f_bfree) * static_cast<std::int64_t>(vfs.f_frsize);
    }
    endmntent(mounts);
    return 1;
}

int CQNTryCatch::CreateInfoFile_ComputerInfo(FILE* file)
{
    CreateInfoFile_WriteInfo(file, "计算机\r\n");
    CreateInfoFile_SplitInfo(file);
    std::string name = qnwin::ComputerName();
    if (!name.empty()) CreateInfoFile_WriteInfo(file, "\t名称        : " + name + "\r\n");
    MEMORYSTATUSEX memory{};
    // The API expects the structure's size to be set before the call.
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    CreateInfoFile_WriteInfo(file, fmt::format("\t内存总数    : {} Mb\r\n",
                                               static_cast<int>(memory.ullTotalPhys / 1024 / 1024)));
    CreateInfoFile_WriteInfo(file, fmt::format("\t剩余内存    : {} Mb\r\n",
                                               static_cast<int>(memory.ullAvailPhys / 1024 / 1024)));
    std::int64_t total = 0, free = 0;
    GetHardDiskInfo(total, free);
    CreateInfoFile_WriteInfo(file, fmt::format("\t磁盘总量    : {:.2f} Gb\r\n\t剩余磁盘    : {:.2f} Gb\r\n",
                                               total / 1024.0 / 1024.0 / 1024.0,
                                               free / 1024.0 / 1024.0 / 1024.0));
    // 64-bit: a 32-bit count starts again after 49.7 days.
    const ULONGLONG ms = GetSystemUpTime();
    // Hours are not wrapped into days: 90061000 ms gives 25 hours, 1 minute, 1 second.
    CreateInfoFile_WriteInfo(file, fmt::format("\t系统启动时间: {} hours, {} minute, {} seconds\r\n",
                                               ms / 3600000, ms / 60000 % 60, ms / 1000 % 60));
    CreateInfoFile_EmptyLine(file);
    return 1;
}

ULONGLONG CQNTryCatch::GetSystemUpTime() { return GetTickCount64(); }

long long CQNTryCatch::GetProcessRunSeconds() { return static_cast<long long>(std::time(nullptr) - ProcessStartTime()); }

int CQNTryCatch::CreateInfoFile_SystemInfo(FILE* file)
{
    CreateInfoFile_WriteInfo(file, "操作系统\r\n");
    CreateInfoFile_SplitInfo(file);
    CreateInfoFile_WriteInfo(file, "\t类型  : " + QnMfc::Fun::GetWindowsSystemVersion() + "\r\n");
    CreateInfoFile_EmptyLine(file);
    return 1;
}

int CQNTryCatch::CreateInfoFile_ProgramInfo(FILE* file)
{
    CreateInfoFile_WriteInfo(file, "应用程序信息\r\n");
    CreateInfoFile_SplitInfo(file);
    std::time_t start = ProcessStartTime();
    std::tm local{};
    localtime_r(&start, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    CreateInfoFile_WriteInfo(file, fmt::format("\t开始时间 : {}年 {}月 {}日 {}时 {}分 {}秒\r\n",
                                               local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                               local.tm_hour, local.tm_min, local.tm_sec));
    CreateInfoFile_WriteInfo(file, "\t软件名称 : QnTolvi\r\n");
    CreateInfoFile_WriteInfo(file, "\t版本号   : " + GetSoftVersion() + "\r\n");
    // Whole hours, like the system's up time: a run of more than a day keeps
    // its days.
    long long run = GetProcessRunSeconds();
    // The start is worked out from the boot time and now is read from the clock, so a start that
    // comes out later than now is shown as 0, not as a negative time.
    if (run < 0) run = 0;
    CreateInfoFile_WriteInfo(file, fmt::format("\t运行时间 : {} 时, {} 分, {} 秒\r\n", run / 3600,
                                               run / 60 % 60, run % 60));
    CreateInfoFile_EmptyLine(file);
    return 1;
}

int CQNTryCatch::CreateInfoFile_ModuleInfo(const std::string& path)
{
    // The heading is written and the file closed before Print2File, which gets the path and not
    // this handle. Closing flushes the heading, so it is in the file before the table is printed.
    if (FILE* f = Reopen(path)) {
        CreateInfoFile_WriteInfo(f, "模块信息\r\n");
        std::fclose(f);
    }
    COutPutTextTable table = MakeTable();
    std::vector<qnwin::ModuleInfo> modules = qnwin::LoadedModules();
    if (modules.size() > 1024) modules.resize(1024);
    // A module without a version adds no row, so the table can be shorter than the module list.
    for (const qnwin::ModuleInfo& m : modules) AddRow(table, m.path);
    table.Print2File(path);
    if (FILE* f = Reopen(path)) {
        CreateInfoFile_EmptyLine(f);
        std::fclose(f);
    }
    return 1;
}

int CQNTryCatch::CreateInfoFile_ProcessInfo(const std::string& path)
{
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    std::vector<int> pids;
    while (dirent* e = readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(e->d_name, &end, 10);
        // Keeps the entries whose whole name is a positive number: "123" passes, "self" and "12a"
        // do not.
        if (*e->d_name && *end == '\0' && pid > 0 && pids.size() < 1024) pids.push_back(static_cast<int>(pid));
    }
    closedir(proc);
    if (pids.empty()) return 0;
    std::sort(pids.begin(), pids.end());

    COutPutTextTable table = MakeTable();
    for (int pid : pids) {
        // The program file, where this user may read it.
        char buffer[4096];
        // readlink adds no ending zero byte, so the string is built from the length it returns. It
        // fails for kernel threads, which have no program file, and they are skipped.
        ssize_t n = readlink(fmt::format("/proc/{}/exe", pid).c_str(), buffer, sizeof buffer - 1);
        if (n <= 0) continue;
        std::string program(buffer, static_cast<std::size_t>(n));
        // Linux adds " (deleted)" to the link of a program removed while it runs, so such a path
        // no longer names the file.
        if (!QnMfc::Fun::CheckFile(program)) continue;
        AddRow(table, program);
    }
    if (FILE* f = Reopen(path)) {
        CreateInfoFile_WriteInfo(f, "所有进程信息\r\n");
        std::fclose(f);
    }
    table.Print2File(path);
    if (FILE* f = Reopen(path)) {
        CreateInfoFile_EmptyLine(f);
        std::fclose(f);
    }
    return 1;
}

// Opening with "wb+" empties the file, so the computer, system and program parts come first and
// the two tables then add to its end by path. The handle is closed before that, so its buffered
// text is in the file ahead of them. The project callback runs last and gets the resolved path, so
// it can add to a report that is otherwise complete.
int CQNTryCatch::CreateSystemInfoFile(const std::string& path)
{
    std::string file = qnwin::ResolvePath(path);
    if (FILE* f = std::fopen(file.c_str(), "wb+")) {
        CreateInfoFile_ComputerInfo(f);
        CreateInfoFile_SystemInfo(f);
        CreateInfoFile_ProgramInfo(f);
        std::fclose(f);
    }
    CreateInfoFile_ModuleInfo(file);
    CreateInfoFile_ProcessInfo(file);
    if (m_pProjectInfoFun) m_pProjectInfoFun(file);
    return 1;
}
