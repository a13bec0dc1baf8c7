// Focus, activation, enabled and visible states, mouse capture, cursor and keys.
#include <algorithm>

#include "Ui/Screen.h"
#include "WindowCore.h"

using namespace qnui::detail;

// Tracks the focused, active and capturing window and the pressed keys in the one shared window
// table, and tells the windows concerned by message. Moving the focus first activates the target's
// top-level window, then sends WM_KILLFOCUS to the old window and WM_SETFOCUS to the new one.
// Handlers may destroy windows or move the focus again, so handles are looked up anew between the
// sends.
HWND SetFocus(HWND hwnd)
{
    WindowTable& t = Table();
    HWND old = t.focus;
    if (!hwnd) {
        // Cleared before the message, so the handler of WM_KILLFOCUS already sees that no window
        // has the focus.
        t.focus = nullptr;
        if (old && Find(old)) ::SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    Window* w = Find(hwnd);
    if (!w || (w->style & WS_DISABLED)) return nullptr;
    if (old == hwnd) return old;
    DispatchScope scope;
    HWND top = TopLevelOf(hwnd);
    if (top && top != t.active) ::SetActiveWindow(top);
    // Read again, because the WM_ACTIVATE handlers may have moved the focus.
    old = t.focus;
    if (old && Find(old)) ::SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (!Find(hwnd)) return old;
    t.focus = hwnd;
    ::SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return Table().focus; }

HWND SetActiveWindow(HWND hwnd)
{
    WindowTable& t = Table();
    HWND old = t.active;
    Window* w = Find(hwnd);
    if (!w || (w->style & WS_CHILD)) return nullptr;
    if (old == hwnd) return old;
    DispatchScope scope;
    // State and z-order are settled before either message goes out, so handlers that ask see the
    // new active window on top.
    t.active = hwnd;
    auto& top = t.topLevel;
    top.erase(std::remove(top.begin(), top.end(), hwnd), top.end());
    top.insert(top.begin(), hwnd);
    if (old && Find(old)) ::SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (Find(hwnd)) ::SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() { return Table().active; }
// SetActiveWindow also returns null on success if no window was active before, hence the second
// test.
BOOL SetForegroundWindow(HWND hwnd) { return ::SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd; }
HWND GetForegroundWindow() { return Table().active; }

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowTable& t = Table();
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Already in the wanted state: no message and no repaint. The result tells whether the window
    // was disabled before the call.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    // The focus may not stay in a disabled window, nor in a control nested anywhere inside it.
    if (!enable && t.focus && (t.focus == hwnd || ::IsChild(hwnd, t.focus))) ::SetFocus(nullptr);
    if (Find(hwnd)) ::SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    Invalidate(hwnd, true);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL IsWindowVisible(HWND hwnd) { return IsReallyVisible(hwnd) ? TRUE : FALSE; }

BOOL IsIconic(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && w->showState == SW_SHOWMINIMIZED;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && w->showState == SW_SHOWMAXIMIZED;
}

HWND SetCapture(HWND hwnd)
{
    HWND old = Table().capture;
    // An unknown or null handle leaves the present capture in place; ReleaseCapture is the way to
    // drop it.
    if (Find(hwnd)) Table().capture = hwnd;
    return old;
}

BOOL ReleaseCapture()
{
    Table().capture = nullptr;
    return TRUE;
}

HWND GetCapture() { return Table().capture; }

BOOL GetCursorPos(LPPOINT point)
{
    if (!point) return FALSE;
    *point = qnui::Screen::Instance().Cursor();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    qnui::Screen::Instance().SetCursor(POINT{x, y});
    return TRUE;
}

SHORT GetKeyState(int virtualKey)
{
    // The high bit marks a pressed key, so the result is negative while the key is down.
    return Table().keysDown.count(virtualKey) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

void MessageBeep(UINT) {}

qnui::KeyStateScope::KeyStateScope(std::vector<int> keys) : m_keys(std::move(keys))
{
    for (int k : m_keys) Table().keysDown.insert(k);
}

qnui::KeyStateScope::~KeyStateScope()
{
    auto& down = Table().keysDown;
    for (int k : m_keys) {
        auto it = down.find(k);
        // Erasing by iterator removes one entry for a key, not all equal ones.
        if (it != down.end()) down.erase(it);
    }
}
