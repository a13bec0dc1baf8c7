// The default processing of messages (what DefWindowProc does).
#include <algorithm>
#include <cstring>

#include "WindowCore.h"

namespace qnui::detail {

// Gives the standard answer to messages that reach the default processing, mostly by reading or
// changing the window's record. Painting is passed to the record's model, and a close command goes
// through WM_CLOSE to DestroyWindow, so a handler can step in between. Wheel and context menu
// messages climb from child to parent. An unknown handle or unlisted message gives 0.
LRESULT DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE:
        // CreateWindowFor abandons the window on 0, so the default answer has to be nonzero.
        return TRUE;
    case WM_SETTEXT:
        w->text = lp ? reinterpret_cast<const char*>(lp) : "";
        Invalidate(hwnd, true);
        return TRUE;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lp);
        if (!buf || wp == 0) return 0;
        // The zero size was turned away above, so wp - 1 cannot wrap. "Cancel" with a size of 4 is
        // copied as "Can" and returns 3.
        std::size_t n = std::min<std::size_t>(w->text.size(), wp - 1);
        std::memcpy(buf, w->text.data(), n);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        ::DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are masked off before the comparison because the system uses them
        // itself.
        if ((wp & 0xFFF0) == SC_CLOSE) ::SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wp);
        if (lp) Invalidate(hwnd, true);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
        // Any value other than ICON_BIG selects the small icon. The previous icon is returned, and
        // it is not deleted here.
        HICON& slot = wp == ICON_BIG ? w->iconBig : w->iconSmall;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lp);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wp == ICON_BIG ? w->iconBig : w->iconSmall);
    case WM_SETREDRAW:
        w->redraw = wp != 0;
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        // A DC passed in wp is drawn into directly, without BeginPaint and EndPaint.
        if (wp) {
            if (w->model) w->model->Paint(hwnd, reinterpret_cast<HDC>(wp));
            return 0;
        }
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(hwnd, &ps);
        // The record is looked up again instead of relying on w across BeginPaint.
        if (Window* again = Find(hwnd); again && again->model) again->model->Paint(hwnd, dc);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // Only a class background is erased here; controls paint their own.
        HDC dc = reinterpret_cast<HDC>(wp);
        // Returning 0 reports that the background was not erased.
        if (!dc || !w->background) return 0;
        RECT c = ClientRectOf(*w);
        ::FillRect(dc, &c, w->background);
        return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wp);
        // Edits and list boxes get the window colour, the other kinds the button face colour; the
        // brush matches the text background set in the DC.
        bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // The parent's default processing repeats this step, so an unhandled message climbs until
        // it reaches a top-level window.
        if ((w->style & WS_CHILD) && w->parent) return ::SendMessage(w->parent, msg, wp, lp);
        return 0;
    default:
        return 0;
    }
}

}  // namespace qnui::detail
