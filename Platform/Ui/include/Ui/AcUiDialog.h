#pragma once
// The host's dialog bases for plug-ins (CAdUiDialog, CAcUiDialog), the
// host's keep-focus message and its main frame window.
//
// While a modeless dialog floats over the drawing, the host asks it with
// WM_ACAD_KEEPFOCUS whether it keeps the keyboard focus: a non-zero answer
// keeps it, zero hands the focus back to the drawing. The bases answer
// TRUE; a derived dialog maps the message to its own handler to decide.
#include "Ui/App.h"
#include "Ui/Dialog.h"

#define WM_ACAD_KEEPFOCUS 0x7101

class CAdUiDialog : public CDialog {
    DECLARE_DYNAMIC(CAdUiDialog)
public:
    // The resource module argument is accepted for the host's signature;
    // templates are found in the current resource chain (Resources.h).
    explicit CAdUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE dialogResource = nullptr);
    ~CAdUiDialog() override;

    // The answer to WM_ACAD_KEEPFOCUS when no derived map handles it.
    virtual LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT HandleAcadKeepFocus(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CAcUiDialog : public CAdUiDialog {
    DECLARE_DYNAMIC(CAcUiDialog)
public:
    explicit CAcUiDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE dialogResource = nullptr);
    ~CAcUiDialog() override;

    DECLARE_MESSAGE_MAP()
};

// The host's main frame window (the application's main window, made on
// first use as a frame over the work area). Null when the program set a
// main window that is not a frame.
CMDIFrameWnd* acedGetAcadFrame();

namespace qnui {
// Asks a window whether it keeps the focus, as the host does while the
// cursor moves: the window's answer to WM_ACAD_KEEPFOCUS (0 for no window).
LRESULT AskKeepFocus(CWnd* wnd);
}  // namespace qnui
