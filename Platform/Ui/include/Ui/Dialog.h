// CDialog: dialogs made from templates, modal or modeless, with data
// exchange between controls and members.
//
// DoModal finds the template in the current resource module's chain
// (Resources.h), creates the dialog and its controls (WM_SIZE reaches the
// dialog before its controls exist), sends WM_INITDIALOG (OnInitDialog;
// the base runs UpdateData(FALSE)), shows the dialog and writes
// "[dialog] <caption>" to the command line (qnui::CommandLine). It then
// takes the user's actions from the script queue (qnui::ScriptInput; the
// tokens are listed in DialogScript.h), pumping the message queue after
// each, until a handler ends the dialog with EndDialog; the result is the
// id given there. Each action taken and the end are logged as well.
//
// When the queue is empty, or its next line is no dialog action (that line
// is left for whoever comes next), the user is taken to cancel: the dialog
// gets IDCANCEL as from its Cancel button; a dialog that still does not end
// is ended with IDCANCEL. A cancel token ("^C") is consumed and acts as the
// Escape key. So a script that runs out never leaves a dialog open.
//
// DoModal answers -1 when the template is missing or the dialog cannot be
// created. The owner (the parent's top-level window, else the main window)
// is disabled while the dialog runs. After the loop the dialog is hidden and
// its window destroyed through the virtual DestroyWindow.
//
// PreTranslateMessage does the dialog keyboard: Enter presses the focused
// push button, else the default button (DM_GETDEFID; IDOK without one), and
// nothing when that button is disabled; Escape sends IDCANCEL; Tab and
// Shift+Tab move the focus among the WS_TABSTOP controls. A multi-line
// edit box with ES_WANTRETURN keeps its Enter.
//
// Modeless dialogs: Create makes the window (shown when the template has
// WS_VISIBLE); EndDialog hides it; DestroyWindow ends it. A top-level
// modeless dialog is logged when it is first shown.
#pragma once

#include <string>

#include "Ui/DialogTemplate.h"
#include "Ui/Wnd.h"
#include "ClassLib/Exception.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // A modal dialog from a template given as data (no resource lookup).
    BOOL InitModalIndirect(const qnui::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);

    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(const qnui::DialogTemplate& dialogTemplate, CWnd* parent = nullptr);

    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSetFont(CFont* font);

    void MapDialogRect(LPRECT rect) const;
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;

    BOOL PreTranslateMessage(MSG* msg) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    // The template the dialog will be made from; false when none is found.
    bool FindTemplate(qnui::DialogTemplate& out) const;
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // Creates the dialog and runs its loop; the window (nullptr when not made).
    HWND RunModal(const qnui::DialogTemplate& t, HWND owner, std::string& name);

    DECLARE_MESSAGE_MAP()

private:
    bool m_hasIndirect = false;
    qnui::DialogTemplate m_indirect;
};

// --- data exchange ---------------------------------------------------------------------------
// Thrown by CDataExchange::Fail; UpdateData catches it and answers FALSE.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};
[[noreturn]] void AfxThrowUserException();

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control with the id; a missing control is a program fault and
    // throws std::logic_error naming the id.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Gives the focus back to the last control (selecting an edit box's
    // text) and throws CUserException.
    [[noreturn]] void Fail();
};

// Edit boxes and other windows' text. Reading a number that does not parse
// shows "请输入一个整数。" ("请输入一个数字。" for real numbers) in a
// message box and fails.
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);  // also DWORD
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
// Check boxes: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE.
void DDX_Check(CDataExchange* dx, int id, int& value);
// A group of radio buttons starting at id: the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Saving reads the window text; loading selects the first item starting
// with the text (a drop-down list) or sets the edit text.
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBString(CDataExchange* dx, int id, std::string& value);
// Subclasses the control with the object the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Checks when saving; a value outside shows
// "请输入一个在 <min> 和 <max> 之间的整数。" (or "...之间的数字。") and fails.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue);
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minValue, DWORD maxValue);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue);
// Limits an edit box's text on loading; checks the length (in characters) on saving.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars);
