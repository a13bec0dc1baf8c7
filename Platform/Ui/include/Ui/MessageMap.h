// Message maps: the table through which a window class names the handlers
// of its messages, commands and notifications.
//
//   class CMyDlg : public CDialog {
//   public:
//       ...
//   protected:
//       afx_msg void OnSize(UINT type, int cx, int cy);
//       afx_msg void OnApply();
//       afx_msg void OnListClick(NMHDR* hdr, LRESULT* result);
//       DECLARE_MESSAGE_MAP()
//   };
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_SIZE()
//       ON_BN_CLICKED(IDC_APPLY, &CMyDlg::OnApply)
//       ON_NOTIFY(NM_CLICK, IDC_LIST, &CMyDlg::OnListClick)
//   END_MESSAGE_MAP()
//
// A message is looked up in the class's own entries first, then in those of
// its base classes, and the first entry that matches handles it. Handlers
// are named by member pointer (&CMyDlg::OnApply); a virtual handler is
// called virtually.
// DECLARE_MESSAGE_MAP leaves the class's access at protected.
//
// Notifications (WM_NOTIFY) and control notifications (WM_COMMAND from a
// control) are first reflected to the control's own object: an
// ON_NOTIFY_REFLECT or ON_CONTROL_REFLECT entry there handles them and the
// parent does not see them (ON_NOTIFY_REFLECT_EX handlers answer whether the
// parent should still be told: FALSE lets it see the notification too).
#pragma once

#include "ClassLib/Object.h"
#include "Ui/WinUser.h"

class CCmdTarget;
class CWnd;

namespace qnui {

// What a map handler receives: the message and where its result goes.
struct MsgArgs {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT* result;
    UINT id;  // command or notification id
};

// Calls the handler; answers whether the message counts as handled.
using MsgThunk = bool (*)(CCmdTarget* target, MsgArgs& args);

}  // namespace qnui

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_xxx, WM_COMMAND, WM_NOTIFY, or WM_REFLECT_BASE + one of them; 0 ends
    UINT nCode;     // control notification or WM_NOTIFY code
    UINT nID;       // first control id
    UINT nLastID;   // last control id of a range
    qnui::MsgThunk pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The base of every class that handles messages or commands.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode CN_COMMAND, or a control notification) or a
    // notification (nCode MAKELONG(code, WM_NOTIFY); pExtra the NMHDR and
    // the result address as qnui::MsgArgs*) through the message map.
    // TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the map chain matching message, code and id, or
    // nullptr. For WM_COMMAND/WM_NOTIFY (and their reflections) the code and
    // the id must match; for other messages only the message.
    static const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

protected:
    // Runs the first entry matching message, code and id; TRUE when one ran
    // and counted the message as handled (an _EX handler may decline, and
    // the search goes on in the entries after it).
    BOOL DispatchMap(UINT message, UINT code, UINT id, qnui::MsgArgs& args);
};

#define CN_COMMAND 0

#define DECLARE_MESSAGE_MAP()                                 \
public:                                                       \
    static const AFX_MSGMAP* GetThisMessageMap();             \
    const AFX_MSGMAP* GetMessageMap() const override;         \
                                                              \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                       \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                  \
    {                                                                                \
        using ThisClass [[maybe_unused]] = theClass;                                 \
        using TheBaseClass = baseClass;                                              \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                            \
            {0, 0, 0, 0, nullptr}};                                                  \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,      \
                                              &_messageEntries[0]};                  \
        return &messageMap;                                                          \
    }

// -- generic entries ----------------------------------------------------------------------
// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                  \
    {(UINT)(message), 0, 0, 0, +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {         \
         *a.result = (static_cast<ThisClass*>(t)->*(memberFxn))(a.wParam, a.lParam);         \
         return true;                                                                   \
     }},

// void fn()   (menu commands, accelerators and BN_CLICKED, which is 0)
#define ON_COMMAND(nID, memberFxn)                                                       \
    {WM_COMMAND, CN_COMMAND, (UINT)(nID), (UINT)(nID),                                    \
     +[](CCmdTarget* t, ::qnui::MsgArgs&) -> bool {                                     \
         (static_cast<ThisClass*>(t)->*(memberFxn))();                                       \
         return true;                                                                   \
     }},
