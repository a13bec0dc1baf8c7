// The layout manager of a window: the resize step and the window's
// placement in the application profile.
#include "PanelCore/LayoutMgr.h"

#include <algorithm>

#include "Ui/Dialog.h"
#include "Ui/WinApi.h"
#include "Win/AppProfile.h"

// A null pointer with the type CWnd*, so that passing it to CPaneItem picks the window constructor
// and not the one taking an id.
CWnd* CLayoutMgr::paneNull = nullptr;

CLayoutMgr::CLayoutMgr(CWnd* wnd) : m_pWnd(wnd) {}

CRect CLayoutMgr::GetRect()
{
    CRect r;
    if (m_pWnd && m_pWnd->GetSafeHwnd()) m_pWnd->GetClientRect(&r);
    return r;
}

void CLayoutMgr::Layout(CRect& rect)
{
    if (m_pRootPane) m_pRootPane->resizeTo(rect);
}

void CLayoutMgr::UpdateLayout()
{
    if (!m_pRootPane || !m_pWnd || !m_pWnd->GetSafeHwnd()) return;
    CRect r = GetRect();
    const int cx = m_rootBorders.cx;
    const int cy = m_rootBorders.cy;

    if (m_pWnd->IsKindOf(RUNTIME_CLASS(CDialog))) {
        // A dialog is kept within the tree's limits plus borders and frame.
        CRect w;
        m_pWnd->GetWindowRect(&w);
        // A client rectangle starts at 0,0, so this is the width of the frame: a window of 420
        // with a client area of 400 gives 20. With a tree minimum of 300 and a border of 5, minW
        // is 300 + 20 + 10 = 330.
        int eW = w.Width() - r.left - r.right;
        int eH = w.Height() - r.top - r.bottom;
        int minW = m_pRootPane->getMinConstrainHorz() + eW + 2 * cx;
        int minH = m_pRootPane->getMinConstrainVert() + eH + 2 * cy;
        int maxW = m_pRootPane->getMaxConstrainHorz();
        // -1 means no limit and must not be added to. A real maximum is raised to the minimum if
        // it is lower, so the clamps below cannot contradict each other.
        if (maxW != -1) maxW = std::max(maxW + eW + 2 * cx, minW);
        int maxH = m_pRootPane->getMaxConstrainVert();
        if (maxH != -1) maxH = std::max(maxH + eH + 2 * cy, minH);
        // The left and top edges stay; size is corrected at the right and bottom.
        if (w.Width() < minW) w.right = w.left + minW;
        if (w.Height() < minH) w.bottom = w.top + minH;
        if (maxW != -1 && w.Width() > maxW) w.right = w.left + maxW;
        if (maxH != -1 && w.Height() > maxH) w.bottom = w.top + maxH;
        // A child dialog is placed in its parent's client coordinates.
        CWnd* parent = m_pWnd->GetParent();
        if ((m_pWnd->GetStyle() & WS_CHILD) && parent) parent->ScreenToClient(&w);
        m_pWnd->MoveWindow(&w, TRUE);
    }

    // Read again, because the move above may have changed the client area.
    r = GetRect();
    r.DeflateRect(cx, cy);
    // Painting is held back while the children move. A hidden window is left out, since
    // WM_SETREDRAW with TRUE would make it visible.
    if (m_pWnd->IsWindowVisible()) {
        m_pWnd->SendMessage(WM_SETREDRAW, FALSE);
        Layout(r);
        m_pWnd->SendMessage(WM_SETREDRAW, TRUE);
    } else {
        Layout(r);
    }
    // Switching redraw back on paints nothing by itself.
    m_pWnd->Invalidate(TRUE);
}

void CLayoutMgr::ReUpdatePos()
{
    if (m_pRootPane) m_pRootPane->ReUpdatePos();
}

bool CLayoutMgr::Save(LPCWSTR key)
{
    // True is returned even when nothing is stored, so the result does not tell whether a
    // placement was written.
    if (!key || !m_pWnd || !::IsWindow(m_pWnd->GetSafeHwnd())) return true;
    CRect w;
    m_pWnd->GetWindowRect(&w);
    if (w.right < 0 || w.bottom < 0) return true;  // minimised
    if (w.Height() <= 0 || w.Width() <= 0) return true;
    qnwin::WriteProfileInt(key, "PosX", w.left);
    qnwin::WriteProfileInt(key, "PosY", w.top);
    qnwin::WriteProfileInt(key, "SizeX", w.Width());
    qnwin::WriteProfileInt(key, "SizeY", w.Height());
    return true;
}

bool CLayoutMgr::Load(LPCWSTR key)
{
    if (!key || !m_pWnd || !m_pWnd->GetSafeHwnd()) return true;
    CRect w;
    m_pWnd->GetWindowRect(&w);
    // A value missing from the profile falls back to the window's present one.
    int left = qnwin::GetProfileInt(key, "PosX", w.left);
    int top = qnwin::GetProfileInt(key, "PosY", w.top);
    int width = qnwin::GetProfileInt(key, "SizeX", w.Width());
    int height = qnwin::GetProfileInt(key, "SizeY", w.Height());
    // A stored size of 0 or less (Save never writes one) is no placement to
    // restore: the window keeps its own size instead of vanishing.
    if (width <= 0) width = w.Width();
    if (height <= 0) height = w.Height();
    m_pWnd->MoveWindow(left, top, width, height, TRUE);
    return true;
}

void CLayoutMgr::FillMinMaxInfo(MINMAXINFO* info)
{
    if (!info || !m_pRootPane || !m_pWnd || !m_pWnd->GetSafeHwnd()) return;
    CRect r = GetRect();
    CRect w;
    m_pWnd->GetWindowRect(&w);
    const int eW = w.Width() - r.left - r.right;
    const int eH = w.Height() - r.top - r.bottom;
    const int cx = m_rootBorders.cx;
    const int cy = m_rootBorders.cy;
    // The same sum as in UpdateLayout: tree limit, frame and both borders.
    info->ptMinTrackSize.x = m_pRootPane->getMinConstrainHorz() + eW + 2 * cx;
    info->ptMinTrackSize.y = m_pRootPane->getMinConstrainVert() + eH + 2 * cy;
    // Without a limit the values already in the structure stand.
    if (int maxW = m_pRootPane->getMaxConstrainHorz(); maxW != -1)
        info->ptMaxTrackSize.x = info->ptMaxSize.x = maxW + eW + 2 * cx;
    if (int maxH = m_pRootPane->getMaxConstrainVert(); maxH != -1)
        info->ptMaxTrackSize.y = info->ptMaxSize.y = maxH + eH + 2 * cy;
}
