#include "PanelCore/QNTabCtrl.h"

#include <algorithm>
#include <utility>

#include "Ui/WinApi.h"

BEGIN_MESSAGE_MAP(CQNTabCtrl, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CQNTabCtrl::OnSelchange)
END_MESSAGE_MAP()

int CQNTabCtrl::AddPageTab(CDialog_Common* page, std::string title)
{
    // Without a window there is no tab to hold the page.
    if (!GetSafeHwnd()) return -1;
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    m_bAddingPage = true;
    LRESULT index = SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(GetItemCount()), reinterpret_cast<LPARAM>(&item));
    m_bAddingPage = false;
    if (index < 0) return -1;
    // The page goes where the control put its tab, so index i is tab i and page i.
    const auto at = static_cast<std::ptrdiff_t>(std::min(static_cast<size_t>(index), m_arrPages.size()));
    m_arrPages.insert(m_arrPages.begin() + at, page);
    m_arrTitles.insert(m_arrTitles.begin() + at, std::move(title));
    return static_cast<int>(index);
}

LRESULT CQNTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = CTabCtrl::WindowProc(message, wParam, lParam);
    // Tabs inserted or removed by other calls take their page slot with them.
    switch (message) {
    case TCM_INSERTITEM:
        if (!m_bAddingPage && result >= 0) {
            const auto* item = reinterpret_cast<const TCITEM*>(lParam);
            std::string title = item && (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "";
            const auto at = static_cast<std::ptrdiff_t>(std::min(static_cast<size_t>(result), m_arrPages.size()));
            m_arrPages.insert(m_arrPages.begin() + at, nullptr);
            m_arrTitles.insert(m_arrTitles.begin() + at, std::move(title));
        }
        break;
    case TCM_DELETEITEM:
        if (result) {
            const size_t index = static_cast<size_t>(wParam);
            if (index < m_arrPages.size()) {
                HidePage(m_arrPages[index]);
                m_arrPages.erase(m_arrPages.begin() + static_cast<std::ptrdiff_t>(index));
                m_arrTitles.erase(m_arrTitles.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
        break;
    case TCM_DELETEALLITEMS:
        if (result) {
            for (CDialog_Common* page : m_arrPages) HidePage(page);
            m_arrPages.clear();
            m_arrTitles.clear();
        }
        break;
    default: break;
    }
    return result;
}

void CQNTabCtrl::HidePage(CDialog_Common* page)
{
    if (page && page->GetSafeHwnd()) page->ShowWindow(SW_HIDE);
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
    // The tab count decides: a page without its tab cannot be chosen.
    const int count = GetSafeHwnd() ? std::min(GetItemCount(), static_cast<int>(m_arrPages.size())) : 0;
    if (index < 0 || index >= count) return 0;
    for (int i = 0; i < static_cast<int>(m_arrPages.size()); ++i) {
        CDialog_Common* page = m_arrPages[static_cast<size_t>(i)];
        if (i != index) {
            HidePage(page);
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
