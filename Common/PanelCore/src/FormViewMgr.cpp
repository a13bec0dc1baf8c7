#include "PanelCore/DialogMgr.h"

IMPLEMENT_DYNAMIC(CFormViewMgr, CFormView)

BEGIN_MESSAGE_MAP(CFormViewMgr, CFormView)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CFormViewMgr::CFormViewMgr(UINT templateId, LPCWSTR name) : CFormView(templateId), CLayoutMgr(this)
{
    if (name) m_strProfileKey = name;
}

CFormViewMgr::~CFormViewMgr()
{
    delete m_pRootPane;
    m_pRootPane = nullptr;
}

void CFormViewMgr::OnSize(UINT, int cx, int cy)
{
    // The whole client area is the total size, so the view never scrolls.
    SetScrollSizes(MM_TEXT, CSize(cx, cy));
    if (cx == 0 && cy == 0) return;
    UpdateLayout();
}

void CFormViewMgr::OnGetMinMaxInfo(MINMAXINFO* info) { FillMinMaxInfo(info); }
