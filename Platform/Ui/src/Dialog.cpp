// CDialog: modal and modeless dialogs from templates.
#include "Ui/Dialog.h"

#include "ClassLib/StrUtil.h"
#include "Ui/App.h"
#include "Ui/CommandLine.h"
#include "Ui/DialogScript.h"
#include "Ui/Resources.h"
#include "Ui/ScriptInput.h"
#include "WindowCore.h"

// Runs dialogs built from a resource template or from one supplied in memory. DoModal finds the
// template, disables the owner and calls RunModal, which creates the window and feeds it lines of
// script input until a handler ends the dialog. The handlers report through EndDialog, which
// stores the result that DoModal returns after enabling the owner and destroying the window.
// Create and CreateIndirect share the template lookup and window creation but return at once,
// without a loop.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

using namespace qnui::detail;

namespace {


// The window that owns a modal dialog: the parent's top-level window, else
// the active window, else the main window.
HWND OwnerFor(CWnd* parent)
{
    HWND h = nullptr;
    if (parent && parent->m_hWnd) h = TopLevelOf(parent->m_hWnd);
    if (!h) h = ::GetActiveWindow();
    if (!h)
        if (CWnd* main = AfxGetMainWnd()) h = main->m_hWnd;
    return h;
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent)
{
}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent)
{
    // A resource id may arrive packed in the string pointer; only then is there a number to keep
    // as help id.
    if (IS_INTRESOURCE(templateName)) m_nIDHelp = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(templateName));
}

CDialog::~CDialog() = default;

// Copies the template to use into out. One set by InitModalIndirect takes precedence over the
// resource id.
bool CDialog::FindTemplate(qnui::DialogTemplate& out) const
{
    if (m_hasIndirect) {
        out = m_indirect;
        return true;
    }
    // Templates are looked up by number only, so a real string name fails here.
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName)) return false;
    UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName));
    const qnui::DialogTemplate* t = qnui::FindDialogTemplate(id);
    if (!t) return false;
    out = *t;
    return true;
}

