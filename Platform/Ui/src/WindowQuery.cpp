// Relations between windows, texts, styles, window data and dialog items.
#include <algorithm>

#include "Ui/Screen.h"
#include "WindowCore.h"

namespace qnui::detail {

// Answers questions about windows from the window table and changes their links, styles and texts.
// The children and topLevel lists are kept in z-order with the top window first, and the same
// order serves as tab order. WS_CHILD decides which links count: a child is found through its
// parent's children, other windows through topLevel and their owner. Texts and check states are
// not read from the record here but asked for by message, so a window's own handlers can answer.
std::vector<HWND> GroupOf(HWND control)
{
    Window* w = Find(control);
    if (!w || !(w->style & WS_CHILD)) return {control};
    Window* p = Find(w->parent);
    if (!p) return {control};
    const auto& sib = p->children;
    auto it = std::find(sib.begin(), sib.end(), control);
    if (it == sib.end()) return {control};
    std::size_t i = static_cast<std::size_t>(it - sib.begin());
    std::size_t start = i;
    // Walks back to the nearest sibling with WS_GROUP, or to the first sibling if none has it.
    // With siblings A (group), B, C (group), D, the control B gives start 0 and the group A, B; D
    // gives start 2 and the group C, D.
    while (start > 0) {
        Window* s = Find(sib[start]);
        if (s && (s->style & WS_GROUP)) break;
        --start;
    }
    std::vector<HWND> group;
    for (std::size_t k = start; k < sib.size(); ++k) {
        Window* s = Find(sib[k]);
        // The test k > start lets the first member carry WS_GROUP itself without ending its own
        // group at once.
        if (k > start && s && (s->style & WS_GROUP)) break;
        group.push_back(sib[k]);
    }
    return group;
}

namespace {

// Controls of a dialog in tab order, looking into nested child dialogs.
void CollectControls(HWND parent, std::vector<HWND>& out)
{
    Window* p = Find(parent);
    if (!p) return;
    for (HWND c : p->children) {
        Window* w = Find(c);
        if (!w) continue;
        // A container is not listed itself, its controls take its place in the order; a hidden
        // container is left out with all it holds.
        if (w->isDialog || (w->exStyle & WS_EX_CONTROLPARENT)) {
            if (w->style & WS_VISIBLE) CollectControls(c, out);
        } else {
            out.push_back(c);
        }
    }
}

bool CanTabTo(HWND h)
{
    Window* w = Find(h);
    return w && (w->style & WS_TABSTOP) && IsReallyVisible(h) && !(w->style & WS_DISABLED);
}

HWND Desktop()
{
    static HWND desktop = nullptr;
    // The handle is checked against the table each time, so a desktop window that was destroyed is
    // made anew.
    if (desktop && Find(desktop)) return desktop;
    auto w = std::make_unique<Window>();
    w->hwnd = Table().NewHandle();
    w->className = "#32769";
    w->style = WS_POPUP | WS_VISIBLE;
    w->rect = qnui::Screen::Instance().Bounds();
    w->normalRect = w->rect;
    desktop = w->hwnd;
    // Entered in the handle map but not in topLevel, so that painting and TopLevelWindows do not
    // come across it.
    Table().Insert(std::move(w));
    return desktop;
}

}  // namespace

}  // namespace qnui::detail

using namespace qnui::detail;

