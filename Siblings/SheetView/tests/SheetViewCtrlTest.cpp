// The virtual grid: header sections against columns, hit testing, the
// editing hooks and painting of the rows in view.
#include <gtest/gtest.h>

#include <map>

#include "SheetView/OwnDrawUI.h"
#include "SheetView/SheetViewCtrl.h"
#include "Ui/Ui.h"

namespace {

// A grid over a map of texts that records what it was asked.
class CMapGrid : public CSheetViewCtrl {
public:
    // Read through operator[], so asking for a cell that was never set adds it with an empty text
    // instead of failing.
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<std::pair<int, int>> asked;
    std::vector<std::string> stored;

    std::string GetCellText(const CGridCell& c) override
    {
        // Every request is logged, repeats included; the paint test takes the largest row from
        // this list.
        asked.emplace_back(c.x, c.y);
        return cells[{c.x, c.y}];
    }
    void SetEditText(const CGridCell& c, std::string& text) override
    {
        // Logged as "column,row=text", so a commit of "new" in column 1, row 2 reads "1,2=new".
        stored.push_back(std::to_string(c.x) + "," + std::to_string(c.y) + "=" + text);
        cells[{c.x, c.y}] = text;
    }
};

class SheetViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // The height is 17 for the header plus five rows of 20, so with row 0 on top exactly rows
        // 0 to 4 fit. The coordinates in the tests below rest on these numbers.
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 300, 17 + 5 * 20), &parent, 7));
        grid.SetRowHeight(20);
        grid.AddColumn("a", 50, 0);
        grid.AddColumn("b", 60, 0);
        grid.AddColumn("c", 70, 0);
    }
    // Runs before the fixture's members are destroyed, so the windows go while parent and grid
    // still exist.
    void TearDown() override { qnui::DestroyAllWindows(); }

    CWnd parent;
    CMapGrid grid;
};

TEST_F(SheetViewTest, SectionsFollowColumnsAndGroupsSpanTheirLeaves)
{
    CGridHeader* h = grid.GetHeader();
    h->GetSections().GetSection(0)->SetCaption("A");
    CGridHeaderSection* group = h->GetSections().Add();
    group->SetCaption("G");
    group->Add()->SetCaption("B");
    group->Add()->SetCaption("C");
    grid.SynchronizeSections();
    EXPECT_EQ(h->GetLevelCount(), 2);
    // The group has no width of its own here: it spans the columns of its two leaves, 60 + 70.
    EXPECT_EQ(group->GetWidth(), 130);
    std::vector<CGridHeaderSection*> leaves = h->GetLeaves();
    ASSERT_EQ(leaves.size(), 3u);
    EXPECT_EQ(leaves[2]->GetCaption(), "C");

    // One more column gets a top-level section; fewer columns drop leaves
    // and the group they leave empty.
    grid.AddColumn("d", 40, 0);
    grid.SynchronizeSections();
    EXPECT_EQ(h->GetSections().GetSize(), 3);
    EXPECT_EQ(h->GetSections().GetSection(2)->GetCaption(), "d");
    // Each removal shifts the later columns down, so taking index 1 three times removes b, c and d
    // and leaves a.
    for (int i = 0; i < 3; ++i) grid.GetColumns().RemoveAt(1);
    grid.SynchronizeSections();
    EXPECT_EQ(h->GetSections().GetSize(), 1);
    EXPECT_EQ(h->GetLevelCount(), 1);
}

TEST_F(SheetViewTest, HitTestingCountsHeaderColumnsAndTopRow)
{
    grid.SetRowCount(10);
    // The columns end at x = 50, 110 and 180, and rows start at y = 17. So 179 is the last pixel
    // of column 2, and y = 97 is the first of row 4, since (97 - 17) / 20 = 4. A miss in one
    // direction leaves the other valid: x = 185 gives column -1 but still row 0.
    struct Case { int x, y, col, row; } cases[] = {
        {10, 5, 0, -1},     // header
        {10, 17, 0, 0},
        {55, 40, 1, 1},
        {179, 97, 2, 4},
        {185, 30, -1, 0},   // right of the last column
    };
    for (const Case& c : cases) {
        CGridCell cell = grid.GetCellAt(c.x, c.y);
        EXPECT_EQ(cell.x, c.col) << c.x << "," << c.y;
        EXPECT_EQ(cell.y, c.row) << c.x << "," << c.y;
    }
    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetTopRow(), 1);
    EXPECT_EQ(grid.GetCellAt(10, 17).y, 1);
    grid.SetRowCount(3);
    // Only rows 0 to 2 remain, and this point is three rows below the top one, so it is past the
    // end whether the top row is still 1 or has gone back to 0.
    EXPECT_EQ(grid.GetCellAt(10, 17 + 3 * 20).y, -1);
}

TEST_F(SheetViewTest, ClickEditAndCommitGoThroughTheHooks)
{
    grid.SetRowCount(3);
    grid.cells[{1, 2}] = "old";
    // x = 60 falls in column 1 (50 to 110) and y = 60 in row 2, as (60 - 17) / 20 = 2. A single
    // click both moves the focus and opens the editor.
    grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(60, 17 + 2 * 20 + 3));
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(1, 2));
    ASSERT_TRUE(grid.GetEditing());
    EXPECT_EQ(grid.GetInplaceEdit()->GetWindowText(), "old");
    grid.GetInplaceEdit()->SetWindowText("new");
    grid.SetCellFocused(CGridCell(0, 0));  // moving away commits
    EXPECT_FALSE(grid.GetEditing());
    ASSERT_EQ(grid.stored.size(), 1u);
    EXPECT_EQ(grid.stored[0], "1,2=new");

    // Read-only columns, a read-only grid and editing switched off open nothing.
    grid.GetColumn(0)->SetReadOnly(1);
    grid.SetEditing(TRUE);
    EXPECT_FALSE(grid.GetEditing());
    // Column 2 is not read-only, so the next refusal can come only from the grid-wide switch.
    grid.SetCellFocused(CGridCell(2, 0));
    grid.SetAllowEdit(FALSE);
    grid.SetEditing(TRUE);
    EXPECT_FALSE(grid.GetEditing());
    grid.SetAllowEdit(TRUE);
    grid.SetEditing(TRUE);
    EXPECT_TRUE(grid.GetEditing());
    // Cancelling closes the editor without calling SetEditText, so the count of stored texts stays
    // at the one from the earlier commit.
    grid.CancelEdit();
    EXPECT_EQ(grid.stored.size(), 1u);
}

TEST_F(SheetViewTest, PaintAsksOnlyForRowsInView)
{
    grid.SetRowCount(100);
    grid.cells[{0, 0}] = "first";
    grid.SetTopRow(0);
    grid.UpdateWindow();
    grid.Invalidate();
    // Invalidate only marks the window for painting; the cells are asked for when the paint
    // message is handled.
    qnui::PumpMessages();
    int maxRow = 0;
    for (auto& a : grid.asked) maxRow = std::max(maxRow, a.second);
    // Equality checks both sides: the last visible row was asked for, and none of the 95 rows
    // below it.
    EXPECT_EQ(maxRow, 4);
    std::vector<std::string> texts = qnui::TextsOf(qnui::PaintRecord(grid.GetSafeHwnd()));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "first"), texts.end());
}

}  // namespace
