/*
 * Runs a pane layout inside a dialog bar. The framework asks CalcDynamicLayout for a size, which
 * is held within the limits of the pane tree, and OnSize then lays the panes out again. The bar
 * owns the tree at m_pRootPane.
 */
#include <algorithm>

#include "PanelCore/DialogMgr.h"

BEGIN_MESSAGE_MAP(CDialogBarMgr, CDialogBar)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogBarMgr::CDialogBarMgr() : CLayoutMgr(this) { m_rootBorders = CSize(0, 0); }

CDialogBarMgr::~CDialogBarMgr()
{
    delete m_pRootPane;
    m_pRootPane = nullptr;
}

int CDialogBarMgr::Initialize() { return 0; }

CSize CDialogBarMgr::CalcDynamicLayout(int length, DWORD mode)
{
    if (!m_bInitialized) {
        Initialize();
        m_bInitialized = true;
    }
    CSize s = CDialogBar::CalcDynamicLayout(length, mode);
    CSize lo = s, hi = s;
    if (m_pRootPane && m_hWnd) {
        CRect r = GetRect();
        CRect w;
        GetWindowRect(&w);
        const int eW = w.Width() - r.Width();
        const int eH = w.Height() - r.Height();
        const int cx = m_rootBorders.cx, cy = m_rootBorders.cy;
        // Pane limits cover the layout area only, so window frame and root borders are added: a
        // minimum of 200 with 10 of frame and borders of 3 gives 216.
        lo = CSize(m_pRootPane->getMinConstrainHorz() + eW + 2 * cx, m_pRootPane->getMinConstrainVert() + eH + 2 * cy);
        // -1 stands for no upper limit; hi then stays at the size the base class proposed.
        if (int maxW = m_pRootPane->getMaxConstrainHorz(); maxW != -1) hi.cx = maxW + eW + 2 * cx;
        if (int maxH = m_pRootPane->getMaxConstrainVert(); maxH != -1) hi.cy = maxH + eH + 2 * cy;
    }
    // The lower limit is applied last, so it wins if the two conflict.
    s.cx = std::max(std::min(s.cx, hi.cx), lo.cx);
    s.cy = std::max(std::min(s.cy, hi.cy), lo.cy);
    return s;
}

CRect CDialogBarMgr::GetRect()
{
    CRect r;
    GetClientRect(&r);
    if (IsFloating()) r.DeflateRect(4, 4);
    return r;
}

void CDialogBarMgr::OnSize(UINT, int cx, int cy)
{
    Default();
    if (cx == 0 && cy == 0) return;
    UpdateLayout();
}

void CDialogBarMgr::OnDestroy()
{
    // Clearing the pointer keeps the destructor from deleting the tree a second time.
    delete m_pRootPane;
    m_pRootPane = nullptr;
    CDialogBar::OnDestroy();
}
