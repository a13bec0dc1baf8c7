// The list view (the "SysListView32" class): columns, items, states and groups.
#include <algorithm>
#include <map>

#include "ClassLib/StrUtil.h"
#include "Models.h"
#include "Ui/ListCtrl.h"

namespace qnui::detail {

namespace {

// Holds the data of a list view, answers its LVM_ messages and draws it. Handle is the single
// entry for messages: it checks index and record, works on the columns, items or groups and sets
// result. State changes go through ChangeState and clicks through ClickNotify, both of which
// notify other code that may call back and alter the list; positions are therefore checked again
// after a notification before they are used. Paint draws from the same fields, starting at m_top,
// and the messages that alter columns, items or groups request it through Invalidate.
constexpr int kRowHeight = 17;
// Used by Paint for the header row and by PerPage as the height to leave out; the two have to
// agree.
constexpr int kHeaderHeight = 24;

// Columns and item texts are linked by sub-item number and items and groups by group id, never by
// position, so inserting or moving a column or group does not touch the items.
class ListViewModel : public WrapperOf<CListCtrl> {
public:
    struct Column {
        std::string text;
        int fmt = LVCFMT_LEFT;
        // The width in pixels of a column inserted without LVCF_WIDTH.
        int cx = 60;
        // The key into Item::texts that this column shows; it may differ from the column's
        // position.
        int subItem = 0;
    };
    struct Item {
        // Sparse: a sub-item that was never set has no entry and reads as an empty text.
        std::map<int, std::string> texts;  // by sub-item
        int image = 0;
        // LVIS_ bits. After insertion they change only through ChangeState, which sends the
        // notifications.
        UINT state = 0;
        LPARAM param = 0;
        int indent = 0;
        // The id of a Group, or I_GROUPIDNONE for an item in no group.
        int groupId = I_GROUPIDNONE;
    };
    struct Group {
        int id = 0;
        std::string header, footer, subtitle, task, descriptionTop, descriptionBottom;
        UINT state = 0;
        UINT align = LVGA_HEADER_LEFT;
    };

