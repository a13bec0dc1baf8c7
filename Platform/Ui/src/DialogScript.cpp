// The user's actions on dialogs, from script lines.
#include "Ui/DialogScript.h"

#include <cstdlib>
#include <functional>
#include <optional>

#include "ClassLib/StrUtil.h"
#include "Models.h"
#include "Ui/CommandLine.h"
#include "Ui/Screen.h"

namespace qnui {

namespace {

using detail::Find;
using detail::Window;

// Thrown by the helpers below when an action cannot be done as asked. ApplyDialogAction catches
// it, logs the reason and returns Refused, so the helpers need no error codes.
struct Refusal {
    std::string reason;
};

void Log(HWND dialog, const std::string& text)
{
    CommandLine::Instance().WriteLine("[dialog] " + DialogLogName(dialog) + ": " + text);
}

// Accepts a decimal number or one with a 0x prefix, and the whole text must be used up: "0x1F"
// gives 31, "010" gives 10 and not an octal 8, "-1" gives -1, "12a" gives nothing.
std::optional<long> ParseNumber(const std::string& s)
{
    std::string t = qnstr::Trim(s);
    if (t.empty()) return std::nullopt;
    int base = 10;
    std::string digits = t;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        digits = t.substr(2);
    }
    char* end = nullptr;
    long v = std::strtol(digits.c_str(), &end, base);
    if (!end || *end != '\0' || digits.empty()) return std::nullopt;
    return v;
}

UINT ControlId(const std::string& s)
{
    auto v = ParseNumber(s);
    if (!v || *v < 0) throw Refusal{"\"" + s + "\" is no control id"};
    return static_cast<UINT>(*v);
}

// Negative values pass, since -1 clears a selection and coordinates and notification codes can be
// negative. Range checks are left to the callers.
int Index(const std::string& s)
{
    auto v = ParseNumber(s);
    if (!v) throw Refusal{"\"" + s + "\" is no index"};
    return static_cast<int>(*v);
}

// The first descendant with the id, breadth first, visible ones first.
HWND FindControl(HWND dialog, UINT id)
{
    // The first pass accepts visible matches, the second any. If an id occurs on a hidden page and
    // again on the shown one, the shown control wins even when it lies deeper; a hidden one is
    // still found when nothing else matches.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<HWND> level{dialog};
        while (!level.empty()) {
            std::vector<HWND> next;
            // Works through one level of children before the next, so among equal candidates the
            // one nearest the dialog wins. The dialog itself is not compared.
            for (HWND h : level) {
                Window* w = Find(h);
                if (!w) continue;
                for (HWND c : w->children) {
                    Window* cw = Find(c);
                    if (!cw) continue;
                    if (cw->id == id && (pass == 1 || ::IsWindowVisible(c))) return c;
                    next.push_back(c);
                }
            }
            level = std::move(next);
        }
    }
    return nullptr;
}

// Refuses hidden or disabled controls because a user could not operate them either. The notify
// action passes false to skip that check.
HWND Control(HWND dialog, const std::string& idText, bool mustBeUsable = true)
{
    UINT id = ControlId(idText);
    HWND h = FindControl(dialog, id);
    if (!h) throw Refusal{qnstr::Format("no control %u", id)};
    if (mustBeUsable) {
        if (!::IsWindowVisible(h)) throw Refusal{qnstr::Format("control %u is not visible", id)};
        if (!::IsWindowEnabled(h)) throw Refusal{qnstr::Format("control %u is disabled", id)};
    }
    return h;
}

std::string ClassOf(HWND h) { return ClassNameOf(h); }

// Tree items in depth-first order.
void TreeItems(HWND tree, HTREEITEM parent, std::vector<HTREEITEM>& out)
{
    auto first = reinterpret_cast<HTREEITEM>(
        ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
    for (HTREEITEM h = first; h;
         h = reinterpret_cast<HTREEITEM>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(h)))) {
        // A parent is added before its children, and this order defines the tree indexes in
        // scripts: A with children A1 and A2, followed by B, gives 0, 1, 2, 3. Expansion is not
        // looked at, so items under a collapsed parent count too.
        out.push_back(h);
        TreeItems(tree, h, out);
    }
}