// void fn(UINT id)
#define ON_COMMAND_RANGE(nID, nIDLast, memberFxn)                                         \
    {WM_COMMAND, CN_COMMAND, (UINT)(nID), (UINT)(nIDLast),                                \
     +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {                                   \
         (static_cast<ThisClass*>(t)->*(memberFxn))(a.id);                                   \
         return true;                                                                   \
     }},
// void fn()
#define ON_CONTROL(wNotifyCode, nID, memberFxn)                                          \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(nID), (UINT)(nID),                           \
     +[](CCmdTarget* t, ::qnui::MsgArgs&) -> bool {                                     \
         (static_cast<ThisClass*>(t)->*(memberFxn))();                                       \
         return true;                                                                   \
     }},
// void fn(UINT id)
#define ON_CONTROL_RANGE(wNotifyCode, nID, nIDLast, memberFxn)                            \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(nID), (UINT)(nIDLast),                       \
     +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {                                   \
         (static_cast<ThisClass*>(t)->*(memberFxn))(a.id);                                   \
         return true;                                                                   \
     }},
// void fn()   in the control's own class
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                      \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(wNotifyCode), 0, 0,                           \
     +[](CCmdTarget* t, ::qnui::MsgArgs&) -> bool {                                     \
         (static_cast<ThisClass*>(t)->*(memberFxn))();                                       \
         return true;                                                                   \
     }},
