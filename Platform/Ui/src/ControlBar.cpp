// Control bars: CControlBar and CDialogBar.
#include "Ui/ControlBar.h"

#include "Ui/Resources.h"
#include "WindowCore.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

// Only the stretch and horizontal bits of the mode count here, and the requested length is
// ignored.
CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    const qnui::DialogTemplate* t = qnui::FindDialogTemplate(templateId);
    return t ? CreateIndirect(parent, *t, style, id) : FALSE;
}

BOOL CDialogBar::CreateIndirect(CWnd* parent, const qnui::DialogTemplate& dialogTemplate, UINT style, UINT id)
{
    if (!parent) return FALSE;
    m_dwStyle = style & 0xFFFF;
    qnui::DialogTemplate t = dialogTemplate;
    // Works on a copy, so the caller's template stays unchanged. The popup and frame styles go and
    // WS_CHILD comes in because the bar lives inside its parent.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD |
              (style & WS_VISIBLE);
    HWND h = qnui::detail::CreateDialogFor(t, parent->m_hWnd, this, 0);
    if (!h) return FALSE;
    ::SetWindowLongPtr(h, GWL_ID, static_cast<LONG_PTR>(id));
    // Template sizes are in dialog units. Their size in pixels depends on the dialog's font, so
    // the window has to exist before they can be converted.
    RECT client{0, 0, dialogTemplate.cx, dialogTemplate.cy};
    ::MapDialogRect(h, &client);
    m_sizeDefault = CSize(client.right, client.bottom);
    ::SetWindowPos(h, nullptr, 0, 0, m_sizeDefault.cx, m_sizeDefault.cy, SWP_NOZORDER | SWP_NOMOVE);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    CSize s = m_sizeDefault;
    // Stretching replaces one side only: a 300 by 40 bar in a parent 800 wide becomes 800 by 40
    // when horizontal. Without a window the default size is returned.
    if (stretch && m_hWnd) {
        CRect parent;
        ::GetClientRect(::GetParent(m_hWnd), &parent);
        if (horz) s.cx = parent.Width();
        else s.cy = parent.Height();
    }
    return s;
}
