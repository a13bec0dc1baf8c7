// The tab control (the "SysTabControl32" class and CTabCtrl).
#include <algorithm>

#include "Models.h"
#include "Ui/ImageList.h"
#include "Ui/TabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace qnui::detail {

namespace {

constexpr int kBorder = 4;
constexpr int kRowHeight = 21;

class TabModel : public WrapperOf<CTabCtrl> {
public:
    struct Item {
        std::string text;
        int image = -1;
        LPARAM param = 0;
        DWORD state = 0;
    };

    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        int count = static_cast<int>(m_items.size());
        int index = static_cast<int>(static_cast<LONG_PTR>(wp));
        auto* item = reinterpret_cast<TCITEM*>(lp);
        if (msg == UserSelectMessage()) {
            result = Choose(hwnd, index);
            return true;
        }
        switch (msg) {
        case TCM_INSERTITEM: {
            if (!item || index < 0) {
                result = -1;
                return true;
            }
            Item it;
            Apply(it, *item);
            int at = std::min(index, count);
            m_items.insert(m_items.begin() + at, it);
            if (m_sel >= at) ++m_sel;
            if (m_focus >= at) ++m_focus;
            Invalidate(hwnd, true);
            result = at;
            return true;
        }
        case TCM_DELETEITEM:
            if (index < 0 || index >= count) {
                result = FALSE;
                return true;
            }
            m_items.erase(m_items.begin() + index);
            if (m_sel == index) m_sel = -1;
            else if (m_sel > index) --m_sel;
            if (m_focus == index) m_focus = -1;
            else if (m_focus > index) --m_focus;
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        case TCM_DELETEALLITEMS:
            m_items.clear();
            m_sel = m_focus = -1;
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        case TCM_GETITEMCOUNT:
            result = count;
            return true;
        case TCM_GETITEM:
            if (!item || index < 0 || index >= count) {
                result = FALSE;
                return true;
            } else {
                const Item& it = m_items[static_cast<std::size_t>(index)];
                if (item->mask & TCIF_TEXT) CopyText(it.text, item->pszText, item->cchTextMax);
                if (item->mask & TCIF_IMAGE) item->iImage = it.image;
                if (item->mask & TCIF_PARAM) item->lParam = it.param;
                if (item->mask & TCIF_STATE) item->dwState = it.state & item->dwStateMask;
            }
            result = TRUE;
            return true;
        case TCM_SETITEM:
            if (!item || index < 0 || index >= count) {
                result = FALSE;
                return true;
            }
            Apply(m_items[static_cast<std::size_t>(index)], *item);
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        case TCM_GETCURSEL:
            result = m_sel;
            return true;
        case TCM_SETCURSEL:
            result = m_sel;
            if (index < 0 || index >= count) {
                result = -1;
                return true;
            }
            m_sel = m_focus = index;
            Invalidate(hwnd, true);
            return true;
        case TCM_GETCURFOCUS:
            result = m_focus;
            return true;
        case TCM_SETCURFOCUS:
            Choose(hwnd, index);
            result = 0;
            return true;
        case TCM_ADJUSTRECT: {
            auto* r = reinterpret_cast<RECT*>(lp);
            if (!r) {
                result = 0;
                return true;
            }
            int top = kBorder + kRowHeight * Rows();
            if (wp) {
                r->left -= kBorder;
                r->right += kBorder;
                r->bottom += kBorder;
                r->top -= top;
            } else {
                r->left += kBorder;
                r->right -= kBorder;
                r->bottom -= kBorder;
                r->top += top;
            }
            result = 0;
            return true;
        }
        case TCM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lp);
            if (!r || index < 0 || index >= count) {
                result = FALSE;
                return true;
            }
            int x = 2;
            for (int i = 0; i < index; ++i) x += TabWidth(i);
            *r = RECT{x, 2, x + TabWidth(index), 2 + kRowHeight};
            result = TRUE;
            return true;
        }
        case TCM_GETROWCOUNT:
            result = Rows();
            return true;
        case TCM_SETIMAGELIST:
            result = reinterpret_cast<LRESULT>(m_images);
            m_images = reinterpret_cast<HIMAGELIST>(lp);
            return true;
        case TCM_GETIMAGELIST:
            result = reinterpret_cast<LRESULT>(m_images);
            return true;
        case WM_LBUTTONDOWN:
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        PaintControlText(hwnd, dc, std::string(), WM_CTLCOLORDLG, 0);
        int x = 2;
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            RECT r{x, 2, x + TabWidth(i), 2 + kRowHeight};
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
            ::SetBkColor(dc, ::GetSysColor(i == m_sel ? COLOR_WINDOW : COLOR_BTNFACE));
            const std::string& t = m_items[static_cast<std::size_t>(i)].text;
            ::DrawText(dc, t.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            x = r.right;
        }
    }

