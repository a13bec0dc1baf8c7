#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "PanelCore/Waitbox_Control.h"
#include "TestKit/TestKit.h"
#include "Ui/App.h"
#include "Ui/CommandLine.h"
#include "Win/Profile.h"

extern char** environ;

namespace {

std::string Channel(const char* section, const char* key)
{
    return GetPrivateProfileString(section, key, "<missing>", CWaitbox_Control::GetChannelFile());
}

void SetChannel(const char* section, const char* key, const char* value)
{
    ASSERT_TRUE(WritePrivateProfileString(section, key, value, CWaitbox_Control::GetChannelFile()));
}

bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// The state letter of a process ('R', 'S', 'Z', ...), or 0 when there is none.
char StateOf(DWORD pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// The start time of a process in clock ticks since boot, "" when there is none.
std::string StartOf(DWORD pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return "";
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return "";
    return field;
}

// The process that started at `start` has ended and been reaped: its id holds
// no process now, or another one (ids are reused, the more so while other
// tests steer them).
bool Reaped(DWORD pid, const std::string& start)
{
    return StateOf(pid) == 0 || StartOf(pid) != start;
}

bool Alive(DWORD pid)
{
    char s = StateOf(pid);
    return s != 0 && s != 'Z' && s != 'X';
}

std::string Pid() { return std::to_string(getpid()); }

TEST(WaitboxControl, WritesTheThreeMessageFormsExactly)
{
    CWaitbox_Control box;
    const DWORD pid = box.GetProcessId();
    ASSERT_NE(pid, 0u);
    EXPECT_EQ(Channel("Process", "Msg"), "");
    EXPECT_EQ(Channel("PosCtrl", "NeedStop"), "0");

    CWaitbox_Control::CProgressInfo info;
    EXPECT_EQ(info.m_strTitle, "QN Quantity");
    info.m_strTitle = "T";
    info.m_strText = "X";
    EXPECT_EQ(box.SetProgressInfo(info), 1);
    EXPECT_EQ(Channel("Process", "Msg"), "T|X|0|0|1|1|" + Pid() + "|0");

    info.m_nParm1 = 7;
    info.m_nParm2 = 8;
    info.m_nParm3 = 9;
    info.m_nParm4 = 10;
    info.m_nParm5 = 11;
    box.SetProgressInfo(info);
    EXPECT_EQ(Channel("Process", "Msg"), "T|X|8|7|9|10|" + Pid() + "|11");

    CWaitbox_Control::CProgressInfo piped;
    piped.m_strText = "计算|1层";
    piped.m_nParm1 = -2;
    box.SetProgressInfo(piped);
    EXPECT_EQ(Channel("Process", "Msg"), "QN Quantity|计算|1层|0|-2|1|1|" + Pid() + "|0");

    box.SetProgressPos(-3);
    EXPECT_EQ(Channel("Process", "Msg"), "$-3");
    EXPECT_EQ(box.GetProcessId(), pid);  // no relaunch while it runs
    EXPECT_TRUE(Alive(pid));
}

// An ini value is one line of UTF-8: a text or title with a line break (or
// in the ANSI code page) is still written, in one line, and replaces the
// message shown before.
TEST(WaitboxControl, ALineBreakOrAnsiTextIsStillWritten)
{
    CWaitbox_Control box;
    const struct {
        const char* title;
        const char* text;
        const char* written;
    } cases[] = {
        {"T", "计算\n1层", "T|计算 1层"},
        {"T", "计算\r\n1层\r", "T|计算 1层 "},
        {"A\rB", "\n", "A B| "},
        {"T", "\xbc\xc6\xcb\xe3", "T|计算"},  // GBK
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        box.SetProgressPos(5);
        CWaitbox_Control::CProgressInfo info;
        info.m_strTitle = c.title;
        info.m_strText = c.text;
        EXPECT_EQ(box.SetProgressInfo(info), 1);
        EXPECT_EQ(Channel("Process", "Msg"), std::string(c.written) + "|0|0|1|1|" + Pid() + "|0");
    }
}

TEST(WaitboxControl, StopFlag)
{
    CWaitbox_Control box;
    EXPECT_EQ(box.CheckNeedStop(), 0);
    struct Case {
        const char* value;
        int stop;
    } cases[] = {{"true", 0}, {"01", 0}, {"", 0}, {"1", 1}, {"0", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SetChannel("PosCtrl", "NeedStop", c.value);
        EXPECT_EQ(box.CheckNeedStop(), c.stop) << (c.value ? c.value : "(no key)");
    }

    // The program's stop signal, and Ctrl-C that is not one.
    SetChannel("PosCtrl", "NeedStop", "0");
    ASSERT_EQ(kill(static_cast<pid_t>(box.GetProcessId()), SIGINT), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(Alive(box.GetProcessId()));
    EXPECT_EQ(box.CheckNeedStop(), 0);
    ASSERT_EQ(kill(static_cast<pid_t>(box.GetProcessId()), SIGUSR1), 0);
    EXPECT_TRUE(WaitFor([&] { return box.CheckNeedStop() == 1; }));

    // A stop request survives the client's own writes of messages.
    CWaitbox_Control::CProgressInfo info;
    for (int i = 0; i < 20; ++i) box.SetProgressPos(i);
    EXPECT_EQ(box.CheckNeedStop(), 1);
}

TEST(WaitboxControl, RelaunchesAfterTheProgramHasGone)
{
    CWaitbox_Control box;
    const DWORD first = box.GetProcessId();
    ASSERT_NE(first, 0u);
    const std::string firstStart = StartOf(first);
    // The user asks to stop and closes the window before the run polls.
    SetChannel("Process", "Msg", "#Close");
    // Ended and not yet reaped: only the client's next message may reap it.
    ASSERT_TRUE(WaitFor([&] { return StateOf(first) == 'Z'; }));
    SetChannel("PosCtrl", "NeedStop", "1");

    CWaitbox_Control::CProgressInfo info;
    info.m_strText = "计算1层";
    box.SetProgressInfo(info);
    const DWORD second = box.GetProcessId();
    EXPECT_NE(second, first);
    EXPECT_TRUE(Alive(second));
    EXPECT_TRUE(Reaped(first, firstStart));  // the ended program was reaped
    EXPECT_EQ(box.CheckNeedStop(), 1);  // the stop not yet polled survives the relaunch
    EXPECT_EQ(Channel("PosCtrl", "NeedStop"), "1");
    EXPECT_EQ(Channel("Process", "Msg"), "QN Quantity|计算1层|0|0|1|1|" + Pid() + "|0");
}

TEST(WaitboxControl, CloseModes)
{
    DWORD pid = 0;
    std::string start;
    {
        CWaitbox_Control box(1);
        pid = box.GetProcessId();
        ASSERT_NE(pid, 0u);
        start = StartOf(pid);
    }
    EXPECT_TRUE(Reaped(pid, start));  // ended and reaped
    EXPECT_EQ(Channel("Process", "Msg"), "#Close");

    {
        CWaitbox_Control box;
        pid = box.GetProcessId();
        start = StartOf(pid);
        box.SetClosePosDlgMode(0);
    }
    EXPECT_EQ(Channel("Process", "Msg"), "#Close");
    // Left running, it closes on the message by itself and is reaped by
    // the next client.
    ASSERT_TRUE(WaitFor([&] { return StateOf(pid) == 'Z'; }));
    CWaitbox_Control next;
    EXPECT_TRUE(Reaped(pid, start));
}

TEST(WaitboxControl, MissingProgramShowsOneFailureAndGoesOn)
{
    const std::filesystem::path program = CWaitbox_Control::GetProgramFile();
    const std::filesystem::path aside = program.string() + ".aside";
    std::filesystem::rename(program, aside);
    qnui::CommandLine::Instance().SetSink({});
    qnui::CommandLine::Instance().Clear();
    {
        CWaitbox_Control box;
        EXPECT_EQ(box.GetProcessId(), 0u);
        CWaitbox_Control::CProgressInfo info;
        info.m_strText = "X";
        box.SetProgressInfo(info);
        EXPECT_EQ(Channel("Process", "Msg"), "QN Quantity|X|0|0|1|1|" + Pid() + "|0");
        box.SetProgressPos(2);
        EXPECT_EQ(Channel("Process", "Msg"), "$2");
    }
    EXPECT_EQ(Channel("Process", "Msg"), "#Close");
    const std::string log = qnui::CommandLine::Instance().Text();
    qnui::CommandLine::Instance().ResetSink();
    std::filesystem::rename(aside, program);
    EXPECT_EQ(log, "\n[message] " + std::string(AfxGetAppName()) + ": CreateProcess    failed => mb:ok (default)");
}

// A process of the test, not of the client, that was given the id of the
// client's ended program.
pid_t SpawnWithId(pid_t wanted)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::ofstream last("/proc/sys/kernel/ns_last_pid");
        if (!(last << (wanted - 1) << std::flush)) return 0;
        last.close();
        char sleep[] = "sleep", seconds[] = "30";
        char* argv[] = {sleep, seconds, nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) != 0) return 0;
        if (pid == wanted) return pid;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return 0;
}

TEST(WaitboxControl, EndsOnlyItsOwnProgram)
{
    auto box = std::make_unique<CWaitbox_Control>();
    const pid_t pid = static_cast<pid_t>(box->GetProcessId());
    ASSERT_NE(pid, 0);
    // The program ends and the host reaps it elsewhere; its id goes to
    // another process.
    SetChannel("Process", "Msg", "#Close");
    ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
    const pid_t other = SpawnWithId(pid);
    if (other == 0) GTEST_SKIP() << "process ids cannot be steered here";

    box.reset();
    EXPECT_TRUE(Alive(static_cast<DWORD>(other)));
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(other), &info, WEXITED | WNOHANG | WNOWAIT), 0);
    EXPECT_EQ(info.si_pid, 0);  // neither ended nor reaped
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

}  // namespace
