// CWnd: window objects, their message dispatch and their window calls.
#include "Ui/Wnd.h"

#include <algorithm>

#include "ClassLib/StrUtil.h"
#include "Ui/App.h"
#include "Ui/Dc.h"
#include "Ui/Dialog.h"
#include "Ui/GdiObjects.h"
#include "Ui/MessageBox.h"
#include "Ui/Resources.h"
#include "Ui/Screen.h"
#include "WindowCore.h"

// Wraps window handles in objects and routes messages to their handlers. A message enters
// WindowProc, which records it on the table's stack of current messages and lets OnWndMsg try
// commands, notifications and the message map; what stays unhandled goes to the class through
// DefWindowProc. Default and the reflection to child controls read the top of that stack, so they
// belong inside a handler. A window has at most one attached object; for others FromHandle makes a
// temporary wrapper that the window owns. The plain calls pass m_hWnd to the global function of
// the same name.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

using namespace qnui::detail;

namespace qnui::detail {
// The window whose control notifications are ignored while its data is exchanged.
HWND g_lockoutNotifyWindow = nullptr;
}  // namespace qnui::detail

// These four serve as markers: InsertAfterOf knows them by their address, not by a handle.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

namespace {

HWND InsertAfterOf(const CWnd* after)
{
    // A null pointer means the top, the same as wndTop.
    if (after == &CWnd::wndTop || after == nullptr) return HWND_TOP;
    if (after == &CWnd::wndBottom) return HWND_BOTTOM;
    if (after == &CWnd::wndTopMost) return HWND_TOPMOST;
    if (after == &CWnd::wndNoTopMost) return HWND_NOTOPMOST;
    return after->m_hWnd;
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (!m_hWnd) return;
    Window* w = Find(m_hWnd);
    HWND h = m_hWnd;
    // Cleared first, so that nothing reached from here can use the handle through this object.
    m_hWnd = nullptr;
    // Holds for the attached object, whose end also destroys the window. A temporary wrapper fails
    // the test and leaves the window alone.
    if (w && w->object == this) {
        // Detached first: the class's handlers must not run on a dying object.
        w->object = nullptr;
        ::DestroyWindow(h);
    }
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    // The attached object takes precedence, so callers get the instance that really handles the
    // messages.
    if (w->object) return w->object;
    if (!w->temporary) {
        // The class model picks the wrapper type, so a control can come back as its own CWnd
        // subclass.
        CWnd* t = w->model ? w->model->NewWrapper() : new CWnd;
        t->m_hWnd = hwnd;
        // The window's record owns the wrapper: callers must not delete it, nor keep it beyond the
        // life of the window.
        w->temporary.reset(t);
    }
    return w->temporary.get();
}

CWnd* qnui::WndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    Window* w = Find(hwnd);
    // Makes no wrapper, so null also means that the window exists but has no attached object.
    return w ? w->object : nullptr;
}

