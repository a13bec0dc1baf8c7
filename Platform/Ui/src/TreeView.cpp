// The tree view (the "SysTreeView32" class): items, expansion, selection.
#include <algorithm>
#include <cstring>
#include <map>

#include "ClassLib/StrUtil.h"
#include "Models.h"
#include "Ui/TreeCtrl.h"

namespace qnui::detail {

namespace {

// Holds a tree of items in memory and answers the tree view messages from it. Handle decodes a
// message and passes it to a helper such as Insert, Delete, Expand or Select, while Paint walks
// the visible rows from the top one down. Nodes sit in m_nodes under their handle's number,
// sibling order sits in m_roots and in each node's children, and m_caret, m_drop and m_first refer
// to items by handle. Notifications run the parent's code, which may delete items or destroy the
// window, so helpers such as Select and RemoveOne check Find(hwnd) and look the node up again
// before going on.
class TreeViewModel : public WrapperOf<CTreeCtrl> {
public:
    struct Node {
        // Null for a top-level item, whose place is then kept in m_roots.
        HTREEITEM parent = nullptr;
        // In display order. An item is listed here or in m_roots, and its node is in m_nodes;
        // Insert and RemoveOne keep the two in step.
        std::vector<HTREEITEM> children;
        std::string text;
        int image = 0;
        int selectedImage = 0;
        UINT state = 0;
        LPARAM param = 0;
        // Set by the owner to mark an item as expandable before it has children. Expand then
        // accepts it, which lets a TVN_ITEMEXPANDING handler insert the children on demand.
        int cChildren = 0;
    };

    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        // Meaningful only for messages that carry a handle in lParam; the other cases read lp or
        // wp themselves and ignore this.
        auto item = reinterpret_cast<HTREEITEM>(lp);
        // Selection and expansion by the user arrive as messages of their own, so the parent can
        // be told TVC_BYMOUSE and is notified of each expansion, not just the first.
        if (msg == UserSelectMessage()) {
            result = Select(hwnd, item, TVC_BYMOUSE);
            return true;
        }
        if (msg == UserExpandMessage()) {
            result = Expand(hwnd, item, static_cast<UINT>(wp), true);
            return true;
        }
        switch (msg) {
        case TVM_INSERTITEM:
            result = reinterpret_cast<LRESULT>(Insert(reinterpret_cast<TVINSERTSTRUCT*>(lp)));
            Invalidate(hwnd, true);
            return true;
        case TVM_DELETEITEM:
            if (!item || item == TVI_ROOT) {
                // A copy, because each Delete takes its item out of m_roots while the loop is
                // running.
                std::vector<HTREEITEM> roots = m_roots;
                for (HTREEITEM r : roots) Delete(hwnd, r);
                result = TRUE;
            } else {
                result = Delete(hwnd, item) ? TRUE : FALSE;
            }
            Invalidate(hwnd, true);
            return true;
        case TVM_EXPAND:
            result = Expand(hwnd, item, static_cast<UINT>(wp), false);
            return true;
        case TVM_GETNEXTITEM:
            result = reinterpret_cast<LRESULT>(Next(item, static_cast<UINT>(wp)));
            return true;
        case TVM_SELECTITEM:
            switch (wp) {
            case TVGN_CARET:
                result = Select(hwnd, item, TVC_UNKNOWN);
                return true;
            case TVGN_DROPHILITE:
                if (Node* old = Get(m_drop)) old->state &= ~TVIS_DROPHILITED;
                // An unknown or null item clears the highlight, and the result is still TRUE. The
                // flag is taken off the old item first, so no more than one item gets it from
                // here.
                m_drop = Get(item) ? item : nullptr;
                if (Node* n = Get(m_drop)) n->state |= TVIS_DROPHILITED;
                Invalidate(hwnd, true);
                result = TRUE;
                return true;
            case TVGN_FIRSTVISIBLE:
                if (!Get(item)) {
                    result = FALSE;
                    return true;
                }
                // The ancestors are opened first, since FirstVisible ignores an m_first that is
                // hidden and falls back to the first root.
                ExpandAncestors(hwnd, item);
                m_first = item;
                Invalidate(hwnd, true);
                result = TRUE;
                return true;
            default:
                result = FALSE;
                return true;
            }
        case TVM_GETITEM: {
            auto* tv = reinterpret_cast<TVITEM*>(lp);
            Node* n = tv ? Get(tv->hItem) : nullptr;
            if (!n) {
                result = FALSE;
                return true;
            }
            if (tv->mask & TVIF_TEXT) CopyText(n->text, tv->pszText, tv->cchTextMax);
            if (tv->mask & TVIF_IMAGE) tv->iImage = n->image;
            if (tv->mask & TVIF_SELECTEDIMAGE) tv->iSelectedImage = n->selectedImage;
            // A zero stateMask means all bits. If an item is selected and expanded, stateMask
            // TVIS_SELECTED returns just that bit, while stateMask 0 returns both.
            if (tv->mask & TVIF_STATE) tv->state = tv->stateMask ? (n->state & tv->stateMask) : n->state;
            if (tv->mask & TVIF_PARAM) tv->lParam = n->param;
            // Reported as 0 or 1 and never as a count, whatever the owner stored in cChildren.
            if (tv->mask & TVIF_CHILDREN) tv->cChildren = (!n->children.empty() || n->cChildren) ? 1 : 0;
            result = TRUE;
            return true;
        }
        case TVM_SETITEM: {
            auto* tv = reinterpret_cast<TVITEM*>(lp);
            Node* n = tv ? Get(tv->hItem) : nullptr;
            if (!n) {
                result = FALSE;
                return true;
            }
            Apply(*n, *tv);
            Invalidate(hwnd, true);
            result = TRUE;
            return true;
        }
        case TVM_GETITEMSTATE: {
            Node* n = Get(reinterpret_cast<HTREEITEM>(wp));
            result = n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lp)) : 0;
            return true;
        }
        case TVM_GETCOUNT:
            result = static_cast<LRESULT>(m_nodes.size());
            return true;
        case TVM_GETVISIBLECOUNT: {
            RECT c{};
            ::GetClientRect(hwnd, &c);
            // Whole rows only: a client height of 100 with rows of 16 gives 6, although Paint also
            // draws the cut-off seventh.
            result = m_itemHeight > 0 ? c.bottom / m_itemHeight : 0;
            return true;
        }
        case TVM_GETITEMRECT:
            result = ItemRect(hwnd, reinterpret_cast<RECT*>(lp), wp != 0);
            return true;
        case TVM_GETINDENT:
            result = m_indent;
            return true;
        case TVM_SETINDENT:
            m_indent = std::max(0, static_cast<int>(wp));
            Invalidate(hwnd, true);
            result = 0;
            return true;
        case TVM_GETITEMHEIGHT:
            result = m_itemHeight;
            return true;
        case TVM_SETITEMHEIGHT:
            result = m_itemHeight;
            // Read as a signed short, so that -1 counts as negative and restores the default. The
            // height thus stays above zero, which the division in ScrollTo depends on.
            if (static_cast<int>(static_cast<short>(wp)) > 0) m_itemHeight = static_cast<short>(wp);
            else m_itemHeight = 16;
            Invalidate(hwnd, true);
            return true;
        case TVM_SETTEXTCOLOR:
            result = m_text;
            m_text = static_cast<COLORREF>(lp);
            return true;
        case TVM_GETTEXTCOLOR:
            result = m_text;
            return true;
        case TVM_SETBKCOLOR:
            result = m_bk;
            m_bk = static_cast<COLORREF>(lp);
            return true;
        case TVM_GETBKCOLOR:
            result = m_bk;
            return true;
        case TVM_SETIMAGELIST:
            // TVSIL_STATE picks the state image slot; any other value picks the normal one.
            result = ReplaceHandle(hwnd, wp == TVSIL_STATE ? m_stateImages : m_images, lp);
            return true;
        case TVM_GETIMAGELIST:
            result = reinterpret_cast<LRESULT>(wp == TVSIL_STATE ? m_stateImages : m_images);
            return true;
        case TVM_ENSUREVISIBLE:
            if (!Get(item)) {
                result = FALSE;
                return true;
            }
            // Opening comes before scrolling, because ScrollTo cannot tell a hidden row from one
            // above the view: RowOf gives -1 for both.
            ExpandAncestors(hwnd, item);
            ScrollTo(hwnd, item);
            result = TRUE;
            return true;
        case TVM_SORTCHILDREN:
            result = Sort(item, wp != 0);
            Invalidate(hwnd, true);
            return true;
        case WM_LBUTTONDOWN:
        // A press only moves the focus. Selection comes through UserSelectMessage, and the click
        // is reported on release.
        case WM_RBUTTONDOWN:
            ::SetFocus(hwnd);
            result = 0;
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            NMHDR h{};
            NotifyParent(hwnd, &h, msg == WM_LBUTTONUP ? NM_CLICK : NM_RCLICK);
            result = 0;
            return true;
        }
        // The toggle acts on the caret item, not on the mouse position. Find is asked after the
        // notification, as its handler may have destroyed the window.
        case WM_LBUTTONDBLCLK: {
            NMHDR h{};
            // A double click expands or collapses the item unless the parent takes it.
            if (!NotifyParent(hwnd, &h, NM_DBLCLK) && Find(hwnd) && m_caret) Expand(hwnd, m_caret, TVE_TOGGLE, true);
            result = 0;
            return true;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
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
        HBRUSH bk = ::CreateSolidBrush(m_bk == CLR_NONE ? ::GetSysColor(COLOR_WINDOW) : m_bk);
        ::FillRect(dc, &c, bk);
        ::DeleteObject(bk);
        bool focused = ::GetFocus() == hwnd;
        Window* w = Find(hwnd);
        // Without the focus the selection is drawn only under TVS_SHOWSELALWAYS, and then in the
        // button face colour instead of the highlight.
        bool showSel = focused || (w && (w->style & TVS_SHOWSELALWAYS));
        HTREEITEM h = FirstVisible();
        // The test uses the row's top edge, so a partly visible last row is drawn too. With a
        // height of 100 and rows of 16, row 6 starts at 96 and is painted; row 7 would start at
        // 112 and ends the loop.
        for (int row = 0; h && row * m_itemHeight < c.bottom; ++row, h = NextVisible(h)) {
            RECT r{};
            std::memcpy(&r, &h, sizeof h);  // the item goes in the rectangle's first bytes
            if (!ItemRect(hwnd, &r, true)) continue;
            // The handle comes from the walk over existing nodes, so operator[] finds an entry
            // here and does not create one.
            Node& n = m_nodes[Key(h)];
            bool sel = (n.state & TVIS_SELECTED) && showSel;
            if (sel) {
                ::FillRect(dc, &r, ::GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
                ::SetTextColor(dc, ::GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                ::SetBkColor(dc, ::GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            } else {
                ::SetTextColor(dc, m_text == CLR_NONE ? ::GetSysColor(COLOR_WINDOWTEXT) : m_text);
                ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
            }
            ::DrawText(dc, n.text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }

private:
    // A handle is not an address to follow. Insert makes it from the m_next counter, and this
    // turns it back into the number that serves as the map key.
    static std::uintptr_t Key(HTREEITEM h) { return reinterpret_cast<std::uintptr_t>(h); }

    // Gives null for a handle that is unknown, deleted or null, so callers use it as their
    // validity test. The pointer stays good while other nodes come and go, as std::map does not
    // move its elements, but it dies with its own node.
    Node* Get(HTREEITEM h)
    {
        auto it = m_nodes.find(Key(h));
        return it == m_nodes.end() ? nullptr : &it->second;
    }

    // A null parent means the top level. Any other parent must already exist, because operator[]
    // would otherwise add an empty node for it.
    std::vector<HTREEITEM>& ChildrenOf(HTREEITEM parent) { return parent ? m_nodes[Key(parent)].children : m_roots; }

    static void Apply(Node& n, const TVITEM& tv)
    {
        if (tv.mask & TVIF_TEXT) n.text = tv.pszText ? tv.pszText : "";
        if (tv.mask & TVIF_IMAGE) n.image = tv.iImage;
        if (tv.mask & TVIF_SELECTEDIMAGE) n.selectedImage = tv.iSelectedImage;
        // Replaces only the masked bits. With state 0110, mask 0010 and new value 0001, the kept
        // part is 0100 and the new part is 0, so the result is 0100.
        if (tv.mask & TVIF_STATE) n.state = (n.state & ~tv.stateMask) | (tv.state & tv.stateMask);
        if (tv.mask & TVIF_PARAM) n.param = tv.lParam;
        if (tv.mask & TVIF_CHILDREN) n.cChildren = tv.cChildren;
    }

    HTREEITEM Insert(const TVINSERTSTRUCT* ins)
    {
        if (!ins) return nullptr;
        // TVI_ROOT and null both mean the top level, which is stored as null. An unknown parent
        // makes the insert fail with a null handle.
        HTREEITEM parent = ins->hParent == TVI_ROOT ? nullptr : ins->hParent;
        if (parent && !Get(parent)) return nullptr;
        Node n;
        n.parent = parent;
        Apply(n, ins->item);
        // Selection belongs to m_caret and Select alone. A new item arriving with this bit set
        // would be painted as selected without being the caret item.
        n.state &= ~TVIS_SELECTED;
        HTREEITEM h = reinterpret_cast<HTREEITEM>(m_next);
        // The counter only goes up, so the handle of a deleted item is not given to a new one and
        // a stale handle simply fails in Get.
        m_next += 1;
        std::vector<HTREEITEM>& sib = ChildrenOf(parent);
        // The end is the default. It serves TVI_LAST, a null handle and an hInsertAfter that is
        // not a sibling under this parent.
        auto pos = sib.end();
        HTREEITEM after = ins->hInsertAfter;
        if (after == TVI_FIRST) {
            pos = sib.begin();
        } else if (after == TVI_SORT) {
            // Stops at the first sibling whose text sorts after the new one, so equal texts keep
            // their order of insertion. With "a" and "C" present, "b" lands before "C". This gives
            // a sorted list only if the siblings are already sorted.
            pos = std::find_if(sib.begin(), sib.end(), [&](HTREEITEM s) {
                return qnstr::CompareNoCase(m_nodes[Key(s)].text, n.text) > 0;
            });
        } else if (after != TVI_LAST && after) {
            auto it = std::find(sib.begin(), sib.end(), after);
            if (it != sib.end()) pos = it + 1;
        }
        sib.insert(pos, h);
        m_nodes[Key(h)] = std::move(n);
        // The first root becomes the top row as soon as there is one.
        if (!m_first) m_first = m_roots.empty() ? nullptr : m_roots.front();
        return h;
    }

    // Deletes the item and everything below it, children before their
    // parent, each told to the parent window. The walk keeps its own stack,
    // so a tree of any depth goes without exhausting the thread's stack.
    bool Delete(HWND hwnd, HTREEITEM top)
    {
        Node* n = Get(top);
        if (!n) return false;
        struct Pending {
            HTREEITEM item;
            // A copy, because RemoveOne shrinks the node's own children list while this walk is
            // still going through it. For A with children B and C, and D under B, the order is D,
            // B, C, A.
            std::vector<HTREEITEM> kids;
            std::size_t next = 0;
        };
        std::vector<Pending> stack;
        stack.push_back({top, n->children});
        while (!stack.empty()) {
            Pending& p = stack.back();
            if (p.next < p.kids.size()) {
                HTREEITEM k = p.kids[p.next++];
                // The child may have been removed by a notification handler, in which case it is
                // skipped. The push can move the stack's storage and leave p dangling, so the loop
                // starts over at once.
                if (Node* kn = Get(k)) stack.push_back({k, kn->children});
                continue;
            }
            // Taken before the pop, which destroys the entry that p refers to.
            const HTREEITEM h = p.item;
            stack.pop_back();
            const bool removed = RemoveOne(hwnd, h);
            // The top item is at the bottom of the stack, so its removal finishes the walk.
            if (h == top) return removed;
            // A notification that destroyed the window ends the walk: the
            // model is gone with it.
            if (!Find(hwnd)) return false;
        }
        return false;
    }

    // Removes one item whose children are gone, after telling the parent.
    bool RemoveOne(HWND hwnd, HTREEITEM h)
    {
        Node* n = Get(h);
        if (!n) return false;
        NMTREEVIEW nm{};
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = h;
        // The parent gets its own value back here and can release whatever it attached to the
        // item, while the node still exists.
        nm.itemOld.lParam = n->param;
        Notify(hwnd, nm, TVN_DELETEITEM);
        // The handler may have destroyed the window or deleted this very item, so nothing read
        // before the call can be relied on.
        if (!Find(hwnd) || !(n = Get(h))) return false;
        std::vector<HTREEITEM>& sib = ChildrenOf(n->parent);
        sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
        // No stored handle may outlive its node. The selection becomes empty without a
        // TVN_SELCHANGED, and the top row falls back to the first root.
        if (m_caret == h) m_caret = nullptr;
        if (m_drop == h) m_drop = nullptr;
        m_nodes.erase(Key(h));
        if (m_first == h || !Get(m_first)) m_first = m_roots.empty() ? nullptr : m_roots.front();
        return true;
    }

    // Accepts a null node, as when nothing is selected. State and param then keep what the
    // structure held, which is zero in a fresh one.
    static void FillItem(TVITEM& out, HTREEITEM h, const Node* n)
    {
        out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        out.hItem = h;
        if (n) {
            out.state = n->state;
            out.lParam = n->param;
        }
    }

    LRESULT Expand(HWND hwnd, HTREEITEM h, UINT code, bool user)
    {
        Node* n = Get(h);
        if (!n) return FALSE;
        // The low two bits hold the action and the rest are flags: TVE_COLLAPSE with
        // TVE_COLLAPSERESET is 0x8001, which leaves 1, a collapse.
        UINT action = code & 3;
        bool expanded = (n->state & TVIS_EXPANDED) != 0;
        bool expand = action == TVE_EXPAND || (action == TVE_TOGGLE && !expanded);
        if (action == 0) return FALSE;
        // An item with neither children nor the cChildren mark cannot be expanded or collapsed.
        if (n->children.empty() && !n->cChildren) return FALSE;
        // A programmatic expansion tells the parent only the first time.
        bool notify = user || !(n->state & TVIS_EXPANDEDONCE);
        NMTREEVIEW nm{};
        nm.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
        FillItem(nm.itemNew, h, n);
        // A nonzero reply from the parent forbids the change, and the state has not been touched
        // yet.
        if (notify && Notify(hwnd, nm, TVN_ITEMEXPANDING)) return FALSE;
        if (!Find(hwnd) || !(n = Get(h))) return FALSE;
        if (expand) n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
        else n->state &= ~TVIS_EXPANDED;
        if (!expand && (code & TVE_COLLAPSERESET)) {
            // A copy again, since Delete edits the node's children during the loop.
            std::vector<HTREEITEM> kids = n->children;
            for (HTREEITEM k : kids) Delete(hwnd, k);
            // With the mark cleared, the next expansion from code notifies the parent again, which
            // gives it the chance to refill the item.
            if ((n = Get(h))) n->state &= ~TVIS_EXPANDEDONCE;
        }
        // The selection must not stay on a row that just became hidden, so it moves up to the
        // collapsed item. This goes through Select, so the parent is notified and can refuse.
        if (!expand && IsInside(m_caret, h)) Select(hwnd, h, TVC_UNKNOWN);
        if (!expand && IsInside(m_first, h)) m_first = h;
        Invalidate(hwnd, true);
        if (notify && (n = Get(h))) {
            nm.hdr = NMHDR{};
            FillItem(nm.itemNew, h, n);
            Notify(hwnd, nm, TVN_ITEMEXPANDED);
        }
        return TRUE;
    }

    // True when `h` lies strictly below `ancestor`.
    bool IsInside(HTREEITEM h, HTREEITEM ancestor)
    {
        // A null handle ends the loop at once with false, so an empty m_caret or m_first can be
        // passed as it is.
        for (Node* n = Get(h); n && n->parent; n = Get(n->parent))
            if (n->parent == ancestor) return true;
        return false;
    }

    void ExpandAncestors(HWND hwnd, HTREEITEM h)
    {
        std::vector<HTREEITEM> chain;
        for (Node* n = Get(h); n && n->parent; n = Get(n->parent)) chain.push_back(n->parent);
        // The chain was gathered from the nearest parent upwards, so going backwards opens the
        // outermost first: for C under B under A, A and then B. Each is looked up anew, because an
        // expansion handler may have deleted it. The parent may also refuse, and then the item
        // stays hidden.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            Node* p = Get(*it);
            if (p && !(p->state & TVIS_EXPANDED)) Expand(hwnd, *it, TVE_EXPAND, false);
        }
    }

    LRESULT Select(HWND hwnd, HTREEITEM h, UINT action)
    {
        // Null is allowed and clears the selection; an unknown handle is refused.
        if (h && !Get(h)) return FALSE;
        // Selecting the current item again succeeds without any notification.
        if (h == m_caret) return TRUE;
        NMTREEVIEW nm{};
        nm.action = action;
        FillItem(nm.itemOld, m_caret, Get(m_caret));
        FillItem(nm.itemNew, h, Get(h));
        if (Notify(hwnd, nm, TVN_SELCHANGING)) return FALSE;
        if (!Find(hwnd) || (h && !Get(h))) return FALSE;
        // Read after the notification, whose handler may itself have changed the selection.
        HTREEITEM old = m_caret;
        if (Node* o = Get(old)) o->state &= ~TVIS_SELECTED;
        m_caret = h;
        if (Node* n = Get(h)) n->state |= TVIS_SELECTED;
        if (h) {
            ExpandAncestors(hwnd, h);
            ScrollTo(hwnd, h);
        }
        Invalidate(hwnd, true);
        nm.hdr = NMHDR{};
        // Filled in again so that TVN_SELCHANGED carries the new state bits, with TVIS_SELECTED
        // moved from the old item to the new one.
        FillItem(nm.itemOld, old, Get(old));
        FillItem(nm.itemNew, h, Get(h));
        Notify(hwnd, nm, TVN_SELCHANGED);
        return TRUE;
    }

    // Visible means that every ancestor is expanded. It does not say whether the row lies inside
    // the window's client area.
    bool Visible(HTREEITEM h)
    {
        for (Node* n = Get(h); n && n->parent; n = Get(n->parent)) {
            Node* p = Get(n->parent);
            if (!p || !(p->state & TVIS_EXPANDED)) return false;
        }
        return Get(h) != nullptr;
    }

    HTREEITEM FirstVisible()
    {
        if (m_first && Visible(m_first)) return m_first;
        return m_roots.empty() ? nullptr : m_roots.front();
    }

    HTREEITEM NextSibling(HTREEITEM h)
    {
        Node* n = Get(h);
        if (!n) return nullptr;
        std::vector<HTREEITEM>& sib = ChildrenOf(n->parent);
        auto it = std::find(sib.begin(), sib.end(), h);
        // The test for end comes first, as stepping past it would be undefined.
        return it == sib.end() || it + 1 == sib.end() ? nullptr : *(it + 1);
    }

    HTREEITEM PrevSibling(HTREEITEM h)
    {
        Node* n = Get(h);
        if (!n) return nullptr;
        std::vector<HTREEITEM>& sib = ChildrenOf(n->parent);
        auto it = std::find(sib.begin(), sib.end(), h);
        return it == sib.end() || it == sib.begin() ? nullptr : *(it - 1);
    }

    // Goes down to the first child of an expanded item, else to the next sibling, else to the next
    // sibling of the nearest ancestor that has one. With A expanded over B, and C after A, the
    // order is A, B, C, then null. The start should itself be visible.
    HTREEITEM NextVisible(HTREEITEM h)
    {
        Node* n = Get(h);
        if (!n) return nullptr;
        if ((n->state & TVIS_EXPANDED) && !n->children.empty()) return n->children.front();
        for (HTREEITEM cur = h; cur; cur = Get(cur)->parent) {
            if (HTREEITEM s = NextSibling(cur)) return s;
            if (!Get(cur)->parent) break;
        }
        return nullptr;
    }

    // Follows the last child down while each item is expanded, and returns the item itself if it
    // is collapsed or has no children.
    HTREEITEM LastVisibleBelow(HTREEITEM h)
    {
        for (Node* n = Get(h); n && (n->state & TVIS_EXPANDED) && !n->children.empty(); n = Get(h))
            h = n->children.back();
        return h;
    }

    // The reverse of NextVisible: the lowest open row under the previous sibling, or the parent
    // when there is none. A first root has neither and gives null.
    HTREEITEM PrevVisible(HTREEITEM h)
    {
        Node* n = Get(h);
        if (!n) return nullptr;
        if (HTREEITEM p = PrevSibling(h)) return LastVisibleBelow(p);
        return n->parent;
    }

    HTREEITEM Next(HTREEITEM h, UINT code)
    {
        switch (code) {
        case TVGN_ROOT:
            return m_roots.empty() ? nullptr : m_roots.front();
        case TVGN_NEXT:
            return NextSibling(h);
        case TVGN_PREVIOUS:
            return PrevSibling(h);
        case TVGN_PARENT: {
            Node* n = Get(h);
            return n ? n->parent : nullptr;
        }
        case TVGN_CHILD: {
            if (!h || h == TVI_ROOT) return m_roots.empty() ? nullptr : m_roots.front();
            Node* n = Get(h);
            return n && !n->children.empty() ? n->children.front() : nullptr;
        }
        case TVGN_FIRSTVISIBLE:
            return FirstVisible();
        case TVGN_NEXTVISIBLE:
            // A hidden item has no place among the visible rows, so it has no neighbours there.
            return Visible(h) ? NextVisible(h) : nullptr;
        case TVGN_PREVIOUSVISIBLE:
            return Visible(h) ? PrevVisible(h) : nullptr;
        case TVGN_LASTVISIBLE:
            return m_roots.empty() ? nullptr : LastVisibleBelow(m_roots.back());
        case TVGN_DROPHILITE:
            return m_drop;
        case TVGN_CARET:
            return m_caret;
        default:
            return nullptr;
        }
    }

    int Depth(HTREEITEM h)
    {
        int d = 0;
        for (Node* n = Get(h); n && n->parent; n = Get(n->parent)) ++d;
        return d;
    }

    // The row of a visible item counted from the first visible one; -1 when above or hidden.
    int RowOf(HTREEITEM h)
    {
        if (!Visible(h)) return -1;
        int row = 0;
        // The walk does not stop at the window's bottom edge, so rows further down get a number
        // too. ScrollTo needs that to know how far to move.
        for (HTREEITEM v = FirstVisible(); v; v = NextVisible(v), ++row)
            if (v == h) return row;
        return -1;
    }

    void ScrollTo(HWND hwnd, HTREEITEM h)
    {
        RECT c{};
        ::GetClientRect(hwnd, &c);
        // At least one row, even in a window lower than a row, so that the loop below can stop at
        // row 0.
        int page = std::max(1, static_cast<int>(c.bottom) / m_itemHeight);
        int row = RowOf(h);
        if (row < 0) {
            m_first = h;  // above the view: it becomes the top
            return;
        }
        // Moves the top row down just far enough for the item to be the last full row. With a
        // height of 80 and rows of 16 the page is 5, so an item at row 7 takes three steps and
        // ends at row 4.
        while (row >= page && m_first) {
            m_first = NextVisible(FirstVisible());
            --row;
        }
    }

    LRESULT ItemRect(HWND hwnd, RECT* r, bool textOnly)
    {
        if (!r) return FALSE;
        HTREEITEM h = nullptr;
        // The caller passes the handle in the rectangle's first bytes, so it is read before
        // anything is written. On failure the rectangle is left as it came.
        std::memcpy(&h, r, sizeof h);
        Node* n = Get(h);
        int row = n ? RowOf(h) : -1;
        if (row < 0) return FALSE;
        RECT c{};
        ::GetClientRect(hwnd, &c);
        Window* w = Find(hwnd);
        int level = Depth(h) + ((w && (w->style & TVS_LINESATROOT)) ? 1 : 0);
        int top = row * m_itemHeight;
        if (!textOnly) {
            *r = RECT{0, top, c.right, top + m_itemHeight};
            return TRUE;
        }
        // An item at depth 2 under TVS_LINESATROOT has level 3, so with an indent of 19 its text
        // starts at 57, or at 76 when an image list is set.
        int left = level * m_indent + (m_images ? 16 + 3 : 0);
        int width = qnui::MeasureText(n->text, 12).cx + 4;
        *r = RECT{left, top, left + width, top + m_itemHeight};
        return TRUE;
    }

    LRESULT Sort(HTREEITEM h, bool recurse)
    {
        if (h && h != TVI_ROOT && !Get(h)) return FALSE;
        // Null and TVI_ROOT both sort the top level. The reference makes the sort act on the
        // stored list itself.
        std::vector<HTREEITEM>& kids = (h && h != TVI_ROOT) ? m_nodes[Key(h)].children : m_roots;
        SortItems(kids);
        if (recurse) {
            // Every level below, with a list of our own rather than the stack.
            std::vector<HTREEITEM> todo = kids;
            while (!todo.empty()) {
                const HTREEITEM k = todo.back();
                todo.pop_back();
                std::vector<HTREEITEM>& below = m_nodes[Key(k)].children;
                SortItems(below);
                // Children are queued only after their list is sorted in place. The order in which
                // levels are handled does not matter, as each list is sorted on its own.
                todo.insert(todo.end(), below.begin(), below.end());
            }
        }
        return TRUE;
    }

    void SortItems(std::vector<HTREEITEM>& items)
    {
        // Ignores case, and being stable it leaves items with equal text in their former order.
        std::stable_sort(items.begin(), items.end(), [&](HTREEITEM a, HTREEITEM b) {
            return qnstr::CompareNoCase(m_nodes[Key(a)].text, m_nodes[Key(b)].text) < 0;
        });
    }

    std::map<std::uintptr_t, Node> m_nodes;
    std::vector<HTREEITEM> m_roots;
    HTREEITEM m_caret = nullptr;
    HTREEITEM m_drop = nullptr;
    // The top row. It can point at an item that has since been hidden, so readers go through
    // FirstVisible.
    HTREEITEM m_first = nullptr;
    // Starts above zero, so no handle is mistaken for null, which stands for no item or the top
    // level.
    std::uintptr_t m_next = 0x1000;
    int m_indent = 19;
    int m_itemHeight = 16;
    // CLR_NONE means that no colour was set, and Paint then takes the system colour.
    COLORREF m_text = CLR_NONE;
    COLORREF m_bk = CLR_NONE;
    HIMAGELIST m_images = nullptr;
    HIMAGELIST m_stateImages = nullptr;
};

}  // namespace

std::unique_ptr<WindowModel> MakeTreeViewModel() { return std::make_unique<TreeViewModel>(); }

}  // namespace qnui::detail
