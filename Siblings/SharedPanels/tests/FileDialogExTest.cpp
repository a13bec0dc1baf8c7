// The file chooser over the headless file dialog (answered from the script).
#include <fstream>

#include "SharedPanels/CQNFileDialogEx.h"
#include "TestKit/TestKit.h"
#include "../../../Platform/Ui/tests/UiFixture.h"

namespace {

using Info = CQNFileDialogEx::FileDialogInfo;

using FileDialogExTest = UiTest;

TEST_F(FileDialogExTest, ChoosesAFileAsTheRecordSays)
{
    const auto dir = qntest::MakeDir("choose");
    const std::string other = (dir / "other.mdb").string();
    std::ofstream(other) << "x";

    // As the comparison of results asks for the other database.
    Info info;
    info.m_bOpenFileDialog = 1;
    info.m_strFileName = "新建算量工程";
    info.m_lpszTitle = "请选择Qn算量数据库文件(*.mdb)";
    info.m_strDefExt = ".mdb";
    std::string path = "unchanged";
    qnui::ScriptInput::Instance().Push("file:" + other);
    EXPECT_EQ(CQNFileDialogEx::GetFilePath(info, path), 1);
    EXPECT_EQ(path, other);
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("[file] 请选择Qn算量数据库文件(*.mdb): " + other),
              std::string::npos);

    // A missing file is refused; no answer cancels; the path stays.
    path = "unchanged";
    qnui::ScriptInput::Instance().Push("file:" + (dir / "none.mdb").string());
    EXPECT_EQ(CQNFileDialogEx::GetFilePath(info, path), 0);
    EXPECT_EQ(CQNFileDialogEx::GetFilePath(info, path), 0);
    EXPECT_EQ(path, "unchanged");

    // Saving: a new name gets the extension.
    info.m_bOpenFileDialog = 0;
    qnui::ScriptInput::Instance().Push("file:" + (dir / "new").string());
    EXPECT_EQ(CQNFileDialogEx::GetFilePath(info, path), 1);
    EXPECT_EQ(path, (dir / "new.mdb").string());
}

TEST_F(FileDialogExTest, FilterOfARecord)
{
    struct Case {
        std::string name, ext, filter, expected;
    } cases[] = {
        {"", ".mdb", "", "*.mdb(*.mdb)|*.mdb||"},
        {"算量数据库", "mdb", "", "算量数据库(*.mdb)|*.mdb||"},
        {"算量数据库", ".mdb", "图纸|*.dwg||", "图纸|*.dwg||"},
        {"算量数据库", "", "", ""},
    };
    for (const Case& c : cases) {
        Info info;
        info.m_strFilterName = c.name;
        info.m_strDefExt = c.ext;
        info.m_strFilter = c.filter;
        EXPECT_EQ(CQNFileDialogEx::BuildFilter(info), c.expected) << c.name << c.ext;
    }
}

}  // namespace
