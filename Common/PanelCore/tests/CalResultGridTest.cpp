// The result grid: grade and joint codes shown as names and stored back as
// codes, refused grades, and the rebar type code of result type 2 rows.
#include <tuple>

#include "GridFixture.h"
#include "PanelCore/GridCtrl_CalReaultGrid.h"

namespace {

// Opens up the two grade helpers of the base class so that tests can call them directly. The flag
// goes in before InitAry runs, and the tests build on that: with 0 the code A1 reads HPB235(A),
// with 1 it reads HPB300(A).
class CTestResultGrid : public CGridCtrl_CalReaultGrid {
public:
    explicit CTestResultGrid(int elevenG)
    {
        Set11G(elevenG);
        InitAry();
    }
    using CGridCtrl_CalReaultGrid::CheckSteelJb;
    using CGridCtrl_CalReaultGrid::ConvertSteelJb;
};

class CalResultGridTest : public GridTestBase {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the fields must exist before InsertRow and before any grid
        // is bound. The single row made here is row 1 of the data set, since its rows count from
        // 1.
        GridTestBase::SetUp();
        set.AddField("gjjb", 15);
        set.AddField("djxs", 15);
        set.AddField("gjlx", 15);
        set.AddField("resulttype", 3);
        set.AddField("memo", 15);
        set.InsertRow(0);
    }
    // Shows three of the five fields: column 0 is gjjb, 1 is djxs, 2 is memo. Grid rows count from
    // 0 and data set rows from 1, so cell (0, 0) is gjjb of row 1. The fields gjlx and resulttype
    // have no column, so tests reach them through the set. The function returns void because
    // ASSERT_TRUE leaves it with a plain return.
    void Bind(CTestResultGrid& grid)
    {
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 400, 200), &parent, 21));
        std::vector<std::string> fields{"gjjb", "djxs", "memo"};
        std::vector<std::string> captions{"级别", "接头", "备注"};
        std::vector<DWORD> widths{80, 80, 80};
        grid.SetDataSet(&set, fields, captions, widths);
    }
    // Grids hold a pointer to this set. As a fixture member it outlives the grids, which are
    // locals of the test bodies.
    NDataModelDataSet set;
};

TEST_F(CalResultGridTest, StoredCodesShowAsNames)
{
    CTestResultGrid grid(0);
    Bind(grid);
    // The lookup ignores letter case and a trailing digit: "c" gives HRB400(C) and "e2" gives
    // HRB500(E).
    struct Case { const char* grade; const char* name; } grades[] = {
        {"A1", "HPB235(A)"}, {"BF", "HRBF335(BF)"}, {"c", "HRB400(C)"}, {"e2", "HRB500(E)"},
        {"F", "冷轧扭(F)"}, {"", ""}, {"H", "H"}, {"j2", "j2"},  // no name: shown as stored
    };
    for (const Case& c : grades) {
        // Written straight to the set with no new SetDataSet call, so the grid must read the value
        // at the time it is asked.
        set.SetAsString("gjjb", 1, c.grade);
        EXPECT_EQ(grid.GetCellText(CGridCell(0, 0)), c.name) << c.grade;
        EXPECT_EQ(grid.GetEditText(CGridCell(0, 0)), c.name) << c.grade;
    }
    struct Joint { const char* code; const char* name; } joints[] = {{"1", "绑扎"}, {"6", "直螺纹连接"}, {"", ""}, {"9", "9"}};
    for (const Joint& j : joints) {
        set.SetAsString("djxs", 1, j.code);
        EXPECT_EQ(grid.GetCellText(CGridCell(1, 0)), j.name) << j.code;
    }
    set.SetAsString("memo", 1, "note");
    EXPECT_EQ(grid.GetEditText(CGridCell(2, 0)), "note");

    // A code without a name, edited and left unchanged, stays the code it was.
    for (const auto& [column, field, code] : {std::tuple{0, "gjjb", "H"}, std::tuple{1, "djxs", "9"}}) {
        set.SetAsString(field, 1, code);
        std::string text = grid.GetEditText(CGridCell(column, 0));
        grid.SetEditText(CGridCell(column, 0), text);
        EXPECT_EQ(set.GetAsString(field, 1), code) << field;
    }

    // A second grid over the same set: the name depends on the flag of the grid that shows it, not
    // on the stored code.
    CTestResultGrid grid11(1);
    Bind(grid11);
    set.SetAsString("gjjb", 1, "A1");
    EXPECT_EQ(grid11.GetCellText(CGridCell(0, 0)), "HPB300(A)");
}

