// The system and process report: its lines, its tables and the project hook.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <regex>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>

#include "FaultPost/QNTryCatch.h"
#include "FaultTestUtil.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/System.h"

// Runs the report writers of CQNTryCatch into files in the temporary directory, reads the files
// back and compares the text, CRLF line ends included. Small subclasses make the tested writers
// callable and, where a duration is printed, replace the clock with a plain field, so a test can
// ask for 400 days or a negative run time. The full report is checked against real helpers: a
// loaded library and a running child process, both of which must still exist while the report is
// being written. The software version comes from a version file under the data folder, which one
// test writes and another removes.
extern char** environ;

namespace {

namespace fs = std::filesystem;

class ReportWriter : public CQNTryCatch {
public:
    using CQNTryCatch::CreateSystemInfoFile;
};

// A machine that has been up for a given time.
class UpTimeWriter : public CQNTryCatch {
public:
    using CQNTryCatch::CreateInfoFile_ComputerInfo;
    // Standing in for the real clock, this makes the printed up time depend on the field alone.
    ULONGLONG GetSystemUpTime() override { return upTime; }
    // Milliseconds. The 64-bit type matters: 50 days are 4,320,000,000 ms, more than 32 bits hold.
    ULONGLONG upTime = 0;
};

// Splits at CRLF only, so a lone line feed stays inside its line and shows up as a mismatch. Empty
// lines are kept: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // Keeps an unterminated last line; text that ends in CRLF gets no extra empty entry.
    if (at < text.size()) lines.push_back(text.substr(at));
    return lines;
}

void WriteVersionFile(const fs::path& module, const std::string& version, const std::string& description)
{
    // The name is appended to the full file name, giving "libProbe.so.version". The temporary
    // stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(module.string() + ".version")
        << "[Version]\r\nFileVersion=" << version << "\r\nFileDescription=" << description << "\r\n";
}

// The hook is a plain function without a context argument, so the path it receives is handed to
// the test through this global.
std::string g_projectPath;
void ProjectInfo(std::string path)
{
    g_projectPath = path;
    // Append mode keeps the sections already in the report; a default open would truncate them.
    std::ofstream(path, std::ios::app) << "工程: 测试项目\r\n";
}

TEST(Report, HasItsSectionsInOrderWithTheTablesAndTheProjectLast)
{
    fs::create_directories(qntest::DataHome() / "Sys16");
    WriteVersionFile(qntest::DataHome() / "Sys16" / "FloorPanel16.arx", "16.0.3.12", "Floor panel");

    // A loaded module and a running program, each with a version file.
    fs::path dir = qntest::MakeDir("versioned");
    // A private copy lets a version file lie beside the library and gives it a path the module
    // table can be searched for.
    fs::copy_file(FAULTPOST_PROBE, dir / "libProbe.so");
    WriteVersionFile(dir / "libProbe.so", "1.2.3.4", "Probe library");
    void* probe = dlopen((dir / "libProbe.so").c_str(), RTLD_NOW);
    ASSERT_TRUE(probe) << dlerror();
    fs::copy_file("/bin/sleep", dir / "probe-sleep");
    WriteVersionFile(dir / "probe-sleep", "5.6.7.8", "Sleeping program");
    std::string program = (dir / "probe-sleep").string();
    // The argument vector takes non-const char pointers, hence arrays rather than literals. The 30
    // seconds outlast the report, yet end the child by themselves if the test stops early.
    char arg0[] = "probe-sleep", arg1[] = "30";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);

    ReportWriter writer;
    writer.RegCreateInfoFile_ProjectInfoFun(&ProjectInfo);
    fs::path report = qntest::TempDir() / "report.txt";
    // A non-fatal check, so the child is still killed and the library closed when it fails.
    EXPECT_EQ(writer.CreateSystemInfoFile(report.string()), 1);
    kill(child, SIGKILL);
    // Reaps the killed child, which would otherwise remain as a zombie.
    waitpid(child, nullptr, 0);
    dlclose(probe);

    const std::string text = faulttest::ReadFile(report);
    const std::vector<std::string> lines = Lines(text);
    const std::string separator(77, '-');
    std::string host = qnwin::ComputerName();
    // Each pair is an exact line and a pattern. A non-empty pattern takes precedence; two empty
    // strings demand an empty line.
    const std::vector<std::pair<std::string, std::string>> head = {
        {"计算机", ""},
        {separator, ""},
        {"\t名称        : " + host, ""},
        {"", R"(\t内存总数    : \d+ Mb)"},
        {"", R"(\t剩余内存    : \d+ Mb)"},
        {"", R"(\t磁盘总量    : \d+\.\d\d Gb)"},
        {"", R"(\t剩余磁盘    : \d+\.\d\d Gb)"},
        {"", R"(\t系统启动时间: \d+ hours, \d+ minute, \d+ seconds)"},
        {"", ""},
        {"操作系统", ""},
        {separator, ""},
        {"\t类型  : " + QnMfc::Fun::GetWindowsSystemVersion(), ""},
        {"", ""},
        {"应用程序信息", ""},
        {separator, ""},
        {"", R"(\t开始时间 : \d{4}年 \d+月 \d+日 \d+时 \d+分 \d+秒)"},
        {"\t软件名称 : QnTolvi", ""},
        {"\t版本号   : 16.0.3.12", ""},
        {"", R"(\t运行时间 : 0 时, \d+ 分, \d+ 秒)"},
        {"", ""},
        {"模块信息", ""},
    };
    // Fatal, because the loop below indexes lines by the position in head.
    ASSERT_GT(lines.size(), head.size()) << text;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (!head[i].second.empty())
            EXPECT_TRUE(std::regex_match(lines[i], std::regex(head[i].second))) << i << ": " << lines[i];
        else
            EXPECT_EQ(lines[i], head[i].first) << i;
    }

    // Modules: the table's header and the versioned library, and no module without a version.
    std::size_t modules = text.find("模块信息\r\n"), processes = text.find("\r\n\r\n所有进程信息\r\n");
    // Fatal, because substr throws when its start is npos.
    ASSERT_NE(processes, std::string::npos) << text;
    std::string moduleTable = text.substr(modules, processes - modules);
    EXPECT_TRUE(std::regex_search(moduleTable, std::regex(R"(名称 *\| 描述 *\| 版本 *\| 路径)")));
    EXPECT_TRUE(std::regex_search(moduleTable, std::regex(R"(\| libProbe\.so *\| Probe library *\| 1\.2\.3\.4 *\| )" +
                                                          (dir / "libProbe.so").string())))
        << moduleTable;
    EXPECT_EQ(moduleTable.find("libFaultPost.so"), std::string::npos);
    std::string processTable = text.substr(processes);
    EXPECT_TRUE(std::regex_search(processTable, std::regex(R"(\| probe-sleep *\| Sleeping program *\| 5\.6\.7\.8)")))
        << processTable;

    // The project's lines close the file, after the process section's empty line.
    EXPECT_EQ(g_projectPath, report.string());
    // The first CRLF ends the last process line, the second is the empty line.
    const std::string tail = "\r\n\r\n工程: 测试项目\r\n";
    // Without this check the unsigned subtraction below could wrap and make substr throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(Report, SystemUpTimeIsWholeHoursMinutesAndSecondsBeyondFiftyDays)
{
    // ULONGLONG constants keep the products in 64 bits. For the third case, 90,184,999 ms drop to
    // 90,184 whole seconds: 25 hours, leaving 184 seconds, which are 3 minutes and 4 seconds.
    constexpr ULONGLONG kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;
    struct Case {
        ULONGLONG ms;
        const char* line;
    } cases[] = {
        {0, "0 hours, 0 minute, 0 seconds"},
        {50 * kHour, "50 hours, 0 minute, 0 seconds"},
        {25 * kHour + 3 * kMinute + 4 * kSecond + 999, "25 hours, 3 minute, 4 seconds"},
        {50 * kDay, "1200 hours, 0 minute, 0 seconds"},  // past the 32-bit count's 49.7 days
        {400 * kDay + 59 * kMinute + 59 * kSecond, "9600 hours, 59 minute, 59 seconds"},
    };
    UpTimeWriter writer;
    for (const Case& c : cases) {
        writer.upTime = c.ms;
        const fs::path path = qntest::TempDir() / "computer.txt";
        // Opening with "wb" empties the file of the previous case, so an old line cannot satisfy
        // the search.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        EXPECT_EQ(writer.CreateInfoFile_ComputerInfo(f), 1);
        // Closing flushes the buffered text, so it must come before the file is read back.
        std::fclose(f);
        const std::string text = faulttest::ReadFile(path);
        EXPECT_NE(text.find("\r\n\t系统启动时间: " + std::string(c.line) + "\r\n\r\n"), std::string::npos)
            << c.ms << "\n" << text;
    }
}

