// The session's window table: the records behind window handles, the
// message queue, focus and activation, and the dispatch of messages to
// objects and window classes.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ui/Dc.h"
#include "Ui/DialogTemplate.h"
#include "Ui/Gdi.h"
#include "Ui/WinApi.h"
#include "Ui/Wnd.h"

namespace qnui::detail {

// The height of a closed drop-down combo box.
constexpr int kComboHeight = 20;

// The behaviour of a built-in window class (a control's own procedure).
class WindowModel {
public:
    virtual ~WindowModel() = default;
    // Processes a message; false leaves it to the default processing.
    virtual bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) = 0;
    // Draws the control into dc (client coordinates).
    virtual void Paint(HWND /*hwnd*/, HDC /*dc*/) {}
    // The wrapper class of a temporary object for the window.
    virtual CWnd* NewWrapper() const;
};

struct Window {
    HWND hwnd = nullptr;
    std::string className;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // child windows
    HWND owner = nullptr;   // top-level windows
    std::vector<HWND> children;  // z-order, top first
    RECT rect{};                 // parent client coordinates, or screen for top-level
    RECT normalRect{};
    int showState = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
    UINT id = 0;
    HINSTANCE instance = nullptr;
    CWnd* object = nullptr;
    std::unique_ptr<CWnd> temporary;
    std::vector<std::unique_ptr<CWnd>> retired;  // temporaries replaced by a permanent object
    std::unique_ptr<WindowModel> model;
    WNDPROC proc = nullptr;
    HFONT font = nullptr;
    HFONT ownedFont = nullptr;  // a dialog's template font, deleted with it
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    LONG_PTR userData = 0;
    HBRUSH background = nullptr;
    bool redraw = true;
    bool dirty = false;
    bool erase = false;
    bool destroying = false;
    bool logged = false;  // a modeless dialog's first showing was logged
    bool isDialog = false;
    bool initFocus = false;  // WM_INITDIALOG asked for the first control to get the focus
    UINT defId = 0;
    std::vector<DrawOp> paint;
    std::vector<DrawOp> clientDrawing;
};

struct RegisteredClass {
    WNDCLASS wc{};
    std::string name;
};

struct CurrentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTable {
public:
    static WindowTable& Instance();
    ~WindowTable();

    Window* Find(HWND hwnd);
    HWND NewHandle();
    Window& Insert(std::unique_ptr<Window> w);
    // Takes the record out of the table; its memory lives until no dispatch runs.
    void Retire(HWND hwnd);

    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;  // z-order, front first
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    std::deque<MSG> queue;
    int dispatchDepth = 0;
    std::vector<std::unique_ptr<Window>> graveyard;
    std::multiset<int> keysDown;
    std::map<std::string, RegisteredClass> classes;  // by lower-cased name
    std::vector<CurrentMessage> current;             // messages being handled, innermost last
    std::uintptr_t nextId = 0x10000;
    DWORD tick = 0;
};

inline WindowTable& Table() { return WindowTable::Instance(); }
inline Window* Find(HWND h) { return Table().Find(h); }

// Keeps retired records alive while a message is being processed.
class DispatchScope {
public:
    DispatchScope() { ++Table().dispatchDepth; }
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// Access to CWnd's protected machinery.
struct WndAccess {
    static LRESULT WindowProc(CWnd& w, UINT msg, WPARAM wp, LPARAM lp) { return w.WindowProc(msg, wp, lp); }
    static void PostNcDestroy(CWnd& w) { w.PostNcDestroy(); }
    static int& ModalResult(CWnd& w) { return w.m_nModalResult; }
    static bool& InModalLoop(CWnd& w) { return w.m_bInModalLoop; }
};

// The class's own processing (registered procedure, built-in model, else default).
LRESULT CallClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT DefaultProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

struct CreateArgs {
    DWORD exStyle = 0;
    std::string className;
    std::string text;
    bool textNull = true;
    DWORD style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    HWND parent = nullptr;
    UINT id = 0;
    HINSTANCE instance = nullptr;
    LPVOID param = nullptr;
    // Dialogs: the record is marked before the first message.
    bool dialog = false;
    // Creation sends WM_SIZE/WM_MOVE and shows the window when WS_VISIBLE.
    bool showIfVisible = true;
};
// Creates the window with `object` attached from the first message; nullptr on failure.
HWND CreateWindowFor(const CreateArgs& args, CWnd* object);

// Creates a dialog and its controls from a template, with `object` attached.
// initParam goes with WM_INITDIALOG. nullptr when a control cannot be created.
HWND CreateDialogFor(const DialogTemplate& t, HWND parent, CWnd* object, LPARAM initParam,
                     DWORD forceStyleOn = 0, DWORD forceStyleOff = 0);

// Geometry helpers.
RECT NonClientInsets(DWORD style, DWORD exStyle);
RECT ClientRectOf(const Window& w);  // client coordinates (0, 0, cx, cy)
POINT ClientOriginOnScreen(HWND hwnd);
RECT WindowRectOnScreen(HWND hwnd);
bool IsReallyVisible(HWND hwnd);
HWND TopLevelOf(HWND hwnd);
// The tracking limits the window asks for (WM_GETMINMAXINFO over the defaults).
MINMAXINFO MinMaxOf(HWND hwnd);

// The radio-button group of a control: its siblings from the WS_GROUP one
// before it up to the next WS_GROUP one.
std::vector<HWND> GroupOf(HWND control);

// Sends WM_COMMAND (a control notification) to the control's parent.
void NotifyParentCommand(HWND control, UINT code);
// Sends WM_NOTIFY with the record (its header filled from the control) to the parent.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code);

// Marks a window as needing paint.
void Invalidate(HWND hwnd, bool erase);
// Paints the windows that need it.
void PaintPending();

// A window's text (empty for an unknown handle), without messages.
std::string TextOf(HWND hwnd);

// Logs a top-level modeless dialog the first time it shows.
void NoteShown(HWND hwnd);

// The built-in classes.
std::unique_ptr<WindowModel> MakeModel(const std::string& lowerClassName, HWND hwnd, bool& known);
std::string CanonicalClassName(const std::string& className);

// The dialog keyboard (Enter, Escape, Tab); true when the key was taken.
bool DialogKeyboard(HWND dialog, const MSG& msg);

// A dialog's default procedure (DefDlgProc).
std::unique_ptr<WindowModel> MakeDialogModel();

// The DC of a window paint / client context; records go to the window.
HDC NewWindowDc(HWND hwnd, int kind);  // kind: 0 paint, 1 client, 2 window
void FinishWindowDc(HDC dc);           // moves the record to the window, frees the DC

}  // namespace qnui::detail
