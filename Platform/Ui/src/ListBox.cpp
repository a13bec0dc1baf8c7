// List boxes (the "ListBox" class and CListBox).
#include <algorithm>

#include "ItemListModel.h"
#include "Models.h"
#include "Ui/Controls.h"

// Implements list boxes in two halves that meet in the LB_ messages. The CListBox members pack
// their arguments into a message, send it to the window and cast the answer back. ListBoxModel
// answers on the other side: the inherited HandleItems deals with the item messages shared with
// combo boxes, and the switch adds selection, top index, focus and mouse. Messages and Paint work
// on the same m_items and m_sel, so handlers that alter the selection call Invalidate afterwards.
IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace qnui::detail {

namespace {

// The base class keeps a reference to this table and not a copy, so the table must live as long as
// any model; a table local to the constructor would dangle.
const ItemListCodes kListCodes{
    .addString = LB_ADDSTRING,
    .insertString = LB_INSERTSTRING,
    .deleteString = LB_DELETESTRING,
    .resetContent = LB_RESETCONTENT,
    .getCount = LB_GETCOUNT,
    .getCurSel = LB_GETCURSEL,
    .getText = LB_GETTEXT,
    .getTextLen = LB_GETTEXTLEN,
    .setItemData = LB_SETITEMDATA,
    .getItemData = LB_GETITEMDATA,
    .findString = LB_FINDSTRING,
    .findStringExact = LB_FINDSTRINGEXACT,
    .sortStyle = LBS_SORT,
    .repaintOnInsert = true,
};

// With single selection m_sel is the selection; with multiple selection the items' selected flags
// are, and m_sel is just the caret. The window style decides between the two and is read afresh
// for each message.
class ListBoxModel : public WrapperOf<CListBox, ItemListModel> {
public:
    ListBoxModel() : WrapperOf(kListCodes) {}

    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        if (HandleItems(hwnd, msg, wp, lp, result)) return true;
        Window* w = Find(hwnd);
        bool multi = (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
        int count = static_cast<int>(m_items.size());
        // The wrappers widen an int to WPARAM, so -1 arrives as a huge unsigned number. Going
        // through LONG_PTR turns it back into -1, which Valid rejects.
        int index = static_cast<int>(static_cast<LONG_PTR>(wp));
        switch (msg) {
        case LB_SETCURSEL:
            if (multi) {
                result = LB_ERR;
                return true;
            }
            // An index outside the list, -1 included, clears the selection and answers LB_ERR, so
            // LB_ERR is the normal answer to SetCurSel(-1). With 3 items, 2 selects the last one
            // and 3 clears.
            m_sel = Valid(index) ? index : -1;
            result = Valid(index) ? index : LB_ERR;
            Invalidate(hwnd, true);
            return true;
        case LB_SELECTSTRING: {
            if (multi) {
                result = LB_ERR;
                return true;
            }
            // Looks for a prefix, starting behind index and wrapping round. Without a match m_sel
            // keeps its value and the answer is -1, the same as LB_ERR.
            int found = FindItem(index, TextParam(lp), false);
            if (found >= 0) m_sel = found;
            result = found;
            Invalidate(hwnd, true);
            return true;
        }
        case LB_GETSEL: {
            int i = index;
            if (!Valid(i)) {
                result = LB_ERR;
                return true;
            }
            // Gives 1 or 0, while a bad index gave -1 above; a caller that tests for nonzero would
            // take that error for a selected item.
            result = multi ? m_items[static_cast<std::size_t>(i)].selected : (i == m_sel);
            return true;
        }
        case LB_SETSEL: {
            // The parameters are the other way round here: the index travels in lParam and the new
            // state in wParam. Index -1 addresses all items.
            int i = static_cast<int>(lp);
            if (!multi || (i != -1 && !Valid(i))) {
                result = LB_ERR;
                return true;
            }
            for (int k = 0; k < count; ++k)
                if (i == -1 || k == i) m_items[static_cast<std::size_t>(k)].selected = wp != 0;
            // Setting all items through -1 leaves the caret where it was.
            if (i >= 0) m_sel = i;
            Invalidate(hwnd, true);
            result = 0;
            return true;
        }
        case LB_GETSELCOUNT: {
            if (!multi) {
                result = LB_ERR;
                return true;
            }
            result = std::count_if(m_items.begin(), m_items.end(), [](const Item& it) { return it.selected; });
            return true;
        }
        case LB_GETSELITEMS: {
            if (!multi) {
                result = LB_ERR;
                return true;
            }
            // Indexes come out in ascending order, at most wParam of them. With items 1, 4 and 6
            // selected and a limit of 2, out receives 1 and 4 and the answer is 2. A null buffer
            // still gets the count, up to the limit.
            int* out = reinterpret_cast<int*>(lp);
            int n = 0;
            for (int k = 0; k < count && n < static_cast<int>(wp); ++k)
                if (m_items[static_cast<std::size_t>(k)].selected) {
                    if (out) out[n] = k;
                    ++n;
                }
            result = n;
            return true;
        }
        case LB_GETTOPINDEX:
            result = m_top;
            return true;
        case LB_SETTOPINDEX:
            if (!Valid(index)) {
                result = LB_ERR;
                return true;
            }
            m_top = index;
            result = 0;
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The parent hears of focus changes only if the list has LBS_NOTIFY; the message
            // counts as handled either way.
            if (w->style & LBS_NOTIFY) NotifyParentCommand(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            result = 0;
            return true;
        case WM_LBUTTONDOWN:
            ::SetFocus(hwnd);
            result = 0;
            return true;
        case WM_LBUTTONDBLCLK:
            if (w->style & LBS_NOTIFY) NotifyParentCommand(hwnd, LBN_DBLCLK);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORLISTBOX);
        RECT c{};
        ::GetClientRect(hwnd, &c);
        if (brush) ::FillRect(dc, &c, brush);
        Window* w = Find(hwnd);
        bool multi = w && (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
        int y = 0;
        // Rows are 16 pixels high, so item i starts at (i - m_top) * 16. A row cut by the bottom
        // edge is still drawn: a height of 40 shows rows at 0, 16 and 32.
        for (int i = m_top; i < static_cast<int>(m_items.size()) && y < c.bottom; ++i, y += 16) {
            bool sel = multi ? m_items[static_cast<std::size_t>(i)].selected : i == m_sel;
            RECT r{0, y, c.right, y + 16};
            if (sel) {
                ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
                ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            }
            const std::string& t = m_items[static_cast<std::size_t>(i)].text;
            ::DrawText(dc, t.c_str(), static_cast<int>(t.size()), &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        }
    }

private:
    // A top index left over from the old content would make Paint skip the first items added next.
    void ContentReset(Window&) override { m_top = 0; }

    int m_top = 0;
};

}  // namespace

std::unique_ptr<WindowModel> MakeListBoxModel() { return std::make_unique<ListBoxModel>(); }

}  // namespace qnui::detail

namespace {
// The result points into s and is good only while s lives. In the calls below a temporary from
// Str() lasts until the end of the full expression, and so until SendMessage has returned.
LPARAM Text(const std::string& s) { return reinterpret_cast<LPARAM>(s.c_str()); }
}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("ListBox", nullptr, style, rect, parent, id);
}

int CListBox::AddString(qnui::TextRef text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, Text(text.Str()))); }
int CListBox::InsertString(int index, qnui::TextRef text)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), Text(text.Str())));
}
int CListBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
int CListBox::GetText(int index, LPTSTR buffer) const
{
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
// Asks for the length as well as the text, so unlike the overload above the caller need not
// provide a buffer of the right size.
void CListBox::GetText(int index, std::string& text) const
{
    qnui::detail::ReadItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, index, text);
}
int CListBox::GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
// An answer of LB_ERR becomes the largest DWORD_PTR, which cannot be told from a stored value of
// -1.
DWORD_PTR CListBox::GetItemData(int index) const
{
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CListBox::FindString(int startAfter, qnui::TextRef text) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter), Text(text.Str())));
}
int CListBox::FindStringExact(int startAfter, qnui::TextRef text) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), Text(text.Str())));
}
int CListBox::SelectString(int startAfter, qnui::TextRef text)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(startAfter), Text(text.Str())));
}
int CListBox::GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
// State first, index second: LB_SETSEL differs in this from the other messages sent here.
int CListBox::SetSel(int index, BOOL select) { return static_cast<int>(SendMessage(LB_SETSEL, select, index)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int maxItems, LPINT items) const
{
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxItems), reinterpret_cast<LPARAM>(items)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
