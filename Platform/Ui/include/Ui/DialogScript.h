// The user's actions on dialogs, as script lines.
//
// A modal dialog takes these tokens from qnui::ScriptInput while it runs
// (Dialog.h); a line of a script run while no modal dialog is open applies
// them to the active modeless dialog (ApplyDialogAction). Tokens are not
// case-sensitive in their keyword; a control is named by its id, in decimal
// or as 0x-hexadecimal, and is looked up among all the dialog's descendants
// (tab pages and other child dialogs included), visible ones first.
//
//   dlg:set <id> <text>       types the text into an edit box or a combo
//                             box's edit (a drop-down list selects the item
//                             with exactly that text); focus moves there
//                             first. Refused for disabled and read-only
//                             boxes, for non-digits in an ES_NUMBER box.
//   dlg:check <id> <0|1|2>    clicks a check box (or radio button) until it
//                             has that state; unchecking a radio is refused
//   dlg:select <id> <index>   selects as the user does: combo or list box
//                             item, list view item, tab, or tree item (the
//                             index counts all items in depth-first order);
//                             -1 clears a combo, list or list view selection
//   dlg:seltext <id> <text>   the same, by the item's (first column's) text
//   dlg:expand <id> <index>   expands or collapses a tree item (toggles)
//   dlg:click <id> [index]    a mouse click on the control (button presses,
//                             list view and tree NM_CLICK); with an index, an
//                             item control first selects that item
//   dlg:dblclk <id> [index]   a double click (NM_DBLCLK, LBN_DBLCLK, ...)
//   dlg:rclick <id> [index]   a right click (NM_RCLICK)
//   dlg:focus <id>            gives the control the focus
//   dlg:key <key>             a key press to the focus window: enter, esc,
//                             tab, space, up, down, left, right, home, end,
//                             delete, f1..f12, a single character or a
//                             number (the virtual key), with optional
//                             "shift+", "ctrl+" and "alt+" prefixes
//   dlg:ok / dlg:cancel       clicks the IDOK / IDCANCEL button (or sends
//                             that command when the dialog has no such button)
//   dlg:close                 the close box (WM_CLOSE, through the queue)
//   dlg:size <w> <h>          the user resizes the dialog (its window rect),
//                             held within its minimum and maximum tracking size
//   dlg:move <x> <y>          the user moves the dialog (screen coordinates)
//   dlg:mouse <x>,<y>         the mouse moves to a screen point (WM_MOUSEMOVE
//                             to the window there)
//   dlg:notify <id> <code>    the control sends WM_NOTIFY with the (negative)
//                             code to its parent, for custom controls
//
// Key and mouse actions go through the message queue, so PreTranslateMessage
// sees them. An action that cannot apply (unknown control, wrong kind,
// disabled, bad value) is logged as refused and changes nothing; the dialog
// goes on with the next line.
#pragma once

#include <string>

#include "Ui/WinDef.h"

namespace qnui {

// True for a line that starts with "dlg:".
bool IsDialogAction(const std::string& line);

enum class DialogActionResult {
    Done,     // applied
    Refused,  // a dialog action that could not apply (logged)
    NotAnAction,
};

// Applies one action to the dialog window (the modal loop uses it).
DialogActionResult ApplyDialogAction(HWND dialog, const std::string& line);
// Applies one action to the active visible dialog (a modeless one); Refused
// and logged when there is none.
DialogActionResult ApplyDialogAction(const std::string& line);

// The caption a dialog is logged with ("(无标题)" for an empty one).
std::string DialogLogName(HWND dialog);

}  // namespace qnui
