// CDialog_TextMsg: one line of text in an edit box with an OK button
// (template 233), a plain dialog. The edit box is enabled on request, so the
// user may select and copy the text; what the user changes is not returned.
// UIFunction::GetSimMsgDlg shows it.
#pragma once

#include <string>

#include "Ui/Controls.h"
#include "Ui/Dialog.h"

class CDialog_TextMsg : public CDialog {
public:
    explicit CDialog_TextMsg(CWnd* parent = nullptr);

    void SetInfo(std::string title, std::string text, int enable);

    CEdit m_editText;
    std::string m_strTitle;
    std::string m_strText;
    int m_bEnableText = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
