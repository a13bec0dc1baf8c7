// The client of the progress program Waitbox.
//
// Client and program share only the channel file QNProcess.ini beside the
// program (data folder support/win32):
//   [Process] Msg       ""  at every start of the program
//                       "title|text|i2|i1|i3|i4|pid|i5"  a progress message
//                       "$n"  a position message
//                       "#Close"  when the client is destroyed
//   [PosCtrl] NeedStop  "0" when a client is constructed; the program writes
//                       "1" when the user asks the run to stop. A relaunch of
//                       the program keeps it, so a stop the run has not yet
//                       polled is not lost.
// Every write is a locked, atomic update of the file, so neither side loses
// the other's change.
//
// The program is started with posix_spawn in a session (and so a process
// group) of its own, so Ctrl-C in the host's terminal does not reach it; it
// draws on the host's terminal, which it is handed as descriptor 3. The
// client reaps it with waitpid and ends it only while it is still its own,
// unreaped child with the start time and command name recorded at the
// spawn, so no other process (not even another child that was given the
// same id) is signalled or reaped.
#pragma once

#include <string>
#include <sys/types.h>

#include "Win/Types.h"

class CWaitbox_Control {
public:
    // One progress message.
    class CProgressInfo {
    public:
        CProgressInfo();  // title: the short product name, read now
        CProgressInfo(const CProgressInfo&) = default;
        CProgressInfo& operator=(const CProgressInfo&) = default;
        ~CProgressInfo() = default;

        std::string m_strTitle;
        std::string m_strText;
        int m_nParm1 = 0;
        int m_nParm2 = 0;
        int m_nParm3 = 1;
        int m_nParm4 = 1;
        int m_nParm5 = 0;
    };

    // Resets the channel and starts the program; when it cannot start, one
    // message box "CreateProcess    failed" and the run goes on without it.
    CWaitbox_Control();
    explicit CWaitbox_Control(int unused);
    // Copies refer to the same program.
    CWaitbox_Control(const CWaitbox_Control&) = default;
    CWaitbox_Control& operator=(const CWaitbox_Control&) = default;
    // Ends the program when the close mode is non-zero, then writes "#Close".
    virtual ~CWaitbox_Control();

    // Starts the program again when it has gone (a pending stop request
    // stays), then writes the message.
    // Always 1.
    int SetProgressInfo(CProgressInfo info);
    // The same with a position message "$n".
    void SetProgressPos(int pos);
    // 1 when NeedStop reads exactly "1".
    int CheckNeedStop();
    // 0: the destructor leaves the program running (it closes on "#Close").
    void SetClosePosDlgMode(int mode) { m_nCloseMode = mode; }

    // The process id of the started program, 0 when no start succeeded.
    DWORD GetProcessId() const { return m_dwProcessId; }
    // The program's path and the channel's path (resolved).
    static std::string GetProgramFile();
    static std::string GetChannelFile() { return GetProcessFile(); }

private:
    // Resets the channel (NeedStop only with resetStop) and starts the program.
    void CreateWaitbox(bool resetStop);
    int CheckProcessRunMode();
    static std::string GetProcessFile();
    void WriteMsg(const std::string& msg);

    int m_nCloseMode = 1;
    DWORD m_dwProcessId = 0;
    DWORD m_dwThreadId = 0;
    std::string m_strIdentity;  // the program's start time and command name (see Identity)
};