HWND GetParent(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    // For a window without WS_CHILD the answer is its owner, which may be null.
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND parent)
{
    WindowTable& t = Table();
    Window* w = Find(child);
    Window* p = Find(parent);
    if (!w || (parent && !p)) return nullptr;
    // Read before the links change, because the result depends on WS_CHILD and on the parent and
    // owner fields rewritten below.
    HWND old = GetParent(child);
    if (Window* op = Find(w->parent)) {
        auto& c = op->children;
        c.erase(std::remove(c.begin(), c.end(), child), c.end());
    }
    auto& top = t.topLevel;
    top.erase(std::remove(top.begin(), top.end(), child), top.end());
    if (p) {
        w->parent = parent;
        // The style must change together with the lists: GetParent, GetWindow and IsChild choose
        // between parent and owner links by WS_CHILD.
        w->style = (w->style | WS_CHILD) & ~WS_POPUP;
        w->owner = nullptr;
        // The front of the list is the top of the z-order, so the window lands above its new
        // siblings.
        p->children.insert(p->children.begin(), child);
    } else {
        w->parent = nullptr;
        w->style &= ~WS_CHILD;
        top.insert(top.begin(), child);
    }
    Invalidate(child, true);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    switch (flags) {
    case GA_PARENT:
        // Unlike GetParent, this gives the desktop and not the owner for a window that is no
        // child.
        return (w->style & WS_CHILD) ? w->parent : ::GetDesktopWindow();
    case GA_ROOT:
        return TopLevelOf(hwnd);
    case GA_ROOTOWNER: {
        HWND h = TopLevelOf(hwnd);
        // Climbs parents and owners in turn. For a control in a dialog owned by a frame,
        // TopLevelOf gives the dialog, its owner leads to the frame, and the frame has no owner,
        // so the frame is returned.
        while (Window* o = Find(h)) {
            if (!o->owner) break;
            h = TopLevelOf(o->owner);
        }
        return h;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    // Children and owner are answered before the sibling search, as they do not depend on the
    // window's place in a list.
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    const std::vector<HWND>* list = &Table().topLevel;
    if ((w->style & WS_CHILD) && Find(w->parent)) list = &Find(w->parent)->children;
    auto it = std::find(list->begin(), list->end(), hwnd);
    if (it == list->end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST:
        return list->front();
    case GW_HWNDLAST:
        return list->back();
    case GW_HWNDNEXT:
        // Next means one step down in the z-order, previous one step up; both ends give null
        // instead of wrapping round.
        return it + 1 == list->end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == list->begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd) return Table().topLevel.empty() ? nullptr : Table().topLevel.front();
    return ::GetWindow(hwnd, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = Find(hwnd);
    // Follows parents as long as WS_CHILD is set, so deeper descendants count too, but a dialog is
    // no child of its owner, nor a window of itself.
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* d = Find(dialog);
    if (!d) return nullptr;
    // Searches direct children alone. If several share an id, the topmost one is returned.
    for (HWND c : d->children)
        if (Window* w = Find(c); w && w->id == static_cast<UINT>(id)) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}

HWND GetDesktopWindow() { return Desktop(); }

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> all;
    CollectControls(dialog, all);
    std::vector<HWND> tabs;
    for (HWND h : all)
        if (CanTabTo(h) || h == control) tabs.push_back(h);
    if (tabs.empty()) return nullptr;
    auto it = std::find(tabs.begin(), tabs.end(), control);
    std::size_t n = tabs.size();
    // If the control is not in the list, the start is chosen so that the first step lands on an
    // end: with 3 tabs, forward gives (2 + 1) % 3 = 0 and backward (0 + 3 - 1) % 3 = 2.
    std::size_t start = it == tabs.end() ? (previous ? 0 : n - 1) : static_cast<std::size_t>(it - tabs.begin());
    // Step n comes back to the start, so a lone tab stop is returned as its own successor.
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t i = previous ? (start + n - step % n) % n : (start + step) % n;
        if (CanTabTo(tabs[i])) return tabs[i];
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND, HWND control, BOOL previous)
{
    std::vector<HWND> group = GroupOf(control);
    auto it = std::find(group.begin(), group.end(), control);
    if (it == group.end()) return control;
    std::size_t n = group.size(), start = static_cast<std::size_t>(it - group.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t i = previous ? (start + n - step) % n : (start + step) % n;
        Window* w = Find(group[i]);
        if (w && IsReallyVisible(group[i]) && !(w->style & WS_DISABLED)) return group[i];
    }
    // No member of the group can be used, so the caller gets the control it passed in, not null.
    return control;
}

std::vector<HWND> TopLevelWindows() { return Table().topLevel; }

BOOL EnumChildWindows(HWND parent, BOOL (*proc)(HWND, LPARAM), LPARAM param)
{
    Window* p = Find(parent);
    if (!p || !proc) return FALSE;
    // A copy, because the callback may create, move or destroy windows while the walk goes on.
    std::vector<HWND> kids = p->children;
    for (HWND c : kids) {
        if (!Find(c)) continue;
        if (!proc(c, param)) return FALSE;
        // A nested FALSE also comes back when the callback destroyed c, and that must not end the
        // walk over its siblings; hence the second look at c and its children.
        if (!EnumChildWindows(c, proc, param) && Find(c) && !Find(c)->children.empty()) return FALSE;
    }
    return TRUE;
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text)
{
    if (!Find(hwnd)) return FALSE;
    // A null text is sent as an empty one, so handlers of WM_SETTEXT get a valid pointer from
    // here.
    return ::SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount)
{
    if (!Find(hwnd) || !buffer || maxCount <= 0) return 0;
    return static_cast<int>(::SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                          reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    if (!Find(hwnd)) return 0;
    return static_cast<int>(::SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text) { return ::SetWindowText(::GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int maxCount)
{
    return static_cast<UINT>(::GetWindowText(::GetDlgItem(dialog, id), buffer, maxCount));
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE:
        // Going through LONG extends the sign: a style of 0x80000000 becomes -2147483648. Casting
        // the result back to DWORD restores the bits.
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID:
        return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->owner);
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    LONG_PTR old = ::GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE:
        // Just the bits are stored. Unlike EnableWindow and SetParent, this sends no message and
        // leaves the focus and the window lists as they are.
        w->style = static_cast<DWORD>(value);
        Invalidate(hwnd, true);
        break;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        Invalidate(hwnd, true);
        break;
    case GWL_ID:
        w->id = static_cast<UINT>(value);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case GWLP_HWNDPARENT:
        // A child keeps its links untouched, yet the call still returns the old owner.
        if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
        break;
    default:
        return 0;
    }
    return old;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND b = ::GetDlgItem(dialog, id);
    if (!b) return FALSE;
    ::SendMessage(b, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND b = ::GetDlgItem(dialog, id);
    return b ? static_cast<UINT>(::SendMessage(b, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    // Ids in the range without a control are skipped; the others are cleared, apart from checkId.
    for (int id = firstId; id <= lastId; ++id)
        if (HWND b = ::GetDlgItem(dialog, id)) ::SendMessage(b, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}
