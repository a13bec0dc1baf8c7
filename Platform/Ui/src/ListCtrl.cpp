// CListCtrl: the list view's messages as members.
#include "Ui/ListCtrl.h"

#include "Ui/ImageList.h"

// Gives the list view's LVM_ messages the form of typed member functions. Each call packs its
// arguments into wParam and lParam, or into an LVITEM or LVCOLUMN record on the stack, sends the
// message and casts the answer back; the items and columns themselves stay with the control. The
// overloads that take loose values build a record and pass it to the overload that takes a
// pointer. Records borrow their text, so the string behind a record has to live until the message
// has returned.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
// LVITEM and LVCOLUMN use one non-const text pointer for reading and writing, so even calls that
// merely hand a text over need a mutable one.
LPTSTR Mutable(std::string& s) { return s.data(); }

// An item record pointing at text, which must outlive it.
LVITEM ItemRecord(UINT mask, int index, int subItem, std::string& text, UINT state, UINT stateMask, int image,
                  LPARAM param)
{
    // All arguments are copied in, whatever the mask says; the mask tells the control which of
    // them count. Callers can therefore pass 0 for the ones they leave out.
    LVITEM item{};
    item.mask = mask;
    item.iItem = index;
    item.iSubItem = subItem;
    item.pszText = Mutable(text);
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = param;
    return item;
}
}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int col, const LVCOLUMN* column)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(column)));
}

int CListCtrl::InsertColumn(int col, qnui::TextRef heading, int format, int width, int subItem)
{
    // A named copy keeps the characters alive until the nested InsertColumn has returned;
    // c.pszText points into it.
    std::string text = heading.Str();
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.fmt = format;
    c.pszText = Mutable(text);
    // A width or sub-item of -1 means not given. Its mask bit then stays clear and the control
    // picks its own value: a width of 60, and the insert position as sub-item.
    if (width != -1) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem != -1) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return InsertColumn(col, &c);
}

BOOL CListCtrl::DeleteColumn(int col) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(col))); }
BOOL CListCtrl::GetColumn(int col, LVCOLUMN* column) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(column)));
}
BOOL CListCtrl::SetColumn(int col, const LVCOLUMN* column)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(column)));
}
int CListCtrl::GetColumnWidth(int col) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col))); }
BOOL CListCtrl::SetColumnWidth(int col, int width)
{
    // Only the low 16 bits carry the width. The special values survive this: -1 travels as 0xFFFF
    // and is read back as a signed short.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(col), MAKELPARAM(width, 0)));
}
int CListCtrl::GetColumnCount() const
{
    // Counts by asking for columns 0, 1, 2 and so on until one is refused: with 3 columns, index 3
    // fails and n is 3. Asking for the width alone needs no text buffer.
    int n = 0;
    LVCOLUMN c{};
    c.mask = LVCF_WIDTH;
    while (GetColumn(n, &c)) ++n;
    return n;
}

int CListCtrl::InsertItem(const LVITEM* item)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}

// With LVIF_TEXT alone in the mask the four zeros are ignored, and the new item keeps the
// control's defaults.
int CListCtrl::InsertItem(int index, qnui::TextRef text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int index, qnui::TextRef text, int image)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int index, qnui::TextRef text, UINT state, UINT stateMask, int image, LPARAM param)
{
    // The item record points into t, so t must stay in scope until InsertItem has returned.
    std::string t = text.Str();
    LVITEM item = ItemRecord(mask, index, 0, t, state, stateMask, image, param);
    return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(index))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item))); }
BOOL CListCtrl::SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item))); }

BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, qnui::TextRef text, int image, UINT state, UINT stateMask,
                        LPARAM param)
{
    std::string t = text.Str();
    LVITEM item = ItemRecord(mask, index, subItem, t, state, stateMask, image, param);
    return SetItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, qnui::TextRef text)
{
    std::string t = text.Str();
    LVITEM item{};
    // The item index goes in wParam, so the record needs only sub-item and text, and no mask.
    item.iSubItem = subItem;
    item.pszText = Mutable(t);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

std::string CListCtrl::GetItemText(int index, int subItem) const
{
    // The text is written straight into the string and n is its length; resize cuts off the unused
    // rest. A text that does not fit into 4096 characters comes back shortened.
    std::string buf(4096, '\0');
    int n = GetItemText(index, subItem, buf.data(), static_cast<int>(buf.size()));
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int length) const
{
    LVITEM item{};
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = length;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    // The null text is never looked at, because LVIF_TEXT is not in the mask.
    return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A failed lookup gives 0, the same as an item whose data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

// Only the bits in mask change. SetItemState(i, 0, LVIS_SELECTED) deselects item i and leaves its
// focus alone; index -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEM item{};
    item.state = state;
    item.stateMask = mask;
    return SetItemState(index, &item);
}

BOOL CListCtrl::SetItemState(int index, const LVITEM* item)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
}

