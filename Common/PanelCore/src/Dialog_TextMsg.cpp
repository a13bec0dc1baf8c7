/*
 * Message dialog whose text field is editable or greyed out, as chosen by SetInfo, which has to be
 * called before the dialog is shown.
 */
#include "PanelCore/Dialog_TextMsg.h"

#include <utility>

#include "PanelCore/PanelCoreResource.h"

CDialog_TextMsg::CDialog_TextMsg(CWnd* parent) : CDialog(UINT(IDD_DIALOG_TEXTMSG), parent) {}

void CDialog_TextMsg::SetInfo(std::string title, std::string text, int enable)
{
    m_strTitle = std::move(title);
    m_strText = std::move(text);
    m_bEnableText = enable;
}

void CDialog_TextMsg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDIT_TEXTMSG, m_editText);
}

BOOL CDialog_TextMsg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_editText; the lines below depend on it.
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    m_editText.SetWindowText(m_strText);
    m_editText.EnableWindow(m_bEnableText != 0);
    return TRUE;
}
