// Window rectangles, positions, z-order, show states and placement.
#include <algorithm>
#include <cstdlib>

#include "Ui/Screen.h"
#include "WindowCore.h"

namespace qnui::detail {

namespace {

// Computes window and client rectangles and carries out moves, sizing, z-order changes and show
// states. Insets gives the frame widths from which client areas and screen positions are derived.
// SetWindowPos, ShowWindow and SetWindowPlacement change the record and pass the new rectangle to
// ApplyRect, which sends WM_MOVE and WM_SIZE. These messages are sent synchronously and may
// destroy the window, so the show state and the remembered normal rectangle must be set before
// ApplyRect runs.
RECT Insets(DWORD style, DWORD exStyle, bool scrollBars)
{
    int f = 0;
    // The frame kinds do not add up; the thickest one present wins.
    if (style & WS_THICKFRAME) f = 4;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) f = 3;
    else if (style & WS_BORDER) f = 1;
    RECT r{f, f, f, f};
    // WS_CAPTION is made of two style bits, so both must be set to count as a caption. With
    // WS_THICKFRAME the top inset is 4 + 23 = 27, or 21 for a tool window.
    if ((style & WS_CAPTION) == WS_CAPTION) r.top += (exStyle & WS_EX_TOOLWINDOW) ? 17 : 23;
    // Unlike the frames, the two edges add up: with both present each side grows by 3.
    int edge = ((exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + ((exStyle & WS_EX_STATICEDGE) ? 1 : 0);
    r.left += edge;
    r.top += edge;
    r.right += edge;
    r.bottom += edge;
    if (scrollBars) {
        if (style & WS_VSCROLL) r.right += 17;
        if (style & WS_HSCROLL) r.bottom += 17;
    }
    return r;
}

UINT SizeType(const Window& w)
{
    if (w.showState == SW_SHOWMINIMIZED) return SIZE_MINIMIZED;
    if (w.showState == SW_SHOWMAXIMIZED) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

// Moves the window within its own list, the parent's children or the top-level windows. A handle
// that is not in that list as the place to follow puts the window in front.
void Reorder(Window& w, HWND after)
{
    WindowTable& t = Table();
    std::vector<HWND>* list = nullptr;
    if (Window* p = Find(w.parent); p && (w.style & WS_CHILD)) list = &p->children;
    else list = &t.topLevel;
    auto it = std::find(list->begin(), list->end(), w.hwnd);
    if (it == list->end()) return;
    // Must come before the erase: once removed, the window could not be found as its own
    // predecessor and would jump to the front.
    if (after == w.hwnd) return;
    list->erase(it);
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list->insert(list->begin(), w.hwnd);
    } else if (after == HWND_BOTTOM) {
        list->push_back(w.hwnd);
    } else {
        auto pos = std::find(list->begin(), list->end(), after);
        if (pos == list->end()) list->insert(list->begin(), w.hwnd);
        else list->insert(pos + 1, w.hwnd);
    }
}

// Changes the window rectangle and tells the window what changed.
void ApplyRect(HWND h, const RECT& nr, bool repaint)
{
    Window* w = Find(h);
    if (!w) return;
    RECT old = w->rect;
    // Taken before the rectangle changes, because the size test below compares client areas.
    RECT oldClient = ClientRectOf(*w);
    if (repaint) {
        // The parent must repaint the area the window may uncover.
        if (Window* p = Find(w->parent)) Invalidate(p->hwnd, true);
    }
    w->rect = nr;
    RECT nc = ClientRectOf(*w);
    bool moved = old.left != nr.left || old.top != nr.top;
    // A minimized client area is always empty, so comparing sizes would show no change; the extra
    // test makes sure WM_SIZE still goes out with SIZE_MINIMIZED.
    bool sized = oldClient.right != nc.right || oldClient.bottom != nc.bottom ||
                 w->showState == SW_SHOWMINIMIZED;
    if (repaint && (moved || sized)) Invalidate(h, true);
    if (moved) {
        RECT ins = NonClientInsets(w->style, w->exStyle);
        ::SendMessage(h, WM_MOVE, 0, MAKELPARAM(nr.left + ins.left, nr.top + ins.top));
    }
    if (sized) {
        // The WM_MOVE handler may have destroyed the window, so it is looked up again.
        if ((w = Find(h))) ::SendMessage(h, WM_SIZE, SizeType(*w), MAKELPARAM(nc.right, nc.bottom));
    }
}

MINMAXINFO DefaultMinMax(const Window& w)
{
    RECT work = qnui::Screen::Instance().WorkArea();
    RECT ins = NonClientInsets(w.style, w.exStyle);
    MINMAXINFO m{};
    // Pushes the frame outside the work area. The left inset also serves for the top, since the
    // top one includes the caption. With a frame of 4 and a work area of 1024 by 738 at the
    // origin, the position is (-4, -4) and the size 1032 by 746.
    m.ptMaxPosition = POINT{work.left - ins.left, work.top - ins.left};
    m.ptMaxSize = POINT{work.right - work.left + ins.left + ins.right,
                        work.bottom - work.top + ins.left + ins.right};
    m.ptMinTrackSize = POINT{::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK)};
    m.ptMaxTrackSize = POINT{::GetSystemMetrics(SM_CXMAXTRACK), ::GetSystemMetrics(SM_CYMAXTRACK)};
    return m;
}

void BecomeVisible(HWND h, bool activate)
{
    Window* w = Find(h);
    // An already visible window gets no message and is not activated again.
    if (!w || (w->style & WS_VISIBLE)) return;
    ::SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = Find(h))) return;
    // Set after WM_SHOWWINDOW, so the handler still sees the old state; BecomeHidden keeps the
    // same order.
    w->style |= WS_VISIBLE;
    Invalidate(h, true);
    if (!(w->style & WS_CHILD) && activate && !(w->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW)))
        ::SetActiveWindow(h);
    NoteShown(h);
}

