// Window classes, creation and destruction.
#include <algorithm>
#include <map>

#include "ClassLib/StrUtil.h"
#include "WindowCore.h"

namespace qnui::detail {

namespace {

// Creates and destroys windows and keeps the table of registered window classes. CreateWindowFor
// resolves the class, builds the record, links it into its parent's children or the top-level
// list, and then sends the creation messages. DestroyWindow works in the other direction: owned
// windows go first, then DestroyTree sends the destruction messages down the tree and Finalize
// unlinks and retires each record. Handlers may destroy windows while these messages run, so
// records are looked up again by handle after sending, and a DispatchScope keeps retired ones in
// memory.
void RemoveFromParent(Window& w)
{
    WindowTable& t = Table();
    if (Window* p = Find(w.parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), w.hwnd), c.end());
    }
    auto& top = t.topLevel;
    top.erase(std::remove(top.begin(), top.end(), w.hwnd), top.end());
}

// Climbs the parent links and counts h itself as inside. Owner links are not followed, so a dialog
// is not inside the window that owns it.
bool IsInside(HWND h, HWND ancestor)
{
    for (Window* w = Find(h); w; w = Find(w->parent))
        if (w->hwnd == ancestor) return true;
    return false;
}

// Last step for one window, run after its children are gone: clears the table's references to it,
// retires the record, detaches the object and hands the activation on.
void Finalize(HWND h)
{
    WindowTable& t = Table();
    Window* w = Find(h);
    if (!w) return;
    // IsInside finds windows through the table, so these tests must run before Retire; afterwards
    // a focus on h itself would no longer match and would stay behind.
    if (t.focus && IsInside(t.focus, h)) t.focus = nullptr;
    if (t.capture && IsInside(t.capture, h)) t.capture = nullptr;
    bool wasActive = t.active == h;
    if (wasActive) t.active = nullptr;
    HWND owner = w->owner;
    RemoveFromParent(*w);

    // The object is remembered here and told only after the record has left the table.
    CWnd* obj = w->object;
    w->object = nullptr;
    // The temporary wrappers belong to the record and live as long as it does, so their handles
    // are cleared to stop them naming a window that is gone.
    if (w->temporary) w->temporary->m_hWnd = nullptr;
    for (auto& r : w->retired) r->m_hWnd = nullptr;
    if (w->ownedFont) ::DeleteObject(w->ownedFont);
    t.Retire(h);
    if (obj) {
        // The handle is cleared first so that PostNcDestroy sees a detached object. An override
        // may delete the object, so obj must not be used after that call.
        obj->m_hWnd = nullptr;
        WndAccess::PostNcDestroy(*obj);
    }
    if (wasActive) {
        // The owner takes the activation back, else the front visible window.
        HWND next = nullptr;
        if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) next = owner;
        // Runs front to back and stops at the first visible window that is not a tool window. The
        // destroyed window has already left this list and cannot be chosen.
        for (HWND other : t.topLevel) {
            if (next) break;
            Window* o = Find(other);
            if (o && (o->style & WS_VISIBLE) && !(o->exStyle & WS_EX_TOOLWINDOW)) next = other;
        }
        if (next) ::SetActiveWindow(next);
    }
}

// A parent gets WM_DESTROY before its children and WM_NCDESTROY after them, so its handler for the
// first can still reach the child windows.
void DestroyTree(HWND h)
{
    Window* w = Find(h);
    // The flag stops re-entry: a handler that destroys the same window again finds it set, and the
    // messages are not sent twice.
    if (!w || w->destroying) return;
    w->destroying = true;
    ::SendMessage(h, WM_DESTROY, 0, 0);
    if (!(w = Find(h))) return;
    // Iterates over a copy because each child's Finalize erases that child from the parent's own
    // list.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) DestroyTree(k);
    ::SendMessage(h, WM_NCDESTROY, 0, 0);
    Finalize(h);
}

const std::map<std::string, std::string>& BuiltInNames()
{
    // Keys are lower case for the lookup; the values are the spelling that windows report as their
    // class name.
    static const std::map<std::string, std::string> names = {
        {"button", "Button"},
        {"edit", "Edit"},
        {"static", "Static"},
        {"combobox", "ComboBox"},
        {"listbox", "ListBox"},
        {"syslistview32", "SysListView32"},
        {"systreeview32", "SysTreeView32"},
        {"systabcontrol32", "SysTabControl32"},
        {"tooltips_class32", "tooltips_class32"},
        {"msctls_progress32", "msctls_progress32"},
        {"#32770", "#32770"},
        {"scrollbar", "ScrollBar"},
        {"mdiclient", "MDIClient"},
        {"qnwnd", "QnWnd"},
        {"afxwnd", "AfxWnd"},
        {"afxframeorview", "AfxFrameOrView"},
        {"afxcontrolbar", "AfxControlBar"},
    };
    return names;
}

}  // namespace

