// The strings with item data behind list boxes and combo boxes, and the
// item messages both controls answer alike, each under its own codes.
#pragma once

#include <string>
#include <vector>

#include "WindowCore.h"

namespace qnui::detail {

// The item message codes and the sort style of one item-list control.
struct ItemListCodes {
    UINT addString;
    UINT insertString;
    UINT deleteString;
    UINT resetContent;
    UINT getCount;
    UINT getCurSel;
    UINT getText;
    UINT getTextLen;
    UINT setItemData;
    UINT getItemData;
    UINT findString;
    UINT findStringExact;
    DWORD sortStyle;
    // Whether inserting at a given position repaints the control.
    bool repaintOnInsert;
};

class ItemListModel : public WindowModel {
public:
    struct Item {
        std::string text;
        DWORD_PTR data = 0;
        bool selected = false;  // multiple-selection lists
    };

    explicit ItemListModel(const ItemListCodes& codes) : m_codes(codes) {}

protected:
    // The answer to a bad index or a missing item (CB_ERR and LB_ERR alike).
    static constexpr LRESULT kError = -1;

    // Answers the item messages of m_codes; false for any other message.
    bool HandleItems(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // The first item after startAfter (wrapping round; -1 or out of range
    // starts at the top) whose text equals `text` (exact) or starts with it,
    // ignoring ASCII case; kError when none.
    int FindItem(int startAfter, const std::string& text, bool exact) const;
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }
    // The string a message's lParam points to ("" for none).
    static std::string TextParam(LPARAM lp) { return std::string(lp ? reinterpret_cast<const char*>(lp) : ""); }

    // Called after the selected item was deleted (the selection is already -1).
    virtual void SelectionDeleted(Window& /*w*/) {}
    // Called after the content was reset, before the repaint.
    virtual void ContentReset(Window& /*w*/) {}

    std::vector<Item> m_items;
    int m_sel = -1;  // the current item (single selection) or the caret (multiple)

private:
    const ItemListCodes& m_codes;
};

// The text of item `index` of a list or combo box through its length and
// text messages; empty when the control has no such item.
void ReadItemText(const CWnd& control, UINT textLenMessage, UINT textMessage, int index, std::string& text);

}  // namespace qnui::detail
