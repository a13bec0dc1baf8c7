// The base dialog's keyboard and close rules, the two small text dialogs,
// the folder picker, the control tooltip and the outlook bar's folder
// emptying.
#include "LayoutFixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "ClassLib/InvalidArgException.h"
#include "GfxOutBar/GfxOutBarCtrl.h"
#include "PanelCore/BrowseDirDialog.h"
#include "PanelCore/ControlToolTipControl.h"
#include "PanelCore/Dialog_Common.h"
#include "PanelCore/Dialog_SimpleText.h"
#include "PanelCore/Dialog_TextMsg.h"
#include "PanelCore/PanelCoreResource.h"
#include "PanelCore/UIFunction.h"
#include "TestKit/TestKit.h"

namespace {

enum : UINT { IDD_COMMON = 7201, IDC_FIRST = 7210, IDC_SECOND = 7211 };

qnui::ResourceRegistration g_dialogCommonTemplates([](qnui::ResourceSet& r) {
    using namespace qnui;
    DialogTemplate t{IDD_COMMON, "通用对话框", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 80};
    t.Add(EditText(IDC_FIRST, 7, 7, 100, 12, ES_AUTOHSCROLL))
        .Add(EditText(IDC_SECOND, 7, 25, 100, 12, ES_AUTOHSCROLL))
        .Add(DefPushButton("确定", IDOK, 80, 55, 50, 14))
        .Add(PushButton("取消", IDCANCEL, 140, 55, 50, 14));
    r.Dialog(t);
});

// Counts the calls and passes them on, so a test can tell a key that was swallowed from one that
// reached OK or Cancel.
class CCountingDlg : public CDialog_Common {
public:
    CCountingDlg() : CDialog_Common(IDD_COMMON) {}
    void OnOK() override
    {
        ++oks;
        CDialog_Common::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CDialog_Common::OnCancel();
    }
    int oks = 0, cancels = 0;
};

// A dialog whose second edit box fails when it gets the focus.
class CFaultyDlg : public CDialog_Common {
public:
    CFaultyDlg() : CDialog_Common(IDD_COMMON) {}

protected:
    // Moving the focus from the first edit box to this one is enough to raise the exception, from
    // inside message handling.
    afx_msg void OnSecondFocus() { throw std::runtime_error("焦点处理失败"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFaultyDlg, CDialog_Common)
    ON_EN_SETFOCUS(IDC_SECOND, &CFaultyDlg::OnSecondFocus)
END_MESSAGE_MAP()

class Dialog_CommonTest : public LayoutFixture {
protected:
    // Pumps after the action so that messages it has posted are handled before the caller checks
    // the outcome.
    static void Act(CWnd& dlg, const char* action)
    {
        EXPECT_EQ(qnui::ApplyDialogAction(dlg.GetSafeHwnd(), action), qnui::DialogActionResult::Done) << action;
        qnui::PumpMessages();
    }
};

TEST_F(Dialog_CommonTest, EnterMovesTheFocusOnAndEscapeDoesNothing)
{
    CCountingDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_COMMON));
    dlg.ShowWindow(SW_SHOW);
    // 7210 is IDC_FIRST. Enter must then move to IDC_SECOND and not press the default button,
    // which the zero count of oks confirms.
    Act(dlg, "dlg:focus 7210");
    Act(dlg, "dlg:key enter");
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_SECOND));
    Act(dlg, "dlg:key esc");
    EXPECT_EQ(dlg.oks, 0);
    EXPECT_EQ(dlg.cancels, 0);
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST_F(Dialog_CommonTest, CloseGuardDropsOnlyTheDialogsOwnCloseRequest)
{
    CCountingDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_COMMON));
    dlg.ShowWindow(SW_SHOW);
    // The guard drops the close request before OnCancel is reached, so the count stays at 0.
    dlg.m_bCanClose = 0;
    Act(dlg, "dlg:close");
    EXPECT_EQ(dlg.cancels, 0);
    EXPECT_TRUE(dlg.IsWindowVisible());

    HWND child = dlg.GetDlgItem(IDC_SECOND)->GetSafeHwnd();
    ::PostMessage(child, WM_CLOSE, 0, 0);
    // The message was posted, so it goes through the message loop, with the guard still at 0. The
    // child must close all the same, because the guard applies to the dialog's own window only.
    qnui::PumpMessages();
    EXPECT_FALSE(::IsWindow(child));  // the control's own default handling ran

    dlg.m_bCanClose = 1;
    // The same request with the guard lifted now reaches OnCancel, exactly once.
    Act(dlg, "dlg:close");
    EXPECT_EQ(dlg.cancels, 1);
    dlg.DestroyWindow();
}

