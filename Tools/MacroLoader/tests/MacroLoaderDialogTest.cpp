// The macro loader's dialog, its user's actions given by script.
#include <gtest/gtest.h>

#include "MacroLoader/MacroLoaderApp.h"
#include "MacroLoader/MacroLoaderDlg.h"
#include "MacroLoaderTestSupport.h"
#include "ToolChest/QnMfcFun.h"

namespace {

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class MacroLoaderDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().Clear();
    }
    void TearDown() override { qnui::ScriptInput::Instance().Clear(); }

    static std::string ConfigFile() { return (qntest::DataHome() / "SysData" / "QnConfig.ini").string(); }
    static void SetConfig(const std::string& scripts, const std::string& db)
    {
        QnMfc::Fun::WriteIniFileInfo("MacroLoader", "ScriptPath", scripts, ConfigFile());
        QnMfc::Fun::WriteIniFileInfo("MacroLoader", "DbPath", db, ConfigFile());
    }
    // Runs the dialog on the actions; the dialog stays for its fields.
    void RunDialog(CMacroLoaderDlg& dialog, const std::vector<std::string>& actions)
    {
        qnui::ScriptInput::Instance().Push(actions);
        dialog.DoModal();
        EXPECT_TRUE(qnui::ScriptInput::Instance().Empty()) << *qnui::ScriptInput::Instance().Peek();
    }
    static std::string Log() { return qnui::CommandLine::Instance().Text(); }

    CMacroLoaderApp m_app;
};

TEST_F(MacroLoaderDialog, ImportsWhatTheBrowsersChose)
{
    const auto tree = mltest::ScriptTree("dlgtree");
    const auto db = qntest::MakeDir("dlgdb") / "p.qndb";
    CMacroLoaderDlg dialog;
    RunDialog(dialog, {"dlg:click 1004", "folder:" + tree.string(), "dlg:click 1005", "file:" + db.string(),
                       "dlg:click 1", "mb:ok", "dlg:cancel"});
    EXPECT_EQ(mltest::MacroRows(db), mltest::TreeRows());
    EXPECT_EQ(dialog.GetCountText(), "3");
    EXPECT_EQ(dialog.GetLastResult(), 1);
    EXPECT_NE(Log().find("[message] macroloader: 导入脚本成功! => mb:ok"), std::string::npos) << Log();
    EXPECT_NE(Log().find("导脚本工具"), std::string::npos) << Log();
}

TEST_F(MacroLoaderDialog, StoredErrorReadsAsEmptyAndCancelledChoosers)
{
    // "error" is no value; "Error" is one.
    SetConfig("error", "Error");
    {
        CMacroLoaderDlg dialog;
        RunDialog(dialog, {"dlg:cancel"});
        EXPECT_EQ(dialog.m_strScriptPath, "");
        EXPECT_EQ(dialog.m_strDbPath, "Error");
    }
    // A cancelled folder browser empties the folder; a cancelled file
    // chooser keeps the file.
    SetConfig("/scripts", "/data/p.qndb");
    CMacroLoaderDlg dialog;
    RunDialog(dialog, {"dlg:click 1004", "dlg:click 1005", "dlg:cancel"});
    EXPECT_EQ(dialog.m_strScriptPath, "");
    EXPECT_EQ(dialog.m_strDbPath, "/data/p.qndb");
    EXPECT_EQ(dialog.GetLastResult(), -1);

    const qnui::DialogTemplate t = CMacroLoaderDlg::Template();
    EXPECT_EQ(t.id, 102u);
    EXPECT_EQ(t.caption, "导脚本工具");
    EXPECT_EQ(t.cx, 288);
    EXPECT_EQ(t.cy, 113);
    EXPECT_EQ(t.items.size(), 11u);
}

TEST_F(MacroLoaderDialog, AnEmptyFieldLeavesTheDatabaseUntouched)
{
    SetConfig("", "");
    const auto dir = qntest::MakeDir("dlgempty");
    const auto db = mltest::OldScriptsDb(dir);
    const std::string before = qntest::ReadFile(db);
    CMacroLoaderDlg dialog;
    RunDialog(dialog, {"dlg:set 1003 " + db.string(), "dlg:click 1", "mb:ok", "dlg:click 1007", "mb:ok",
                       "dlg:cancel"});
    EXPECT_EQ(Count(Log(), "指定文件为空或不存在！"), 2) << Log();
    EXPECT_EQ(qntest::ReadFile(db), before);
    EXPECT_EQ(dialog.GetLastResult(), 0);
    // The import wrote both paths first, the clear nothing.
    std::string value = "<none>";
    QnMfc::Fun::ReadIniFileInfo("MacroLoader", "DbPath", value, ConfigFile());
    EXPECT_EQ(value, db.string());
}

}  // namespace