// BOOL fn()   TRUE: handled, the parent is not told
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                   \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(wNotifyCode), 0, 0,                           \
     +[](CCmdTarget* t, ::qnui::MsgArgs&) -> bool {                                     \
         return (static_cast<ThisClass*>(t)->*(memberFxn))() != 0;                           \
     }},
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, nID, memberFxn)                                           \
    {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(nID), (UINT)(nID),                            \
     +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {                                   \
         (static_cast<ThisClass*>(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(a.lParam), a.result); \
         return true;                                                                   \
     }},
// void fn(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(wNotifyCode, nID, nIDLast, memberFxn)                             \
    {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(nID), (UINT)(nIDLast),                        \
     +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {                                   \
         (static_cast<ThisClass*>(t)->*(memberFxn))(a.id, reinterpret_cast<NMHDR*>(a.lParam), a.result); \
         return true;                                                                   \
     }},
// BOOL fn(UINT id, NMHDR*, LRESULT*)   FALSE: not handled, the search goes on
#define ON_NOTIFY_EX(wNotifyCode, nID, memberFxn)                                        \
    {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(nID), (UINT)(nID),                            \
     +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {                                   \
         return (static_cast<ThisClass*>(t)->*(memberFxn))(a.id, reinterpret_cast<NMHDR*>(a.lParam), a.result) != 0; \
     }},
// void fn(NMHDR*, LRESULT*)   in the control's own class
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                       \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(wNotifyCode), 0, 0,                            \
     +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {                                   \
         (static_cast<ThisClass*>(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(a.lParam), a.result); \
         return true;                                                                   \
     }},
// BOOL fn(NMHDR*, LRESULT*)   TRUE: handled, the parent is not told
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                    \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(wNotifyCode), 0, 0,                            \
     +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {                                   \
         return (static_cast<ThisClass*>(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(a.lParam), a.result) != 0; \
     }},

// Control notifications by kind.
#define ON_BN_CLICKED(nID, memberFxn) ON_CONTROL(BN_CLICKED, nID, memberFxn)
#define ON_BN_DOUBLECLICKED(nID, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, nID, memberFxn)
#define ON_EN_CHANGE(nID, memberFxn) ON_CONTROL(EN_CHANGE, nID, memberFxn)
#define ON_EN_UPDATE(nID, memberFxn) ON_CONTROL(EN_UPDATE, nID, memberFxn)
#define ON_EN_SETFOCUS(nID, memberFxn) ON_CONTROL(EN_SETFOCUS, nID, memberFxn)
#define ON_EN_KILLFOCUS(nID, memberFxn) ON_CONTROL(EN_KILLFOCUS, nID, memberFxn)
#define ON_CBN_SELCHANGE(nID, memberFxn) ON_CONTROL(CBN_SELCHANGE, nID, memberFxn)
#define ON_CBN_EDITCHANGE(nID, memberFxn) ON_CONTROL(CBN_EDITCHANGE, nID, memberFxn)
#define ON_CBN_DROPDOWN(nID, memberFxn) ON_CONTROL(CBN_DROPDOWN, nID, memberFxn)
#define ON_CBN_KILLFOCUS(nID, memberFxn) ON_CONTROL(CBN_KILLFOCUS, nID, memberFxn)
#define ON_CBN_SELENDOK(nID, memberFxn) ON_CONTROL(CBN_SELENDOK, nID, memberFxn)
#define ON_LBN_SELCHANGE(nID, memberFxn) ON_CONTROL(LBN_SELCHANGE, nID, memberFxn)
#define ON_LBN_DBLCLK(nID, memberFxn) ON_CONTROL(LBN_DBLCLK, nID, memberFxn)
#define ON_STN_CLICKED(nID, memberFxn) ON_CONTROL(STN_CLICKED, nID, memberFxn)

// -- window messages with their fixed handler names ----------------------------------------------
#define QN_ON_WM(msg, body)                                                             \
    {(UINT)(msg), 0, 0, 0, +[](CCmdTarget* t, [[maybe_unused]] ::qnui::MsgArgs& a) -> bool { \
         [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(t);                 \
         body;                                                                          \
         return true;                                                                   \
     }},

// int OnCreate(LPCREATESTRUCT)
#define ON_WM_CREATE() QN_ON_WM(WM_CREATE, *a.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(a.lParam)))
// void OnDestroy()
#define ON_WM_DESTROY() QN_ON_WM(WM_DESTROY, self->OnDestroy())
// void OnNcDestroy()
#define ON_WM_NCDESTROY() QN_ON_WM(WM_NCDESTROY, self->OnNcDestroy())
// void OnSize(UINT type, int cx, int cy)
#define ON_WM_SIZE() QN_ON_WM(WM_SIZE, self->OnSize(UINT(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)))
// void OnMove(int x, int y)
#define ON_WM_MOVE() QN_ON_WM(WM_MOVE, self->OnMove(GET_X_LPARAM(a.lParam), GET_Y_LPARAM(a.lParam)))
// void OnPaint()
#define ON_WM_PAINT() QN_ON_WM(WM_PAINT, self->OnPaint())
// BOOL OnEraseBkgnd(CDC*)
#define ON_WM_ERASEBKGND() \
    QN_ON_WM(WM_ERASEBKGND, *a.result = self->OnEraseBkgnd(::qnui::DcFromHandle(reinterpret_cast<HDC>(a.wParam))))
// void OnClose()
#define ON_WM_CLOSE() QN_ON_WM(WM_CLOSE, self->OnClose())
// void OnShowWindow(BOOL show, UINT status)
#define ON_WM_SHOWWINDOW() QN_ON_WM(WM_SHOWWINDOW, self->OnShowWindow(BOOL(a.wParam), UINT(a.lParam)))
// void OnGetMinMaxInfo(MINMAXINFO*)
#define ON_WM_GETMINMAXINFO() QN_ON_WM(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(a.lParam)))
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlColor)   (all WM_CTLCOLORxxx messages)
#define ON_WM_CTLCOLOR()                                                                        \
    {WM_CTLCOLORMSGBOX, 0, 0, 0, +[](CCmdTarget* t, ::qnui::MsgArgs& a) -> bool {               \
         *a.result = reinterpret_cast<LRESULT>(static_cast<ThisClass*>(t)->OnCtlColor(          \
             ::qnui::DcFromHandle(reinterpret_cast<HDC>(a.wParam)),                             \
             ::qnui::WndFromHandle(reinterpret_cast<HWND>(a.lParam)), a.message - WM_CTLCOLORMSGBOX)); \
         return true;                                                                           \
     }},
// void OnTimer(UINT_PTR id)
#define ON_WM_TIMER() QN_ON_WM(WM_TIMER, self->OnTimer(UINT_PTR(a.wParam)))
// void OnMouseMove(UINT flags, CPoint)
#define ON_WM_MOUSEMOVE() QN_ON_WM(WM_MOUSEMOVE, self->OnMouseMove(UINT(a.wParam), CPoint(a.lParam)))
#define ON_WM_LBUTTONDOWN() QN_ON_WM(WM_LBUTTONDOWN, self->OnLButtonDown(UINT(a.wParam), CPoint(a.lParam)))
#define ON_WM_LBUTTONUP() QN_ON_WM(WM_LBUTTONUP, self->OnLButtonUp(UINT(a.wParam), CPoint(a.lParam)))
#define ON_WM_LBUTTONDBLCLK() QN_ON_WM(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(UINT(a.wParam), CPoint(a.lParam)))
#define ON_WM_RBUTTONDOWN() QN_ON_WM(WM_RBUTTONDOWN, self->OnRButtonDown(UINT(a.wParam), CPoint(a.lParam)))
#define ON_WM_RBUTTONUP() QN_ON_WM(WM_RBUTTONUP, self->OnRButtonUp(UINT(a.wParam), CPoint(a.lParam)))
// BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint)
#define ON_WM_MOUSEWHEEL()                                                                \
    QN_ON_WM(WM_MOUSEWHEEL, *a.result = self->OnMouseWheel(GET_KEYSTATE_WPARAM(a.wParam), \
                                                           GET_WHEEL_DELTA_WPARAM(a.wParam), CPoint(a.lParam)))
// void OnKeyDown(UINT key, UINT repeat, UINT flags) and friends
#define ON_WM_KEYDOWN() \
    QN_ON_WM(WM_KEYDOWN, self->OnKeyDown(UINT(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_KEYUP() QN_ON_WM(WM_KEYUP, self->OnKeyUp(UINT(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_CHAR() QN_ON_WM(WM_CHAR, self->OnChar(UINT(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)))
// void OnSetFocus(CWnd* old) / void OnKillFocus(CWnd* next)
#define ON_WM_SETFOCUS() QN_ON_WM(WM_SETFOCUS, self->OnSetFocus(::qnui::WndFromHandle(reinterpret_cast<HWND>(a.wParam))))
#define ON_WM_KILLFOCUS() QN_ON_WM(WM_KILLFOCUS, self->OnKillFocus(::qnui::WndFromHandle(reinterpret_cast<HWND>(a.wParam))))
// void OnVScroll(UINT code, UINT pos, CScrollBar*) / OnHScroll
#define ON_WM_VSCROLL() QN_ON_WM(WM_VSCROLL, self->OnVScroll(LOWORD(a.wParam), HIWORD(a.wParam), nullptr))
#define ON_WM_HSCROLL() QN_ON_WM(WM_HSCROLL, self->OnHScroll(LOWORD(a.wParam), HIWORD(a.wParam), nullptr))
// void OnActivate(UINT state, CWnd* other, BOOL minimized)
#define ON_WM_ACTIVATE()                                                                   \
    QN_ON_WM(WM_ACTIVATE, self->OnActivate(LOWORD(a.wParam),                               \
                                           ::qnui::WndFromHandle(reinterpret_cast<HWND>(a.lParam)), HIWORD(a.wParam)))
// void OnContextMenu(CWnd*, CPoint)
#define ON_WM_CONTEXTMENU() \
    QN_ON_WM(WM_CONTEXTMENU, self->OnContextMenu(::qnui::WndFromHandle(reinterpret_cast<HWND>(a.wParam)), CPoint(a.lParam)))

class CDC;
namespace qnui {
// The object of a handle for the cracked handler arguments (temporary
// objects owned by the window system).
CWnd* WndFromHandle(HWND hwnd);
CDC* DcFromHandle(HDC hdc);
}  // namespace qnui