// The capture runs once per process, so the fault is raised in a child.
TEST_F(Dialog_CommonTest, FaultDuringKeyboardHandlingIsCapturedAndTheDialogGoesOn)
{
    // The body runs in a child process, so its outcome travels as an exit code: 0 is success, and
    // 2 to 5 each name the step that failed.
    auto run = []() -> int {
        CFaultyDlg dlg;
        if (!dlg.Create(IDD_COMMON)) return 2;
        dlg.ShowWindow(SW_SHOW);
        ::SetFocus(dlg.GetDlgItem(IDC_FIRST)->GetSafeHwnd());
        // The report dialog's answers: do not end the application.
        qnui::ScriptInput::Instance().Push("dlg:check 6001 0");
        // Both answers are queued before the key is sent, because the report dialog opens while
        // that key is still being handled and takes them from the queue.
        qnui::ScriptInput::Instance().Push("dlg:cancel");
        // Tab moves the focus to the second edit box, whose handler throws.
        qnui::ApplyDialogAction(dlg.GetSafeHwnd(), "dlg:key tab");
        qnui::PumpMessages();
        // Answers still in the queue mean that no dialog asked for them.
        if (!qnui::ScriptInput::Instance().Empty()) return 3;  // no report was shown
        if (!::IsWindow(dlg.GetSafeHwnd())) return 4;
        // The capture leaves a zip archive in the temp folder; finding one shows that the report
        // was written and not just displayed.
        bool zipped = false;
        for (const auto& e : std::filesystem::directory_iterator(qntest::DataHome() / "temp"))
            zipped = zipped || e.path().extension() == ".zip";
        dlg.DestroyWindow();
        return zipped ? 0 : 5;
    };
    // The capture's own singletons stay: leave without the leak check.
    auto body = [&] { std::_Exit(run()); };
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Dialog_CommonTest, SimpleTextDialogIsAPlainDialog)
{
    struct Case {
        std::vector<const char*> script;
        int result;
        const char* text;
    } cases[] = {
        {{"dlg:set 5003 外墙二", "dlg:key enter"}, 1, "外墙二"},  // Enter presses OK
        {{"dlg:set 5003 外墙二", "dlg:key esc"}, 0, "外墙"},      // Escape cancels
        {{"dlg:set 5003 外墙二", "dlg:cancel"}, 0, "外墙"},
        {{"dlg:ok"}, 1, "外墙"},
    };
    for (const Case& c : cases) {
        for (const char* line : c.script) qnui::ScriptInput::Instance().Push(line);
        // Reset for every case: the dialog changes the string only when it ends with OK, so a
        // cancelled case must still hold this value.
        std::string text = "外墙";
        EXPECT_EQ(UIFunction::GetSimTextDlg(text, "构件名称"), c.result);
        EXPECT_EQ(text, c.text);
        // An answer left over would go to the dialog of the next case.
        EXPECT_TRUE(qnui::ScriptInput::Instance().Empty());
    }
    EXPECT_NE(Log().find("构件名称"), std::string::npos);
}

TEST_F(Dialog_CommonTest, TextMessageShowsTheTextEnabledOnlyOnRequest)
{
    // The text message template belongs to the PanelCore module. The override must stay in scope
    // while Create looks the template up, so it lives to the end of the test.
    UIFunction::QNMfc_ResourceOverride scope(PanelCore::ModuleHandle());
    for (int enable : {0, 1}) {
        CDialog_TextMsg dlg;
        dlg.SetInfo("提示", "D:\\工程\\一层.dwg", enable);
        ASSERT_TRUE(dlg.Create(IDD_DIALOG_TEXTMSG));
        EXPECT_EQ(dlg.GetWindowText(), "提示");
        EXPECT_EQ(dlg.m_editText.GetWindowText(), "D:\\工程\\一层.dwg");
        // Both sides are reduced to true or false, since the window call may return any nonzero
        // value for enabled.
        EXPECT_EQ(dlg.m_editText.IsWindowEnabled() != 0, enable != 0);
        dlg.DestroyWindow();
    }
    // The user's change is not returned, and Enter ends the message.
    Script({"dlg:set 340 改过", "dlg:key enter"});
    // The script types a new text and ends with Enter. The call reports 1, but the text goes in as
    // a literal and nothing is handed back.
    EXPECT_EQ(UIFunction::GetSimMsgDlg("原文", "提示", 1), 1);
    EXPECT_TRUE(qnui::ScriptInput::Instance().Empty());
}