// Keeps its own copy, so the caller's template may go away before DoModal. A null parent leaves
// the one given to the constructor.
BOOL CDialog::InitModalIndirect(const qnui::DialogTemplate& dialogTemplate, CWnd* parent)
{
    m_indirect = dialogTemplate;
    m_hasIndirect = true;
    if (parent) m_pParentWnd = parent;
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    qnui::DialogTemplate t;
    if (!FindTemplate(t)) {
        UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName));
        qnui::Say(qnstr::Format("[dialog] template %u not found in the current resource modules", id));
        return -1;
    }
    HWND owner = OwnerFor(m_pParentWnd);
    // Remembers whether this call disables the owner. With nested dialogs the owner may be
    // disabled already, and it must then stay so when this one ends.
    bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner) ::EnableWindow(owner, FALSE);
    // Both fields are set before the window exists, because OnInitDialog runs during creation and
    // may already call EndDialog. Setting them later would overwrite its result.
    m_nModalResult = -1;
    m_bInModalLoop = true;
    HWND h = nullptr;
    std::string name;
    try {
        h = RunModal(t, owner, name);
    } catch (...) {
        // A fault in the dialog's code: leave no dialog open and no owner disabled.
        m_bInModalLoop = false;
        // If RunModal threw, h was never assigned, so the window has to be reached through m_hWnd.
        if (h && ::IsWindow(h)) ::DestroyWindow(h);
        else if (m_hWnd) ::DestroyWindow(m_hWnd);
        if (disabledOwner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
        throw;
    }
    if (!h) {
        m_bInModalLoop = false;
        if (disabledOwner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
        qnui::Say(qnstr::Format("[dialog] %s: cannot be created", t.caption));
        return -1;
    }
    m_bInModalLoop = false;

    // The name may have changed during the dialog, so it is read again while the window exists;
    // otherwise the last one noted by RunModal is used for the log.
    name = ::IsWindow(h) ? qnui::DialogLogName(h) : name;
    if (::IsWindow(h)) ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    // The owner is enabled before the dialog is destroyed. In the other order Windows would find
    // the owner disabled and could activate some other window.
    if (disabledOwner && ::IsWindow(owner)) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    if (::IsWindow(h) && m_hWnd == h) DestroyWindow();
    else if (::IsWindow(h)) ::DestroyWindow(h);
    qnui::Say(qnstr::Format("[dialog] %s: ended with %d", name, m_nModalResult));
    return m_nModalResult;
}

// Returns null only if creation failed. A handle returned after the loop may belong to a window
// already destroyed, so the caller tests it with IsWindow. name is updated on the way for use
// after that.
HWND CDialog::RunModal(const qnui::DialogTemplate& t, HWND owner, std::string& name)
{
    HWND h = CreateDialogFor(t, owner, this, 0, 0, WS_VISIBLE);
    if (!h) return nullptr;
    if (Window* rec = Find(h)) rec->logged = true;
    name = qnui::DialogLogName(h);
    qnui::Say("[dialog] " + name);
    // OnInitDialog may have ended the dialog during creation; it is then never shown here.
    if (ContinueModal() && ::IsWindow(h)) {
        ::ShowWindow(h, SW_SHOWNORMAL);
        // Focus goes to the first tab stop only if no control inside the dialog has it yet, which
        // preserves a choice made during initialisation.
        if (Window* rec = Find(h); rec && rec->initFocus && !::IsChild(h, ::GetFocus()))
            if (HWND f = ::GetNextDlgTabItem(h, nullptr, FALSE)) ::SetFocus(f);
    }

    qnui::ScriptInput& input = qnui::ScriptInput::Instance();
    while (ContinueModal() && ::IsWindow(h)) {
        qnui::PumpMessages();
        // Handlers run by the pump can end or destroy the dialog, so this is checked again before
        // any input is looked at.
        if (!ContinueModal() || !::IsWindow(h)) break;
        name = qnui::DialogLogName(h);
        // Only peeks, so a line that isn't meant for the dialog stays in the input for whatever
        // reads it next.
        std::optional<std::string> next = input.Peek();
        bool cancel = false;
        if (!next) {
            qnui::Say("[dialog] " + name + ": no more input, cancelled");
            cancel = true;
        } else if (qnui::ScriptInput::IsCancelToken(*next)) {
            input.Next();
            qnui::Say("[dialog] " + name + ": " + qnstr::Trim(*next) + " (Escape)");
            // Escape is delivered as a key, so the dialog may ignore it; the loop then goes on
            // with the next line.
            qnui::ApplyDialogAction(h, "dlg:key esc");
            continue;
        } else if (!qnui::IsDialogAction(*next)) {
            qnui::Say("[dialog] " + name + ": \"" + *next + "\" is no dialog action, cancelled");
            cancel = true;
        } else {
            std::string line = *input.Next();
            qnui::ApplyDialogAction(h, line);
            continue;
        }
        // Cancelling imitates a click on the Cancel button, so the dialog's own handler runs and
        // can clean up.
        if (cancel) {
            ::SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(h, IDCANCEL)));
            qnui::PumpMessages();
            if (ContinueModal() && ::IsWindow(h)) {
                // The dialog refused to cancel: the session must go on all the same.
                qnui::Say("[dialog] " + name + ": ended by the session");
                EndModalLoop(IDCANCEL);
            }
        }
    }
    return h;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_lpszTemplateName = MAKEINTRESOURCE(templateId);
    m_nIDHelp = templateId;
    // Drops a template left by InitModalIndirect, which FindTemplate would otherwise prefer to
    // this id.
    m_hasIndirect = false;
    return Create(m_lpszTemplateName, parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    if (parent) m_pParentWnd = parent;
    qnui::DialogTemplate t;
    if (!FindTemplate(t)) return FALSE;
    return CreateIndirect(t, m_pParentWnd);
}

BOOL CDialog::CreateIndirect(const qnui::DialogTemplate& dialogTemplate, CWnd* parent)
{
    if (parent) m_pParentWnd = parent;
    HWND p = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // A popup without a parent is owned by the main window; a child dialog isn't given one, as it
    // would land inside that window.
    if (!p && !(dialogTemplate.style & WS_CHILD))
        if (CWnd* main = AfxGetMainWnd()) p = main->m_hWnd;
    m_bInModalLoop = false;
    return CreateDialogFor(dialogTemplate, p, this, 0) != nullptr;
}

void CDialog::EndDialog(int result)
{
    // Stored first and even without a window, since DoModal returns this field.
    m_nModalResult = result;
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

// The return value of OnInitDialog becomes the message result; in Windows, TRUE asks for the
// default focus and FALSE keeps the focus set by the handler.
LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog()
{
    // FALSE moves data from the members to the controls; an override that skips this base call
    // leaves them unfilled.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // TRUE reads the controls into the members and validates them. On failure the dialog stays
    // open so the input can be corrected.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnSetFont(CFont*) {}

void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control) return;
    control->SetFocus();
    // The range 0 to -1 selects the whole text, so typing replaces it. Only controls of the class
    // "Edit" get this message.
    if (qnui::ClassNameOf(control->m_hWnd) == "Edit") control->SendMessage(EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const
{
    if (HWND h = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)) ::SetFocus(h);
}

void CDialog::PrevDlgCtrl() const
{
    if (HWND h = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)) ::SetFocus(h);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (!m_hWnd || !msg) return FALSE;
    // Only keyboard messages go on to IsDialogMessage, which handles keys such as Tab, Enter and
    // Escape. A TRUE result means the message is used up and must not be dispatched again.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}
