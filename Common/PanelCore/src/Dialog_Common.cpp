/*
 * Base dialog that filters keys and close requests before normal dialog handling. Enter becomes
 * Tab, Escape is swallowed, and a queued WM_CLOSE is dropped while m_bCanClose is 0.
 */
#include "PanelCore/Dialog_Common.h"

#include "FaultPost/FaultGuard.h"
#include "FaultPost/QNTryCatch.h"

IMPLEMENT_DYNAMIC(CDialog_Common, CDialog)

BEGIN_MESSAGE_MAP(CDialog_Common, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialog_Common::CDialog_Common(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_bCanClose(1) {}

CDialog_Common::~CDialog_Common() = default;

void CDialog_Common::SetSize() {}

int CDialog_Common::OnParentOK() { return 0; }

HBRUSH CDialog_Common::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

BOOL CDialog_Common::PreTranslateMessage(MSG* msg)
{
    if (msg) {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
            msg->wParam = VK_TAB;  // Enter moves the focus on like Tab
        } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
            // Otherwise the dialog manager would turn Escape into IDCANCEL and close the dialog.
            return TRUE;
        } else if (msg->message == WM_CLOSE && msg->hwnd == m_hWnd && m_bCanClose == 0) {
            return TRUE;
        }
    }
    CQNTryCatch::Instance();
    BOOL result = FALSE;
    // The base call runs under the fault guard; if the guard reports failure, the message counts
    // as not translated.
    if (!qnfault::RunGuarded([&] { result = CDialog::PreTranslateMessage(msg); })) return FALSE;
    return result;
}
