// CDialog_Common: the base of the suite's dialogs and of the pages of
// CQNTabCtrl.
//
// Keyboard: Enter acts as Tab (the focus moves on, the default button is
// not pressed) and Escape is swallowed (it never cancels or closes). While
// m_bCanClose is 0 a close request for the dialog's own window is dropped
// (one for a child control is not). The class library's message
// pre-translation runs under the crash guard: a fault in it is reported by
// the crash capture, and when the user goes on the message counts as not
// translated.
#pragma once

#include "Ui/Dialog.h"

class CDialog_Common : public CDialog {
    DECLARE_DYNAMIC(CDialog_Common)
public:
    explicit CDialog_Common(UINT templateId, CWnd* parent = nullptr);
    ~CDialog_Common() override;

    // Lays the dialog out again; CQNTabCtrl calls it on a page after moving
    // it. Nothing in the base.
    virtual void SetSize();
    // A hook for the dialog's owner; 0 in the base.
    virtual int OnParentOK();

    // 1 after construction; derived dialogs set it to 0 to refuse closing.
    int m_bCanClose;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    DECLARE_MESSAGE_MAP()
};