void BecomeHidden(HWND h)
{
    WindowTable& t = Table();
    Window* w = Find(h);
    if (!w || !(w->style & WS_VISIBLE)) return;
    ::SendMessage(h, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = Find(h))) return;
    w->style &= ~WS_VISIBLE;
    if (Window* p = Find(w->parent)) Invalidate(p->hwnd, true);
    // The focus is dropped if it lies anywhere inside the hidden window.
    if (t.focus && (t.focus == h || ::IsChild(h, t.focus))) t.focus = nullptr;
    if (t.active == h) {
        t.active = nullptr;
        HWND next = nullptr;
        // A visible owner is preferred; otherwise the loop takes the first visible window from the
        // front that is not a tool window.
        if (w->owner && ::IsWindowVisible(w->owner)) next = w->owner;
        for (HWND other : t.topLevel) {
            if (next) break;
            Window* o = Find(other);
            if (o && other != h && (o->style & WS_VISIBLE) && !(o->exStyle & WS_EX_TOOLWINDOW)) next = other;
        }
        if (next) ::SetActiveWindow(next);
    }
}

}  // namespace

RECT NonClientInsets(DWORD style, DWORD exStyle) { return Insets(style, exStyle, true); }

RECT ClientRectOf(const Window& w)
{
    if (w.showState == SW_SHOWMINIMIZED) return RECT{0, 0, 0, 0};
    RECT ins = NonClientInsets(w.style, w.exStyle);
    // Clamped at zero, so a window narrower than its frame has an empty client area and not a
    // negative one.
    int cx = std::max<int>(0, (w.rect.right - w.rect.left) - ins.left - ins.right);
    int cy = std::max<int>(0, (w.rect.bottom - w.rect.top) - ins.top - ins.bottom);
    return RECT{0, 0, cx, cy};
}

// Works together with WindowRectOnScreen: each calls the other one level up until a top-level
// window, whose rectangle is already in screen coordinates, ends the climb.
POINT ClientOriginOnScreen(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return POINT{0, 0};
    RECT ins = NonClientInsets(w->style, w->exStyle);
    RECT r = WindowRectOnScreen(hwnd);
    return POINT{r.left + ins.left, r.top + ins.top};
}

RECT WindowRectOnScreen(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return RECT{};
    if (!(w->style & WS_CHILD) || !w->parent) return w->rect;
    POINT o = ClientOriginOnScreen(w->parent);
    // A child at (10, 10) in a window at (100, 100) with insets of 3 and 26 starts at (113, 136)
    // on the screen.
    return RECT{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
}

HWND TopLevelOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    while (w && (w->style & WS_CHILD) && w->parent) w = Find(w->parent);
    return w ? w->hwnd : nullptr;
}

// True only if the window and each parent up to the top-level one are visible. An unknown handle
// or a child without a parent gives false.
bool IsReallyVisible(HWND hwnd)
{
    for (Window* w = Find(hwnd); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!(w->style & WS_CHILD)) return true;
    }
    return false;
}

MINMAXINFO MinMaxOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return MINMAXINFO{};
    // The handler receives the defaults and overwrites what it wants to change, so a window that
    // ignores the message keeps them.
    MINMAXINFO m = DefaultMinMax(*w);
    ::SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m));
    return m;
}

}  // namespace qnui::detail

