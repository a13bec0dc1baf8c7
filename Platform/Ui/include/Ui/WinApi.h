// The window functions of the system, over the session's headless window
// table.
//
// Coordinates: a child window's rectangle is in its parent's client
// coordinates, a top-level window's in screen coordinates. The client area
// is the window rectangle less the frame its styles give: a caption of
// SM_CYCAPTION (23) pixels for WS_CAPTION, a sizing frame of SM_CXFRAME (4)
// for WS_THICKFRAME, else a dialog frame of SM_CXDLGFRAME (3) for
// WS_DLGFRAME, DS_MODALFRAME or WS_EX_DLGMODALFRAME, else 1 for WS_BORDER;
// 2 more for WS_EX_CLIENTEDGE, 1 for WS_EX_STATICEDGE, and SM_CXVSCROLL (17)
// for each scroll bar style.
//
// Messages: SendMessage calls the window's procedure at once; PostMessage
// queues the message in the session's queue, which qnui::PumpMessages
// empties (a modal loop pumps it between the user's actions). A queued
// message first passes PreTranslateMessage of the windows from its target
// up to the top-level window, then goes to the target. After the queue is
// empty the windows that need painting get WM_PAINT.
//
// Window classes: the built-in classes "Button", "Edit", "Static",
// "ComboBox", "ListBox", "SysListView32", "SysTreeView32",
// "SysTabControl32", "tooltips_class32", "msctls_progress32" and "#32770"
// (dialogs) keep their own state; RegisterClass adds classes with their own
// procedure. Class names compare without regard to ASCII case.
//
// The window system belongs to the thread that runs the session (the
// host's command thread); it takes no locks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Ui/Gdi.h"
#include "Ui/WinUser.h"

// --- classes and creation --------------------------------------------------------------
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCTSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, LPWNDCLASS out);
int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount);
// The class library's forms: TRUE also when the class exists already; a
// generated class name for the styles (registered once per combination).
BOOL AfxRegisterClass(WNDCLASS* wc);
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

// menuOrId: a child's control id. nullptr when the class is unknown, a child
// has no parent, or WM_NCCREATE/WM_CREATE refuse the window.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    LPVOID param);
inline HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                          instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// --- messages --------------------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DispatchMessage(const MSG* msg);
// Takes the next queued message for the window (nullptr: any); FALSE when
// none is waiting (nothing ever blocks).
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
UINT RegisterWindowMessage(LPCTSTR name);

// --- relations -----------------------------------------------------------------------------
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a top-level window
HWND SetParent(HWND child, HWND parent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetDesktopWindow();
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// The visible, enabled window at a screen point (the deepest child).
HWND WindowFromPoint(POINT point);
// Every top-level window, front first.
std::vector<HWND> TopLevelWindows();
BOOL EnumChildWindows(HWND parent, BOOL (*proc)(HWND, LPARAM), LPARAM param);

// --- text, styles, data ----------------------------------------------------------------------
BOOL SetWindowText(HWND hwnd, LPCTSTR text);
int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);
BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int maxCount);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
inline LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// --- geometry ----------------------------------------------------------------------------------
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
inline BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
BOOL BringWindowToTop(HWND hwnd);

// Dialog units: one horizontal unit is a quarter of the base width and one
// vertical unit an eighth of the base height; the base unit is fixed at 6 x 12
// pixels (the 9-point dialog font), so a dialog unit is 1.5 pixels both ways.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();
int MulDiv(int number, int numerator, int denominator);

// --- state ------------------------------------------------------------------------------------------
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);  // the window and all its ancestors visible
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // answers whether it was disabled
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL EndDialog(HWND dialog, INT_PTR result);
// The dialog keyboard for a key message of the dialog or its controls.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

// --- painting ----------------------------------------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, LPCRECT rect);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, void* region, UINT flags);
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// --- screen, metrics, input --------------------------------------------------------------------------
int GetSystemMetrics(int index);
BOOL SystemParametersInfo(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
// High bit set while the key is held down in a scripted key action.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
void MessageBeep(UINT type);

namespace qnui {

// Empties the message queue (with PreTranslateMessage) and paints what needs
// painting. The host calls it after each command; modal loops call it
// between actions. Answers the number of messages dispatched.
int PumpMessages();

// What the window painted in its last WM_PAINT, and what was drawn into its
// client context since (GetDC/CClientDC). Empty for an unknown window.
std::vector<DrawOp> PaintRecord(HWND hwnd);

// Marks keys as held down (GetKeyState) for the life of the object: the
// scripted key actions use it, and tests may.
class KeyStateScope {
public:
    explicit KeyStateScope(std::vector<int> keys);
    ~KeyStateScope();
    KeyStateScope(const KeyStateScope&) = delete;
    KeyStateScope& operator=(const KeyStateScope&) = delete;

private:
    std::vector<int> m_keys;
};

// The window's class name as created ("Button", "#32770", ...).
std::string ClassNameOf(HWND hwnd);

// Destroys every window (the host's shutdown and tests' clean slate).
void DestroyAllWindows();

}  // namespace qnui