TEST_F(CalResultGridTest, PickedNamesStoreCodesAndRebarTypes)
{
    CTestResultGrid grid(0);
    Bind(grid);
    // With result type 2, storing a grade also writes gjlx.
    set.SetAsInteger("resulttype", 1, 2);
    // The cases share one row and depend on their order. HRBF335(BF) has to clear the "4" left by
    // the case before it, and the refused Z9 finds the A2 stored just before.
    struct Case { const char* typed; const char* grade; const char* rebarType; } cases[] = {
        {"HRB400(C)", "C", "1"},
        {"冷轧扭(F)", "F", "4"},
        {"HRBF335(BF)", "BF", ""},
        {"A2", "A2", ""},       // an accepted code typed as such
        {"Z9", "A2", ""},       // refused: the row keeps its code
        {"冷轧带肋(G)", "G", "2"},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        grid.SetEditText(CGridCell(0, 0), text);
        EXPECT_EQ(set.GetAsString("gjjb", 1), c.grade) << c.typed;
        EXPECT_EQ(set.GetAsString("gjlx", 1), c.rebarType) << c.typed;
        // SetEditText also changes the caller's string to the code the row now holds: "HRB400(C)"
        // comes back as "C", and the refused "Z9" as "A2".
        EXPECT_EQ(text, c.grade) << c.typed;
    }
    set.SetAsString("gjjb", 1, "A2");
    EXPECT_EQ(grid.GetCellText(CGridCell(0, 0)), "HPB235(A)");

    // Other result types leave the rebar type alone.
    set.SetAsInteger("resulttype", 1, 1);
    // No case above yields "9", so any write to gjlx by the grade store would show.
    set.SetAsString("gjlx", 1, "9");
    std::string text = "HRB335(B)";
    grid.SetEditText(CGridCell(0, 0), text);
    EXPECT_EQ(set.GetAsString("gjlx", 1), "9");

    text = "单面焊接";
    grid.SetEditText(CGridCell(1, 0), text);
    EXPECT_EQ(set.GetAsString("djxs", 1), "2");
    // Grade and joint stores send no notification; other columns do.
    EXPECT_TRUE(parent.events.empty());
    text = "memo";
    grid.SetEditText(CGridCell(2, 0), text);
    // The list was empty until here, so these two codes, in this order, come from the memo store
    // alone.
    EXPECT_EQ(parent.Codes(), (std::vector<int>{GN_BEFORESTORE, GN_AFTERSTORE}));
}