std::string TreeText(HWND tree, HTREEITEM h)
{
    std::string buf(4096, '\0');
    TVITEM tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = h;
    tv.pszText = buf.data();
    tv.cchTextMax = static_cast<int>(buf.size());
    ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    // Going through c_str ends the text at its terminator; the raw buffer would keep all 4096
    // characters and never equal a script's text.
    return buf.c_str();
}

// Walks the whole tree on each call, so the index fits the items present now. Unlike in the lists,
// -1 is refused here.
HTREEITEM TreeItemAt(HWND tree, int index)
{
    std::vector<HTREEITEM> all;
    TreeItems(tree, nullptr, all);
    if (index < 0 || index >= static_cast<int>(all.size())) throw Refusal{qnstr::Format("no tree item %d", index)};
    return all[static_cast<std::size_t>(index)];
}

// Other classes count as empty, which makes SelectItem refuse every index from 0 up for them.
// Trees do not come here; SelectItem handles them first.
int ItemCount(HWND h, const std::string& cls)
{
    if (cls == "ComboBox") return static_cast<int>(::SendMessage(h, CB_GETCOUNT, 0, 0));
    if (cls == "ListBox") return static_cast<int>(::SendMessage(h, LB_GETCOUNT, 0, 0));
    if (cls == "SysListView32") return static_cast<int>(::SendMessage(h, LVM_GETITEMCOUNT, 0, 0));
    if (cls == "SysTabControl32") return static_cast<int>(::SendMessage(h, TCM_GETITEMCOUNT, 0, 0));
    return 0;
}

// Selects as the user does, with the notifications the user's choice sends.
void SelectItem(HWND h, int index)
{
    std::string cls = ClassOf(h);
    if (cls == "SysTreeView32") {
        // The item is looked up before the focus moves, so a bad index changes nothing.
        HTREEITEM item = TreeItemAt(h, index);
        ::SetFocus(h);
        ::SendMessage(h, detail::UserSelectMessage(), 0, reinterpret_cast<LPARAM>(item));
        return;
    }
    int count = ItemCount(h, cls);
    // -1 removes the selection in combo boxes, list boxes and list views; a tab control must be
    // given a real index.
    bool clearing = index == -1 && cls != "SysTabControl32";
    if (!clearing && (index < 0 || index >= count)) throw Refusal{qnstr::Format("no item %d", index)};
    ::SetFocus(h);
    // Looked up after SetFocus, whose handlers may have destroyed the control; the list box
    // branches therefore test it for null.
    Window* w = Find(h);
    if (cls == "ComboBox") {
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL does not notify the parent by itself, so the message a user's choice would
        // cause is sent here.
        detail::NotifyParentCommand(h, CBN_SELCHANGE);
    } else if (cls == "ListBox") {
        if (w && (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
            ::SendMessage(h, LB_SETSEL, FALSE, -1);
            if (index >= 0) ::SendMessage(h, LB_SETSEL, TRUE, index);
        } else {
            ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
        // A list box reports selection changes just when its style asks for it.
        if (w && (w->style & LBS_NOTIFY)) detail::NotifyParentCommand(h, LBN_SELCHANGE);
    } else if (cls == "SysListView32") {
        LVITEM clear{};
        // The state stays zero, so the bits in the mask are cleared. The focus mark is taken away
        // when another item is about to get it, and stays when the selection is merely cleared.
        clear.stateMask = LVIS_SELECTED | (index >= 0 ? LVIS_FOCUSED : 0);
        // With index 2 of 4 items, 0, 1 and 3 are cleared and then 2 is set. Skipping the target
        // avoids a needless deselect and reselect if it was already chosen.
        for (int i = 0; i < count; ++i)
            if (i != index) ::SendMessage(h, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&clear));
        if (index >= 0) {
            LVITEM set{};
            set.state = set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendMessage(h, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&set));
        }
    } else if (cls == "SysTabControl32") {
        ::SendMessage(h, detail::UserSelectMessage(), static_cast<WPARAM>(index), 0);
    } else {
        // Reached with -1 on a class without items; other indexes were refused above against a
        // count of 0.
        throw Refusal{"the control has no items to select"};
    }
}

