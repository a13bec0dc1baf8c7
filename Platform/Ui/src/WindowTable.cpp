// The window table, message sending and posting, and the message pump.
#include "WindowCore.h"

#include <algorithm>

#include "Ui/CommandLine.h"
#include "Ui/Screen.h"

namespace qnui::detail {

// Holds the windows by handle and carries messages to them. Posted messages wait in a queue until
// PumpMessages takes them out, offers them to PreTranslateMessage and dispatches them through
// SendMessage. There a window's attached object gets the message first; without one it goes to
// CallClassProc, which tries the window procedure, the class model and the default handling in
// that order. A destroyed window leaves the map at once, but its record stays in the graveyard
// until the outermost DispatchScope ends, so callers further up the stack can still use their
// pointers.
WindowTable& WindowTable::Instance()
{
    static WindowTable table;
    return table;
}

namespace {
// Objects that outlive the table at the end of the process find no windows.
bool g_tableGone = false;
}  // namespace

WindowTable::~WindowTable()
{
    // From here on Find returns null. Clearing the handles below makes the CWnd destructor return
    // early for objects that die with or after the table.
    g_tableGone = true;
    for (auto& [id, w] : windows) {
        if (w->object) w->object->m_hWnd = nullptr;
        if (w->temporary) w->temporary->m_hWnd = nullptr;
        for (auto& r : w->retired) r->m_hWnd = nullptr;
    }
    for (auto& w : graveyard) {
        if (w->temporary) w->temporary->m_hWnd = nullptr;
        for (auto& r : w->retired) r->m_hWnd = nullptr;
    }
}

Window* WindowTable::Find(HWND hwnd)
{
    if (!hwnd || g_tableGone) return nullptr;
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

HWND WindowTable::NewHandle()
{
    HWND h = reinterpret_cast<HWND>(nextId);
    // Numbers are handed out upwards and not taken back here, so a stale handle does not come to
    // mean a newer window.
    nextId += 2;
    return h;
}

Window& WindowTable::Insert(std::unique_ptr<Window> w)
{
    Window& ref = *w;
    windows[reinterpret_cast<std::uintptr_t>(w->hwnd)] = std::move(w);
    return ref;
}

void WindowTable::Retire(HWND hwnd)
{
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it == windows.end()) return;
    graveyard.push_back(std::move(it->second));
    windows.erase(it);
    // Outside any dispatch no caller further up is using the record, so it can go right away.
    if (dispatchDepth == 0) graveyard.clear();
}

DispatchScope::~DispatchScope()
{
    WindowTable& t = Table();
    if (--t.dispatchDepth == 0 && !t.graveyard.empty()) {
        // Moved to a local first: destroying the records runs wrapper destructors, and a scope
        // that opens and closes meanwhile must find the list empty instead of half cleared.
        auto dead = std::move(t.graveyard);
        t.graveyard.clear();
    }
}

CWnd* WindowModel::NewWrapper() const { return new CWnd; }

std::string TextOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? w->text : std::string();
}

LRESULT CallClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    // Keeps the record and its model alive if the handler destroys the window.
    DispatchScope scope;
    if (w->proc) return w->proc(hwnd, msg, wp, lp);
    if (w->model) {
        LRESULT result = 0;
        // A model that returns false leaves the message to the default handling below.
        if (w->model->Handle(hwnd, msg, wp, lp, result)) return result;
    }
    return DefaultProc(hwnd, msg, wp, lp);
}

void NotifyParentCommand(HWND control, UINT code)
{
    Window* w = Find(control);
    if (!w || !w->parent) return;
    ::SendMessage(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR* header, UINT code)
{
    Window* w = Find(control);
    if (!w || !w->parent) return 0;
    // The header belongs to the caller and is filled in place; the send is synchronous, so it need
    // not outlast this call.
    header->hwndFrom = control;
    header->idFrom = w->id;
    header->code = code;
    return ::SendMessage(w->parent, WM_NOTIFY, w->id, reinterpret_cast<LPARAM>(header));
}

namespace {

// PreTranslateMessage of the objects from the target up to its top-level window.
bool PreTranslate(MSG& msg)
{
    for (HWND h = msg.hwnd; h;) {
        Window* w = Find(h);
        if (!w) return false;
        // Read before the handler runs, since the handler may destroy this window or give it
        // another parent.
        HWND parent = (w->style & WS_CHILD) ? w->parent : nullptr;
        if (CWnd* obj = w->object) {
            if (obj->PreTranslateMessage(&msg)) return true;
            if (!Find(msg.hwnd)) return true;  // the target went away meanwhile
        }
        h = parent;
    }
    return false;
}

}  // namespace

}  // namespace qnui::detail

using namespace qnui::detail;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    DispatchScope scope;
    // Just the attached object takes part; a temporary wrapper does not see messages.
    if (CWnd* obj = w->object) return WndAccess::WindowProc(*obj, message, wParam, lParam);
    return CallClassProc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !Find(hwnd)) return FALSE;
    WindowTable& t = Table();
    // The time field is a running count that rises by one with each post, not a clock reading.
    MSG msg{hwnd, message, wParam, lParam, ++t.tick, qnui::Screen::Instance().Cursor()};
    t.queue.push_back(msg);
    return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultProc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (proc) return proc(hwnd, message, wParam, lParam);
    return CallClassProc(hwnd, message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg || !msg->hwnd) return 0;
    return ::SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove)
{
    WindowTable& t = Table();
    for (auto it = t.queue.begin(); it != t.queue.end(); ++it) {
        // With a window given, messages for its descendants match as well, while thread messages,
        // which have no window, are passed over.
        if (hwnd && it->hwnd != hwnd && !IsChild(hwnd, it->hwnd)) continue;
        // Both limits 0 means no filter; otherwise the range includes both ends.
        if ((filterMin || filterMax) && (it->message < filterMin || it->message > filterMax)) continue;
        if (msg) *msg = *it;
        if (remove & PM_REMOVE) t.queue.erase(it);
        return TRUE;
    }
    return FALSE;
}

UINT RegisterWindowMessage(LPCTSTR name)
{
    static std::map<std::string, UINT> registered;
    std::string key = name ? name : "";
    auto it = registered.find(key);
    if (it != registered.end()) return it->second;
    // The first name gets 0xC000, the second 0xC001 and so on; a name asked for again keeps its
    // number.
    UINT id = 0xC000 + static_cast<UINT>(registered.size());
    registered[key] = id;
    return id;
}

int qnui::PumpMessages()
{
    WindowTable& t = Table();
    int count = 0;
    // A window that keeps posting to itself must not hang the session.
    constexpr int kLimit = 100000;
    while (!t.queue.empty() && count < kLimit) {
        MSG msg = t.queue.front();
        t.queue.pop_front();
        // Messages to windows destroyed since the post are dropped and do not count.
        if (msg.hwnd && !Find(msg.hwnd)) continue;
        ++count;
        if (!msg.hwnd) continue;  // thread messages have no window to go to
        DispatchScope scope;
        if (!PreTranslate(msg)) ::DispatchMessage(&msg);
    }
    if (count >= kLimit) {
        // The queue is emptied, or the next call would carry on with the same flood.
        t.queue.clear();
        qnui::CommandLine::Instance().WriteLine("[ui] message queue overflow: posted messages dropped");
    }
    // Painting comes after the queue has run, so several invalidations by the handlers lead to one
    // WM_PAINT for a window.
    PaintPending();
    return count;
}
