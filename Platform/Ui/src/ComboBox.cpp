// Combo boxes (the "ComboBox" class and CComboBox).
#include <algorithm>
#include <cstring>

#include "ClassLib/StrUtil.h"
#include "Models.h"
#include "Ui/Controls.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace qnui::detail {

namespace {

class ComboBoxModel : public WrapperOf<CComboBox> {
public:
    struct Item {
        std::string text;
        DWORD_PTR data = 0;
    };

    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        Window* w = Find(hwnd);
        bool dropList = (w->style & 3) == CBS_DROPDOWNLIST;
        int count = static_cast<int>(m_items.size());
        int index = static_cast<int>(static_cast<LONG_PTR>(wp));
        auto text = [&] { return std::string(lp ? reinterpret_cast<const char*>(lp) : ""); };
        if (msg == UserTextMessage()) {
            if (dropList || (w->style & WS_DISABLED)) {
                result = FALSE;
                return true;
            }
            std::string t = text();
            if (qnstr::CodePointCount(t) > m_limit) t = qnstr::Left(t, static_cast<int>(m_limit));
            w->text = t;
            m_sel = FindItem(-1, t, true);
            Invalidate(hwnd, true);
            NotifyParentCommand(hwnd, CBN_EDITUPDATE);
            NotifyParentCommand(hwnd, CBN_EDITCHANGE);
            result = TRUE;
            return true;
        }
        switch (msg) {
        case CB_ADDSTRING: {
            Item item{text(), 0};
            auto pos = m_items.end();
            if (w->style & CBS_SORT)
                pos = std::upper_bound(m_items.begin(), m_items.end(), item,
                                       [](const Item& a, const Item& b) { return LessNoCase(a.text, b.text); });
            int at = static_cast<int>(pos - m_items.begin());
            m_items.insert(pos, item);
            if (m_sel >= at) ++m_sel;
            result = at;
            Invalidate(hwnd, true);
            return true;
        }
        case CB_INSERTSTRING:
            if (index < -1 || index > count) {
                result = CB_ERR;
                return true;
            }
            if (index == -1) index = count;
            m_items.insert(m_items.begin() + index, Item{text(), 0});
            if (m_sel >= index) ++m_sel;
            result = index;
            return true;
        case CB_DELETESTRING:
            if (index < 0 || index >= count) {
                result = CB_ERR;
                return true;
            }
            m_items.erase(m_items.begin() + index);
            if (m_sel == index) {
                m_sel = -1;
                if (dropList) w->text.clear();
            } else if (m_sel > index) {
                --m_sel;
            }
            result = count - 1;
            Invalidate(hwnd, true);
            return true;
        case CB_RESETCONTENT:
            m_items.clear();
            m_sel = -1;
            w->text.clear();
            Invalidate(hwnd, true);
            result = CB_OKAY;
            return true;
        case CB_GETCOUNT:
            result = count;
            return true;
        case CB_GETCURSEL:
            result = m_sel;
            return true;
        case CB_SETCURSEL:
            if (index < 0 || index >= count) {
                m_sel = -1;
                w->text.clear();
                result = CB_ERR;
            } else {
                m_sel = index;
                w->text = m_items[static_cast<std::size_t>(index)].text;
                result = index;
            }
            Invalidate(hwnd, true);
            return true;
        case CB_GETLBTEXT:
            if (index < 0 || index >= count || !lp) {
                result = CB_ERR;
                return true;
            } else {
                const std::string& t = m_items[static_cast<std::size_t>(index)].text;
                std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
                result = static_cast<LRESULT>(t.size());
            }
            return true;
        case CB_GETLBTEXTLEN:
            result = index < 0 || index >= count ? CB_ERR : static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].text.size());
            return true;
        case CB_SETITEMDATA:
            if (index < 0 || index >= count) {
                result = CB_ERR;
                return true;
            }
            m_items[static_cast<std::size_t>(index)].data = static_cast<DWORD_PTR>(lp);
            result = CB_OKAY;
            return true;
        case CB_GETITEMDATA:
            result = index < 0 || index >= count ? CB_ERR : static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].data);
            return true;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            result = FindItem(index, text(), msg == CB_FINDSTRINGEXACT);
            return true;
        case CB_SELECTSTRING: {
            int found = FindItem(index, text(), false);
            if (found >= 0) {
                m_sel = found;
                w->text = m_items[static_cast<std::size_t>(found)].text;
                Invalidate(hwnd, true);
            }
            result = found;
            return true;
        }
        case CB_LIMITTEXT:
            m_limit = wp ? static_cast<UINT>(wp) : 0x7FFFFFFE;
            result = TRUE;
            return true;
        case CB_GETEDITSEL:
            result = 0;
            return true;
        case CB_SETEDITSEL:
            result = dropList ? CB_ERR : TRUE;
            return true;
        case CB_SHOWDROPDOWN:
            if (bool(wp) != m_dropped) {
                m_dropped = wp != 0;
                NotifyParentCommand(hwnd, m_dropped ? CBN_DROPDOWN : CBN_CLOSEUP);
            }
            result = TRUE;
            return true;
        case CB_GETDROPPEDSTATE:
            result = m_dropped;
            return true;
        case WM_SETTEXT: {
            std::string t = text();
            if (dropList) {
                int found = FindItem(-1, t, true);
                if (found < 0) {
                    result = CB_ERR;
                    return true;
                }
                m_sel = found;
                w->text = m_items[static_cast<std::size_t>(found)].text;
            } else {
                w->text = t;
            }
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (msg == WM_KILLFOCUS && m_dropped) {
                m_dropped = false;
                NotifyParentCommand(hwnd, CBN_CLOSEUP);
            }
            NotifyParentCommand(hwnd, msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
            result = 0;
            return true;
        case WM_LBUTTONDOWN:
            ::SetFocus(hwnd);
            result = 0;
            return true;
        case WM_LBUTTONDBLCLK:
            if ((w->style & 3) == CBS_SIMPLE) NotifyParentCommand(hwnd, CBN_DBLCLK);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        Window* w = Find(hwnd);
        if (!w) return;
        PaintControlText(hwnd, dc, w->text, WM_CTLCOLOREDIT, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }

private:
    static constexpr LRESULT CB_OKAY = 0;

    int FindItem(int startAfter, const std::string& text, bool exact) const
    {
        int n = static_cast<int>(m_items.size());
        if (n == 0) return CB_ERR;
        int start = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
        for (int k = 0; k < n; ++k) {
            int i = (start + k) % n;
            const std::string& t = m_items[static_cast<std::size_t>(i)].text;
            if (exact ? qnstr::EqualNoCase(t, text) : StartsWithNoCase(t, text)) return i;
        }
        return CB_ERR;
    }

    std::vector<Item> m_items;
    int m_sel = -1;
    UINT m_limit = 0x7FFFFFFE;
    bool m_dropped = false;
};

}  // namespace

