// The resource script's statements for dialog templates.
#include "Ui/DialogTemplate.h"

namespace qnui {

namespace {

// Builds the records that describe a dialog's controls, using functions whose arguments follow the
// resource script's statements. Control takes its window class and style from the caller, while
// the others choose a class and default style bits themselves. They all end in Make, which fills
// the DialogItemTemplate and adds the child and visible bits. No window is created here and no
// state is kept between calls. Caller styles are ORed onto the defaults, so a default bit can be
// dropped only where a function has a removeStyle argument.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Takes the class before the text, the reverse of Control's order. Both are std::string, so
// swapped arguments would still compile.
DialogItemTemplate Make(std::string className, std::string text, UINT id, int x, int y, int cx, int cy, DWORD style,
                        DWORD exStyle = 0)
{
    DialogItemTemplate t;
    t.className = std::move(className);
    t.text = std::move(text);
    t.id = id;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    // These bits go in after the caller has applied removeStyle, so naming WS_VISIBLE there does
    // not hide the control.
    t.style = style | kChild;
    t.exStyle = exStyle;
    return t;
}

}  // namespace

DialogItemTemplate Control(std::string text, UINT id, std::string className, DWORD style, int x, int y, int cx, int cy,
                           DWORD exStyle)
{
    // No defaults are added on this path beyond Make's two bits, so a control that should take the
    // Tab key needs WS_TABSTOP from the caller.
    return Make(std::move(className), std::move(text), id, x, y, cx, cy, style, exStyle);
}

DialogItemTemplate PushButton(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style, DWORD removeStyle)
{
    // The mask is applied last, so a bit given in both style and removeStyle ends up cleared. With
    // style WS_GROUP and removeStyle WS_TABSTOP, the record gets WS_GROUP, WS_CHILD and
    // WS_VISIBLE.
    return Make("Button", std::move(text), id, x, y, cx, cy, (BS_PUSHBUTTON | WS_TABSTOP | style) & ~removeStyle);
}

DialogItemTemplate DefPushButton(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style, DWORD removeStyle)
{
    return Make("Button", std::move(text), id, x, y, cx, cy, (BS_DEFPUSHBUTTON | WS_TABSTOP | style) & ~removeStyle);
}

DialogItemTemplate CheckBox(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    // The button kinds are numbers in the low bits, not separate flags. ORing BS_DEFPUSHBUTTON (1)
    // onto BS_CHECKBOX (2) would give 3, which is BS_AUTOCHECKBOX, so style should not carry a
    // second kind.
    return Make("Button", std::move(text), id, x, y, cx, cy, BS_CHECKBOX | WS_TABSTOP | style);
}

DialogItemTemplate AutoCheckBox(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("Button", std::move(text), id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | style);
}

DialogItemTemplate RadioButton(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("Button", std::move(text), id, x, y, cx, cy, BS_RADIOBUTTON | WS_TABSTOP | style);
}

DialogItemTemplate AutoRadioButton(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("Button", std::move(text), id, x, y, cx, cy, BS_AUTORADIOBUTTON | WS_TABSTOP | style);
}

DialogItemTemplate GroupBox(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    // There is no WS_TABSTOP here, because a group box is a frame that takes no input.
    return Make("Button", std::move(text), id, x, y, cx, cy, BS_GROUPBOX | style);
}

DialogItemTemplate LText(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    // WS_GROUP starts a new group at the label, which ends a run of radio buttons placed before it
    // for arrow-key movement.
    return Make("Static", std::move(text), id, x, y, cx, cy, SS_LEFT | WS_GROUP | style);
}

DialogItemTemplate RText(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("Static", std::move(text), id, x, y, cx, cy, SS_RIGHT | WS_GROUP | style);
}

DialogItemTemplate CText(std::string text, UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("Static", std::move(text), id, x, y, cx, cy, SS_CENTER | WS_GROUP | style);
}

DialogItemTemplate EditText(UINT id, int x, int y, int cx, int cy, DWORD style, DWORD removeStyle, DWORD exStyle)
{
    // ES_LEFT is zero, so ES_CENTER or ES_RIGHT in style takes effect without removing anything.
    return Make("Edit", "", id, x, y, cx, cy, (ES_LEFT | WS_TABSTOP | style) & ~removeStyle, exStyle);
}

DialogItemTemplate ComboBox(UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("ComboBox", "", id, x, y, cx, cy, WS_TABSTOP | WS_VSCROLL | style);
}

DialogItemTemplate ListBox(UINT id, int x, int y, int cx, int cy, DWORD style)
{
    // The sunken edge is fixed here, as this function has no argument for extended styles.
    return Make("ListBox", "", id, x, y, cx, cy, WS_TABSTOP | WS_VSCROLL | style, WS_EX_CLIENTEDGE);
}

DialogItemTemplate ListView(UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("SysListView32", "", id, x, y, cx, cy, WS_TABSTOP | style, WS_EX_CLIENTEDGE);
}

DialogItemTemplate TreeView(UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("SysTreeView32", "", id, x, y, cx, cy, WS_TABSTOP | style, WS_EX_CLIENTEDGE);
}

DialogItemTemplate TabControl(UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("SysTabControl32", "", id, x, y, cx, cy, WS_TABSTOP | style);
}

DialogItemTemplate Progress(UINT id, int x, int y, int cx, int cy, DWORD style)
{
    return Make("msctls_progress32", "", id, x, y, cx, cy, WS_BORDER | style);
}

}  // namespace qnui
