#include "PanelCore/Waitbox_Control.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "PanelCore/SoftShowTextInfoOpr.h"
#include "PanelCore/UIFunction.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/MessageBox.h"
#include "Win/Paths.h"
#include "Win/Profile.h"
#include "Win/System.h"

extern char** environ;

namespace {

enum class ChildState { Running, Gone, NotOurs };

// What tells a process from a later one given the same id: its start time
// (clock ticks since boot) and its command name, as "<ticks> <name>"; ""
// when it has none. The start time alone is too coarse: a child reaped
// elsewhere and another child started in the same tick would look alike.
std::string Identity(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t open = stat.find('(');
    const std::size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The state is field 3 and the start time field 22.
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return "";
    return field + " " + stat.substr(open + 1, close - open - 1);
}

// Running: still our child and not ended, so its id cannot have been reused.
// Gone: it ended and has just been reaped. NotOurs: no child of ours with
// that id and start time (reaped elsewhere, or another process now).
// The child is looked at first without reaping it, so a child of someone
// else in this process that was given the same id is left alone.
ChildState QueryChild(pid_t pid, const std::string& identity)
{
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return ChildState::NotOurs;
    if (identity.empty() || Identity(pid) != identity) return ChildState::NotOurs;
    if (info.si_pid == 0) return ChildState::Running;
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return ChildState::Gone;
}

struct Child {
    pid_t pid;
    std::string identity;
};

// Programs left running by a client in close mode 0: they close on "#Close"
// and are reaped here later, so they do not stay as zombies.
std::vector<Child>& LeftRunning()
{
    static std::vector<Child> children;
    return children;
}

void ReapLeftRunning()
{
    std::erase_if(LeftRunning(),
                  [](const Child& c) { return QueryChild(c.pid, c.identity) != ChildState::Running; });
}

void Pause(long milliseconds)
{
    timespec t{0, milliseconds * 1000 * 1000};
    nanosleep(&t, nullptr);
}

// Ends the program while it is still our child: SIGTERM lets it restore the
// terminal; one that does not end within two seconds is killed.
void EndChild(pid_t pid, const std::string& identity)
{
    if (QueryChild(pid, identity) != ChildState::Running) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (QueryChild(pid, identity) != ChildState::Running) return;
        Pause(10);
    }
    kill(pid, SIGKILL);  // still unreaped, so still ours
    int status = 0;
    waitpid(pid, &status, 0);
}

std::string SupportFolder()
{
    return QnMfc::Fun::GetSysDataPath(PanelCore::ModuleHandle()) + "\\support\\win32";
}

// The host's terminal for the program to draw on, or -1. Never fd 3 itself,
// so that the spawn's dup2 onto 3 always clears close-on-exec.
int OpenTerminal()
{
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && fd <= 3) {
        int moved = fcntl(fd, F_DUPFD_CLOEXEC, 4);
        close(fd);
        fd = moved;
    }
    return fd;
}

pid_t Spawn(const std::string& program, const std::string& channel)
{
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);

    // The program starts with these signals held and takes them once its
    // handlers are in place, so an early stop or end request is not lost and
    // an early SIGINT does not end it.
    sigset_t held, defaults;
    sigemptyset(&held);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1}) sigaddset(&held, sig);
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGPIPE, SIGCHLD, SIGTTIN, SIGTTOU})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &held);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    int tty = OpenTerminal();
    if (tty >= 0) posix_spawn_file_actions_adddup2(&actions, tty, 3);

    std::string arg0 = program, arg1 = channel;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ);

    if (tty >= 0) close(tty);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : 0;
}

}  // namespace

CWaitbox_Control::CProgressInfo::CProgressInfo() : m_strTitle(CSoftShowTextInfoOpr::GetSimSoftName()) {}

CWaitbox_Control::CWaitbox_Control() { CreateWaitbox(true); }

CWaitbox_Control::CWaitbox_Control(int) { CreateWaitbox(true); }

CWaitbox_Control::~CWaitbox_Control()
{
    const pid_t pid = static_cast<pid_t>(m_dwProcessId);
    if (pid != 0) {
        if (m_nCloseMode)
            EndChild(pid, m_strIdentity);
        else if (QueryChild(pid, m_strIdentity) == ChildState::Running)
            LeftRunning().push_back({pid, m_strIdentity});
    }
    WriteMsg("#Close");
}

std::string CWaitbox_Control::GetProgramFile() { return qnwin::ResolvePath(SupportFolder() + "\\Waitbox"); }

std::string CWaitbox_Control::GetProcessFile() { return SupportFolder() + "\\QNProcess.ini"; }

// The messages are for the running progress program only: written whole,
// not flushed to disk (a floor's run sends two per component).
// An ini value holds one line of UTF-8: a line break in a title or text
// becomes a blank and other text is read as ANSI, so the message is written
// rather than refused and the previous one left showing.
void CWaitbox_Control::WriteMsg(const std::string& msg)
{
    std::string line;
    line.reserve(msg.size());
    for (std::size_t i = 0; i < msg.size(); ++i) {
        if (msg[i] == '\r' && i + 1 < msg.size() && msg[i + 1] == '\n') continue;  // CR LF: one blank
        line += msg[i] == '\r' || msg[i] == '\n' ? ' ' : msg[i];
    }
    line = qnstr::AnsiToUtf8(line);
    qnwin::UpdatePrivateProfile(
        GetProcessFile(), [&line](qnwin::IniDocument& doc) { return doc.Set("Process", "Msg", line); },
        qnwin::Durability::Transient);
}

void CWaitbox_Control::CreateWaitbox(bool resetStop)
{
    ReapLeftRunning();
    WriteMsg("");
    if (resetStop) QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "0", GetProcessFile());
    pid_t pid = Spawn(GetProgramFile(), qnwin::ProfilePath(GetProcessFile()));
    if (pid == 0) {
        m_dwProcessId = m_dwThreadId = 0;
        m_strIdentity.clear();
        AfxMessageBox("CreateProcess    failed", MB_OK);
        return;
    }
    m_dwProcessId = m_dwThreadId = static_cast<DWORD>(pid);
    // The spawned child is not reaped yet, so its entry is there to read.
    m_strIdentity = Identity(pid);
}

int CWaitbox_Control::CheckProcessRunMode()
{
    // A client whose start failed never tries again.
    if (m_dwProcessId == 0) return 1;
    ReapLeftRunning();
    switch (QueryChild(static_cast<pid_t>(m_dwProcessId), m_strIdentity)) {
    case ChildState::Running: return 1;
    case ChildState::Gone: return 0;
    case ChildState::NotOurs: return 0;  // reaped elsewhere: it has ended
    }
    return 0;
}

int CWaitbox_Control::SetProgressInfo(CProgressInfo info)
{
    if (!CheckProcessRunMode()) CreateWaitbox(false);
    WriteMsg(info.m_strTitle + "|" + info.m_strText + "|" + std::to_string(info.m_nParm2) + "|" +
             std::to_string(info.m_nParm1) + "|" + std::to_string(info.m_nParm3) + "|" +
             std::to_string(info.m_nParm4) + "|" + std::to_string(GetCurrentProcessId()) + "|" +
             std::to_string(info.m_nParm5));
    return 1;
}

void CWaitbox_Control::SetProgressPos(int pos)
{
    if (!CheckProcessRunMode()) CreateWaitbox(false);
    WriteMsg("$" + std::to_string(pos));
}

int CWaitbox_Control::CheckNeedStop()
{
    std::string value;
    QnMfc::Fun::ReadIniFileInfo("PosCtrl", "NeedStop", value, GetProcessFile());
    return value == "1" ? 1 : 0;
}
