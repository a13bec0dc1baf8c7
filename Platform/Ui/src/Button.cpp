// Buttons: push buttons, check boxes, radio buttons and group boxes (the
// "Button" class and CButton).
#include "Models.h"
#include "Ui/Controls.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace qnui::detail {

namespace {

class ButtonModel : public WrapperOf<CButton> {
public:
    // True means the message is dealt with and result holds the answer; false leaves both to the
    // caller.
    bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        Window* w = Find(hwnd);
        UINT type = w->style & BS_TYPEMASK;
        switch (msg) {
        case BM_GETCHECK:
            result = IsCheckable(type) ? m_check : 0;
            return true;
        case BM_SETCHECK:
            if (IsCheckable(type)) {
                // Two bits are kept, so a wp of 5 is stored as 1. Push buttons and group boxes
                // ignore the message and read back as 0.
                m_check = static_cast<int>(wp) & 3;
                Invalidate(hwnd, true);
            }
            result = 0;
            return true;
        case BM_GETSTATE:
            // The three parts use separate bits and can be joined: checked (1), pushed (4) and
            // focused (8) read as 13.
            result = (IsCheckable(type) ? m_check : 0) | (m_pushed ? BST_PUSHED : 0) |
                     (::GetFocus() == hwnd ? BST_FOCUS : 0);
            return true;
        case BM_SETSTATE:
            // Changes the highlight alone; no click follows and the parent is not told.
            m_pushed = wp != 0;
            Invalidate(hwnd, true);
            result = 0;
            return true;
        case BM_SETSTYLE:
            // Only the type bits are replaced, so flags such as BS_NOTIFY and the window styles
            // stay. m_check is kept as well, but BM_GETCHECK hides it while the new type is not
            // checkable.
            w->style = (w->style & ~BS_TYPEMASK) | (static_cast<DWORD>(wp) & BS_TYPEMASK);
            if (lp) Invalidate(hwnd, true);
            result = 0;
            return true;
        case BM_CLICK:
            Click(hwnd);
            result = 0;
            return true;
        case BM_SETIMAGE:
            // Icon and bitmap have a slot each, so setting one leaves the other in place. A type
            // other than IMAGE_ICON uses the bitmap slot.
            result = ReplaceHandle(hwnd, wp == IMAGE_ICON ? m_icon : m_bitmap, lp);
            return true;
        case BM_GETIMAGE:
            result = reinterpret_cast<LRESULT>(wp == IMAGE_ICON ? m_icon : m_bitmap);
            return true;
        case WM_LBUTTONDOWN:
            if (type != BS_GROUPBOX) {
                ::SetFocus(hwnd);
                m_pushed = true;
            }
            result = 0;
            return true;
        case WM_LBUTTONUP:
            // A release clicks only if m_pushed was set before, so a press that began in another
            // window does nothing here. The flag is cleared first, so a parent that asks for the
            // state during BN_CLICKED no longer sees the button pushed.
            if (m_pushed || type == BS_GROUPBOX) {
                m_pushed = false;
                if (type != BS_GROUPBOX) Click(hwnd);
            }
            result = 0;
            return true;
        case WM_LBUTTONDBLCLK:
            // With BS_NOTIFY the parent hears of the double click; without it only radio buttons
            // treat it as a click. m_pushed is not set here, so the button release that follows
            // does not add another click.
            if (w->style & BS_NOTIFY) NotifyParentCommand(hwnd, BN_DOUBLECLICKED);
            else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) Click(hwnd);
            result = 0;
            return true;
        case WM_KEYUP:
            // The space bar acts when it is released, so holding it down does not repeat the
            // click.
            if (wp == VK_SPACE) Click(hwnd);
            result = 0;
            return true;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (w->style & BS_NOTIFY) NotifyParentCommand(hwnd, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
            Invalidate(hwnd, true);
            result = 0;
            return true;
        default:
            return false;
        }
    }

    void Paint(HWND hwnd, HDC dc) override
    {
        Window* w = Find(hwnd);
        if (!w) return;
        UINT type = w->style & BS_TYPEMASK;
        // Push-like types are centred and use the button colour message; check boxes, radio
        // buttons and group boxes are drawn left-aligned like static text.
        bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
        PaintControlText(hwnd, dc, w->text, push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC,
                         push ? (DT_CENTER | DT_VCENTER | DT_SINGLELINE) : (DT_LEFT | DT_VCENTER | DT_SINGLELINE));
    }

private:
    static bool IsCheckable(UINT type)
    {
        return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
               type == BS_3STATE || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
    }

    // Mouse, space bar and BM_CLICK all end here. A disabled button neither changes nor notifies.
    // Types without a case below keep their check and just notify, which leaves it to the parent
    // to set the new state.
    void Click(HWND hwnd)
    {
        Window* w = Find(hwnd);
        if (!w || (w->style & WS_DISABLED)) return;
        switch (w->style & BS_TYPEMASK) {
        case BS_AUTOCHECKBOX:
            // An indeterminate box also goes to checked, as only the checked state leads to
            // unchecked.
            m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            break;
        case BS_AUTO3STATE:
            // Goes round unchecked, checked, indeterminate: 0, 1, 2 and back to 0.
            m_check = (m_check + 1) % 3;
            break;
        case BS_AUTORADIOBUTTON:
            m_check = BST_CHECKED;
            // Every button holds its check in its own model, so the others are cleared by message.
            // BM_SETCHECK does not notify, so the parent gets one BN_CLICKED, from the button that
            // was clicked. Plain BS_RADIOBUTTON members of the group are left alone.
            for (HWND other : GroupOf(hwnd)) {
                Window* o = Find(other);
                if (other != hwnd && o && o->className == "Button" && (o->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    ::SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
            }
            break;
        default:
            break;
        }
        Invalidate(hwnd, true);
        // Sent last, so a parent handler that reads the check finds the new state.
        NotifyParentCommand(hwnd, BN_CLICKED);
    }

    int m_check = BST_UNCHECKED;
    bool m_pushed = false;
    HANDLE m_bitmap = nullptr;
    HANDLE m_icon = nullptr;
};

}  // namespace

std::unique_ptr<WindowModel> MakeButtonModel() { return std::make_unique<ButtonModel>(); }

}  // namespace qnui::detail

BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("Button", text, style, rect, parent, id);
}

int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
// Returns the low 16 style bits, which hold flags such as BS_NOTIFY besides the type; mask with
// BS_TYPEMASK before comparing types.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
HBITMAP CButton::SetBitmap(HBITMAP bitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
HICON CButton::SetIcon(HICON icon)
{
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
void CButton::Click() { SendMessage(BM_CLICK); }
