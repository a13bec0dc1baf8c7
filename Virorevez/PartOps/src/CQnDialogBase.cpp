/*
 * Positions dialogs over the drawing area and manages their focus while a command runs beside
 * them. OnInitDialog places the window once. After that OnKeepFocue and PreTranslateMessage share
 * m_bMouseIn: the first refreshes it when the host asks about focus, the second sets it when the
 * mouse enters. CQnDialogToCmd adds a way to cancel the running command.
 */
#include "PartOps/CQnDialogBase.h"

#include "Host/AcEdCommand.h"
#include "KeepFocus.h"
#include "Ui/WinApi.h"

IMPLEMENT_DYNAMIC(CQnDialogBase, CAcUiDialog)
IMPLEMENT_DYNAMIC(CQnDialogToCmd, CQnDialogBase)

std::string CQnDialogBase::s_strRefWndCaption = "QnDrawingArea";

BEGIN_MESSAGE_MAP(CQnDialogBase, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CQnDialogBase::OnKeepFocue)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CQnDialogToCmd, CQnDialogBase)
END_MESSAGE_MAP()

CQnDialogBase::CQnDialogBase(UINT templateId, CWnd* parent) : CAcUiDialog(templateId, parent, nullptr) {}
CQnDialogBase::CQnDialogBase(CWnd* parent) : CAcUiDialog(0, parent, nullptr) {}
CQnDialogBase::~CQnDialogBase() = default;

void CQnDialogBase::DoDataExchange(CDataExchange* dx) { CAcUiDialog::DoDataExchange(dx); }

void CQnDialogBase::DlgSetInitPos(CWnd* wnd)
{
    if (!wnd || !wnd->GetSafeHwnd()) return;
    CWnd* frame = acedGetAcadFrame();
    if (!frame) return;
    // The whole frame serves as reference if no direct child carries the caption.
    CWnd* reference = frame;
    for (CWnd* child = frame->GetTopWindow(); child; child = child->GetNextWindow()) {
        if (child->GetWindowText() == s_strRefWndCaption) {
            reference = child;
            break;
        }
    }
    RECT area{}, own{};
    reference->GetWindowRect(&area);
    wnd->GetWindowRect(&own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    // Aligns the lower right corners and keeps the size: with area.right 1000 and a width of 300,
    // the left edge lands at 700.
    wnd->MoveWindow(area.right - width, area.bottom - height, width, height, TRUE);
}

BOOL CQnDialogBase::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    DlgSetInitPos(this);
    return TRUE;
}

LRESULT CQnDialogBase::OnKeepFocue(WPARAM, LPARAM)
{
    // The reply is the state from before this message; the new state takes effect with the next
    // one.
    const int before = m_bMouseIn;
    m_bMouseIn = partops::CursorInClient(*this);
    UpdateData(TRUE);
    return before;
}

BOOL CQnDialogBase::PreTranslateMessage(MSG* msg)
{
    // Activates the window on the first move only, until OnKeepFocue clears the flag again.
    if (msg && msg->message == WM_MOUSEMOVE && !m_bMouseIn) {
        SetActiveWindow();
        m_bMouseIn = 1;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

CQnDialogToCmd::CQnDialogToCmd(UINT templateId, CWnd* parent) : CQnDialogBase(templateId, parent) {}
CQnDialogToCmd::CQnDialogToCmd(CWnd* parent) : CQnDialogBase(parent) {}
CQnDialogToCmd::~CQnDialogToCmd() = default;

void CQnDialogToCmd::DoDataExchange(CDataExchange* dx) { CQnDialogBase::DoDataExchange(dx); }

void CQnDialogToCmd::KillCmd()
{
    m_nKillByDlg = 1;
    // Character 27 is Escape, which cancels the active command.
    const char escape[2] = {27, 0};
    acedPostCommand(escape);
}
