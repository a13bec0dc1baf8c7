// CTreeCtrl: the tree view's messages as members.
#include "Ui/TreeCtrl.h"

#include <cstring>

#include "Ui/ImageList.h"

// Wraps a tree view window so that callers use typed methods instead of raw messages. Each call
// packs its arguments into one message, sends it with SendMessage and casts the reply, so the
// items, texts and selection live in the control and not in this object. The short overloads feed
// the long ones: text inserts end in InsertItem(LPTVINSERTSTRUCT), and the text, data, state and
// image setters end in SetItem(TVITEM*). Walking the tree goes through GetNextItem, and the
// selection calls go through Select.
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
// Packs a handle for the messages that take the item in lParam. TVM_GETITEMSTATE takes it in
// wParam instead, so GetItemState does its own cast.
LPARAM Item(HTREEITEM h) { return reinterpret_cast<LPARAM>(h); }
}  // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
}

// The mask decides which of the arguments count. The shorter overloads pass zeros for the rest,
// and the control ignores those because their mask bits are not set.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, qnui::TextRef text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM param, HTREEITEM parent, HTREEITEM after)
{
    // pszText needs a writable, null-terminated buffer. This local copy supplies it and outlives
    // the send, since SendMessage returns only after the message has been handled.
    std::string t = text.Str();
    TVINSERTSTRUCT ins{};
    ins.hParent = parent;
    ins.hInsertAfter = after;
    ins.item.mask = mask;
    ins.item.pszText = t.data();
    ins.item.iImage = image;
    ins.item.iSelectedImage = selectedImage;
    ins.item.state = state;
    ins.item.stateMask = stateMask;
    ins.item.lParam = param;
    return InsertItem(&ins);
}

HTREEITEM CTreeCtrl::InsertItem(qnui::TextRef text, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(qnui::TextRef text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent, after);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, Item(item))); }
// TVI_ROOT stands for the whole tree. A null handle has the same effect in TVM_DELETEITEM, so
// DeleteItem(nullptr) also empties the tree rather than doing nothing.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }
BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, Item(item))); }

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, Item(item)));
}

HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
// The caret item is the selected one, so this is the counterpart of SelectItem.
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
// The code picks what is set: the selection, the drop highlight or the top row. A null item clears
// the first two, but cannot serve as a top row.
BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, code, Item(item))); }
BOOL CTreeCtrl::SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
// The structure goes both ways: the caller fills in hItem and mask, and the control writes back
// the fields that the mask names.
BOOL CTreeCtrl::GetItem(TVITEM* item) const { return static_cast<BOOL>(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item))); }
BOOL CTreeCtrl::SetItem(TVITEM* item) { return static_cast<BOOL>(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item))); }

BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, qnui::TextRef text, int image, int selectedImage, UINT state,
                        UINT stateMask, LPARAM param)
{
    std::string t = text.Str();
    TVITEM tv{};
    // TVIF_HANDLE is added here so that callers name only the fields they want changed.
    tv.mask = mask | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = t.data();
    tv.iImage = image;
    tv.iSelectedImage = selectedImage;
    tv.state = state;
    tv.stateMask = stateMask;
    tv.lParam = param;
    return SetItem(&tv);
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const
{
    // Room for 4095 characters and the terminator.
    std::string buf(4096, '\0');
    TVITEM tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = buf.data();
    tv.cchTextMax = static_cast<int>(buf.size());
    // A failed lookup gives an empty string, just like an item whose text is empty.
    if (!GetItem(&tv)) return {};
    // Copying from c_str() stops at the first null. Returning buf itself would give a string 4096
    // long, padded with nulls.
    return std::string(buf.c_str());
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, qnui::TextRef text) { return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0); }

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEM tv{};
    tv.mask = TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    // Zero means either that the item was not found or that its stored value is zero.
    return GetItem(&tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}

// Only bits in mask change. For instance, state 0 with mask TVIS_BOLD clears bold and leaves
// expansion alone, while a bit set in state but missing from mask has no effect.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, mask, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEM tv{};
    tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    tv.hItem = item;
    // On failure both output arguments keep the values the caller gave them.
    if (!GetItem(&tv)) return FALSE;
    image = tv.iImage;
    selectedImage = tv.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    return SetItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0, 0);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TVITEM tv{};
    tv.mask = TVIF_CHILDREN | TVIF_HANDLE;
    tv.hItem = item;
    // True for an item with real children, and also for one whose cChildren was set to announce
    // children that are not inserted yet.
    return GetItem(&tv) && tv.cChildren != 0;
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
// Counts the rows that fit in the window, not the items in it; GetCount gives the items at all
// levels.
UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }

// The rectangle is both input and output. When the result is FALSE it still begins with the bytes
// of the handle, so its values must not be used as coordinates.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
{
    if (!rect) return FALSE;
    std::memcpy(rect, &item, sizeof item);  // the message reads the item from the rectangle
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, Item(item))); }
// wParam stays 0, so only the direct children are sorted and deeper levels keep their order.
BOOL CTreeCtrl::SortChildren(HTREEITEM item) { return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, Item(item))); }
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT)); }
// Returns the previous height. A height of zero or less makes the control go back to its default
// of 16.
SHORT CTreeCtrl::SetItemHeight(SHORT height) { return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(height))); }
COLORREF CTreeCtrl::SetTextColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(TVM_SETTEXTCOLOR, 0, color)); }
COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETTEXTCOLOR)); }
COLORREF CTreeCtrl::SetBkColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(TVM_SETBKCOLOR, 0, color)); }
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(TVM_GETBKCOLOR)); }

// The control receives only the raw handle, not the CImageList object. A null list takes the
// images away, and the return value wraps the handle that was set before.
CImageList* CTreeCtrl::SetImageList(CImageList* list, int which)
{
    auto old = reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
    return CImageList::FromHandle(old);
}

CImageList* CTreeCtrl::GetImageList(int which) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(which))));
}
