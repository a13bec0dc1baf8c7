// The table of built-in window classes and the helpers they share.
#include "Models.h"

#include <cstring>

#include "ClassLib/StrUtil.h"
#include "Ui/CommCtrl.h"

namespace qnui::detail {

// Chooses the model that gives a built-in window class its behaviour, and holds the small helpers
// the control models share for messages, painting, focus and text. The class name is compared
// exactly, so callers pass it already in lower case. Painting goes through the parent:
// ControlBrush asks it for a background, and PaintControlText fills and draws with the answer.
std::unique_ptr<WindowModel> MakeModel(const std::string& lower, HWND, bool& known)
{
    known = true;
    if (lower == "button") return MakeButtonModel();
    if (lower == "edit") return MakeEditModel();
    if (lower == "static") return MakeStaticModel();
    if (lower == "combobox") return MakeComboBoxModel();
    if (lower == "listbox") return MakeListBoxModel();
    if (lower == "syslistview32") return MakeListViewModel();
    if (lower == "systreeview32") return MakeTreeViewModel();
    if (lower == "systabcontrol32") return MakeTabModel();
    if (lower == "tooltips_class32") return MakeToolTipModel();
    if (lower == "msctls_progress32") return MakeProgressModel();
    if (lower == "#32770") return MakeDialogModel();
    // Plain windows: the default processing only.
    return nullptr;
}

UINT UserTextMessage()
{
    // Registered on the first call and then kept; the same string yields the same number for the
    // whole session, so sender and receiver agree on it.
    static const UINT message = ::RegisterWindowMessage("qnui.UserText");
    return message;
}

UINT UserSelectMessage()
{
    static const UINT message = ::RegisterWindowMessage("qnui.UserSelect");
    return message;
}

UINT UserExpandMessage()
{
    static const UINT message = ::RegisterWindowMessage("qnui.UserExpand");
    return message;
}

HBRUSH ControlBrush(HWND hwnd, HDC dc, UINT ctlColorMessage)
{
    HWND parent = ::GetParent(hwnd);
    LRESULT r = 0;
    // The parent gets the DC as well as the control, so it can set text colours on it while
    // answering. A control without a parent gets the default answer instead.
    if (parent) r = ::SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    else r = DefaultProc(hwnd, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    return reinterpret_cast<HBRUSH>(r);
}

void PaintControlText(HWND hwnd, HDC dc, const std::string& text, UINT ctlColorMessage, UINT format)
{
    // Asked before any drawing, because the colours the parent sets on the DC apply to the text
    // below.
    HBRUSH brush = ControlBrush(hwnd, dc, ctlColorMessage);
    RECT c{};
    ::GetClientRect(hwnd, &c);
    if (brush) ::FillRect(dc, &c, brush);
    if (!text.empty()) ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &c, format);
}

void NotifyFocusChange(HWND hwnd, UINT msg)
{
    NMHDR h{};
    NotifyParent(hwnd, &h, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
    Invalidate(hwnd, true);
}

int CopyText(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    // One byte is kept for the terminator: "hello" into a size of 4 copies "hel" and returns 3.
    // The cut counts bytes, not characters.
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

bool LessNoCase(const std::string& a, const std::string& b) { return qnstr::CompareNoCase(a, b) < 0; }

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    // The length test comes first, so a text shorter than the prefix fails without a comparison;
    // an empty prefix matches any text.
    return text.size() >= prefix.size() && qnstr::EqualNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

}  // namespace qnui::detail