// The result is an index that SelectItem accepts for the same control. No match is a refusal, not
// -1, which SelectItem could take as a wish to clear the selection.
int IndexOfText(HWND h, const std::string& text)
{
    std::string cls = ClassOf(h);
    auto text_ = reinterpret_cast<LPARAM>(text.c_str());
    LRESULT found = -1;
    // A start of -1 makes the search begin at the first item.
    if (cls == "ComboBox") found = ::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_);
    else if (cls == "ListBox") found = ::SendMessage(h, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_);
    else if (cls == "SysListView32") {
        LVFINDINFO fi{};
        fi.flags = LVFI_STRING;
        fi.psz = text.c_str();
        found = ::SendMessage(h, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&fi));
    } else if (cls == "SysTreeView32") {
        std::vector<HTREEITEM> all;
        TreeItems(h, nullptr, all);
        // Stops at the first equal text, so of duplicates the lowest index wins. It is the same
        // depth-first index that TreeItemAt resolves.
        for (std::size_t i = 0; i < all.size() && found < 0; ++i)
            if (TreeText(h, all[i]) == text) found = static_cast<LRESULT>(i);
    } else if (cls == "SysTabControl32") {
        int n = ItemCount(h, cls);
        for (int i = 0; i < n && found < 0; ++i) {
            std::string buf(1024, '\0');
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = buf.data();
            item.cchTextMax = static_cast<int>(buf.size());
            ::SendMessage(h, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            if (text == buf.c_str()) found = i;
        }
    } else {
        throw Refusal{"the control has no items to select"};
    }
    if (found < 0) throw Refusal{"no item \"" + text + "\""};
    return static_cast<int>(found);
}

POINT CentreOf(HWND h)
{
    RECT c{};
    ::GetClientRect(h, &c);
    // Client coordinates start at 0, so half of right and bottom is the middle: 75 by 23 gives 37,
    // 11.
    return POINT{c.right / 2, c.bottom / 2};
}

// Places the cursor on the middle of the control, posts the messages in order and pumps them
// before returning. Handlers have run by then, so the window may be gone afterwards.
void Mouse(HWND h, std::initializer_list<UINT> messages)
{
    POINT p = CentreOf(h);
    // The cursor needs screen coordinates, while the mouse messages carry client ones.
    POINT screen = p;
    ::ClientToScreen(h, &screen);
    Screen::Instance().SetCursor(screen);
    for (UINT m : messages) {
        // The button flag goes with the press messages; a release reports no button held.
        WPARAM keys = (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) ? MK_LBUTTON : m == WM_RBUTTONDOWN ? MK_RBUTTON : 0;
        ::PostMessage(h, m, keys, MAKELPARAM(p.x, p.y));
    }
    PumpMessages();
}

// "shift+tab" and friends: the virtual key and the keys held with it.
std::pair<int, std::vector<int>> ParseKey(const std::string& text)
{
    // Lower-cased first, so "Ctrl+Shift+F5" gives VK_F5 with VK_CONTROL and VK_SHIFT held, in that
    // order.
    std::vector<std::string> parts = qnstr::Split(qnstr::ToLower(qnstr::Trim(text)), "+");
    std::vector<int> held;
    int key = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        bool last = i + 1 == parts.size();
        // Everything before the last plus sign must be a modifier; the last part is the key
        // itself.
        if (!last) {
            if (p == "shift") held.push_back(VK_SHIFT);
            else if (p == "ctrl" || p == "control") held.push_back(VK_CONTROL);
            else if (p == "alt") held.push_back(VK_MENU);
            else throw Refusal{"\"" + p + "\" is no key modifier"};
            continue;
        }
        static const std::pair<const char*, int> names[] = {
            {"enter", VK_RETURN}, {"return", VK_RETURN}, {"esc", VK_ESCAPE}, {"escape", VK_ESCAPE},
            {"tab", VK_TAB},      {"space", VK_SPACE},   {"up", VK_UP},      {"down", VK_DOWN},
            {"left", VK_LEFT},    {"right", VK_RIGHT},   {"home", VK_HOME},  {"end", VK_END},
            {"delete", VK_DELETE}, {"del", VK_DELETE},   {"back", VK_BACK},  {"backspace", VK_BACK},
            {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}, {"insert", VK_INSERT}};
        for (const auto& [name, vk] : names)
            if (p == name) key = vk;
        // "f5" gives VK_F1 + 5 - 1. A lone "f" is too short and becomes the letter key below;
        // "f13" is out of range and ends up refused.
        if (!key && p.size() >= 2 && p[0] == 'f' && ParseNumber(p.substr(1))) {
            long n = *ParseNumber(p.substr(1));
            if (n >= 1 && n <= 12) key = VK_F1 + static_cast<int>(n) - 1;
        }
        // Virtual keys of letters and digits equal their upper-case characters. One digit
        // therefore means that digit's key, not a key code.
        if (!key && p.size() == 1) key = std::toupper(static_cast<unsigned char>(p[0]));
        if (!key) {
            auto n = ParseNumber(p);
            // Longer numbers are taken as virtual key codes: "13" is Enter, "0x70" is VK_F1.
            if (n && *n > 0 && *n < 256) key = static_cast<int>(*n);
        }
        if (!key) throw Refusal{"\"" + p + "\" is no key"};
    }
    if (!key) throw Refusal{"no key named"};
    return {key, held};
}

