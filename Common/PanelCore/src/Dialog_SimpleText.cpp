/*
 * Modal one-line text editor: SetInfo supplies title and text before the dialog is shown, and OnOK
 * stores the edited text in m_strText.
 */
#include "PanelCore/Dialog_SimpleText.h"

#include <utility>

#include "PanelCore/PanelCoreResource.h"

CDialog_SimpleText::CDialog_SimpleText(CWnd* parent) : CDialog(UINT(IDD_DIALOG_SIMPLETEXT), parent) {}

void CDialog_SimpleText::SetInfo(std::string title, std::string text)
{
    m_strTitle = std::move(title);
    m_strText = std::move(text);
}

BOOL CDialog_SimpleText::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_EDIT_SIMPLETEXT, m_strText);
    return TRUE;
}

void CDialog_SimpleText::OnOK()
{
    // Read before the base call ends the dialog.
    GetDlgItemText(IDC_EDIT_SIMPLETEXT, m_strText);
    CDialog::OnOK();
}

void CDialog_SimpleText::DoDataExchange(CDataExchange*) {}
