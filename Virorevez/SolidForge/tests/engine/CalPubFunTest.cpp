// The small shared functions: splitting, number texts, row lookups, handle
// texts, commands for the host, UTF-16 files and digit runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Host/AcApDocManager.h"
#include "Host/AcDbLine.h"
#include "SolidForge/CalPubFun.h"
#include "TableCache/NDbDataSet.h"
#include "ValuesFixture.h"

namespace sfvalues {
namespace {

using Texts = std::vector<std::string>;

// Only one empty piece at the end is dropped, and never the sole one: "," splits into two empty
// pieces and keeps the first, while an empty text keeps its single piece.
TEST(CalPubFunSplit, PiecesBetweenSeparatorsWithoutATrailingEmptyOne)
{
    struct Case {
        const char* text;
        Texts pieces;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}}, {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},       {"", {""}},               {"abc", {"abc"}},
        {",", {""}},                {"宽,高", {"宽", "高"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The old entry must vanish, since the call replaces the vector's content instead of
        // appending to it.
        Texts out{"stale"};
        CalPubFun::SplitString(c.text, out, ',');
        EXPECT_EQ(out, c.pieces);
    }
}

TEST(CalPubFunFormat, RoundsOnceHalfAwayFromZeroAndDropsTrailingZeros)
{
    // Values are rounded as they are written in decimal: 2.675 is stored a
    // little below itself in binary but reads 2.68, as a user counts it.
    struct Case {
        double value;
        // Asking for 7 decimals gives 0.0000005 as 0.000001, which is its value rounded to six.
        int decimals;
        const char* text;
    } cases[] = {
        {2.5, 2, "2.5"},      {3.0, 3, "3"},         {0.125, 2, "0.13"},   {2.449, 1, "2.4"},
        {7.0, 5, "7"},        {2.44, 0, "2"},        {2.46, 0, "2"},       {2.5, 0, "3"},
        {-2.5, 0, "-3"},      {2.675, 2, "2.68"},    {1.005, 2, "1.01"},   {-2.675, 2, "-2.68"},
        {0.0445, 3, "0.045"}, {9.9995, 3, "10"},     {-0.004, 2, "0"},     {1.25, 5, "1.25"},
        {-1.5, 1, "-1.5"},    {100, 0, "100"},       {0.1, 3, "0.1"},      {0.30000000000000004, 2, "0.3"},
        {1234567.8949, 3, "1234567.895"},            {1e20, 2, "100000000000000000000"},
        {0.0000004, 6, "0"},  {0.0000005, 7, "0.000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CalPubFun::FormatDouble(c.value, c.decimals), c.text);
    }
}

// Starting from 3 decimals, digits are added until the written factor times the multiplier agrees
// with the true product. For 0.1488 and 6 the product is 0.893, but 0.149 would give 0.894, so the
// fourth decimal stays. Two thirds times 1000 needs all six to reach 666.667. With a multiplier of
// 0 every text gives the same product, and three decimals are enough.
TEST(CalPubFunFormat, AFactorKeepsTheDecimalsItsProductNeeds)
{
    // The formula "factor*times" must read the quantity to 3 decimals.
    struct Case {
        double factor;
        const char* times;
        const char* text;
    } cases[] = {
        {0.1488, "6", "0.1488"},      {0.4368, "6", "0.4368"},   {0.54, "6", "0.54"},
        {0.060006, "4.8", "0.06"},    {0.125, "5.6", "0.125"},   {1.0 / 3, "3", "0.3333"},
        {2.0 / 3, "1000", "0.666667"}, {0.1488, "0", "0.149"},   {-0.1488, "6", "-0.1488"},
        {2.0, "6", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CalPubFun::FactorText(c.factor, c.times), c.text);
    }
}

// A lookup reorders the rows by the searched field, so row numbers taken before it no longer hold.
// The values 5, 9, 2 and 7 become 2, 5, 7 and 9, which puts 7 in row 3.
TEST(CalPubFunRows, FindsByBinarySearchAndLeavesTheSetSorted)
{
    NDbDataSet set;
    set.AddField("n", 3);
    set.AddField("name", 15);
    EXPECT_EQ(CalPubFun::FindRowByInt(&set, "n", 1), -1);
    // InsertRow returns the number of the new row, and that number is used at once, before a
    // lookup can move the row.
    set.SetAsInteger("n", set.InsertRow(0), 5);
    EXPECT_EQ(CalPubFun::FindRowByInt(&set, "n", 5), 1);
    const int values[] = {9, 2, 7};
    const char* names[] = {"c", "a", "b"};
    for (int i = 0; i < 3; ++i) {
        const int row = set.InsertRow(0);
        set.SetAsInteger("n", row, values[i]);
        set.SetAsString("name", row, names[i]);
    }
    // The field is named n; the capital letter checks that field names match regardless of case.
    EXPECT_EQ(CalPubFun::FindRowByInt(&set, "N", 7), 3);
    EXPECT_EQ(set.GetAsInteger("n", 1), 2);
    EXPECT_EQ(set.GetAsInteger("n", 4), 9);
    // 4 lies between the stored 2 and 5, so the search has to narrow down to nothing instead of
    // failing at an end.
    EXPECT_EQ(CalPubFun::FindRowByInt(&set, "n", 4), -1);
    // The row holding 5 was never given a name and sorts before a, b and c, which leaves c in row
    // 4.
    EXPECT_EQ(CalPubFun::FindRowByString(&set, "name", "c"), 4);
    EXPECT_EQ(CalPubFun::FindRowByString(&set, "name", "z"), -1);
    EXPECT_EQ(CalPubFun::FindRowByInt(&set, "missing", 1), -1);
    EXPECT_EQ(CalPubFun::FindRowByInt(nullptr, "n", 1), -1);
    EXPECT_EQ(CalPubFun::CountDataSetRows(&set), 4);
    EXPECT_EQ(CalPubFun::CountDataSetRows(nullptr), 0);
}

// One text comes out for each one that goes in, empty where nothing is found, so both lists stay
// in step. The key may stand anywhere, and 9 and 0 end a run: "aF345678912" gives 345678 and "F90"
// gives nothing.
TEST(CalPubFunDigits, RunOfOneToEightAfterTheKey)
{
    Texts out{"stale"};
    CalPubFun::GetDigitsAfterKey({"F12x", "F90", "G12", "aF345678912", "F"}, "F", out);
    EXPECT_EQ(out, (Texts{"12", "", "", "345678", ""}));
}

TEST(CalPubFunFile, WritesUtf16LittleEndianAndReportsFailure)
{
    const auto dir = qntest::MakeDir("text");
    const auto file = dir / "out.txt";
    // The older content is longer than the new text, so bytes left behind by an incomplete
    // overwrite would show up below.
    qntest::WriteFile(file, "an older, longer content");
    EXPECT_EQ(CalPubFun::WriteTextFile(file.string(), "ab"), 1);
    // The length is spelled out because a plain literal would end at the first zero byte. The
    // exact match also shows that no byte order mark is written.
    EXPECT_EQ(qntest::ReadFile(file), std::string("a\0b\0", 4));
    EXPECT_EQ(CalPubFun::WriteTextFile(file.string(), "宽"), 1);
    EXPECT_EQ(qntest::ReadFile(file), "\xBD\x5B");  // U+5BBD
    // Missing folders are not created; the write just returns 0.
    EXPECT_EQ(CalPubFun::WriteTextFile((dir / "no" / "such" / "x.txt").string(), "ab"), 0);
    EXPECT_EQ(CalPubFun::WriteTextFile(dir.string(), "ab"), 0);  // a folder
}

class CalPubFunHostTest : public ValuesTest {};

TEST_F(CalPubFunHostTest, HandleTextOfLiveObjectsOnly)
{
    const AcDbObjectId id = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    std::string handle = "stale";
    EXPECT_EQ(CalPubFun::IdToHandleString(id, handle), 1);
    EXPECT_EQ(handle, id.handle().text());
    handle = "stale";
    EXPECT_EQ(CalPubFun::IdToHandleString(AcDbObjectId(), handle), 0);
    EXPECT_EQ(handle, "");
    AcDbEntity* ent = nullptr;
    // Erasing needs the line open for writing, and it is closed again before the lookup. The id is
    // still not null afterwards, so a null check alone would not notice that the object is gone.
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();
    handle = "stale";
    EXPECT_EQ(CalPubFun::IdToHandleString(id, handle), 0);
    EXPECT_EQ(handle, "");
    EXPECT_EQ(qnui::CommandLine::Instance().Text().find("出错"), std::string::npos);  // no message box
}

// Text is refused while no document is open, and empty text is refused even with one, leaving
// nothing pending. A space ends an input, so "ZOOM E" is queued as two entries.
TEST_F(CalPubFunHostTest, CommandTextGoesToTheCurrentDocument)
{
    EXPECT_EQ(CalPubFun::SendCommandString("ZOOM"), 0);  // no document yet
    AcApDocument* doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(CalPubFun::SendCommandString(""), 0);
    EXPECT_TRUE(acDocManager->pendingInput(doc).empty());
    EXPECT_EQ(CalPubFun::SendCommandString("ZOOM E"), 1);
    EXPECT_EQ(acDocManager->pendingInput(doc), (Texts{"ZOOM", "E"}));
    // The manager outlives this test, and the first check above relies on finding no open
    // document.
    acDocManager->closeDocument(doc);
}

}  // namespace
}  // namespace sfvalues
