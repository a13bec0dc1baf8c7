// Combo boxes (the "ComboBox" class and CComboBox).
#include "ClassLib/StrUtil.h"
#include "ItemListModel.h"
#include "Models.h"
#include "Ui/Controls.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace qnui::detail {

namespace {

// Gives the shared item list the combo box's message numbers and sort style. Repainting on
// insertion is off because Paint draws only the box's text, which a new item does not alter.
const ItemListCodes kComboCodes{
    .addString = CB_ADDSTRING,
    .insertString = CB_INSERTSTRING,
    .deleteString = CB_DELETESTRING,
    .resetContent = CB_RESETCONTENT,
    .getCount = CB_GETCOUNT,
    .getCurSel = CB_GETCURSEL,
    .getText = CB_GETLBTEXT,
    .getTextLen = CB_GETLBTEXTLEN,
    .setItemData = CB_SETITEMDATA,
    .getItemData = CB_GETITEMDATA,
    .findString = CB_FINDSTRING,
    .findStringExact = CB_FINDSTRINGEXACT,
    .sortStyle = CBS_SORT,
    .repaintOnInsert = false,
};

class ComboBoxModel : public WrapperOf<CComboBox, ItemListModel> {
public:
    ComboBoxModel() : WrapperOf(kComboCodes) {}

    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        // The shared list answers the item messages first, so the code below holds what is special
        // to a combo box.
        if (HandleItems(hwnd, msg, wp, lp, result)) return true;
        Window* w = Find(hwnd);
        // The low two bits form a number, not flags: simple is 1, drop-down 2 and drop-down list
        // 3. They have to be compared as a whole, since 3 shares bits with both others.
        bool dropList = (w->style & 3) == CBS_DROPDOWNLIST;
        // Passes through a signed type of pointer size, so a -1 sent as WPARAM comes out as -1
        // again.
        int index = static_cast<int>(static_cast<LONG_PTR>(wp));
        // Replaces the text as user input does: a drop-down list or disabled box refuses it, and
        // the parent gets the update and change notifications that WM_SETTEXT does not send.
        if (msg == UserTextMessage()) {
            if (dropList || (w->style & WS_DISABLED)) {
                result = FALSE;
                return true;
            }
            std::string t = TextParam(lp);
            // The limit counts code points, not bytes, so a multi-byte character uses up one
            // place. With a limit of 3, "abcde" becomes "abc".
            if (qnstr::CodePointCount(t) > m_limit) t = qnstr::Left(t, static_cast<int>(m_limit));
            w->text = t;
            // Keeps the selection in step with the text: an item that matches it exactly becomes
            // selected, otherwise none is.
            m_sel = FindItem(-1, t, true);
            Invalidate(hwnd, true);
            NotifyParentCommand(hwnd, CBN_EDITUPDATE);
            NotifyParentCommand(hwnd, CBN_EDITCHANGE);
            result = TRUE;
            return true;
        }
        switch (msg) {
        case CB_SETCURSEL:
            // An invalid index such as -1 clears both selection and text. The answer is CB_ERR
            // even when clearing was the caller's aim. Neither branch notifies the parent.
            if (!Valid(index)) {
                m_sel = -1;
                w->text.clear();
                result = CB_ERR;
            } else {
                ShowItem(*w, index);
                result = index;
            }
            Invalidate(hwnd, true);
            return true;
        case CB_SELECTSTRING: {
            int found = FindItem(index, TextParam(lp), false);
            // A failed search leaves the selection and text as they were, unlike CB_SETCURSEL, and
            // its negative result is the answer.
            if (found >= 0) {
                ShowItem(*w, found);
                Invalidate(hwnd, true);
            }
            result = found;
            return true;
        }
        case CB_LIMITTEXT:
            // Zero lifts the limit to the largest value. Text already in the box is not shortened,
            // and WM_SETTEXT does not apply the limit.
            m_limit = wp ? static_cast<UINT>(wp) : 0x7FFFFFFE;
            result = TRUE;
            return true;
        // No edit selection is stored: reading gives 0, and setting one only reports whether the
        // type has an edit part.
        case CB_GETEDITSEL:
            result = 0;
            return true;
        case CB_SETEDITSEL:
            result = dropList ? CB_ERR : TRUE;
            return true;
        case CB_SHOWDROPDOWN:
            // The parent is told of real changes only, so asking to open an open list does not
            // send a second CBN_DROPDOWN.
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
            std::string t = TextParam(lp);
            // A drop-down list can show only the text of one of its items, so the text must match
            // an item exactly or the call fails and changes nothing. The other types take any text
            // and leave m_sel as it was.
            if (dropList) {
                int found = FindItem(-1, t, true);
                if (found < 0) {
                    result = CB_ERR;
                    return true;
                }
                ShowItem(*w, found);
            } else {
                w->text = t;
            }
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // An open list is closed before the loss of focus is reported, so the parent gets
            // CBN_CLOSEUP ahead of CBN_KILLFOCUS.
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
            // Only the simple type, whose list is permanently visible, reports double clicks.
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
    // A drop-down list shows no text once its selected item is gone.
    void SelectionDeleted(Window& w) override
    {
        if ((w.style & 3) == CBS_DROPDOWNLIST) w.text.clear();
    }
    // Unlike the deletion of one item, emptying the list clears the text for every box type, typed
    // text included.
    void ContentReset(Window& w) override { w.text.clear(); }

    // Selects the item and shows its text in the box.
    void ShowItem(Window& w, int index)
    {
        // The index must be valid already; callers check it or take it from a successful search,
        // as m_items is read without a check here.
        m_sel = index;
        w.text = m_items[static_cast<std::size_t>(index)].text;
    }

    // Counted in code points and applied only to text that arrives through UserTextMessage.
    UINT m_limit = 0x7FFFFFFE;
    // Remembers whether the list counts as open, for the notifications and CB_GETDROPPEDSTATE;
    // Paint takes no account of it.
    bool m_dropped = false;
};

}  // namespace

std::unique_ptr<WindowModel> MakeComboBoxModel() { return std::make_unique<ComboBoxModel>(); }

}  // namespace qnui::detail

namespace {
// The result points into s, so s must live until the message returns. A temporary made in the same
// full expression as the send does.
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
// Pass -1 to clear the selection; the CB_ERR that comes back is then no sign of failure.
int CComboBox::SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
// The buffer needs room for GetLBTextLen plus one for the terminator, as no size goes with the
// message.
int CComboBox::GetLBText(int index, LPTSTR buffer) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, std::string& text) const
{
    qnui::detail::ReadItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index, text);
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
// A max of 0 means no limit, not an empty box.
BOOL CComboBox::LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int start, int end) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end))); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, show); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