    // Returns true when the message was answered, with the answer in result, and false for
    // messages it does not know. A refused request is also answered, with -1, 0 or FALSE depending
    // on the message.
    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        Window* w = Find(hwnd);
        // A snapshot from before any notification. Code that runs after a Notify asks
        // m_items.size() again instead.
        int count = static_cast<int>(m_items.size());
        int index = static_cast<int>(static_cast<LONG_PTR>(wp));
        auto valid = [&](int i) { return i >= 0 && i < count; };
        // Three readings of the same lParam, of which at most one fits the message. The casts read
        // nothing; each case tests its own pointer before using it.
        auto* item = reinterpret_cast<LVITEM*>(lp);
        auto* column = reinterpret_cast<LVCOLUMN*>(lp);
        auto* group = reinterpret_cast<LVGROUP*>(lp);
        switch (msg) {
        // --- columns
        case LVM_INSERTCOLUMN: {
            if (!column) {
                result = -1;
                return true;
            }
            // Out-of-range positions are moved to the nearest end: with 2 columns, 9 inserts at 2
            // and -1 inserts at 0.
            int at = std::clamp(index, 0, static_cast<int>(m_columns.size()));
            Column c;
            if (column->mask & LVCF_TEXT) c.text = column->pszText ? column->pszText : "";
            if (column->mask & LVCF_FMT) c.fmt = column->fmt;
            if (column->mask & LVCF_WIDTH) c.cx = column->cx;
            // Without an explicit sub-item the column shows the one numbered like its insert
            // position, so columns appended in order show sub-items 0, 1, 2.
            c.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : at;
            m_columns.insert(m_columns.begin() + at, c);
            Invalidate(hwnd, true);
            result = at;
            return true;
        }
        case LVM_DELETECOLUMN:
            if (index < 0 || index >= static_cast<int>(m_columns.size())) {
                result = FALSE;
                return true;
            }
            m_columns.erase(m_columns.begin() + index);
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        case LVM_GETCOLUMN:
        case LVM_SETCOLUMN: {
            if (!column || index < 0 || index >= static_cast<int>(m_columns.size())) {
                result = FALSE;
                return true;
            }
            // Get and set share the checks and this reference. Only fields named in the caller's
            // mask are copied, in either direction; the others stay as they were.
            Column& c = m_columns[static_cast<std::size_t>(index)];
            if (msg == LVM_GETCOLUMN) {
                if (column->mask & LVCF_TEXT) CopyText(c.text, column->pszText, column->cchTextMax);
                if (column->mask & LVCF_FMT) column->fmt = c.fmt;
                if (column->mask & LVCF_WIDTH) column->cx = c.cx;
                if (column->mask & LVCF_SUBITEM) column->iSubItem = c.subItem;
            } else {
                if (column->mask & LVCF_TEXT) c.text = column->pszText ? column->pszText : "";
                if (column->mask & LVCF_FMT) c.fmt = column->fmt;
                if (column->mask & LVCF_WIDTH) c.cx = column->cx;
                if (column->mask & LVCF_SUBITEM) c.subItem = column->iSubItem;
                Invalidate(hwnd, true);
            }
            result = TRUE;
            return true;
        }
        case LVM_GETCOLUMNWIDTH:
            result = index >= 0 && index < static_cast<int>(m_columns.size()) ? m_columns[static_cast<std::size_t>(index)].cx : 0;
            return true;
        case LVM_SETCOLUMNWIDTH: {
            if (index < 0 || index >= static_cast<int>(m_columns.size())) {
                result = FALSE;
                return true;
            }
            Column& c = m_columns[static_cast<std::size_t>(index)];
            // The short cast restores the sign of the 16-bit value: 0xFFFF becomes -1 and 0xFFFE
            // becomes -2. Without it both would count as very large widths.
            int width = static_cast<int>(static_cast<short>(LOWORD(lp)));
            if (width == -1 || width == -2) {
                // LVSCW_AUTOSIZE fits the texts, LVSCW_AUTOSIZE_USEHEADER the header too.
                int widest = width == -2 ? qnui::MeasureText(c.text, 12).cx + 12 : 0;
                // The widest text shown in this column wins, with 12 pixels added. A text
                // measuring 80 gives 92. For -1 a column without any item texts shrinks to 0, as
                // the header is not counted.
                for (const Item& it : m_items) {
                    auto t = it.texts.find(c.subItem);
                    if (t != it.texts.end()) widest = std::max<int>(widest, qnui::MeasureText(t->second, 12).cx + 12);
                }
                width = widest;
            }
            c.cx = width;
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        }
        // --- items
        case LVM_INSERTITEM: {
            // A new item starts with sub-item 0; texts for further columns are added afterwards
            // with LVM_SETITEM or LVM_SETITEMTEXT.
            if (!item || item->iSubItem != 0 || item->iItem < 0) {
                result = -1;
                return true;
            }
            Item it;
            if (item->mask & LVIF_TEXT) it.texts[0] = item->pszText ? item->pszText : "";
            if (item->mask & LVIF_IMAGE) it.image = item->iImage;
            if (item->mask & LVIF_PARAM) it.param = item->lParam;
            // Only bits that are also in stateMask are taken over, so a state without its mask has
            // no effect.
            if (item->mask & LVIF_STATE) it.state = item->state & item->stateMask;
            if (item->mask & LVIF_INDENT) it.indent = item->iIndent;
            if (item->mask & LVIF_GROUPID) it.groupId = item->iGroupId;
            // Positions behind the end append: with 3 items, iItem 100 inserts at 3.
            int at = std::min(item->iItem, count);
            if (w->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
                bool up = (w->style & LVS_SORTASCENDING) != 0;
                // A sorted list ignores the requested position. The scan stops at the first item
                // that belongs behind the new one, so equal texts keep their order of insertion:
                // adding b to a, b, c ascending compares until c and inserts at 2.
                at = 0;
                while (at < count) {
                    int c = qnstr::CompareNoCase(m_items[static_cast<std::size_t>(at)].texts[0], it.texts[0]);
                    if (up ? c > 0 : c < 0) break;
                    ++at;
                }
            }
            m_items.insert(m_items.begin() + at, it);
            // Items at or behind the insert position have moved down by one, and the mark follows
            // its item.
            if (m_mark >= at) ++m_mark;
            Invalidate(hwnd, true);
            // Sent after the insertion, so a handler already finds the item at iItem.
            NMLISTVIEW nm{};
            nm.iItem = at;
            nm.lParam = it.param;
            Notify(hwnd, nm, LVN_INSERTITEM);
            result = at;
            return true;
        }
        case LVM_DELETEITEM: {
            if (!valid(index)) {
                result = FALSE;
                return true;
            }
            // Sent before the item is erased, so a handler can still read it and release what
            // lParam refers to.
            NMLISTVIEW nm{};
            nm.iItem = index;
            nm.lParam = m_items[static_cast<std::size_t>(index)].param;
            Notify(hwnd, nm, LVN_DELETEITEM);
            // The handler may have destroyed the window or deleted items. Find comes first, so
            // that the item vector is looked at only while the window still exists.
            if (!(w = Find(hwnd)) || index >= static_cast<int>(m_items.size())) {
                result = FALSE;
                return true;
            }
            m_items.erase(m_items.begin() + index);
            // Removing the marked item clears the mark; removing one before it moves the mark up
            // by one.
            if (m_mark == index) m_mark = -1;
            else if (m_mark > index) --m_mark;
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        }
        case LVM_DELETEALLITEMS: {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            // A nonzero answer means the parent does not want an LVN_DELETEITEM for each item.
            bool quiet = Notify(hwnd, nm, LVN_DELETEALLITEMS) != 0;
            if (!quiet) {
                // The size is read again in each round because a handler may change the list. The
                // items stay in place until all notifications are out, so the indexes reported
                // match the list.
                for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
                    NMLISTVIEW d{};
                    d.iItem = i;
                    d.lParam = m_items[static_cast<std::size_t>(i)].param;
                    Notify(hwnd, d, LVN_DELETEITEM);
                }
            }
            m_items.clear();
            m_mark = -1;
            m_top = 0;
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        }
        case LVM_GETITEMCOUNT:
            result = count;
            return true;
        case LVM_GETITEM: {
            if (!item || !valid(item->iItem)) {
                result = FALSE;
                return true;
            }
            Item& it = m_items[static_cast<std::size_t>(item->iItem)];
            if (item->mask & LVIF_TEXT) {
                // Uses find and not the [] operator, which would add an empty entry for each
                // sub-item merely asked about.
                auto t = it.texts.find(item->iSubItem);
                CopyText(t == it.texts.end() ? std::string() : t->second, item->pszText, item->cchTextMax);
            }
            if (item->mask & LVIF_IMAGE) item->iImage = it.image;
            if (item->mask & LVIF_PARAM) item->lParam = it.param;
            if (item->mask & LVIF_STATE) item->state = it.state & item->stateMask;
            if (item->mask & LVIF_INDENT) item->iIndent = it.indent;
            if (item->mask & LVIF_GROUPID) item->iGroupId = it.groupId;
            result = TRUE;
            return true;
        }
        case LVM_SETITEM: {
            if (!item || !valid(item->iItem)) {
                result = FALSE;
                return true;
            }
            int i = item->iItem;
            {
                // The reference is confined to this block. ChangeState below notifies the parent,
                // whose handler may insert or delete items and leave a reference into the vector
                // dangling.
                Item& it = m_items[static_cast<std::size_t>(i)];
                if (item->mask & LVIF_TEXT) it.texts[item->iSubItem] = item->pszText ? item->pszText : "";
                // Image, data, indent and group belong to the whole item, so a record for another
                // sub-item can change only its text.
                if (item->iSubItem == 0) {
                    if (item->mask & LVIF_IMAGE) it.image = item->iImage;
                    if (item->mask & LVIF_PARAM) it.param = item->lParam;
                    if (item->mask & LVIF_INDENT) it.indent = item->iIndent;
                    if (item->mask & LVIF_GROUPID) it.groupId = item->iGroupId;
                }
            }
            // State goes last and by index, since it can set off notifications that change the
            // list; a vetoed change leaves the other fields updated.
            if ((item->mask & LVIF_STATE) && item->iSubItem == 0) ChangeState(hwnd, i, item->state, item->stateMask);
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        }
        case LVM_SETITEMTEXT:
            if (!item || !valid(index)) {
                result = FALSE;
                return true;
            }
            // Here [] is wanted: it creates the entry for a sub-item that had no text yet.
            m_items[static_cast<std::size_t>(index)].texts[item->iSubItem] = item->pszText ? item->pszText : "";
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        case LVM_GETITEMTEXT: {
            if (!item || !valid(index)) {
                result = 0;
                return true;
            }
            Item& it = m_items[static_cast<std::size_t>(index)];
            auto t = it.texts.find(item->iSubItem);
            // The answer is what CopyText returns, which CListCtrl::GetItemText uses as the text
            // length.
            result = CopyText(t == it.texts.end() ? std::string() : t->second, item->pszText, item->cchTextMax);
            return true;
        }
        case LVM_SETITEMSTATE:
            if (!item || (index != -1 && !valid(index))) {
                result = FALSE;
                return true;
            }
            // Index -1 means all items. The size is read again in each round, as ChangeState may
            // run handlers that delete items.
            if (index == -1) {
                for (int i = 0; i < static_cast<int>(m_items.size()); ++i) ChangeState(hwnd, i, item->state, item->stateMask);
            } else {
                ChangeState(hwnd, index, item->state, item->stateMask);
            }
            result = TRUE;
            return true;
        case LVM_GETITEMSTATE:
            // lParam is the mask of bits wanted; a bad index gives 0, the same as an item with
            // none of them set.
            result = valid(index) ? static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].state & static_cast<UINT>(lp)) : 0;
            return true;
        case LVM_GETNEXTITEM: {
            // Only selection and focus are looked at; other LVNI_ flags are dropped. With neither
            // given, flags is 0 and the next item in order matches.
            UINT flags = static_cast<UINT>(lp) & (LVNI_SELECTED | LVNI_FOCUSED);
            result = -1;
            for (int i = index < 0 ? 0 : index + 1; i < count; ++i) {
                UINT s = m_items[static_cast<std::size_t>(i)].state;
                // An item needs all requested bits: asking for selected and focused skips an item
                // that is only selected.
                if ((s & flags) == flags) {
                    result = i;
                    break;
                }
            }
            return true;
        }
        case LVM_GETSELECTEDCOUNT:
            result = std::count_if(m_items.begin(), m_items.end(), [](const Item& it) { return (it.state & LVIS_SELECTED) != 0; });
            return true;
        case LVM_FINDITEM: {
            auto* fi = reinterpret_cast<LVFINDINFO*>(lp);
            result = -1;
            if (!fi || count == 0) return true;
            int start = index < 0 ? 0 : index + 1;
            // Without LVFI_WRAP only the items from start to the end are tested; with it all of
            // them are, the starting item last. With 5 items and index 3, start is 4: one item
            // without wrapping, or the order 4, 0, 1, 2, 3 with it.
            int n = (fi->flags & LVFI_WRAP) ? count : count - std::min(start, count);
            for (int k = 0; k < n; ++k) {
                // The remainder also brings a start of count back to 0, as happens when a wrapping
                // search begins at the last item.
                int i = (start + k) % count;
                const Item& it = m_items[static_cast<std::size_t>(i)];
                auto t = it.texts.find(0);
                std::string text = t == it.texts.end() ? std::string() : t->second;
                bool hit = false;
                // LVFI_PARAM takes precedence: when it is set, the string flags are not
                // considered.
                if (fi->flags & LVFI_PARAM) hit = it.param == fi->lParam;
                else if (fi->flags & (LVFI_STRING | LVFI_PARTIAL)) {
                    std::string want = fi->psz ? fi->psz : "";
                    hit = (fi->flags & LVFI_PARTIAL) ? StartsWithNoCase(text, want) : qnstr::EqualNoCase(text, want);
                }
                if (hit) {
                    result = i;
                    break;
                }
            }
            return true;
        }
        case LVM_ENSUREVISIBLE: {
            if (!valid(index)) {
                result = FALSE;
                return true;
            }
            // In a window too low for a single row PerPage is 0; counting at least one row keeps
            // the item itself at the top.
            int page = std::max(1, PerPage(hwnd));
            // Scrolls no further than needed. With 10 rows and top 0, item 12 gives a top of 3, so
            // it becomes the last full row; an item already in view changes nothing.
            if (index < m_top) m_top = index;
            else if (index >= m_top + page) m_top = index - page + 1;
            result = TRUE;
            return true;
        }
        case LVM_GETTOPINDEX:
            result = m_top;
            return true;
        case LVM_GETCOUNTPERPAGE:
            result = PerPage(hwnd);
            return true;
        // --- looks
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            // A wParam of 0 means no mask, so all bits are replaced; otherwise only the masked
            // bits change. With style 0x21, mask 0x01 and a new value of 0, the result is 0x20.
            DWORD mask = wp ? static_cast<DWORD>(wp) : 0xFFFFFFFF;
            result = m_exStyle;
            m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lp) & mask);
            Invalidate(hwnd, true);
            return true;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            result = m_exStyle;
            return true;
        case LVM_SETBKCOLOR:
            m_bk = static_cast<COLORREF>(lp);
            result = TRUE;
            return true;
        case LVM_GETBKCOLOR:
            result = m_bk;
            return true;
        case LVM_SETTEXTBKCOLOR:
            m_textBk = static_cast<COLORREF>(lp);
            result = TRUE;
            return true;
        case LVM_GETTEXTBKCOLOR:
            result = m_textBk;
            return true;
        case LVM_SETTEXTCOLOR:
            m_text = static_cast<COLORREF>(lp);
            result = TRUE;
            return true;
        case LVM_GETTEXTCOLOR:
            result = m_text;
            return true;
        case LVM_SETIMAGELIST:
            // Guards the three-entry m_images array; wParam is used as its index.
            if (wp > 2) {
                result = 0;
                return true;
            }
            result = reinterpret_cast<LRESULT>(m_images[wp]);
            m_images[wp] = reinterpret_cast<HIMAGELIST>(lp);
            return true;
        case LVM_GETIMAGELIST:
            result = wp <= 2 ? reinterpret_cast<LRESULT>(m_images[wp]) : 0;
            return true;
        // --- groups
        case LVM_ENABLEGROUPVIEW:
            // Answers 1 when the setting changes and 0 when it was already so, which is why the
            // comparison comes before the assignment.
            result = m_groupView == (wp != 0) ? 0 : 1;
            m_groupView = wp != 0;
            Invalidate(hwnd, true);
            return true;
        case LVM_ISGROUPVIEWENABLED:
            result = m_groupView;
            return true;
        case LVM_INSERTGROUP: {
            // Ids have to be unique, because FindGroup returns the first match and items refer to
            // groups by id alone. Records smaller than LVGROUP_V5_SIZE are refused before their
            // fields are read.
            if (!group || group->cbSize < LVGROUP_V5_SIZE || !(group->mask & LVGF_GROUPID) || FindGroup(group->iGroupId)) {
                result = -1;
                return true;
            }
            Group g;
            g.id = group->iGroupId;
            ApplyGroup(g, *group);
            // Unlike a column, a group with a negative position goes to the end, as does one with
            // a position that is too large.
            int at = index < 0 || index > static_cast<int>(m_groups.size()) ? static_cast<int>(m_groups.size()) : index;
            m_groups.insert(m_groups.begin() + at, g);
            Invalidate(hwnd, true);
            result = at;
            return true;
        }
        case LVM_SETGROUPINFO: {
            Group* g = FindGroup(index);
            if (!g || !group) {
                result = -1;
                return true;
            }
            ApplyGroup(*g, *group);
            // The id is changed apart from ApplyGroup, which leaves it alone. The answer below is
            // the id after the change.
            if (group->mask & LVGF_GROUPID) g->id = group->iGroupId;
            Invalidate(hwnd, true);
            result = g->id;
            return true;
        }
        case LVM_GETGROUPINFO: {
            Group* g = FindGroup(index);
            if (!g || !group) {
                result = -1;
                return true;
            }
            // The fields from the subtitle on exist only in the full record. A caller with a
            // shorter one gets the basic fields, and the memory behind its record is not touched.
            bool full = group->cbSize >= sizeof(LVGROUP);
            if (group->mask & LVGF_HEADER) CopyText(g->header, group->pszHeader, group->cchHeader);
            if (group->mask & LVGF_FOOTER) CopyText(g->footer, group->pszFooter, group->cchFooter);
            if (group->mask & LVGF_GROUPID) group->iGroupId = g->id;
            if (group->mask & LVGF_STATE) group->state = g->state & group->stateMask;
            if (group->mask & LVGF_ALIGN) group->uAlign = g->align;
            if (full) {
                if (group->mask & LVGF_SUBTITLE) CopyText(g->subtitle, group->pszSubtitle, static_cast<int>(group->cchSubtitle));
                if (group->mask & LVGF_TASK) CopyText(g->task, group->pszTask, static_cast<int>(group->cchTask));
                if (group->mask & LVGF_DESCRIPTIONTOP)
                    CopyText(g->descriptionTop, group->pszDescriptionTop, static_cast<int>(group->cchDescriptionTop));
                if (group->mask & LVGF_DESCRIPTIONBOTTOM)
                    CopyText(g->descriptionBottom, group->pszDescriptionBottom, static_cast<int>(group->cchDescriptionBottom));
                if (group->mask & LVGF_ITEMS) {
                    // Counts the members and notes the first: with items 2 and 5 in the group,
                    // cItems is 2 and iFirstItem is 2. An empty group gives 0 and -1.
                    group->cItems = 0;
                    group->iFirstItem = -1;
                    for (int i = 0; i < count; ++i)
                        if (m_items[static_cast<std::size_t>(i)].groupId == g->id) {
                            if (group->cItems++ == 0) group->iFirstItem = i;
                        }
                }
            }
            result = g->id;
            return true;
        }
        case LVM_REMOVEGROUP: {
            auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.id == index; });
            if (it == m_groups.end()) {
                result = -1;
                return true;
            }
            // The answer is the position the group had, so it has to be worked out before erase
            // makes the iterator invalid.
            result = it - m_groups.begin();
            m_groups.erase(it);
            // The items outlive their group; resetting their id keeps them from joining a later
            // group with the same id.
            for (Item& item2 : m_items)
                if (item2.groupId == index) item2.groupId = I_GROUPIDNONE;
            Invalidate(hwnd, true);
            return true;
        }
        case LVM_MOVEGROUP: {
            auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.id == index; });
            if (it == m_groups.end()) {
                result = -1;
                return true;
            }
            Group g = *it;
            m_groups.erase(it);
            // The target position counts the groups left after the removal. Moving the first of A,
            // B, C to 1 gives B, A, C; a negative position puts the group last.
            int at = std::clamp(static_cast<int>(lp), 0, static_cast<int>(m_groups.size()));
            if (static_cast<int>(lp) < 0) at = static_cast<int>(m_groups.size());
            m_groups.insert(m_groups.begin() + at, g);
            Invalidate(hwnd, true);
            result = at;
            return true;
        }
        case LVM_MOVEITEMTOGROUP:
            // An item can join only a group that exists, so removing it from its group by passing
            // I_GROUPIDNONE is not possible here.
            if (valid(index) && FindGroup(static_cast<int>(lp))) {
                m_items[static_cast<std::size_t>(index)].groupId = static_cast<int>(lp);
                Invalidate(hwnd, true);
            }
            result = 0;
            return true;
        case LVM_REMOVEALLGROUPS:
            m_groups.clear();
            for (Item& it : m_items) it.groupId = I_GROUPIDNONE;
            Invalidate(hwnd, true);
            result = 0;
            return true;
        case LVM_HASGROUP:
            result = FindGroup(index) != nullptr;
            return true;
        case LVM_GETGROUPCOUNT:
            result = static_cast<LRESULT>(m_groups.size());
            return true;
        // --- the user
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            ::SetFocus(hwnd);
            result = 0;
            return true;
        case WM_LBUTTONUP:
            ClickNotify(hwnd, NM_CLICK, lp);
            result = 0;
            return true;
        case WM_LBUTTONDBLCLK:
            ClickNotify(hwnd, NM_DBLCLK, lp);
            result = 0;
            return true;
        case WM_RBUTTONUP:
            ClickNotify(hwnd, NM_RCLICK, lp);
            result = 0;
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Setting the focus on a mouse press can lead here too, so a click may cause a focus
            // notification before its click notification.
            NotifyFocusChange(hwnd, msg);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        RECT c{};
        ::GetClientRect(hwnd, &c);
        HBRUSH bk = ::CreateSolidBrush(m_bk);
        ::FillRect(dc, &c, bk);
        ::DeleteObject(bk);
        Window* w = Find(hwnd);
        bool report = w && (w->style & LVS_TYPEMASK) == LVS_REPORT;
        int y = 0;
        // Only the report view has a header row, and LVS_NOCOLUMNHEADER suppresses it; the items
        // then start at 0 instead of below the header.
        if (report && !(w->style & LVS_NOCOLUMNHEADER)) {
            int x = 0;
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            for (const Column& col : m_columns) {
                RECT r{x, 0, x + col.cx, kHeaderHeight};
                ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
                ::DrawText(dc, col.text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
                x += col.cx;
            }
            y = kHeaderHeight;
        }
        // Item i lies kRowHeight * (i - m_top) pixels below the first row. A row cut by the bottom
        // edge is still drawn.
        for (int i = m_top; i < static_cast<int>(m_items.size()) && y < c.bottom; ++i, y += kRowHeight) {
            const Item& it = m_items[static_cast<std::size_t>(i)];
            bool sel = (it.state & LVIS_SELECTED) != 0;
            ::SetTextColor(dc, sel ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : m_text);
            ::SetBkColor(dc, sel ? ::GetSysColor(COLOR_HIGHLIGHT) : m_textBk == CLR_NONE ? m_bk : m_textBk);
            int x = 0;
            // Views other than report show just the text of sub-item 0, across the full width.
            std::size_t columns = report ? m_columns.size() : 1;
            for (std::size_t k = 0; k < columns; ++k) {
                int sub = report ? m_columns[k].subItem : 0;
                int width = report ? m_columns[k].cx : c.right;
                // A missing text is simply not drawn, but x still moves on, so the columns behind
                // it stay in line.
                auto t = it.texts.find(sub);
                RECT r{x, y, x + width, y + kRowHeight};
                if (t != it.texts.end()) ::DrawText(dc, t->second.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
                x += width;
            }
        }
    }

private:
    // The pointer goes into m_groups and is good only until a group is added or removed.
    Group* FindGroup(int id)
    {
        for (Group& g : m_groups)
            if (g.id == id) return &g;
        return nullptr;
    }

    // Copies the fields named in the mask; a null text pointer clears the text. The id is left to
    // the callers, who check or assign it themselves.
    static void ApplyGroup(Group& g, const LVGROUP& r)
    {
        auto text = [](LPTSTR s) { return std::string(s ? s : ""); };
        if (r.mask & LVGF_HEADER) g.header = text(r.pszHeader);
        if (r.mask & LVGF_FOOTER) g.footer = text(r.pszFooter);
        // Bits outside stateMask keep their old value.
        if (r.mask & LVGF_STATE) g.state = (g.state & ~r.stateMask) | (r.state & r.stateMask);
        if (r.mask & LVGF_ALIGN) g.align = r.uAlign;
        // A shorter record ends before these fields, so reading them would go past its end.
        if (r.cbSize >= sizeof(LVGROUP)) {
            if (r.mask & LVGF_SUBTITLE) g.subtitle = text(r.pszSubtitle);
            if (r.mask & LVGF_TASK) g.task = text(r.pszTask);
            if (r.mask & LVGF_DESCRIPTIONTOP) g.descriptionTop = text(r.pszDescriptionTop);
            if (r.mask & LVGF_DESCRIPTIONBOTTOM) g.descriptionBottom = text(r.pszDescriptionBottom);
        }
    }

    int PerPage(HWND hwnd) const
    {
        RECT c{};
        ::GetClientRect(hwnd, &c);
        // Counts whole rows only and always leaves room for the header, whatever the view. A
        // client height of 194 gives (194 - 24) / 17 = 10; heights too small for a row give 0.
        return std::max(0, static_cast<int>(c.bottom - kHeaderHeight) / kRowHeight);
    }

    // Changes an item's state with LVN_ITEMCHANGING (which may veto) and LVN_ITEMCHANGED.
    void ChangeState(HWND hwnd, int i, UINT state, UINT mask)
    {
        if (i < 0 || i >= static_cast<int>(m_items.size())) return;
        UINT old = m_items[static_cast<std::size_t>(i)].state;
        // Takes the masked bits from state and the rest from the old value. A focused item (1)
        // given state 2 with mask 2 ends up as 3, both focused and selected.
        UINT now = (old & ~mask) | (state & mask);
        // An unchanged state sends nothing, which also lets the loops below pass over items that
        // are already clear.
        if (now == old) return;
        Window* w = Find(hwnd);
        if (!w) return;
        NMLISTVIEW nm{};
        nm.iItem = i;
        nm.uNewState = now;
        nm.uOldState = old;
        nm.uChanged = LVIF_STATE;
        nm.lParam = m_items[static_cast<std::size_t>(i)].param;
        // A nonzero answer vetoes the change; nothing has been altered up to this point.
        if (Notify(hwnd, nm, LVN_ITEMCHANGING)) return;
        if (!Find(hwnd) || i >= static_cast<int>(m_items.size())) return;
        // The others are deselected before this item is selected. The inner calls only clear bits,
        // so they do not start this loop again, but each sends its own notifications and can be
        // vetoed.
        if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (w->style & LVS_SINGLESEL))
            for (int k = 0; k < static_cast<int>(m_items.size()); ++k)
                if (k != i) ChangeState(hwnd, k, 0, LVIS_SELECTED);
        // Focus belongs to one item at a time, whether or not the list allows multiple selection.
        if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
            for (int k = 0; k < static_cast<int>(m_items.size()); ++k)
                if (k != i) ChangeState(hwnd, k, 0, LVIS_FOCUSED);
        // The notifications of the inner calls may have shortened the list, so the index is
        // checked again before the write.
        if (i >= static_cast<int>(m_items.size())) return;
        m_items[static_cast<std::size_t>(i)].state = now;
        if (now & LVIS_SELECTED) m_mark = i;
        Invalidate(hwnd, true);
        // Reuses the record for the second notification with a fresh header; the item, both states
        // and the data stay filled in.
        nm.hdr = NMHDR{};
        Notify(hwnd, nm, LVN_ITEMCHANGED);
    }

    void ClickNotify(HWND hwnd, UINT code, LPARAM point)
    {
        // The item is worked out from the state bits: the focused one, or else the first selected
        // one. The point is only passed on in ptAction. With neither, iItem stays -1 and lParam 0.
        NMITEMACTIVATE nm{};
        nm.iItem = -1;
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
            if (m_items[static_cast<std::size_t>(i)].state & LVIS_FOCUSED) nm.iItem = i;
        if (nm.iItem < 0)
            for (int i = 0; i < static_cast<int>(m_items.size()) && nm.iItem < 0; ++i)
                if (m_items[static_cast<std::size_t>(i)].state & LVIS_SELECTED) nm.iItem = i;
        nm.ptAction = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
        if (nm.iItem >= 0) nm.lParam = m_items[static_cast<std::size_t>(nm.iItem)].param;
        Notify(hwnd, nm, code);
    }

    std::vector<Column> m_columns;
    std::vector<Item> m_items;
    std::vector<Group> m_groups;
    bool m_groupView = false;
    DWORD m_exStyle = 0;
    COLORREF m_bk = RGB(255, 255, 255);
    // CLR_NONE stands for no colour of its own; Paint then uses m_bk behind the text.
    COLORREF m_textBk = RGB(255, 255, 255);
    COLORREF m_text = RGB(0, 0, 0);
    // Handles as the caller set them, indexed by the list kind in wParam. The model hands the old
    // one back and destroys none.
    HIMAGELIST m_images[3] = {nullptr, nullptr, nullptr};
    int m_mark = -1;
    // The first item drawn. LVM_ENSUREVISIBLE moves it and deleting all items resets it.
    int m_top = 0;
};

}  // namespace

// The class itself is local to this source, so other code gets a list view model only through this
// function and owns the result.
std::unique_ptr<WindowModel> MakeListViewModel() { return std::make_unique<ListViewModel>(); }

}  // namespace qnui::detail
