#include "PanelCore/QNTabCtrl.h"

#include <algorithm>
#include <utility>

#include "Ui/WinApi.h"

BEGIN_MESSAGE_MAP(CQNTabCtrl, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CQNTabCtrl::OnSelchange)
END_MESSAGE_MAP()

int CQNTabCtrl::AddPageTab(CDialog_Common* page, std::string title)
{
    m_arrPages.push_back(page);
    m_arrTitles.push_back(std::move(title));
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(m_arrTitles.back().c_str());
    LRESULT index = SendMessage(TCM_INSERTITEM, m_arrTitles.size() - 1, reinterpret_cast<LPARAM>(&item));
    return index == -1 ? -1 : static_cast<int>(index);
}

void CQNTabCtrl::InitTabCtrl()
{
    int width = 0, height = 0;
    for (CDialog_Common* page : m_arrPages) {
        if (!page || !page->GetSafeHwnd()) continue;
        CRect r;
        page->GetWindowRect(&r);
        width = std::max(width, r.Width());
        height = std::max(height, r.Height());
    }
    CRect r(0, 0, width, height);
    AdjustRect(TRUE, &r);
    r.MoveToXY(2, 3);
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);

    CRect page = r;
    AdjustRect(FALSE, &page);
    m_rcPage = PageRect{page.left, page.top, page.Width(), page.Height()};

    if (CWnd* parent = GetParent()) {
        int cx = r.right + 2 + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
        int cy = r.bottom + 2 * ::GetSystemMetrics(SM_CYDLGFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
        parent->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    }
    if (!m_arrPages.empty()) SetCurTabSel(0);
}

int CQNTabCtrl::SetCurTabSel(int index)
{
    if (index < 0 || index >= static_cast<int>(m_arrPages.size())) return 0;
    for (int i = 0; i < static_cast<int>(m_arrPages.size()); ++i) {
        CDialog_Common* page = m_arrPages[static_cast<size_t>(i)];
        if (i != index) {
            if (page && page->GetSafeHwnd()) page->ShowWindow(SW_HIDE);
            continue;
        }
        if (page && page->GetSafeHwnd())
            page->SetWindowPos(&CWnd::wndTop, m_rcPage.x, m_rcPage.y, m_rcPage.width, m_rcPage.height,
                               SWP_SHOWWINDOW);
        SetCurSel(index);
    }
    return 1;
}

void CQNTabCtrl::SetSize()
{
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect r;
    parent->GetWindowRect(&r);
    AdjustRect(TRUE, &r);
    r.MoveToXY(2, 3);
    r.right -= 18;
    r.bottom -= 62;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);

    CRect area = r;
    area.top += 20;
    for (CDialog_Common* page : m_arrPages) {
        if (!page || !page->GetSafeHwnd()) continue;
        page->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER);
        page->SetSize();
    }
    m_rcPage = PageRect{area.left, area.top, area.Width(), area.Height()};
    if (!m_arrPages.empty()) SetCurTabSel(GetCurFocus());
}

void CQNTabCtrl::OnSelchange(NMHDR*, LRESULT* result)
{
    SetCurTabSel(GetCurFocus());
    if (result) *result = 0;
}
