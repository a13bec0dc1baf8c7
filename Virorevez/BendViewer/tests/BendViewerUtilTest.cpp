#include "BendViewer/BendViewerUtil.h"

#include "BendViewer/VectorText.h"
#include "ClassLib/StrUtil.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcApDocManager.h"
#include "TableCache/NDataModelDataSet.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <locale>
#include <string>
#include <vector>

namespace {

TEST(BendViewerUtilTest, DigitsAfterTheKeyStopAtZeroAndNine)
{
    std::vector<std::string> out{"stale"};
    bendviewer::CollectDigitsAfterKey({"GJ1280x", "aGJ3", "GJ9", "none", "GJ18GJ77"}, "GJ", out);
    EXPECT_EQ(out, (std::vector<std::string>{"128", "3", "", "", "18"}));
}

TEST(BendViewerUtilTest, RowsAreFoundAfterSortingByTheField)
{
    NDataModelDataSet set;
    set.AddField("id", NFT_Integer);
    set.AddField("name", NFT_Text);
    for (int id : {30, 10, 20}) {
        const int r = set.InsertRow(0);
        set.SetAsInteger("id", r, id);
        set.SetAsString("name", r, "n" + std::to_string(id));
    }
    EXPECT_EQ(bendviewer::FindRowByInt(set, "id", 20), 2);  // sorted: 10, 20, 30
    EXPECT_EQ(bendviewer::FindRowByInt(set, "id", 25), -1);
    EXPECT_EQ(bendviewer::FindRowByText(set, "name", "n30"), 3);
    EXPECT_EQ(bendviewer::FindRowByText(set, "nope", "n30"), -1);
    std::vector<std::string> rows;
    EXPECT_EQ(bendviewer::DumpDataSetRows(set, &rows), 3);
    EXPECT_EQ(rows.back(), "id=30,name=n30,");
    set.SetAsString("name", 1, std::string(600, 'x'));
    bendviewer::DumpDataSetRows(set, &rows);
    EXPECT_EQ(rows[0].size(), 511u);
    // Characters, not bytes: a line of Chinese text is cut between whole
    // characters, and one of fewer than 512 characters is not cut.
    const auto characters = [](const std::string& s) {
        return std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    std::string chinese;
    for (int i = 0; i < 600; ++i) chinese += "长";
    set.SetAsString("name", 1, chinese);
    set.SetAsString("name", 2, chinese.substr(0, 3 * 400));
    bendviewer::DumpDataSetRows(set, &rows);
    EXPECT_TRUE(qnstr::IsValidUtf8(rows[0]));
    EXPECT_EQ(characters(rows[0]), 511);
    EXPECT_EQ(rows[0].substr(0, 11), "id=10,name=");
    EXPECT_EQ(rows[1], "id=20,name=" + chinese.substr(0, 3 * 400) + ",");
    EXPECT_EQ(bendviewer::CheckName("GJ1", "GJ[0-9]"), 1);
}

TEST(BendViewerUtilTest, TextFilesAreReadAsAnsi)
{
    const auto dir = qntest::MakeDir("texts");
    qntest::WriteFile(dir / "utf8.txt", "长 100\r\n");
    qntest::WriteFile(dir / "gbk.txt", "\xB3\xA4 100");  // "长" in GBK
    std::string text = "stale";
    ASSERT_EQ(bendviewer::ReadTextFile((dir / "utf8.txt").string(), text), 1);
    EXPECT_EQ(text, "长 100\r\n");
    ASSERT_EQ(bendviewer::ReadTextFile((dir / "gbk.txt").string(), text), 1);
    EXPECT_EQ(text, "长 100");
    qntest::WriteFile(dir / "empty.txt", "");
    ASSERT_EQ(bendviewer::ReadTextFile((dir / "empty.txt").string(), text), 1);
    EXPECT_EQ(text, "");
    text = "kept";
    EXPECT_EQ(bendviewer::ReadTextFile((dir / "missing.txt").string(), text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(bendviewer::ReadTextFile(dir.string(), text), 0) << "a folder is no text file";
    // A file that opens but cannot be read (here at offset 0: an I/O
    // error): "不存在文件" and the path, 0, the text as it was.
    qnui::CommandLine::Instance().Clear();
    EXPECT_EQ(bendviewer::ReadTextFile("/proc/self/mem", text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("不存在文件/proc/self/mem"), std::string::npos)
        << qnui::CommandLine::Instance().Text();
}

// A text conversion that faults as a bad read of the file's buffer would.
struct FaultingConversion : std::codecvt<char, char, std::mbstate_t> {
    bool do_always_noconv() const noexcept override { return false; }
    result do_in(std::mbstate_t&, const char*, const char*, const char*&, char*, char*, char*&) const override
    {
        throw CStructuredException(SIGBUS, nullptr, nullptr);
    }
};

// A structured fault while the file is read is no missing file: it passes
// out to the guard that reports it, and no message is shown.
TEST(BendViewerUtilTest, AStructuredFaultWhileReadingPassesOut)
{
    const auto file = qntest::MakeDir("faulting") / "a.txt";
    qntest::WriteFile(file, "长 100");
    qnui::CommandLine::Instance().Clear();
    std::string text = "kept";
    const std::locale before = std::locale::global(std::locale(std::locale(), new FaultingConversion));
    struct Restore {
        const std::locale& locale;
        ~Restore() { std::locale::global(locale); }
    } restore{before};
    EXPECT_THROW(bendviewer::ReadTextFile(file.string(), text), CStructuredException);
    EXPECT_EQ(qnui::CommandLine::Instance().Text().find("不存在文件"), std::string::npos);
}

TEST(BendViewerUtilTest, CommandTextGoesToTheCurrentDocument)
{
    EXPECT_EQ(bendviewer::SendCommandString("OutPutVector"), 0) << "no document";
    AcApDocument* doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(bendviewer::SendCommandString(""), 0);
    EXPECT_TRUE(acDocManager->pendingInput(doc).empty());
    EXPECT_EQ(bendviewer::SendCommandString("ZOOM E"), 1);
    EXPECT_EQ(acDocManager->pendingInput(doc), (std::vector<std::string>{"ZOOM", "E"}));
    acDocManager->closeDocument(doc);
}

// The formula is what follows the first '#' after the '$', as the shape
// record reads it: whatever it holds besides '#'.
TEST(VectorTextFormulaTest, TheFormulaIsTakenOffAsTheRecordReadsIt)
{
    struct Case {
        std::string text, rest, formula;
    };
    const Case cases[] = {
        {"1;2;3;X;Y;;$<r/>#L*2", "1;2;3;X;Y;;$<r/>", "L*2"},
        {"1;2;3;X;Y;;$<r/>", "1;2;3;X;Y;;$<r/>", ""},
        {"1;2;3;X;Y;;$<r/>#L>N;D<N", "1;2;3;X;Y;;$<r/>", "L>N;D<N"},
        {"1;2;3;X;Y;;$#a$b>0", "1;2;3;X;Y;;$", "a$b>0"},
        {"1;2;3;X;Y;;$#", "1;2;3;X;Y;;$", ""},
        {"1;2;3;X;Y;;", "1;2;3;X;Y;;", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(bendviewer::SplitOffFormula(text), c.formula) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

}  // namespace
