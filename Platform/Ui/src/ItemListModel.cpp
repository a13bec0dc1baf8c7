// The item list shared by list boxes and combo boxes.
#include "ItemListModel.h"

#include <algorithm>
#include <cstring>

#include "ClassLib/StrUtil.h"
#include "Models.h"

namespace qnui::detail {

// Stores the items and the selection of a list box or combo box and answers the messages that work
// on them. The two controls use different message numbers for the same requests, so the numbers
// come from a table of codes. When items are added or removed, the selection index moves along
// with its item. ReadItemText is the caller's side: it fetches an item's text through two such
// messages. One error value serves both controls, which the assertion guards.
static_assert(CB_ERR == -1 && LB_ERR == -1);

// Returns true when the message was an item message and result is set, even if that is an error;
// false leaves result alone for the caller to go on. The codes are known only at run time, hence
// the if chain instead of a switch.
bool ItemListModel::HandleItems(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    const ItemListCodes& c = m_codes;
    int count = static_cast<int>(m_items.size());
    // Going through the signed type turns a WPARAM of all ones into -1.
    int index = static_cast<int>(static_cast<LONG_PTR>(wp));
    if (msg == c.addString) {
        Window* w = Find(hwnd);
        Item item{TextParam(lp)};
        auto pos = m_items.end();
        // Sorted lists insert after equal texts, ignoring case: adding "pear" to "apple", "Pear"
        // gives position 2. The search relies on the items being in order already.
        if (w->style & c.sortStyle)
            pos = std::upper_bound(m_items.begin(), m_items.end(), item,
                                   [](const Item& a, const Item& b) { return LessNoCase(a.text, b.text); });
        int at = static_cast<int>(pos - m_items.begin());
        m_items.insert(pos, item);
        // Keeps the same item selected: with 2 selected, an insertion at 1 makes it 3. No
        // selection (-1) is never changed here.
        if (m_sel >= at) ++m_sel;
        result = at;
        Invalidate(hwnd, true);
    } else if (msg == c.insertString) {
        // An index equal to the count is allowed and appends, as -1 does. The sort style plays no
        // part here.
        if (index < -1 || index > count) {
            result = kError;
            return true;
        }
        if (index == -1) index = count;
        m_items.insert(m_items.begin() + index, Item{TextParam(lp)});
        if (m_sel >= index) ++m_sel;
        result = index;
        if (c.repaintOnInsert) Invalidate(hwnd, true);
    } else if (msg == c.deleteString) {
        if (!Valid(index)) {
            result = kError;
            return true;
        }
        m_items.erase(m_items.begin() + index);
        if (m_sel == index) {
            m_sel = -1;
            // Called after the item is gone and the selection is cleared, so the derived control
            // sees the final state.
            SelectionDeleted(*Find(hwnd));
        } else if (m_sel > index) {
            --m_sel;
        }
        // count was taken before the removal, so this is the number of items left.
        result = count - 1;
        Invalidate(hwnd, true);
    } else if (msg == c.resetContent) {
        m_items.clear();
        m_sel = -1;
        ContentReset(*Find(hwnd));
        Invalidate(hwnd, true);
        result = 0;
    } else if (msg == c.getCount) {
        result = count;
    } else if (msg == c.getCurSel) {
        // Gives -1 when nothing is selected.
        result = m_sel;
    } else if (msg == c.getText) {
        if (!Valid(index) || !lp) {
            result = kError;
        } else {
            const std::string& t = m_items[static_cast<std::size_t>(index)].text;
            // The message carries no buffer size, so the caller's buffer must hold the text and
            // its final zero; getTextLen gives the length without the zero.
            std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
            result = static_cast<LRESULT>(t.size());
        }
    } else if (msg == c.getTextLen) {
        result = Valid(index) ? static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].text.size()) : kError;
    } else if (msg == c.setItemData) {
        if (!Valid(index)) {
            result = kError;
            return true;
        }
        m_items[static_cast<std::size_t>(index)].data = static_cast<DWORD_PTR>(lp);
        result = 0;
    } else if (msg == c.getItemData) {
        result = Valid(index) ? static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].data) : kError;
    } else if (msg == c.findString || msg == c.findStringExact) {
        result = FindItem(index, TextParam(lp), msg == c.findStringExact);
    } else {
        return false;
    }
    return true;
}

// Searches in a circle, beginning after startAfter and ending with that item itself: with four
// items and 2 given, the order is 3, 0, 1, 2. A negative or too large start begins at 0.
int ItemListModel::FindItem(int startAfter, const std::string& text, bool exact) const
{
    int n = static_cast<int>(m_items.size());
    if (n == 0) return static_cast<int>(kError);
    int start = startAfter < 0 || startAfter >= n ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        const std::string& t = m_items[static_cast<std::size_t>(i)].text;
        if (exact ? qnstr::EqualNoCase(t, text) : StartsWithNoCase(t, text)) return i;
    }
    return static_cast<int>(kError);
}

void ReadItemText(const CWnd& control, UINT textLenMessage, UINT textMessage, int index, std::string& text)
{
    // A negative length means that the index is not valid, and the text is then emptied.
    int n = static_cast<int>(control.SendMessage(textLenMessage, static_cast<WPARAM>(index)));
    if (n < 0) {
        text.clear();
        return;
    }
    // The extra byte takes the final zero that the control writes; the resize below removes it
    // again.
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    control.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<std::size_t>(n));
    text = std::move(buf);
}

}  // namespace qnui::detail
