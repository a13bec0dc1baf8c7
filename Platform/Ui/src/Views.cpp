// Views: CView, CScrollView and CFormView.
#include "Ui/Views.h"

#include "Ui/Dialog.h"
#include "Ui/Resources.h"
#include "WindowCore.h"

// Gives the view classes their painting, scroll bars and dialog forms. A CView paints by handing a
// paint context to OnDraw. A CScrollView compares its content size with its window and switches
// the scroll bar styles, both when the sizes are set and after each WM_SIZE. A CFormView builds
// itself from a dialog template and reports the template's size as its content size, so it gains
// bars when its parent gives it less room.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CView::OnInitialUpdate() {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

const SIZE CScrollView::sizeDefault = {0, 0};

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_nMapMode = mapMode;
    m_totalLog = total;
    // A page of zero in both directions becomes a tenth of the total, and a line a tenth of the
    // page: 2000 by 500 gives pages of 200 by 50 and lines of 20 by 5.
    m_pageDev = page.cx || page.cy ? CSize(page) : CSize(total.cx / 10, total.cy / 10);
    m_lineDev = line.cx || line.cy ? CSize(line) : CSize(m_pageDev.cx / 10, m_pageDev.cy / 10);
    UpdateBars();
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd) return;
    // Compare with the client area the window would have without bars.
    CRect frame;
    GetWindowRect(&frame);
    DWORD style = GetStyle() & ~(WS_HSCROLL | WS_VSCROLL);
    RECT ins = qnui::detail::NonClientInsets(style, GetExStyle());
    int cx = frame.Width() - ins.left - ins.right, cy = frame.Height() - ins.top - ins.bottom;
    bool h = m_totalLog.cx > cx, v = m_totalLog.cy > cy;
    // A bar takes 17 pixels from the other direction and may force the second bar. With 200 by 100
    // available and content of 250 by 90, the horizontal bar leaves 83, so the vertical one is
    // needed too.
    if (h && !v) v = m_totalLog.cy > cy - 17;
    if (v && !h) h = m_totalLog.cx > cx - 17;
    DWORD want = style | (h ? WS_HSCROLL : 0) | (v ? WS_VSCROLL : 0);
    if (want != GetStyle()) ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(want));
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    UpdateBars();
}

CFormView::CFormView(UINT templateId) : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_nIDHelp(templateId) {}

CFormView::CFormView(LPCTSTR templateName) : m_lpszTemplateName(templateName), m_nIDHelp(0) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    // Only numeric template ids can be looked up here; a string name gives FALSE.
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName)) return FALSE;
    const qnui::DialogTemplate* t =
        qnui::FindDialogTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName)));
    if (!t) return FALSE;
    return CreateIndirect(*t, style, rect, parent, id);
}

BOOL CFormView::CreateIndirect(const qnui::DialogTemplate& dialogTemplate, DWORD style, const RECT& rect, CWnd* parent,
                               UINT id)
{
    if (!parent) return FALSE;
    qnui::DialogTemplate t = dialogTemplate;
    // A form is a child without caption or frame, sized by its parent.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE)) |
              WS_CHILD | (style & (WS_VISIBLE | WS_BORDER));
    HWND h = qnui::detail::CreateDialogFor(t, parent->m_hWnd, this, 0);
    if (!h) return FALSE;
    ::SetWindowLongPtr(h, GWL_ID, static_cast<LONG_PTR>(id));
    // The template is measured in dialog units, which depend on the dialog's font, so they can be
    // turned into pixels only once the window exists.
    RECT client{0, 0, dialogTemplate.cx, dialogTemplate.cy};
    ::MapDialogRect(h, &client);
    SetScrollSizes(MM_TEXT, CSize(client.right, client.bottom));
    ::SetWindowPos(h, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER);
    // WS_VISIBLE was kept out of the class of styles taken from the template, and the form is
    // shown only after it has its final place.
    if (style & WS_VISIBLE) ::ShowWindow(h, SW_SHOW);
    return TRUE;
}

void CFormView::OnInitialUpdate() { UpdateData(FALSE); }

BOOL CFormView::PreTranslateMessage(MSG* msg)
{
    // Only keyboard messages go to IsDialogMessage, which handles keys such as Tab between the
    // controls. TRUE means the message is used up.
    if (!m_hWnd || !msg || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}