using namespace qnui::detail;

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (!Find(hwnd) || !rect) return FALSE;
    *rect = WindowRectOnScreen(hwnd);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = ClientRectOf(*w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    if (!Find(hwnd) || !point) return FALSE;
    POINT o = ClientOriginOnScreen(hwnd);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!Find(hwnd) || !point) return FALSE;
    POINT o = ClientOriginOnScreen(hwnd);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    // A null handle stands for the screen, whose origin is (0, 0).
    POINT a = from ? ClientOriginOnScreen(from) : POINT{0, 0};
    POINT b = to ? ClientOriginOnScreen(to) : POINT{0, 0};
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The horizontal shift is in the low word and the vertical one in the high word. It is
    // returned even when there are no points to move.
    return MAKELONG(dx, dy);
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect) return FALSE;
    // Scroll bars are left out, unlike in NonClientInsets. For a plain WS_CAPTION style, a client
    // area of (0, 0, 200, 100) becomes (-3, -26, 203, 103).
    RECT ins = Insets(style, exStyle, false);
    rect->left -= ins.left;
    rect->top -= ins.top;
    rect->right += ins.right;
    rect->bottom += ins.bottom;
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // Keeps the record behind w in memory if a handler destroys the window during this call.
    DispatchScope scope;
    RECT nr = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        int width = nr.right - nr.left, height = nr.bottom - nr.top;
        // A move keeps the current size; the size step below then works from the new corner.
        nr = RECT{x, y, x + width, y + height};
    }
    if (!(flags & SWP_NOSIZE)) {
        nr.right = nr.left + std::max(0, cx);
        nr.bottom = nr.top + std::max(0, cy);
        // The same rule as at creation: the height asked for does not apply to a closed drop-down
        // combo box.
        if (w->className == "ComboBox" && (w->style & 3) != CBS_SIMPLE) nr.bottom = nr.top + kComboHeight;
    }
    if (!(flags & SWP_NOZORDER)) Reorder(*w, insertAfter);
    // Only a normal window updates the rectangle it will be restored to; a maximized or minimized
    // one keeps the old one.
    if (w->showState == SW_SHOWNORMAL) w->normalRect = nr;
    ApplyRect(hwnd, nr, !(flags & SWP_NOREDRAW));
    if (flags & SWP_SHOWWINDOW) BecomeVisible(hwnd, !(flags & SWP_NOACTIVATE));
    if (flags & SWP_HIDEWINDOW) BecomeHidden(hwnd);
    return IsWindow(hwnd);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return ::SetWindowPos(hwnd, nullptr, x, y, width, height,
                          SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    Reorder(*w, HWND_TOP);
    // Children are only reordered; activation is for visible top-level windows.
    if (!(w->style & WS_CHILD) && (w->style & WS_VISIBLE)) ::SetActiveWindow(hwnd);
    Invalidate(hwnd, true);
    return TRUE;
}

