// Waitbox: the progress window of the suite's long runs, on the terminal.
//
//   Waitbox [CHANNEL]
//
// CHANNEL is the ini file shared with the run (default: QNProcess.ini beside
// the program). The program shows Process/Msg as it changes and ends on
// "#Close", on SIGTERM or SIGHUP, or when the run's process has gone. The
// user asks the run to stop with q or Esc on the terminal, or by sending the
// program SIGUSR1; the program then writes PosCtrl/NeedStop = 1. Ctrl-C is
// not a stop: the program runs in a process group of its own and ignores
// SIGINT and SIGQUIT.
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>
#include <unistd.h>

#include "ProgressMessage.h"
#include "TerminalView.h"
#include "Win/Profile.h"
#include "Win/System.h"

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
volatile std::sig_atomic_t g_quit = 0;

void OnStopSignal(int) { g_stopSignal = 1; }
void OnQuit(int) { g_quit = 1; }

std::string DefaultChannel()
{
    std::string exe = qnwin::ExecutablePath();
    std::size_t slash = exe.rfind('/');
    return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/QNProcess.ini";
}

bool ProcessGone(unsigned pid)
{
    return pid != 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void InstallSignals()
{
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnStopSignal;
    sigaction(SIGUSR1, &sa, nullptr);
    sa.sa_handler = OnQuit;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sa.sa_handler = SIG_IGN;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
    // Drawing and reading the terminal from outside its foreground group.
    sigaction(SIGTTOU, &sa, nullptr);
    sigaction(SIGTTIN, &sa, nullptr);
    sigaction(SIGPIPE, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    // A group of its own, also when started by hand.
    if (getpgrp() != getpid()) setpgid(0, 0);
    InstallSignals();
    // The client starts the program with its signals held until now.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    const std::string channel = argc > 1 ? argv[1] : DefaultChannel();
    const pid_t parent = getppid();
    waitbox::TerminalView view;
    waitbox::ViewState state;
    std::string last;
    bool first = true;

    while (!g_quit) {
        bool stop = view.StopKeyPressed();
        if (g_stopSignal) {
            g_stopSignal = 0;
            stop = true;
        }
        if (stop) {
            WritePrivateProfileString("PosCtrl", "NeedStop", "1", channel);
            state.stopRequested = true;
        }

        std::string msg = GetPrivateProfileString("Process", "Msg", "", channel);
        if (first || msg != last) {
            first = false;
            last = msg;
            waitbox::Message m = waitbox::ParseMessage(msg);
            if (m.kind == waitbox::Message::Kind::Close) break;
            if (m.kind == waitbox::Message::Kind::Progress && ProcessGone(m.callerPid)) break;
            waitbox::Apply(state, m);
        }
        if (state.messages > 0 || state.position >= 0 || !state.text.empty() || state.stopRequested)
            view.Draw(waitbox::RenderLine(state, view.Columns() - 1));

        // The run ended without closing the window.
        if (getppid() != parent) break;
        timespec pause{0, 50 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    view.Close();
    return 0;
}