// A process that has run for a given time.
class RunTimeWriter : public CQNTryCatch {
public:
    using CQNTryCatch::CreateInfoFile_ProgramInfo;
    long long GetProcessRunSeconds() override { return seconds; }
    // Signed, so that a start time later than the present can be imitated.
    long long seconds = 0;
};

TEST(Report, RunTimeKeepsItsWholeDaysInTheHours)
{
    // Hours are not reduced to days: 3 * 86400 + 59 seconds print as 72 hours and 59 seconds. A
    // negative time prints as zero throughout.
    const std::pair<long long, const char*> cases[] = {
        {0, "0 时, 0 分, 0 秒"},
        {25 * 3600 + 3 * 60 + 4, "25 时, 3 分, 4 秒"},
        {3 * 86400 + 59, "72 时, 0 分, 59 秒"},
        {-5, "0 时, 0 分, 0 秒"},  // a clock set back
    };
    RunTimeWriter writer;
    for (const auto& [seconds, line] : cases) {
        writer.seconds = seconds;
        const fs::path path = qntest::TempDir() / "program.txt";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        EXPECT_EQ(writer.CreateInfoFile_ProgramInfo(f), 1);
        std::fclose(f);
        const std::string text = faulttest::ReadFile(path);
        EXPECT_NE(text.find("\r\n\t运行时间 : " + std::string(line) + "\r\n\r\n"), std::string::npos)
            << seconds << "\n" << text;
    }
}

TEST(Report, WithoutVersionFileTheVersionIsEmptyAndNullFilesWriteNothing)
{
    // Removing a file that does not exist is no error, so this test also runs on its own.
    fs::remove(qntest::DataHome() / "Sys16" / "FloorPanel16.arx.version");
    // A fresh writer without a registered hook; the ending checked below relies on no hook
    // carrying over from another writer.
    ReportWriter writer;
    EXPECT_EQ(writer.GetSoftVersion(), "");
    fs::path report = qntest::TempDir() / "plain.txt";
    writer.CreateSystemInfoFile(report.string());
    std::string text = faulttest::ReadFile(report);
    EXPECT_NE(text.find("\r\n\t版本号   : \r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");  // no project hook: the process section ends it

    // A null file is answered with 0, instead of being passed on to the C library.
    EXPECT_EQ(writer.CreateInfoFile_WriteInfo(nullptr, "x"), 0);
    EXPECT_EQ(writer.CreateInfoFile_EmptyLine(nullptr), 0);
    EXPECT_EQ(writer.CreateInfoFile_SplitInfo(nullptr), 0);
}

}  // namespace
