// Dialogs from templates, the dialog class's own procedure and the dialog keyboard.
#include <cstring>

#include "ClassLib/StrUtil.h"
#include "Models.h"
#include "Ui/CommandLine.h"
#include "Ui/Screen.h"

namespace qnui::detail {

namespace {

bool IsPushButton(HWND h)
{
    // A handle without a record or of another class gives false, so callers can pass the result of
    // a failed lookup.
    Window* w = Find(h);
    if (!w || w->className != "Button") return false;
    UINT type = w->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Anything but a push button is left alone: BM_SETSTYLE would replace the type of a check box or
// radio button that carries the default id.
void SetButtonDefault(HWND button, bool isDefault)
{
    if (!IsPushButton(button)) return;
    ::SendMessage(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Handle returns true when it has answered a message and put the reply in result; false leaves
// both the message and the result to the caller.
class DialogModel : public WindowModel {
public:
    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM, LRESULT& result) override
    {
        Window* w = Find(hwnd);
        switch (msg) {
        case WM_CLOSE:
            // The close box cancels, as the Cancel button would.
            ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDCANCEL)));
            result = 0;
            return true;
        case DM_GETDEFID:
            // The id sits in the low word and DC_HASDEFID in the high word, so DialogKeyboard can
            // tell a stored default from none, which is answered with 0.
            result = w->defId ? MAKELRESULT(w->defId, DC_HASDEFID) : 0;
            return true;
        case DM_SETDEFID: {
            UINT old = w->defId;
            w->defId = static_cast<UINT>(wp);
            // The old button loses its default look before the new one gains it, so two buttons
            // are not marked at once. An id of 0 clears the default.
            if (old && old != w->defId) SetButtonDefault(::GetDlgItem(hwnd, static_cast<int>(old)), false);
            if (w->defId) SetButtonDefault(::GetDlgItem(hwnd, static_cast<int>(w->defId)), true);
            result = TRUE;
            return true;
        }
        case WM_INITDIALOG:
            // TRUE asks CreateDialogFor to put the focus on the first tab stop.
            result = TRUE;
            return true;
        case WM_ERASEBKGND: {
            // The dialog's background is what it answers for itself (WM_CTLCOLORDLG).
            HDC dc = reinterpret_cast<HDC>(wp);
            auto brush = reinterpret_cast<HBRUSH>(::SendMessage(hwnd, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(hwnd)));
            RECT c = ClientRectOf(*w);
            if (dc && brush) ::FillRect(dc, &c, brush);
            // Reported as erased even when a missing DC or brush meant that nothing was filled.
            result = 1;
            return true;
        }
        default:
            return false;
        }
    }
};

LOGFONT TemplateFont(const DialogTemplate& t)
{
    LOGFONT lf{};
    // Points become pixels at 96 dpi: 9 points give 9 * 96 / 72 = 12. The minus sign asks for
    // character height instead of cell height. A size of zero or less counts as 9.
    lf.lfHeight = -::MulDiv(t.pointSize > 0 ? t.pointSize : 9, 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The structure was zeroed, so copying one byte less than the array holds keeps the name
    // terminated; a longer name is cut.
    std::strncpy(lf.lfFaceName, t.fontName.c_str(), sizeof(lf.lfFaceName) - 1);
    return lf;
}

}  // namespace

std::unique_ptr<WindowModel> MakeDialogModel() { return std::make_unique<DialogModel>(); }

// Creates the hidden window, then its controls, sends WM_INITDIALOG and shows the dialog last.
// Returns null if a window cannot be created or if a handler destroys the dialog on the way.
HWND CreateDialogFor(const DialogTemplate& t, HWND parent, CWnd* object, LPARAM initParam, DWORD forceStyleOn,
                     DWORD forceStyleOff)
{
    // A style in forceStyleOff wins over both the template and forceStyleOn.
    DWORD style = (t.style | forceStyleOn) & ~forceStyleOff;
    bool child = (style & WS_CHILD) != 0;
    DWORD exStyle = t.exStyle | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0) |
                    ((style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
    if (child && !parent) return nullptr;

    RECT client{0, 0, t.cx, t.cy};
    ::MapDialogRect(nullptr, &client);
    // The template gives the client size. The frame grows outward from it, so left and top can
    // turn negative and the size has to be taken as a difference.
    RECT frame = client;
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT at{t.x, t.y, 0, 0};
    ::MapDialogRect(nullptr, &at);
    int x = at.left, y = at.top;
    // A child keeps its template position within the parent; the placing and clamping below are
    // for top-level dialogs.
    if (!child) {
        HWND owner = parent ? TopLevelOf(parent) : nullptr;
        if (style & (DS_CENTER | DS_CENTERMOUSE)) {
            RECT area = qnui::Screen::Instance().WorkArea();
            // Centres over the owner if it can be seen, otherwise in the work area. With an owner
            // from 100 to 900 and a width of 300, x is 100 + (800 - 300) / 2 = 350.
            if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &area);
            x = area.left + ((area.right - area.left) - width) / 2;
            y = area.top + ((area.bottom - area.top) - height) / 2;
        } else if (owner) {
            // Without a centring style the template position counts from the owner's client
            // corner.
            POINT o{0, 0};
            ::ClientToScreen(owner, &o);
            x += o.x;
            y += o.y;
        }
        RECT work = qnui::Screen::Instance().WorkArea();
        // The left and top limits are applied last, so they win for a dialog larger than the work
        // area: width 1200 in 0..1024 gives min(x, -176), then 0.
        x = std::max<int>(work.left, std::min<int>(x, work.right - width));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    }

    CreateArgs a;
    a.className = "#32770";
    a.text = t.caption;
    a.textNull = false;
    // Kept hidden until the controls exist and WM_INITDIALOG has run; the template's visible style
    // is honoured at the end.
    a.style = style & ~WS_VISIBLE;
    a.exStyle = exStyle;
    a.x = x;
    a.y = y;
    a.cx = width;
    a.cy = height;
    a.parent = parent;
    a.dialog = true;
    a.showIfVisible = false;
    DispatchScope scope;
    HWND h = CreateWindowFor(a, object);
    if (!h) return nullptr;

    LOGFONT lf = TemplateFont(t);
    HFONT font = ::CreateFontIndirect(&lf);
    // The window's record takes the font; the controls below share the same handle.
    if (Window* rec = Find(h)) rec->ownedFont = font;
    ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const DialogItemTemplate& item : t.items) {
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        ::MapDialogRect(h, &r);
        CreateArgs c;
        c.className = item.className;
        c.text = item.text;
        c.textNull = false;
        c.style = item.style | WS_CHILD;
        c.exStyle = item.exStyle;
        c.x = r.left;
        c.y = r.top;
        c.cx = r.right - r.left;
        c.cy = r.bottom - r.top;
        c.parent = h;
        c.id = item.id;
        // Creating a control can run handlers that destroy the dialog, so its record is looked up
        // again before each one.
        HWND ch = Find(h) ? CreateWindowFor(c, nullptr) : nullptr;
        // One failed control fails the whole dialog: what was built so far is destroyed and the
        // caller gets null.
        if (!ch) {
            qnui::CommandLine::Instance().WriteLine(qnstr::Format(
                "[dialog] %s: control %u of class \"%s\" cannot be created", t.caption, item.id, item.className));
            if (Find(h)) ::DestroyWindow(h);
            return nullptr;
        }
        ::SendMessage(ch, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        Window* d = Find(h);
        // The first default push button in template order supplies the default id; later ones do
        // not replace it.
        if (d && !d->defId && IsPushButton(ch) && (Find(ch)->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) d->defId = item.id;
    }

    HWND first = ::GetNextDlgTabItem(h, nullptr, FALSE);
    LRESULT wantsFocus = ::SendMessage(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    // The WM_INITDIALOG handler may have destroyed the dialog, so the record is fetched anew.
    Window* rec = Find(h);
    if (!rec) return nullptr;
    rec->initFocus = wantsFocus != 0;
    // Tests the template's own style: WS_VISIBLE passed in forceStyleOn does not show the dialog
    // here.
    if (t.style & WS_VISIBLE & ~forceStyleOff) {
        ::ShowWindow(h, child ? SW_SHOW : SW_SHOWNORMAL);
        if (Find(h) && wantsFocus && IsReallyVisible(h)) {
            // The tab stop is searched again because initialisation may have disabled or hidden
            // the earlier one.
            if (HWND f = ::GetNextDlgTabItem(h, nullptr, FALSE)) ::SetFocus(f);
        }
    }
    return Find(h) ? h : nullptr;
}

// Returns true when the key is consumed and must not be dispatched to the focused control as well.
bool DialogKeyboard(HWND dialog, const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR) return false;
    UINT key = static_cast<UINT>(msg.wParam);
    bool ours = key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB;
    if (msg.message == WM_CHAR) ours = key == '\r' || key == 27 || key == '\t';
    if (!ours) return false;
    HWND focus = ::GetFocus();
    // A focus outside this dialog counts as none: Tab then starts without a current control and
    // Enter goes to the default button.
    if (focus && focus != dialog && !::IsChild(dialog, focus)) focus = nullptr;
    if (key == VK_RETURN || key == '\r') {
        Window* f = Find(focus);
        // Such an edit box keeps Enter for its line breaks. The test stands before the WM_KEYDOWN
        // filter so that the box gets the key's WM_CHAR and WM_KEYUP too.
        if (f && f->className == "Edit" && (f->style & ES_MULTILINE) && (f->style & ES_WANTRETURN)) return false;
    }
    if (msg.message != WM_KEYDOWN) return true;  // the key's other messages are consumed with it
    DispatchScope scope;
    if (key == VK_TAB) {
        bool back = ::GetKeyState(VK_SHIFT) < 0;
        if (HWND next = ::GetNextDlgTabItem(dialog, focus, back)) {
            ::SetFocus(next);
            // Tabbing into an edit box selects its whole text, so typing replaces it.
            if (Window* n = Find(next); n && n->className == "Edit") ::SendMessage(next, EM_SETSEL, 0, -1);
        }
        return true;
    }
    // Escape keeps IDCANCEL. Enter takes the focused push button, else the stored default, else
    // IDOK; with default id 5 and the focus in an edit box, id becomes 5.
    UINT id = IDCANCEL;
    if (key == VK_RETURN) {
        if (focus && IsPushButton(focus)) {
            id = static_cast<UINT>(::GetDlgCtrlID(focus));
        } else {
            LRESULT def = ::SendMessage(dialog, DM_GETDEFID, 0, 0);
            id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        }
    }
    CWnd* owner = CWnd::FromHandle(dialog);
    CWnd* button = owner ? owner->GetDescendantWindow(static_cast<int>(id)) : nullptr;
    HWND bh = button ? button->m_hWnd : nullptr;
    // A disabled button swallows the key with a beep. A missing button does not stop the command,
    // which then goes out with a null handle.
    if (bh && !::IsWindowEnabled(bh)) {
        ::MessageBeep(0);
        return true;
    }
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(bh));
    return true;
}

}  // namespace qnui::detail

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (!msg || !::IsWindow(dialog)) return FALSE;
    // Messages for windows outside the dialog are left to the caller's normal dispatch.
    if (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd)) return FALSE;
    return qnui::detail::DialogKeyboard(dialog, *msg) ? TRUE : FALSE;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    CWnd* w = CWnd::FromHandlePermanent(dialog);
    if (!::IsWindow(dialog)) return FALSE;
    // In a modal loop the result is handed over and the loop ended. Otherwise the dialog is just
    // hidden, neither destroyed nor given the result.
    if (w && w->ContinueModal()) {
        w->EndModalLoop(static_cast<int>(result));
        return TRUE;
    }
    ::ShowWindow(dialog, SW_HIDE);
    return TRUE;
}