BOOL CWnd::Attach(HWND hwnd)
{
    Window* w = Find(hwnd);
    // Refused if the window is unknown, already has an object, or this object already holds a
    // window; nothing is changed then.
    if (!w || w->object || m_hWnd) return FALSE;
    w->object = this;
    m_hWnd = hwnd;
    // The old wrapper is set aside, not deleted, because callers may still hold the pointer
    // FromHandle gave them.
    if (w->temporary) w->retired.push_back(std::move(w->temporary));
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    // The link is cut if it leads to this very object; a detached temporary wrapper must not
    // unhook the attached one. The window itself lives on.
    if (Window* w = Find(h); w && w->object == this) w->object = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd)) return FALSE;
    // Called after Attach, so an override can already use m_hWnd.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent) return FALSE;
    // If the dialog has no such control, the null handle makes Attach fail and the result is
    // FALSE.
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*)
{
    // Whatever style was passed, the window becomes a child; popups have to go through CreateEx.
    return CreateEx(0, className, windowName, (style | WS_CHILD) & ~WS_POPUP, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    // Turns edges into position and size: left 10, top 20, right 110, bottom 50 becomes x 10, y
    // 20, width 100, height 30. The id travels in the menu argument and is unpacked again in the
    // next overload.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
    CREATESTRUCT cs{param,  AfxGetInstanceHandle(), idOrMenu, parent, height, width, y, x,
                    static_cast<LONG>(style), windowName, className, exStyle};
    // An override may change any field or return FALSE to stop before a window exists. That is why
    // the arguments below are taken from cs and not from the parameters.
    if (!PreCreateWindow(cs)) return FALSE;
    CreateArgs a;
    a.exStyle = cs.dwExStyle;
    a.className = cs.lpszClass ? cs.lpszClass : "";
    a.text = cs.lpszName ? cs.lpszName : "";
    // Keeps a null title apart from an empty one, as both give the same a.text.
    a.textNull = cs.lpszName == nullptr;
    a.style = static_cast<DWORD>(cs.style);
    a.x = cs.x;
    a.y = cs.y;
    a.cx = cs.cx;
    a.cy = cs.cy;
    a.parent = cs.hwndParent;
    a.id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    a.instance = cs.hInstance;
    a.param = cs.lpCreateParams;
    return CreateWindowFor(a, this) != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::DestroyWindow()
{
    // No window, or one destroyed earlier: FALSE, so a second call does no harm.
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Changes the style bits at GWL_STYLE or GWL_EXSTYLE; swpFlags (when not 0)
// go to SetWindowPos so that the frame follows. FALSE when nothing changed.
BOOL ModifyStyleLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, index));
    // Removal comes before addition, so a bit named in both ends up set. Style 6 with remove 2 and
    // add 1 gives 5.
    DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(changed));
    // Position, size and z-order are held fixed, so the call has no effect beyond what swpFlags
    // asks for.
    if (swpFlags) ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | swpFlags);
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyStyleLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyStyleLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id.
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWL_ID, id)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
void CWnd::SetOwner(CWnd* owner)
{
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner ? owner->m_hWnd : nullptr));
}
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
CWnd* CWnd::GetNextWindow(UINT flag) const { return FromHandle(::GetWindow(m_hWnd, flag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    Window* w = Find(m_hWnd);
    if (!w) return nullptr;
    // A copy, as the search below can run through many wrappers and must not depend on the live
    // list.
    std::vector<HWND> kids = w->children;
    // Direct children are checked before going deeper, so a near match wins over one nested in an
    // earlier sibling.
    for (HWND c : kids)
        if (::GetDlgCtrlID(c) == id && (!onlyPermanent || FromHandlePermanent(c))) return FromHandle(c);
    for (HWND c : kids) {
        CWnd* child = FromHandle(c);
        if (!child) continue;
        if (CWnd* found = child->GetDescendantWindow(id, onlyPermanent)) return found;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

void CWnd::SetWindowText(qnui::TextRef text)
{
    std::string t = text.Str();
    ::SetWindowText(m_hWnd, t.c_str());
}

int CWnd::GetWindowText(LPTSTR buffer, int maxCount) const { return ::GetWindowText(m_hWnd, buffer, maxCount); }

void CWnd::GetWindowText(std::string& text) const
{
    int n = ::GetWindowTextLength(m_hWnd);
    // One more than the text length, for the closing zero: "abc" needs 4 bytes, and the resize
    // below brings the string back to 3.
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    int got = ::GetWindowText(m_hWnd, buf.data(), n + 1);
    // Sized by what was really copied, which may be less than the length reported before; a
    // negative answer counts as empty.
    buf.resize(static_cast<std::size_t>(std::max(0, got)));
    text = std::move(buf);
}

std::string CWnd::GetWindowText() const
{
    std::string t;
    GetWindowText(t);
    return t;
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::SetDlgItemText(int id, qnui::TextRef text)
{
    if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, std::string& text) const
{
    // Emptied first, so that a missing control does not leave the caller with old text.
    text.clear();
    CWnd* c = GetDlgItem(id);
    if (!c) return 0;
    c->GetWindowText(text);
    return static_cast<int>(text.size());
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    // The same bits read either way: 0xFFFFFFFF is written as -1 if signed and as 4294967295 if
    // not.
    SetDlgItemText(id, isSigned ? qnstr::Format("%d", static_cast<int>(value)) : qnstr::Format("%u", value));
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    std::string text;
    // Set to FALSE up front, so that each early return reports failure; a returned 0 is a real
    // zero when the flag is TRUE.
    if (translated) *translated = FALSE;
    if (!GetDlgItem(id)) return 0;
    GetDlgItemText(id, text);
    std::string t = qnstr::Trim(text);
    if (t.empty()) return 0;
    char* end = nullptr;
    // The conversion functions set errno on overflow but do not reset it, so an older ERANGE would
    // reject a good number.
    errno = 0;
    long long v = isSigned ? std::strtoll(t.c_str(), &end, 10) : static_cast<long long>(std::strtoull(t.c_str(), &end, 10));
    // The whole trimmed text must be a number: in "12a" the end pointer stops at the a, and for a
    // lone minus sign it stays at the start.
    if (!end || *end != '\0' || errno == ERANGE) return 0;
    // The parse is 64 bits wide, the result 32: 4294967296 is refused here. Unsigned values too
    // big for long long have turned negative by the cast and fail v < 0.
    if (isSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > UINT32_MAX)) return 0;
    // strtoull accepts a minus sign and wraps the value round, so a text such as -0 passes the
    // range test and has to be caught by its first character.
    if (!isSigned && t[0] == '-') return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) { ::CheckRadioButton(m_hWnd, firstId, lastId, checkId); }

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    // The first checked button in id order wins; 0 says that none is checked, or that the range is
    // empty.
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
    return 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

HICON CWnd::SetIcon(HICON icon, BOOL big)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL big) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL)); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    if (rect) ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, InsertAfterOf(insertAfter), x, y, cx, cy, flags);
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ClientToScreen(LPRECT rect) const
{
    // The rectangle is converted as two points, its top left and bottom right corners, hence the
    // count of 2.
    if (!rect) return;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ScreenToClient(LPRECT rect) const
{
    if (!rect) return;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    Window* w = Find(m_hWnd);
    if (!w) return;
    CRect area;
    CRect mine;
    GetWindowRect(&mine);
    // A child is placed in its parent's client coordinates, other windows in screen coordinates;
    // the two must not be mixed.
    if (w->style & WS_CHILD) {
        ::GetClientRect(w->parent, &area);
        CPoint o(0, 0);
        ::ClientToScreen(w->parent, &o);
        mine.OffsetRect(-o.x, -o.y);
    } else {
        HWND center = alternateOwner ? alternateOwner->m_hWnd : w->owner;
        // A hidden or minimized owner is no use as a centre, so the work area of the screen stands
        // in.
        if (center && ::IsWindowVisible(center) && !::IsIconic(center)) ::GetWindowRect(center, &area);
        else area = qnui::Screen::Instance().WorkArea();
    }
    // Half the spare width goes to the left: an area from 100 with width 400 and a window of 200
    // gives 100 + 200 / 2 = 200. A window larger than the area gets a negative offset.
    int x = area.left + (area.Width() - mine.Width()) / 2;
    int y = area.top + (area.Height() - mine.Height()) / 2;
    if (!(w->style & WS_CHILD)) {
        RECT work = qnui::Screen::Instance().WorkArea();
        // The right edge is limited first and the left edge last, so a window too wide for the
        // screen still shows its left side: in a work area from 0 to 800, width 1000 gives max(0,
        // -200) = 0.
        x = std::max<int>(work.left, std::min<int>(x, work.right - mine.Width()));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - mine.Height()));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // The global function takes a null handle as a thread message, so an object without a window
    // has to be turned away here.
    return m_hWnd ? ::PostMessage(m_hWnd, message, wParam, lParam) : FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    Window* w = Find(m_hWnd);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        // An earlier child's handler may have destroyed this one; the list is a copy and can hold
        // dead handles.
        if (!Find(c)) continue;
        ::SendMessage(c, message, wParam, lParam);
        // Going deeper uses FromHandle, so descendants without an attached object are reached
        // through temporary wrappers.
        if (deep)
            if (CWnd* child = FromHandle(c)) child->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

int CWnd::MessageBox(qnui::TextRef text, qnui::TextRef caption, UINT type)
{
    // Without a caption the box bears the application's name.
    return ::MessageBox(m_hWnd, text, caption.IsNull() ? qnui::TextRef(AfxGetAppName()) : caption, type);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, void* region, UINT flags) { return ::RedrawWindow(m_hWnd, rect, region, flags); }
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, redraw); }
// Pair it with ReleaseDC, which is what finishes the drawing context.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