private:
    static void Apply(Item& it, const TCITEM& r)
    {
        if (r.mask & TCIF_TEXT) it.text = r.pszText ? r.pszText : "";
        if (r.mask & TCIF_IMAGE) it.image = r.iImage;
        if (r.mask & TCIF_PARAM) it.param = r.lParam;
        if (r.mask & TCIF_STATE) it.state = (it.state & ~r.dwStateMask) | (r.dwState & r.dwStateMask);
    }

    int TabWidth(int i) const { return qnui::MeasureText(m_items[static_cast<std::size_t>(i)].text, 12).cx + 12; }
    int Rows() const { return 1; }

    // The user's choice of a tab: TCN_SELCHANGING (which may veto), then TCN_SELCHANGE.
    LRESULT Choose(HWND hwnd, int index)
    {
        if (index < 0 || index >= static_cast<int>(m_items.size())) return FALSE;
        if (index == m_sel) {
            m_focus = index;
            return TRUE;
        }
        NMHDR h{};
        if (NotifyParent(hwnd, &h, TCN_SELCHANGING)) return FALSE;
        if (!Find(hwnd) || index >= static_cast<int>(m_items.size())) return FALSE;
        m_sel = m_focus = index;
        Invalidate(hwnd, true);
        NMHDR after{};
        NotifyParent(hwnd, &after, TCN_SELCHANGE);
        return TRUE;
    }

    std::vector<Item> m_items;
    int m_sel = -1;
    int m_focus = -1;
    HIMAGELIST m_images = nullptr;
};

}  // namespace

std::unique_ptr<WindowModel> MakeTabModel() { return std::make_unique<TabModel>(); }

}  // namespace qnui::detail

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, TCITEM* item)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

LONG CTabCtrl::InsertItem(int index, qnui::TextRef text) { return InsertItem(TCIF_TEXT, index, text, -1, 0); }
LONG CTabCtrl::InsertItem(int index, qnui::TextRef text, int image) { return InsertItem(TCIF_TEXT | TCIF_IMAGE, index, text, image, 0); }

LONG CTabCtrl::InsertItem(UINT mask, int index, qnui::TextRef text, int image, LPARAM param)
{
    std::string t = text.Str();
    TCITEM item{};
    item.mask = mask;
    item.pszText = t.data();
    item.iImage = image;
    item.lParam = param;
    return InsertItem(index, &item);
}

BOOL CTabCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int index, TCITEM* item) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
BOOL CTabCtrl::SetItem(int index, TCITEM* item)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}
std::string CTabCtrl::GetItemText(int index) const
{
    std::string buf(1024, '\0');
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf.data();
    item.cchTextMax = static_cast<int>(buf.size());
    if (!GetItem(index, &item)) return {};
    return std::string(buf.c_str());
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int index) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(index)); }
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect)); }
BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}
int CTabCtrl::GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
CImageList* CTabCtrl::SetImageList(CImageList* list)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))));
}
CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}
