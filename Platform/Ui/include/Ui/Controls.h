// The simple controls: static text and pictures, buttons (push buttons,
// check boxes, radio buttons, group boxes), edit boxes, combo boxes, list
// boxes, progress bars, tooltips and scroll bars. Each class is the class
// library's thin wrapper: its members send the control's messages, and the
// control's window keeps the state (see WinUser.h/CommCtrl.h for the
// messages).
//
// Behaviour the suite sees:
//  - A button click (BM_CLICK, or the user's click) on an enabled button
//    toggles an auto check box, checks an auto radio button and unchecks the
//    other auto radio buttons of its group (the siblings from the WS_GROUP
//    control before it to the next WS_GROUP control), then sends BN_CLICKED
//    to the parent.
//  - Setting the text of a single-line edit box sends EN_UPDATE and
//    EN_CHANGE to the parent; the user's typing sends them for every edit
//    box. Focus changes send EN_SETFOCUS/EN_KILLFOCUS, CBN_SETFOCUS/
//    CBN_KILLFOCUS (and LBN_ ones with LBS_NOTIFY).
//  - Combo and list boxes keep strings with item data; CBS_SORT/LBS_SORT
//    insert in ASCII-case-insensitive byte order; FindString matches a
//    prefix and FindStringExact the whole text, both ignoring ASCII case.
//    A drop-down list's window text is its selected string; the other combo
//    kinds have their own edit text, which selecting an item replaces.
//    Programmatic selection sends no notification; the user's selection
//    sends CBN_SELCHANGE / LBN_SELCHANGE (the latter with LBS_NOTIFY).
#pragma once

#include <string>
#include <vector>

#include "Ui/CommCtrl.h"
#include "Ui/Wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    // The user's click (BM_CLICK).
    void Click();
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Positions count characters (code points); end -1 is the end of the text.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    DWORD GetSel() const;
    void ReplaceSel(qnui::TextRef text, BOOL canUndo = FALSE);
    void Clear();
    void LimitText(int max = 0);
    void SetLimitText(UINT max);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    int GetLineCount() const;
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(qnui::TextRef text);
    int InsertString(int index, qnui::TextRef text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetLBText(int index, LPTSTR buffer) const;
    void GetLBText(int index, std::string& text) const;
    std::string GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int FindString(int startAfter, qnui::TextRef text) const;
    int FindStringExact(int startAfter, qnui::TextRef text) const;
    int SelectString(int startAfter, qnui::TextRef text);
    BOOL LimitText(int max);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(qnui::TextRef text);
    int InsertString(int index, qnui::TextRef text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetText(int index, LPTSTR buffer) const;
    void GetText(int index, std::string& text) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int FindString(int startAfter, qnui::TextRef text) const;
    int FindStringExact(int startAfter, qnui::TextRef text) const;
    int SelectString(int startAfter, qnui::TextRef text);
    // Multiple-selection lists. index -1: every item.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, LPINT items) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int GetPos() const;
    int SetPos(int pos);
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    // A tooltip window owned by parent's top-level window.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // A tool for a window: id 0 stands for the window itself (TTF_IDISHWND);
    // rect nullptr covers its client area.
    BOOL AddTool(CWnd* wnd, qnui::TextRef text, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* wnd, UINT_PTR toolId = 0);
    void UpdateTipText(qnui::TextRef text, CWnd* wnd, UINT_PTR toolId = 0);
    void GetText(std::string& text, CWnd* wnd, UINT_PTR toolId = 0) const;
    int GetToolCount() const;
    void Activate(BOOL activate);
    int SetMaxTipWidth(int width);
    int GetMaxTipWidth() const;
    void RelayEvent(LPMSG msg);
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
};
