// The host's dialog bases and its main frame.
#include "Ui/AcUiDialog.h"

IMPLEMENT_DYNAMIC(CAdUiDialog, CDialog)
IMPLEMENT_DYNAMIC(CAcUiDialog, CAdUiDialog)

BEGIN_MESSAGE_MAP(CAdUiDialog, CDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CAdUiDialog::HandleAcadKeepFocus)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CAcUiDialog, CAdUiDialog)
END_MESSAGE_MAP()

CAdUiDialog::CAdUiDialog(UINT templateId, CWnd* parent, HINSTANCE) : CDialog(templateId, parent) {}
CAdUiDialog::~CAdUiDialog() = default;

LRESULT CAdUiDialog::OnAcadKeepFocus(WPARAM, LPARAM) { return TRUE; }

LRESULT CAdUiDialog::HandleAcadKeepFocus(WPARAM wParam, LPARAM lParam) { return OnAcadKeepFocus(wParam, lParam); }

CAcUiDialog::CAcUiDialog(UINT templateId, CWnd* parent, HINSTANCE dialogResource)
    : CAdUiDialog(templateId, parent, dialogResource) {}
CAcUiDialog::~CAcUiDialog() = default;

// Null when the main window is not an MDI frame, because the cast checks the run-time class. The
// call can also create the frame, as MainFrame makes one when no live main window exists.
CMDIFrameWnd* acedGetAcadFrame() { return DYNAMIC_DOWNCAST(CMDIFrameWnd, qnui::MainFrame()); }

// A null or windowless wnd gives 0, the same answer as a window that does not handle the message;
// a CAdUiDialog answers TRUE through its map.
LRESULT qnui::AskKeepFocus(CWnd* wnd)
{
    if (!wnd || !wnd->m_hWnd) return 0;
    return wnd->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0);
}