std::unique_ptr<WindowModel> MakeComboBoxModel() { return std::make_unique<ComboBoxModel>(); }

}  // namespace qnui::detail

namespace {
LPARAM Text(const std::string& s) { return reinterpret_cast<LPARAM>(s.c_str()); }
}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("ComboBox", nullptr, style, rect, parent, id);
}

int CComboBox::AddString(qnui::TextRef text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, Text(text.Str()))); }
int CComboBox::InsertString(int index, qnui::TextRef text)
{
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), Text(text.Str())));
}
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
int CComboBox::GetLBText(int index, LPTSTR buffer) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, std::string& text) const
{
    int n = GetLBTextLen(index);
    if (n < 0) {
        text.clear();
        return;
    }
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    GetLBText(index, buf.data());
    buf.resize(static_cast<std::size_t>(n));
    text = std::move(buf);
}
std::string CComboBox::GetLBText(int index) const
{
    std::string t;
    GetLBText(index, t);
    return t;
}
int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
DWORD_PTR CComboBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::FindString(int startAfter, qnui::TextRef text) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(startAfter), Text(text.Str())));
}
int CComboBox::FindStringExact(int startAfter, qnui::TextRef text) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), Text(text.Str())));
}
int CComboBox::SelectString(int startAfter, qnui::TextRef text)
{
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), Text(text.Str())));
}
BOOL CComboBox::LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int start, int end) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end))); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, show); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
