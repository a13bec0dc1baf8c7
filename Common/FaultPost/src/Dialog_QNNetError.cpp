#include "Dialog_QNNetError.h"

#include <fmt/format.h>

#include "FaultPost/QNTryCatch.h"
#include "ToolChest/QNWinHTTP.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/CommandLine.h"
#include "Ui/Gdi.h"
#include "Ui/MessageBox.h"
#include "Ui/WinApi.h"
#include "Win/Paths.h"
#include "Win/System.h"

#ifndef SS_BLACKFRAME
#define SS_BLACKFRAME 0x00000007L
#endif

namespace {
constexpr UINT kStatic = static_cast<UINT>(-1);
}

CDialog_QNNetError::CDialog_QNNetError(CWnd* parent) : CDialog(IDD, parent) {}

CDialog_QNNetError::~CDialog_QNNetError() = default;

BEGIN_MESSAGE_MAP(CDialog_QNNetError, CDialog)
END_MESSAGE_MAP()

qnui::DialogTemplate CDialog_QNNetError::MakeTemplate()
{
    qnui::DialogTemplate t{IDD, "异常", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 276, 122};
    t.fontName = "宋体";
    t.pointSize = 9;
    t.Add(qnui::DefPushButton("发送异常报告(&S)", IDOK, 124, 98, 68, 17))
        .Add(qnui::PushButton("不发送(&D)", IDCANCEL, 199, 98, 68, 17))
        .Add(qnui::Control("", IDC_ICON_ERROR, "Static", SS_ICON, 15, 7, 20, 20))
        .Add(qnui::LText("应用程序运行异常，我们非常抱歉，给您的工作带来不便。", kStatic, 47, 17, 209, 8))
        .Add(qnui::LText("请告诉我们关于异常的信息。", kStatic, 15, 45, 105, 8))
        .Add(qnui::LText("我们已经自动生成一个异常报告，您可以发送给我们，我们将认真处理这个报告。", kStatic,
                         31, 59, 230, 20))
        .Add(qnui::Control("", kStatic, "Static", SS_BLACKFRAME, 7, 37, 262, 1))
        .Add(qnui::AutoCheckBox("终止应用程序", IDC_CHECK_EXITAPP, 17, 84, 87, 12, WS_TABSTOP));
    return t;
}

void CDialog_QNNetError::MakeUploadForm(const std::string& softName, const std::string& area,
                                        const std::string& version, int year, int month, int day, int hour,
                                        int minute, int second, std::vector<std::string>& names,
                                        std::vector<std::string>& values)
{
    names = {"SoftName", "Area", "SoftType", "UploadDate", "ver"};
    values = {softName, area, softName,
              fmt::format("{:04d}-{:02d}-{:02d}-{:02d}-{:02d}-{:02d}", year, month, day, hour, minute, second),
              version};
}

void CDialog_QNNetError::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ICON_ERROR, m_staticIcon);
}

BOOL CDialog_QNNetError::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_staticIcon.SetIcon(::LoadIcon(nullptr, IDI_ERROR));
    ::CheckDlgButton(m_hWnd, IDC_CHECK_EXITAPP, BST_CHECKED);
    return TRUE;
}

int CDialog_QNNetError::IsExitChecked() const
{
    return ::IsDlgButtonChecked(m_hWnd, IDC_CHECK_EXITAPP) == BST_CHECKED ? 1 : 0;
}

void CDialog_QNNetError::OnOK()
{
    m_nExitApp = IsExitChecked();
    std::string data = QnMfc::Fun::GetSysDataPath();
    std::string qnConfig = qnwin::JoinPath(data, "SysData", "QnConfig.ini");
    std::string config = qnwin::JoinPath(data, "config", "config.ini");
    std::string softName, netUrl, area;
    QnMfc::Fun::ReadIniFileInfo("SoftInfo", "SimSoftName", softName, config);
    QnMfc::Fun::ReadIniFileInfo("BugSend", "NetUrl", netUrl, qnConfig);
    QnMfc::Fun::ReadIniFileInfo("BugSend", "Area", area, qnConfig);

    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::vector<std::string> names, values;
    MakeUploadForm(softName, area, CQNTryCatch::Instance()->GetSoftVersion(), now.wYear, now.wMonth, now.wDay,
                   now.wHour, now.wMinute, now.wSecond, names, values);

    std::string reply;
    CQNWinHTTP http;
    if (http.PostMultipartDataToHTTP(reply, netUrl, names, values, m_strZipFile)) {
        AfxMessageBox("发送成功!", MB_OK);
        CDialog::OnOK();
    } else {
        // Why, on the command line: a plain http address, say, is refused
        // before anything is sent.
        qnui::Say("异常报告未发送: " + http.GetLastError());
        AfxMessageBox("发送失败!", MB_OK);
    }
}

void CDialog_QNNetError::OnCancel()
{
    m_nExitApp = IsExitChecked();
    CDialog::OnCancel();
}