void Click(HWND h)
{
    std::string cls = ClassOf(h);
    Mouse(h, {WM_LBUTTONDOWN, WM_LBUTTONUP});
}

// Carries out one action, with one branch per keyword. It returns normally when done and throws
// Refusal otherwise; a handler it triggers may destroy the dialog.
void Apply(HWND dialog, const std::string& keyword, const std::string& rest)
{
    std::vector<std::string> args = qnstr::Split(rest, " ", false);
    auto arg = [&](std::size_t i) -> const std::string& {
        // A missing argument becomes a refusal instead of a read past the end.
        if (i >= args.size()) throw Refusal{"missing argument"};
        return args[i];
    };
    // The text after the control id, as typed (spaces kept).
    auto textAfterId = [&]() {
        std::string r = qnstr::TrimLeft(rest);
        std::size_t sp = r.find(' ');
        // Cuts after the first space, so "1001  a b" gives " a b" with its extra space. Without
        // any text the result is empty, which the set action passes on as empty text.
        return sp == std::string::npos ? std::string() : r.substr(sp + 1);
    };

    if (keyword == "set") {
        HWND h = Control(dialog, arg(0));
        std::string text = textAfterId();
        std::string cls = ClassOf(h);
        Window* w = Find(h);
        // The low two bits hold the combo box type. A drop-down list has no edit field, so the
        // text must be one of its items and is chosen through SelectItem.
        if (cls == "ComboBox" && (w->style & 3) == CBS_DROPDOWNLIST) {
            LRESULT i = ::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
            if (i < 0) throw Refusal{"the list has no item \"" + text + "\""};
            SelectItem(h, static_cast<int>(i));
        } else if (cls == "Edit" || cls == "ComboBox") {
            ::SetFocus(h);
            // The control answers zero when it does not accept the text.
            if (!::SendMessage(h, detail::UserTextMessage(), 0, reinterpret_cast<LPARAM>(text.c_str())))
                throw Refusal{"the box does not take this text"};
        } else {
            throw Refusal{"the control takes no typed text"};
        }
    } else if (keyword == "check") {
        HWND h = Control(dialog, arg(0));
        Window* w = Find(h);
        UINT type = w->style & BS_TYPEMASK;
        bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        bool checkable = radio || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                         type == BS_AUTO3STATE;
        if (ClassOf(h) != "Button" || !checkable) throw Refusal{"the control is no check box or radio button"};
        int want = Index(arg(1));
        // State 2, indeterminate, exists just for the three-state types.
        if (want < 0 || want > 2 || (want == 2 && type != BS_3STATE && type != BS_AUTO3STATE))
            throw Refusal{"no such check state"};
        // Clicking a checked radio button cannot uncheck it. One that is already unchecked passes
        // and needs no click.
        if (radio && want == 0 && ::SendMessage(h, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
            throw Refusal{"a radio button is unchecked by checking another one"};
        // Clicks until the wanted state shows, as a user would. A three-state box going from 1 to
        // 0 passes through 2 and needs two clicks. The window is tested each time because a click
        // may destroy it.
        for (int i = 0; i < 3 && ::IsWindow(h) && ::SendMessage(h, BM_GETCHECK, 0, 0) != want; ++i) {
            Click(h);
            // These types do not change state by themselves, so one click is sent and the dialog's
            // handler sets the state or leaves it.
            if (type == BS_CHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE) break;  // the dialog decides
        }
    } else if (keyword == "select") {
        SelectItem(Control(dialog, arg(0)), Index(arg(1)));
    } else if (keyword == "seltext") {
        HWND h = Control(dialog, arg(0));
        SelectItem(h, IndexOfText(h, textAfterId()));
    } else if (keyword == "expand") {
        HWND h = Control(dialog, arg(0));
        if (ClassOf(h) != "SysTreeView32") throw Refusal{"the control is no tree"};
        HTREEITEM item = TreeItemAt(h, Index(arg(1)));
        ::SetFocus(h);
        ::SendMessage(h, detail::UserExpandMessage(), TVE_TOGGLE, reinterpret_cast<LPARAM>(item));
    } else if (keyword == "click" || keyword == "dblclk" || keyword == "rclick") {
        HWND h = Control(dialog, arg(0));
        // An optional index selects that item first. The click itself still lands in the middle of
        // the control, not on the item.
        if (args.size() > 1) SelectItem(h, Index(arg(1)));
        // The selection's handlers may have closed the dialog, which is no refusal.
        if (!::IsWindow(h)) return;
        if (keyword == "click") Mouse(h, {WM_LBUTTONDOWN, WM_LBUTTONUP});
        else if (keyword == "dblclk") Mouse(h, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
        else Mouse(h, {WM_RBUTTONDOWN, WM_RBUTTONUP});
    } else if (keyword == "focus") {
        HWND h = Control(dialog, arg(0));
        ::SetFocus(h);
    } else if (keyword == "key") {
        auto [key, held] = ParseKey(rest);
        HWND target = ::GetFocus();
        // Keys go to the focused window when it belongs to this dialog, otherwise to the dialog
        // itself.
        if (!target || (target != dialog && !::IsChild(dialog, target))) target = dialog;
        std::vector<int> down = held;
        down.push_back(key);
        // Must live until the messages are pumped, since handlers ask for the key state then: for
        // "shift+tab" DialogKeyboard reads VK_SHIFT to decide the direction.
        KeyStateScope scope(down);
        ::PostMessage(target, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
        ::PostMessage(target, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001u));
        PumpMessages();
    } else if (keyword == "ok" || keyword == "cancel") {
        UINT id = keyword == "ok" ? IDOK : IDCANCEL;
        // An existing button must be usable and is really clicked. A dialog without one gets the
        // command directly, with no control handle.
        if (HWND b = FindControl(dialog, id)) {
            if (!::IsWindowVisible(b) || !::IsWindowEnabled(b))
                throw Refusal{qnstr::Format("button %u cannot be pressed", id)};
            Click(b);
        } else {
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        }
    } else if (keyword == "close") {
        ::PostMessage(dialog, WM_CLOSE, 0, 0);
        // The dialog's own procedure turns WM_CLOSE into the Cancel command, so its handlers have
        // run when this returns.
        PumpMessages();
    } else if (keyword == "size") {
        int cx = Index(arg(0)), cy = Index(arg(1));
        MINMAXINFO m = detail::MinMaxOf(dialog);
        // Keeps the size within the dialog's tracking limits, as dragging its border would: with
        // limits 300 and 800, 1000 becomes 800 and 100 becomes 300.
        cx = std::max<int>(m.ptMinTrackSize.x, std::min<int>(cx, m.ptMaxTrackSize.x));
        cy = std::max<int>(m.ptMinTrackSize.y, std::min<int>(cy, m.ptMaxTrackSize.y));
        ::SetWindowPos(dialog, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    } else if (keyword == "move") {
        ::SetWindowPos(dialog, nullptr, Index(arg(0)), Index(arg(1)), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    } else if (keyword == "mouse") {
        std::vector<std::string> xy = qnstr::Split(qnstr::Trim(rest), ",");
        // Index trims each half, so "120, 45" is accepted as well as "120,45".
        if (xy.size() != 2) throw Refusal{"a point is x,y"};
        POINT p{Index(xy[0]), Index(xy[1])};
        Screen::Instance().SetCursor(p);
        // The target is whatever window lies under the point, which need not belong to the dialog.
        // The posted move is handled by the pump in ApplyDialogAction.
        if (HWND target = ::WindowFromPoint(p)) {
            POINT c = p;
            ::ScreenToClient(target, &c);
            ::PostMessage(target, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
        }
    } else if (keyword == "notify") {
        // Hidden and disabled controls are allowed, since the notification is sent directly and
        // not caused by user input.
        HWND h = Control(dialog, arg(0), false);
        NMHDR header{};
        // The cast keeps the bits of a negative code: -2 becomes 0xFFFFFFFE, the form such codes
        // have in the header.
        detail::NotifyParent(h, &header, static_cast<UINT>(Index(arg(1))));
    } else {
        throw Refusal{"unknown dialog action"};
    }
}

}  // namespace

bool IsDialogAction(const std::string& line)
{
    std::string t = qnstr::TrimLeft(line);
    // Leading blanks and letter case do not matter, so "  DLG:ok" is an action too.
    return t.size() >= 4 && qnstr::EqualNoCase(std::string_view(t).substr(0, 4), "dlg:");
}

std::string DialogLogName(HWND dialog)
{
    std::string caption = detail::TextOf(dialog);
    return caption.empty() ? std::string("(无标题)") : caption;
}

// Runs one script line against the given dialog. A line without the prefix is handed back as
// NotAnAction and has no effect, so the caller can try it elsewhere.
DialogActionResult ApplyDialogAction(HWND dialog, const std::string& line)
{
    if (!IsDialogAction(line)) return DialogActionResult::NotAnAction;
    // Drops the four characters of the prefix. "dlg: Set 5 Hi There" gives the keyword "set" and
    // the rest "5 Hi There"; the rest keeps its case.
    std::string body = qnstr::Trim(qnstr::TrimLeft(line).substr(4));
    std::size_t sp = body.find(' ');
    std::string keyword = qnstr::ToLower(body.substr(0, sp));
    std::string rest = sp == std::string::npos ? std::string() : body.substr(sp + 1);
    if (!::IsWindow(dialog)) return DialogActionResult::Refused;
    // Logged before the action, because the dialog and its caption may not exist afterwards.
    Log(dialog, qnstr::Trim(line));
    detail::DispatchScope scope;
    try {
        Apply(dialog, keyword, rest);
    } catch (const Refusal& r) {
        // The refused action may already have destroyed the dialog, and then there is no caption
        // to name it by.
        if (::IsWindow(dialog)) Log(dialog, "refused: " + r.reason);
        else CommandLine::Instance().WriteLine("[dialog] refused: " + r.reason);
        PumpMessages();
        return DialogActionResult::Refused;
    }
    // Handles messages still waiting, such as a posted mouse move, before the next script line is
    // read.
    PumpMessages();
    return DialogActionResult::Done;
}

DialogActionResult ApplyDialogAction(const std::string& line)
{
    if (!IsDialogAction(line)) return DialogActionResult::NotAnAction;
    HWND target = nullptr;
    auto isDialog = [](HWND h) {
        Window* w = Find(h);
        // The dialog must be top-level, visible and enabled. An owner disabled while a modal
        // dialog runs is thereby passed over, and the line goes to the dialog that takes input.
        return w && w->isDialog && !(w->style & WS_CHILD) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
    };
    // The active dialog has precedence; failing that, the first fitting one in the order of
    // TopLevelWindows is taken.
    if (isDialog(::GetActiveWindow())) target = ::GetActiveWindow();
    for (HWND h : TopLevelWindows())
        if (!target && isDialog(h)) target = h;
    // With no dialog to act on, the line is logged and refused instead of being kept for later.
    if (!target) {
        CommandLine::Instance().WriteLine("[dialog] no dialog is open for \"" + qnstr::Trim(line) + "\"");
        return DialogActionResult::Refused;
    }
    return ApplyDialogAction(target, line);
}

}  // namespace qnui
