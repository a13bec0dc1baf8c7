#pragma once
// Bases of the modeless dialogs that float over the drawing while a command
// runs: a start position in the bottom-right corner of the drawing area, a
// focus rule that gives the keyboard back to the host when the mouse leaves
// the dialog, and (CQnDialogToCmd) cancelling the running command.

#include <string>

#include "Ui/AcUiDialog.h"

class CQnDialogBase : public CAcUiDialog {
    DECLARE_DYNAMIC(CQnDialogBase)
public:
    explicit CQnDialogBase(UINT templateId, CWnd* parent = nullptr);
    explicit CQnDialogBase(CWnd* parent = nullptr);
    ~CQnDialogBase() override;

    // Moves the window (size kept) so that its bottom-right corner meets
    // that of the host's drawing area: the main frame's child captioned
    // s_strRefWndCaption, else the main frame.
    static void DlgSetInitPos(CWnd* wnd);
    // The caption of the drawing-area window of the main frame.
    static std::string s_strRefWndCaption;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The keep-focus answer: the flag as it was before this call; the flag
    // becomes whether the cursor is inside the client area.
    LRESULT OnKeepFocue(WPARAM wParam, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    int m_bMouseIn = 1;

    DECLARE_MESSAGE_MAP()
};

class CQnDialogToCmd : public CQnDialogBase {
    DECLARE_DYNAMIC(CQnDialogToCmd)
public:
    explicit CQnDialogToCmd(UINT templateId, CWnd* parent = nullptr);
    explicit CQnDialogToCmd(CWnd* parent = nullptr);
    ~CQnDialogToCmd() override;

    void ResetDlgState() { m_nKillByDlg = 0; }
    int IsKillCmdByDlg() const { return m_nKillByDlg; }

protected:
    // Cancels the running command (an escape posted to the command line).
    void KillCmd();
    void DoDataExchange(CDataExchange* dx) override;
    int m_nKillByDlg = 0;

    DECLARE_MESSAGE_MAP()
};
