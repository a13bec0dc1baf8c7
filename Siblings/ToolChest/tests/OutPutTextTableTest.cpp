#include "ToolChest/OutPutTextTable.h"

#include "TestKit/TestKit.h"
#include "Win/AtomicFile.h"

#include <gtest/gtest.h>

TEST(OutPutTextTable, AlignsColumnsByDisplayWidth)
{
    COutPutTextTable t;
    EXPECT_EQ(t.GetText(), "");
    EXPECT_TRUE(t.AddTextNode("名称"));
    EXPECT_TRUE(t.AddTextNode("版本"));
    EXPECT_FALSE(t.AddTextNode("名称"));
    t.AddNodeValue("名称", "a.so");
    t.AddNodeValue("版本", "1.0.0.1");
    t.AddNodeValue("名称", "门窗.so");
    t.AddNodeValue("版本", "2");
    EXPECT_EQ(t.GetColumnCount(), 2);
    EXPECT_EQ(t.GetRowCount(), 2);
    EXPECT_EQ(t.GetText(),
              "| 名称    | 版本    |\r\n"
              "|---------|---------|\r\n"
              "| a.so    | 1.0.0.1 |\r\n"
              "| 门窗.so | 2       |\r\n");
}

TEST(OutPutTextTable, ShortColumnsLineBreaksAndNewColumns)
{
    COutPutTextTable t;
    t.AddTextNode("k");
    t.AddNodeValue("k", "one\r\ntwo");
    t.AddNodeValue("k", "x");
    t.AddNodeValue("v", "\tz");  // a column not added yet
    EXPECT_EQ(t.GetText(),
              "| k        | v  |\r\n"
              "|----------|----|\r\n"
              "| one  two |  z |\r\n"
              "| x        |    |\r\n");
}

TEST(OutPutTextTable, Print2FileAppends)
{
    const std::string file = (qntest::MakeDir("table") / "report.txt").string();
    ASSERT_TRUE(qnwin::WriteFileAtomically(file, "模块信息\r\n"));
    COutPutTextTable t;
    t.AddTextNode("a");
    t.AddNodeValue("a", "1");
    ASSERT_EQ(t.Print2File(file), 1);
    ASSERT_EQ(t.Print2File(file), 1);
    const std::string table = "| a |\r\n|---|\r\n| 1 |\r\n";
    EXPECT_EQ(qnwin::ReadFileBytes(file).value_or(""), "模块信息\r\n" + table + table);

    const std::string fresh = (qntest::MakeDir("table") / "new.txt").string();
    ASSERT_EQ(t.Print2File(fresh), 1);
    EXPECT_EQ(qnwin::ReadFileBytes(fresh).value_or(""), table);
    EXPECT_EQ(t.Print2File((qntest::TempDir() / "no" / "dir.txt").string()), 0);
}