// Built-in names are tried first, then registered ones; a name found in neither comes back
// unchanged.
std::string CanonicalClassName(const std::string& className)
{
    std::string lower = qnstr::ToLower(className);
    auto it = BuiltInNames().find(lower);
    if (it != BuiltInNames().end()) return it->second;
    auto reg = Table().classes.find(lower);
    if (reg != Table().classes.end()) return reg->second.name;
    return className;
}

// Returns nullptr if the object already has a window, the parent handle is unknown, a child has no
// parent, the class is unknown, or a handler refuses or destroys the window during creation.
HWND CreateWindowFor(const CreateArgs& a, CWnd* object)
{
    WindowTable& t = Table();
    if (object && object->m_hWnd) return nullptr;
    Window* parent = a.parent ? Find(a.parent) : nullptr;
    if (a.parent && !parent) return nullptr;
    if ((a.style & WS_CHILD) && !parent) return nullptr;

    std::string lower = qnstr::ToLower(a.className.empty() ? std::string("QnWnd") : a.className);
    auto w = std::make_unique<Window>();
    HWND h = t.NewHandle();
    w->hwnd = h;
    auto reg = t.classes.find(lower);
    // Registered classes are looked up first, so one registered under a built-in name takes its
    // place. The procedure and background are copied, and the record does not depend on the class
    // entry afterwards.
    if (reg != t.classes.end()) {
        w->className = reg->second.name;
        w->proc = reg->second.wc.lpfnWndProc;
        w->background = reg->second.wc.hbrBackground;
    } else {
        // Nothing has been inserted or linked yet, so an unknown class can return without any
        // undoing.
        if (!BuiltInNames().count(lower)) return nullptr;
        bool known = false;
        w->model = MakeModel(lower, h, known);
        w->className = BuiltInNames().at(lower);
    }
    w->isDialog = a.dialog || lower == "#32770";
    w->text = a.text;
    w->style = a.style;
    w->exStyle = a.exStyle;
    w->instance = a.instance;
    bool child = (a.style & WS_CHILD) != 0;
    if (child) {
        w->parent = a.parent;
        w->id = a.id;
    } else if (parent) {
        // A parent given for a window that is not a child becomes its owner, raised to the
        // top-level window: naming a button makes the dialog around it the owner.
        w->owner = TopLevelOf(a.parent);
    }
    int x = a.x, y = a.y, cx = a.cx, cy = a.cy;
    if (!child) {
        // The default marker in x also replaces y, and the one in cx also replaces cy; a marker in
        // y or cy alone is not examined.
        if (x == CW_USEDEFAULT) x = y = 100;
        if (cx == CW_USEDEFAULT) { cx = 800; cy = 600; }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
    }
    // A drop-down combo box is as high as its edit; the height asked for is its list's.
    if (lower == "combobox" && (a.style & 3) != CBS_SIMPLE) cy = kComboHeight;
    // For example, a drop-down combo box asked for at (10, 10) with size 100 by 150 gets the
    // rectangle (10, 10, 110, 30).
    w->rect = RECT{x, y, x + cx, y + cy};
    w->normalRect = w->rect;
    t.Insert(std::move(w));
    // A new child goes to the bottom of its siblings' z-order, while a new top-level window goes
    // to the front.
    if (child) parent->children.push_back(h);
    else t.topLevel.insert(t.topLevel.begin(), h);
    // The link is made in both directions before the first message, so the object can already
    // handle WM_NCCREATE.
    if (object) {
        Find(h)->object = object;
        object->m_hWnd = h;
    }

    DispatchScope scope;
    // This copy backs the class name pointer in cs while the creation messages run, whatever
    // happens to the record.
    std::string className = Find(h)->className;
    CREATESTRUCT cs{a.param, a.instance, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(a.id)), a.parent,
                    cy, cx, y, x, static_cast<LONG>(a.style), a.textNull ? nullptr : a.text.c_str(),
                    className.c_str(), a.exStyle};
    // A zero from WM_NCCREATE or -1 from WM_CREATE cancels the creation. The handler may have
    // destroyed the window itself, hence the test before DestroyWindow.
    if (!::SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        ::SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (Find(h)) ::DestroyWindow(h);
        return nullptr;
    }
    Window* rec = Find(h);
    if (!rec) return nullptr;
    // Measured only now, since the creation handlers may have changed the size or style.
    RECT c = ClientRectOf(*rec);
    ::SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    if (!(rec = Find(h))) return nullptr;
    POINT org{rec->rect.left, rec->rect.top};
    // WM_MOVE carries the corner of the client area, not of the window. With a plain WS_CAPTION
    // style the insets are 3 and 26, so a window at (100, 100) reports (103, 126).
    RECT ins = NonClientInsets(rec->style, rec->exStyle);
    ::SendMessage(h, WM_MOVE, 0, MAKELPARAM(org.x + ins.left, org.y + ins.top));
    if (!(rec = Find(h))) return nullptr;
    if ((rec->style & WS_VISIBLE) && a.showIfVisible) {
        ::SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
        Invalidate(h, true);
        if (!child && !(rec->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW))) ::SetActiveWindow(h);
        NoteShown(h);
    }
    // Showing and activating can run handlers too, so the handle is returned only if the window
    // still exists.
    return Find(h) ? h : nullptr;
}

}  // namespace qnui::detail