// The search begins behind start, so -1 includes item 0; the answer is -1 when nothing follows.
int CListCtrl::GetNextItem(int start, int flags) const
{
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), flags));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return GetNextItem(-1, LVNI_SELECTED); }

// A position is the index of the next selected item plus one (nullptr: none).
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // Adding one keeps item 0 apart from nullptr, which ends the caller's loop.
    int i = GetNextItem(-1, LVNI_SELECTED);
    return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(i + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // Returns the item pos stands for and moves pos on. With items 2 and 5 selected, pos starts as
    // 3; the first call returns 2 and sets pos to 6, the second returns 5 and sets nullptr. Pass
    // only a non-null pos. The next index is fixed before the caller handles the returned item, so
    // deleting that item inside the loop makes pos point one too far.
    int i = static_cast<int>(reinterpret_cast<std::uintptr_t>(pos)) - 1;
    int next = GetNextItem(i, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next + 1));
    return i;
}

// The item at start is not itself tested first; -1 searches from the top.
int CListCtrl::FindItem(const LVFINDINFO* info, int start) const
{
    return static_cast<int>(SendMessage(LVM_FINDITEM, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info)));
}

BOOL CListCtrl::EnsureVisible(int index, BOOL partialOK)
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), partialOK));
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
// A zero wParam means no mask, so style replaces the whole extended style. The previous one is
// returned.
DWORD CListCtrl::SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style)); }
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
BOOL CListCtrl::SetBkColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, color)); }
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, color)); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, color)); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }

// A null list takes the current one away. The answer is the list set before, looked up from its
// handle.
CImageList* CListCtrl::SetImageList(CImageList* list, int which)
{
    auto old = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which),
                                                        reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
    return CImageList::FromHandle(old);
}

CImageList* CListCtrl::GetImageList(int which) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(which))));
}

LRESULT CListCtrl::EnableGroupView(BOOL enable) { return SendMessage(LVM_ENABLEGROUPVIEW, enable); }
BOOL CListCtrl::IsGroupViewEnabled() const { return static_cast<BOOL>(SendMessage(LVM_ISGROUPVIEWENABLED)); }
LRESULT CListCtrl::InsertGroup(int index, PLVGROUP group)
{
    return SendMessage(LVM_INSERTGROUP, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(group));
}
// Groups are addressed by their id and not by their position; the index in InsertGroup and
// MoveGroup is a position.
int CListCtrl::SetGroupInfo(int groupId, PLVGROUP group)
{
    return static_cast<int>(SendMessage(LVM_SETGROUPINFO, static_cast<WPARAM>(groupId), reinterpret_cast<LPARAM>(group)));
}
int CListCtrl::GetGroupInfo(int groupId, PLVGROUP group) const
{
    return static_cast<int>(SendMessage(LVM_GETGROUPINFO, static_cast<WPARAM>(groupId), reinterpret_cast<LPARAM>(group)));
}
LRESULT CListCtrl::MoveGroup(int groupId, int index) { return SendMessage(LVM_MOVEGROUP, static_cast<WPARAM>(groupId), index); }
// Nothing is reported back: an unknown item or group leaves the item where it was.
void CListCtrl::MoveItemToGroup(int itemId, int groupId) { SendMessage(LVM_MOVEITEMTOGROUP, static_cast<WPARAM>(itemId), groupId); }
LRESULT CListCtrl::RemoveGroup(int groupId) { return SendMessage(LVM_REMOVEGROUP, static_cast<WPARAM>(groupId)); }
void CListCtrl::RemoveAllGroups() { SendMessage(LVM_REMOVEALLGROUPS); }
BOOL CListCtrl::HasGroup(int groupId) const { return static_cast<BOOL>(SendMessage(LVM_HASGROUP, static_cast<WPARAM>(groupId))); }
int CListCtrl::GetGroupCount() const { return static_cast<int>(SendMessage(LVM_GETGROUPCOUNT)); }