TEST_F(CalResultGridTest, RowsOutsideTheDataSetAndHiddenColumnsAreLeftAlone)
{
    CTestResultGrid grid(0);
    Bind(grid);
    set.SetAsString("gjjb", 1, "B");
    set.SetAsString("djxs", 1, "3");
    set.SetAsString("gjlx", 1, "9");
    set.SetAsInteger("resulttype", 1, 2);
    set.InsertRow(0);
    // The grid takes its row count when the data set is assigned, so it has to be assigned again
    // to see the second row.
    grid.SetDataSet(&set);
    ASSERT_EQ(grid.GetRowCount(), 2);
    set.DeleteRow(2);  // the grid still has two rows, the data set one

    for (int col : {0, 1}) {
        EXPECT_EQ(grid.GetCellText(CGridCell(col, 1)), "") << col;
        EXPECT_EQ(grid.GetEditText(CGridCell(col, 1)), "") << col;
    }
    struct Case { int col, row; const char* text; } cases[] = {
        {0, 1, "HRB400(C)"}, {1, 1, "绑扎"},    // a grid row the data set no longer has
        {0, 5, "HRB400(C)"}, {1, -1, "绑扎"},   // no row of the grid
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        grid.SetEditText(CGridCell(c.col, c.row), text);
        // A refused store must not add a row either. Grid row 1 would be data set row 2, and the
        // set has just one.
        EXPECT_EQ(set.GetRowCount(), 1);
        EXPECT_EQ(set.GetAsString("gjjb", 1), "B") << c.col << "," << c.row;
        EXPECT_EQ(set.GetAsString("djxs", 1), "3") << c.col << "," << c.row;
        EXPECT_EQ(set.GetAsString("gjlx", 1), "9") << c.col << "," << c.row;
    }

    // A hidden column takes no value, as in the base grid.
    grid.GetColumn(0)->SetVisible(0);
    std::string text = "HRB400(C)";
    grid.SetEditText(CGridCell(0, 0), text);
    EXPECT_EQ(set.GetAsString("gjjb", 1), "B");
    EXPECT_EQ(set.GetAsString("gjlx", 1), "9");
    // Same cell and same text as the refused attempt, so visibility alone made the difference. The
    // result type is still 2, hence gjlx turns from "9" to "1".
    grid.GetColumn(0)->SetVisible(1);
    grid.SetEditText(CGridCell(0, 0), text);
    EXPECT_EQ(set.GetAsString("gjjb", 1), "C");
    EXPECT_EQ(set.GetAsString("gjlx", 1), "1");
}

TEST_F(CalResultGridTest, GradeCodeTablesBothWays)
{
    CTestResultGrid grid(0);
    // This check is stricter than the name lookup: lower-case "a" is refused here although "c"
    // finds a name. A takes a digit up to 4, while G and the two-letter BF take none.
    for (const char* code : {"A", "A4", "BF", "C1", "CF", "D3", "EF", "F", "G", "H", "I", "J"})
        EXPECT_EQ(grid.CheckSteelJb(code), 1) << code;
    for (const char* code : {"", "a", "FF", "G1", "K", "A5", "BF1"})
        EXPECT_EQ(grid.CheckSteelJb(code), 0) << code;
    // Only a letter followed by a digit is shortened, as in "C4" to "C". Two-letter grades, longer
    // text and the empty string come back unchanged.
    struct Case { const char* in; const char* out; } conv[] = {
        {"A1", "A"}, {"C4", "C"}, {"BF", "BF"}, {"CF", "CF"}, {"EF", "EF"}, {"B", "B"}, {"ABC", "ABC"}, {"", ""},
    };
    for (const Case& c : conv) EXPECT_EQ(grid.ConvertSteelJb(c.in), c.out) << c.in;
}

TEST_F(CalResultGridTest, InputModeNeedsRows)
{
    CTestResultGrid grid(0);
    Bind(grid);
    // Drops the rows but keeps the fields, since djxs is stored again further down.
    set.Reset();
    grid.SetDataSet(&set);
    grid.InitInputMode();
    EXPECT_EQ(grid.GetColumn(0)->GetEditStyle(), geSimple);

    set.InsertRow(0);
    // Without this call the grid would keep its old count of no rows, and InitInputMode would
    // leave the columns simple.
    grid.SetDataSet(&set);
    grid.InitInputMode();
    EXPECT_EQ(grid.GetColumn(0)->GetEditStyle(), gePickList);
    EXPECT_EQ(grid.GetColumn(0)->GetPickList().size(), 10u);
    EXPECT_EQ(grid.GetColumn(1)->GetPickList().at(1), "单面焊接");
    EXPECT_EQ(grid.GetColumn(2)->GetEditStyle(), geSimple);

    // A picked joint name committed from the editor is stored as its code.
    grid.SetCellFocused(CGridCell(1, 0));
    // The editor opens on the focused cell, so the focus must be set first. Ending the edit with
    // FALSE is what commits the text.
    grid.SetEditing(TRUE);
    ASSERT_TRUE(grid.GetEditing());
    grid.GetInplaceEdit()->SetWindowText("闪光对焊");
    grid.SetEditing(FALSE);
    EXPECT_EQ(set.GetAsString("djxs", 1), "7");
}

}  // namespace