using namespace qnui::detail;

// Names are compared without regard to case. Returns 0 for a missing or empty name and for one
// already registered; the existing entry is then left as it was.
ATOM RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return 0;
    std::string lower = qnstr::ToLower(wc->lpszClassName);
    auto& classes = Table().classes;
    if (classes.count(lower)) return 0;
    static ATOM next = 0xC100;
    RegisteredClass rc;
    rc.wc = *wc;
    rc.name = wc->lpszClassName;
    rc.wc.lpszClassName = nullptr;  // the caller's text need not outlive the call
    rc.wc.lpszMenuName = nullptr;
    classes[lower] = rc;
    return next++;
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE)
{
    if (!className) return FALSE;
    // Windows of the class keep working, because they copied its procedure and background when
    // they were created.
    return Table().classes.erase(qnstr::ToLower(className)) ? TRUE : FALSE;
}

// Looks at registered classes before built-in ones. A null out only asks whether the class exists,
// which is how AfxRegisterClass uses it.
BOOL GetClassInfo(HINSTANCE, LPCTSTR className, LPWNDCLASS out)
{
    if (!className) return FALSE;
    std::string lower = qnstr::ToLower(className);
    auto& classes = Table().classes;
    auto it = classes.find(lower);
    if (it != classes.end()) {
        if (out) {
            *out = it->second.wc;
            // Points into the class table, so the pointer is good only while the class stays
            // registered.
            out->lpszClassName = it->second.name.c_str();
        }
        return TRUE;
    }
    auto b = BuiltInNames().find(lower);
    if (b == BuiltInNames().end()) return FALSE;
    if (out) {
        *out = WNDCLASS{};
        // Built-in classes have no WNDCLASS to copy, so the name is the only field filled in.
        out->lpszClassName = b->second.c_str();
    }
    return TRUE;
}

// A class that already exists counts as success, even if its settings differ from those in wc.
BOOL AfxRegisterClass(WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName) return FALSE;
    if (GetClassInfo(wc->hInstance, wc->lpszClassName, nullptr)) return TRUE;
    return RegisterClass(wc) != 0;
}

// Builds the name from the four arguments, so equal arguments give the same class and only the
// first call registers it.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // The returned pointers refer to strings in this map. It is static and its nodes do not move,
    // so callers can keep them.
    static std::map<std::string, std::string> names;
    std::string key = qnstr::Format("Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                                    static_cast<void*>(background), static_cast<void*>(icon));
    auto it = names.find(key);
    if (it == names.end()) {
        it = names.emplace(key, key).first;
        WNDCLASS wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = it->second.c_str();
        RegisterClass(&wc);
    }
    return it->second.c_str();
}

int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount)
{
    Window* w = Find(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
    // Leaves room for the terminator: "Button" with maxCount 4 gives "But" and returns 3.
    int n = std::min<int>(static_cast<int>(w->className.size()), maxCount - 1);
    std::copy_n(w->className.data(), n, buffer);
    buffer[n] = '\0';
    return n;
}

std::string qnui::ClassNameOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? w->className : std::string();
}

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    CreateArgs a;
    a.exStyle = exStyle;
    a.className = className ? className : "";
    a.text = windowName ? windowName : "";
    // Remembers a null name apart from an empty one, so that the CREATESTRUCT can pass null on to
    // the handlers.
    a.textNull = windowName == nullptr;
    a.style = style;
    a.x = x;
    a.y = y;
    a.cx = width;
    a.cy = height;
    a.parent = parent;
    // The menu parameter doubles as the control id, which is kept only for child windows.
    a.id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(menuOrId));
    a.instance = instance;
    a.param = param;
    return CreateWindowFor(a, nullptr);
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowTable& t = Table();
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // Reached when a handler calls this during the window's own destruction; the outer call
    // finishes the work.
    if (w->destroying) return TRUE;
    DispatchScope scope;
    // Windows this one owns go first.
    std::vector<HWND> owned;
    // Owned windows are collected first because destroying one changes the top-level list.
    for (HWND other : t.topLevel)
        if (Window* o = Find(other); o && o->owner == hwnd) owned.push_back(other);
    for (HWND o : owned) ::DestroyWindow(o);
    DestroyTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

void qnui::DestroyAllWindows()
{
    WindowTable& t = Table();
    // Works on a copy, since the list shrinks with each window. A handle that already went with
    // its owner is simply not found.
    std::vector<HWND> top = t.topLevel;
    for (HWND h : top) ::DestroyWindow(h);
    // Cleared last, so messages posted by the destruction handlers are dropped as well.
    t.queue.clear();
}
