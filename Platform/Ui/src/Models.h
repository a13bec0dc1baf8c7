// The built-in window classes (controls and dialogs) and what they share.
#pragma once

#include <memory>
#include <string>

#include "WindowCore.h"

namespace qnui::detail {

std::unique_ptr<WindowModel> MakeButtonModel();
std::unique_ptr<WindowModel> MakeEditModel();
std::unique_ptr<WindowModel> MakeStaticModel();
std::unique_ptr<WindowModel> MakeComboBoxModel();
std::unique_ptr<WindowModel> MakeListBoxModel();
std::unique_ptr<WindowModel> MakeListViewModel();
std::unique_ptr<WindowModel> MakeTreeViewModel();
std::unique_ptr<WindowModel> MakeTabModel();
std::unique_ptr<WindowModel> MakeToolTipModel();
std::unique_ptr<WindowModel> MakeProgressModel();

// The user's typing into an edit box or a combo box's edit: lParam the new
// text; answers FALSE when the box refuses it (read-only, disabled, a
// non-digit in a number box).
UINT UserTextMessage();
// The user's choice in a tree view (lParam the item) and the user's
// expanding or collapsing of a tree item (lParam the item, wParam TVE_TOGGLE).
UINT UserSelectMessage();
UINT UserExpandMessage();

// The control's background from its parent (WM_CTLCOLORxxx) filled over the
// client area, then the text drawn in it.
void PaintControlText(HWND hwnd, HDC dc, const std::string& text, UINT ctlColorMessage, UINT format);
// The brush the parent gives the control's background (and the colours it sets on dc).
HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT ctlColorMessage);

// A common control's focus change (WM_SETFOCUS or WM_KILLFOCUS): NM_SETFOCUS
// or NM_KILLFOCUS to the parent, then a repaint.
void NotifyFocusChange(HWND hwnd, UINT msg);

// Puts the handle `value` in a control's slot (an image, an icon, an image
// list) and repaints the control; the handle the slot held.
template <class Handle>
LRESULT ReplaceHandle(HWND hwnd, Handle& slot, LPARAM value)
{
    LRESULT old = reinterpret_cast<LRESULT>(slot);
    slot = reinterpret_cast<Handle>(value);
    Invalidate(hwnd, true);
    return old;
}

// Text copied into a caller's buffer of `size` bytes (always terminated);
// the number of bytes copied.
int CopyText(const std::string& text, char* buffer, int size);
// ASCII-case-insensitive order of list strings.
bool LessNoCase(const std::string& a, const std::string& b);
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// A model whose temporary wrapper is of the class T, over the model base Base.
template <class T, class Base = WindowModel>
class WrapperOf : public Base {
public:
    using Base::Base;
    CWnd* NewWrapper() const override { return new T; }
};

// Sends a list-view or tree-view style notification with the header filled.
template <class Record>
LRESULT Notify(HWND control, Record& record, UINT code)
{
    return NotifyParent(control, &record.hdr, code);
}

}  // namespace qnui::detail
