// CDialog_SimpleText: one edit box with OK and Cancel (template 5001), a
// plain dialog (Enter presses OK, Escape cancels). UIFunction::GetSimTextDlg
// shows it.
#pragma once

#include <string>

#include "Ui/Dialog.h"

class CDialog_SimpleText : public CDialog {
public:
    explicit CDialog_SimpleText(CWnd* parent = nullptr);

    // The caption and the text the edit box starts with.
    void SetInfo(std::string title, std::string text);
    // The text as the user left it when the dialog ended with OK.
    std::string GetText() const { return m_strText; }

    std::string m_strTitle;
    std::string m_strText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};