TEST_F(Dialog_CommonTest, BrowseDirReturnsTheChosenFolderOrZero)
{
    const std::string root = qntest::MakeDir("工程").string();
    std::filesystem::create_directories(root + "/一层");
    {
        CBrowseDirDialog dlg;
        Script({("folder:" + root + "/一层").c_str()});
        EXPECT_EQ(dlg.DoBrowse(), 1);
        EXPECT_EQ(dlg.m_strPath, root + "/一层");
        EXPECT_NE(Log().find("[folder] 打开: "), std::string::npos);
    }
    {
        CBrowseDirDialog dlg;
        dlg.m_strTitle = "选择楼层";
        dlg.m_strRootDir = root + "/一层";
        // The answer is the parent of the root folder, so it counts as no choice: the result is 0
        // and the path stays empty.
        Script({("folder:" + root).c_str()});  // outside the root
        EXPECT_EQ(dlg.DoBrowse(), 0);
        EXPECT_TRUE(dlg.m_strPath.empty());
    }
    {
        // Clears answers left over from the blocks above, so that none of them can stand in for a
        // choice here.
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().Clear();
        CBrowseDirDialog dlg;
        dlg.m_strRootDir = root + "/没有";
        EXPECT_EQ(dlg.DoBrowse(), 0);
        EXPECT_EQ(Log().find("[folder]"), std::string::npos);  // nothing was shown
    }
    {
        CBrowseDirDialog dlg;  // no answer: cancelled
        EXPECT_EQ(dlg.DoBrowse(), 0);
    }
    {
        // A folder whose path does not fit the 260-character path buffer.
        std::string deep = root;
        while (deep.size() < 300) deep += "/" + std::string(40, 'd');
        // The loop adds 41 characters at a time until the path has at least 300. Each folder name
        // stays at 40, short enough to be created, so only the total length is too much.
        std::filesystem::create_directories(deep);
        CBrowseDirDialog dlg;
        Script({("folder:" + deep).c_str()});
        // A path that does not fit is refused as a whole; no shortened path is returned.
        EXPECT_EQ(dlg.DoBrowse(), 0);
        EXPECT_TRUE(dlg.m_strPath.empty());
    }
}

// The tooltip class is mixed into a control and asks it for its window through GetControlWnd. Tip
// opens the tooltip to the test.
class CTipButton : public CButton, public CControlToolTipControl {
public:
    CWnd* GetControlWnd() override { return this; }
    CToolTipCtrl& Tip() { return m_toolTip; }
};

TEST_F(Dialog_CommonTest, TooltipKeepsOneToolAndTheLastText)
{
    CWnd& host = Host();
    CTipButton button;
    button.Create("颜色", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &host, 300);
    button.SetTooltipText(nullptr, TRUE);
    // Null text creates no tooltip window, so the handle is still null.
    EXPECT_EQ(button.Tip().GetSafeHwnd(), nullptr);

    button.SetTooltipText("设置颜色", TRUE);
    // Replaces the text of the one tool instead of adding a second, so the count stays at 1 and
    // the later text is returned.
    button.SetTooltipText("设置线宽", FALSE);
    ASSERT_NE(button.Tip().GetSafeHwnd(), nullptr);
    EXPECT_EQ(button.Tip().GetToolCount(), 1);
    EXPECT_EQ(button.Tip().GetMaxTipWidth(), 120);
    std::string text;
    button.Tip().GetText(text, &button, 1);
    EXPECT_EQ(text, "设置线宽");
}

TEST(GfxOutBarRemoveAll, EmptiesOneFolderAndRefusesAnIndexOutOfRange)
{
    CGfxOutBarCtrl bar;
    bar.AddFolder("墙", 0);
    bar.AddFolder("梁", 0);
    EXPECT_EQ(bar.RemoveAllItem_FolderID(0), 1);  // already empty
    bar.InsertItem(1, -1, "框架梁");
    bar.InsertItem(1, -1, "连梁");
    // A null entry in the item list must not stop the emptying.
    bar.arFolder[1]->arItems.push_back(nullptr);
    // An item in the other folder, to show that only the folder asked for is emptied.
    bar.InsertItem(0, -1, "内墙");

    EXPECT_EQ(bar.RemoveAllItem_FolderID(1), 1);
    EXPECT_EQ(bar.GetFolderItemCount(1), 0);
    EXPECT_EQ(bar.GetFolderItemCount(0), 1);
    // With two folders the valid indexes are 0 and 1, so -1 and 2 lie just outside on either side.
    for (int bad : {-1, 2}) {
        EXPECT_THROW(bar.RemoveAllItem_FolderID(bad), CInvalidArgException);
        // The throw has to come before anything is removed.
        EXPECT_EQ(bar.GetFolderItemCount(0), 1);
    }
}

}  // namespace