// Returns whether the window was visible before the call, not whether the command worked.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    DispatchScope scope;
    BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    bool activate = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE;
    switch (cmd) {
    case SW_HIDE:
        BecomeHidden(hwnd);
        return was;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        // Saved only when leaving the normal state, so going from maximized to minimized does not
        // overwrite it with the maximized rectangle.
        if (w->showState == SW_SHOWNORMAL) w->normalRect = w->rect;
        w->showState = SW_SHOWMINIMIZED;
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        // Of the three minimizing commands only SW_SHOWMINIMIZED activates the window.
        BecomeVisible(hwnd, activate && cmd == SW_SHOWMINIMIZED);
        // The window is parked far outside the screen as a 160 by 28 rectangle. The show state is
        // already set, so WM_SIZE reports it as minimized.
        ApplyRect(hwnd, RECT{-32000, -32000, -32000 + 160, -32000 + 28}, true);
        if (Table().focus && (Table().focus == hwnd || ::IsChild(hwnd, Table().focus))) Table().focus = nullptr;
        return was;
    case SW_MAXIMIZE: {
        if (w->showState == SW_SHOWNORMAL) w->normalRect = w->rect;
        // The handler can change the maximized position and size, or destroy the window, hence the
        // new lookup before the state changes.
        MINMAXINFO m = MinMaxOf(hwnd);
        if (!(w = Find(hwnd))) return was;
        w->showState = SW_SHOWMAXIMIZED;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        BecomeVisible(hwnd, activate);
        ApplyRect(hwnd,
                  RECT{m.ptMaxPosition.x, m.ptMaxPosition.y, m.ptMaxPosition.x + m.ptMaxSize.x,
                       m.ptMaxPosition.y + m.ptMaxSize.y},
                  true);
        return was;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        if (w->showState != SW_SHOWNORMAL) {
            w->showState = SW_SHOWNORMAL;
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            BecomeVisible(hwnd, activate);
            // Uses the rectangle saved on leaving the normal state; the state was reset above, so
            // WM_SIZE carries SIZE_RESTORED.
            ApplyRect(hwnd, w->normalRect, true);
            return was;
        }
        BecomeVisible(hwnd, activate);
        return was;
    // The remaining commands only make the window visible; a minimized or maximized window stays
    // as it is.
    default:
        BecomeVisible(hwnd, activate);
        return was;
    }
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p)
{
    Window* w = Find(hwnd);
    if (!w || !p) return FALSE;
    p->length = sizeof(WINDOWPLACEMENT);
    p->flags = 0;
    p->showCmd = static_cast<UINT>(w->showState);
    p->ptMinPosition = POINT{-1, -1};
    p->ptMaxPosition = POINT{-1, -1};
    // While minimized or maximized, the current rectangle is not the normal one, so the remembered
    // one is reported.
    p->rcNormalPosition = w->showState == SW_SHOWNORMAL ? w->rect : w->normalRect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p)
{
    Window* w = Find(hwnd);
    if (!w || !p) return FALSE;
    DispatchScope scope;
    // Stored first because SW_RESTORE below reads it as the rectangle to go back to.
    w->normalRect = p->rcNormalPosition;
    switch (p->showCmd) {
    case SW_HIDE:
        // A minimized or maximized window is not moved here; it only remembers the new rectangle.
        if (w->showState == SW_SHOWNORMAL) ApplyRect(hwnd, p->rcNormalPosition, true);
        ::ShowWindow(hwnd, SW_HIDE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        ::ShowWindow(hwnd, SW_SHOWMINIMIZED);
        break;
    case SW_SHOWMAXIMIZED:
        ::ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        break;
    default:
        if (w->showState != SW_SHOWNORMAL) {
            ::ShowWindow(hwnd, SW_RESTORE);
        } else {
            ApplyRect(hwnd, p->rcNormalPosition, true);
            ::ShowWindow(hwnd, SW_SHOWNORMAL);
        }
        break;
    }
    return IsWindow(hwnd);
}

// Multiplies in 64 bits, so the product cannot overflow, and rounds halves away from zero: 5 * 3 /
// 2 gives 8 and -5 * 3 / 2 gives -8.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) return -1;
    long long p = static_cast<long long>(number) * numerator;
    long long q = denominator;
    bool negative = (p < 0) != (q < 0);
    long long ap = std::llabs(p), aq = std::llabs(q);
    long long r = (ap + aq / 2) / aq;
    return static_cast<int>(negative ? -r : r);
}

BOOL MapDialogRect(HWND, LPRECT rect)
{
    if (!rect) return FALSE;
    // Horizontal units are quarters of 6 pixels and vertical ones eighths of 12, matching
    // GetDialogBaseUnits: a left of 7 becomes 10.5, rounded to 11.
    rect->left = MulDiv(rect->left, 6, 4);
    rect->right = MulDiv(rect->right, 6, 4);
    rect->top = MulDiv(rect->top, 12, 8);
    rect->bottom = MulDiv(rect->bottom, 12, 8);
    return TRUE;
}

LONG GetDialogBaseUnits() { return MAKELONG(6, 12); }

// Finds the deepest visible, enabled window at a screen point. Hidden and disabled ones are
// skipped, so a point over a disabled button yields what lies behind it, such as its parent.
HWND WindowFromPoint(POINT pt)
{
    for (HWND top : Table().topLevel) {
        Window* w = Find(top);
        if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_DISABLED)) continue;
        RECT r = w->rect;
        // The right and bottom edges do not belong to the window, so neighbours sharing an edge
        // never both match.
        if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
        HWND found = top;
        // Goes down one level per pass and ends when no child of the current window contains the
        // point.
        for (bool descended = true; descended;) {
            descended = false;
            Window* cur = Find(found);
            POINT o = ClientOriginOnScreen(found);
            // Children are stored top first, so the first match is the uppermost of overlapping
            // siblings.
            for (HWND c : cur->children) {
                Window* cw = Find(c);
                if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
                RECT cr = cw->rect;
                int x = pt.x - o.x, y = pt.y - o.y;
                if (x >= cr.left && x < cr.right && y >= cr.top && y < cr.bottom) {
                    found = c;
                    descended = true;
                    break;
                }
            }
        }
        return found;
    }
    return nullptr;
}