BOOL CWnd::UpdateData(BOOL save)
{
    // Saved so that an exchange nested in another one puts the outer window back, not null.
    HWND oldLockout = g_lockoutNotifyWindow;
    g_lockoutNotifyWindow = m_hWnd;
    // The flag save travels in this object and sets the direction for DoDataExchange: TRUE from
    // the controls into the data, FALSE the other way.
    CDataExchange dx(this, save);
    BOOL ok = TRUE;
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // A CUserException is how a failed exchange ends; it becomes a plain FALSE and goes no
        // further.
        ok = FALSE;
    } catch (...) {
        // Other exceptions pass on to the caller, but the lock must be lifted first, or OnCommand
        // would go on ignoring this window's controls.
        g_lockoutNotifyWindow = oldLockout;
        throw;
    }
    g_lockoutNotifyWindow = oldLockout;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowTable& t = Table();
    // Nested sends stack up, so the top entry belongs to the innermost message being handled.
    t.current.push_back(CurrentMessage{m_hWnd, message, wParam, lParam});
    LRESULT result = 0;
    BOOL handled = FALSE;
    try {
        handled = OnWndMsg(message, wParam, lParam, &result);
    } catch (...) {
        // Popped on an exception too, otherwise later handlers would find a stale message on top.
        t.current.pop_back();
        throw;
    }
    // The entry is gone before the default handling starts, which therefore gets the message as
    // arguments.
    t.current.pop_back();
    if (!handled) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT r = 0;
    if (message == WM_COMMAND) {
        // An unhandled command returns FALSE without touching result, so WindowProc passes it on
        // to the class.
        if (!OnCommand(wParam, lParam)) return FALSE;
        if (result) *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header) return FALSE;
        if (!OnNotify(wParam, lParam, &r)) return FALSE;
        if (result) *result = r;
        return TRUE;
    }
    UINT key = message;
    // The whole range of colour messages shares one map entry; args still holds the real message,
    // so the handler can tell the kinds of control apart.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) key = WM_CTLCOLORMSGBOX;
    qnui::MsgArgs args{message, wParam, lParam, &r, 0};
    if (!DispatchMap(key, 0, 0, args)) return FALSE;
    if (result) *result = r;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallClassProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    WindowTable& t = Table();
    if (t.current.empty()) return 0;
    // A copy, since the default handling can send messages that push onto the same vector and move
    // its storage. The values are those that came in, so arguments changed by an override have no
    // effect here.
    CurrentMessage m = t.current.back();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    // Without a control handle the command has no sender to reflect to, and goes straight to the
    // command routing.
    if (control) {
        if (g_lockoutNotifyWindow == m_hWnd) return TRUE;  // exchanging data: ignore the controls' echoes
        // The control's own object is asked first; if it handles the command, the parent's
        // handlers do not see it.
        if (ReflectLastMsg(control)) return TRUE;
    }
    return OnCmdMsg(id, static_cast<int>(code), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, result)) return TRUE;
    qnui::MsgArgs args{WM_NOTIFY, wParam, lParam, result, static_cast<UINT>(header->idFrom)};
    // The notification code goes in the low word and WM_NOTIFY in the high word, which tells the
    // routing that this is no ordinary command. Just 16 bits of the code fit: -2 travels as
    // 0xFFFE.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(header->code, WM_NOTIFY), &args, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT dummy = 0;
    // Gives handlers a place to write to when the caller, such as OnCommand, wants no result.
    if (!result) result = &dummy;
    if (message == WM_COMMAND) {
        qnui::MsgArgs args{WM_REFLECT_BASE + WM_COMMAND, wParam, lParam, result, 0};
        // The receiver is the control itself, so the id is 0. The added WM_REFLECT_BASE keeps
        // these entries apart from those for messages of the control's own children.
        return OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), &args, nullptr);
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        qnui::MsgArgs args{WM_REFLECT_BASE + WM_NOTIFY, wParam, lParam, result, 0};
        return OnCmdMsg(0, MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY), &args, nullptr);
    }
    // Other messages are not reflected, and FALSE lets the parent handle them.
    return FALSE;
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* obj = FromHandlePermanent(child);
    WindowTable& t = Table();
    // A control without an attached object has no handlers of its own, so the parent goes on with
    // the message.
    if (!obj || t.current.empty()) return FALSE;
    // Takes the parent's message from the stack, so this works while the parent is handling it and
    // not later.
    CurrentMessage m = t.current.back();
    return obj->OnChildNotify(m.message, m.wParam, m.lParam, result);
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

BOOL CWnd::ContinueModal() { return m_bInModalLoop ? TRUE : FALSE; }

void CWnd::EndModalLoop(int result)
{
    // The result is stored before the flag drops. The window is not destroyed here; the loop sees
    // the change when it next asks ContinueModal.
    m_nModalResult = result;
    m_bInModalLoop = false;
}

// The basic handlers ignore their arguments and replay the recorded message through Default. An
// override that calls its base version therefore sets off the class's normal handling, and one
// that does not suppresses it.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
