// CDialog_QNNetError: the report dialog of a capture (template 6000): it
// apologises, offers to send the archive and asks, with the check box
// "终止应用程序" (ticked at start), whether the application ends.
//
// "发送异常报告(&S)" posts the archive with the fields SoftName, Area,
// SoftType, UploadDate and ver to [BugSend] NetUrl of SysData/QnConfig.ini
// (Area from the same section, SoftName and SoftType from [SoftInfo]
// SimSoftName of config/config.ini), then shows "发送成功!" and closes, or
// shows "发送失败!" and stays open. "不发送(&D)", Escape and the close box
// close it. On closing, m_nExitApp takes the check box's state.
#pragma once

#include <string>
#include <vector>

#include "Ui/Controls.h"
#include "Ui/Dialog.h"

class CDialog_QNNetError : public CDialog {
public:
    enum { IDD = 6000 };
    static constexpr UINT IDC_ICON_ERROR = 6000;
    static constexpr UINT IDC_CHECK_EXITAPP = 6001;

    CDialog_QNNetError(CWnd* parent = nullptr);
    ~CDialog_QNNetError() override;

    // The dialog's template as the resources hold it.
    static qnui::DialogTemplate MakeTemplate();
    // The fields of the upload form, in order, for a click at the given time.
    static void MakeUploadForm(const std::string& softName, const std::string& area, const std::string& version,
                               int year, int month, int day, int hour, int minute, int second,
                               std::vector<std::string>& names, std::vector<std::string>& values);

    CStatic m_staticIcon;
    int m_nExitApp = 0;
    std::string m_strZipFile;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    int IsExitChecked() const;
};
