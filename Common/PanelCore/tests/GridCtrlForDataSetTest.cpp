// The data-set grid: texts read from the bound set, edits stored back with
// the parent's notifications and veto, keys, clicks and colours.
#include <fstream>
#include <stdexcept>

#include "GridFixture.h"
#include "TestKit/TestKit.h"

namespace {

class GridCtrlForDataSetTest : public GridTestBase {
protected:
    void SetUp() override
    {
        GridTestBase::SetUp();
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 400, 200), &parent, 20));
        Fill(set, {"alpha", "beta", "gamma"});
        std::vector<std::string> fields{"name", "qty", "missing"};
        std::vector<std::string> captions{"Name", "Qty", "Missing"};
        std::vector<DWORD> widths{80, 50, 40};
        grid.SetDataSet(&set, fields, captions, widths);
    }
    // Opens the in-place editor on a cell and types into it.
    void Type(int col, int row, const std::string& text)
    {
        grid.SetCellFocused(CGridCell(col, row));
        grid.SetEditing(TRUE);
        ASSERT_TRUE(grid.GetEditing());
        grid.GetInplaceEdit()->SetWindowText(text);
    }
    void Key(UINT key)
    {
        MSG msg{grid.GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_TRUE(grid.PreTranslateMessage(&msg));
    }

    NDataModelDataSet set;
    CGridCtrlForDataSet grid;
};

TEST_F(GridCtrlForDataSetTest, CellsShowTheirFieldOfTheNextDataSetRow)
{
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetSections().GetSection(1)->GetCaption(), "Qty");
    EXPECT_EQ(grid.GetSections().GetSection(1)->GetAlignment(), 2);
    struct Case { int col, row; const char* text; } cases[] = {
        {0, 0, "alpha"}, {0, 2, "gamma"}, {1, 1, "20"},
        {2, 0, ""},   // a field the set lacks
        {0, 3, ""},   // beyond the set's rows
        {-1, 0, ""}, {0, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.GetCellText(CGridCell(c.col, c.row)), c.text) << c.col << "," << c.row;
        EXPECT_EQ(grid.GetEditText(CGridCell(c.col, c.row)), c.text) << c.col << "," << c.row;
    }
    EXPECT_TRUE(errors.empty());

    // A column without a field name entry is reported and shows nothing.
    grid.AddColumn("extra", 30, 0);
    EXPECT_EQ(grid.GetCellText(CGridCell(3, 0)), "");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "101:CGridCtrlForDataSet::GetCellText3,0,");

    grid.SetDataSet(nullptr);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetCellText(CGridCell(0, 0)), "");
}

TEST_F(GridCtrlForDataSetTest, ShortCaptionAndWidthListsFallBackToTheFieldName)
{
    CGridCtrlForDataSet other;
    std::vector<std::string> fields{"name", "qty"};
    std::vector<std::string> captions{"Name"};
    std::vector<DWORD> widths{80};
    other.SetDataSet(&set, fields, captions, widths);
    ASSERT_EQ(other.GetColumns().GetSize(), 2);
    EXPECT_EQ(other.GetSections().GetSection(0)->GetCaption(), "Name");
    EXPECT_EQ(other.GetSections().GetSection(1)->GetCaption(), "qty");
}

TEST_F(GridCtrlForDataSetTest, EditorCommitIsTrimmedAndNotifiedAround)
{
    Type(0, 1, "  new  ");
    grid.SetEditing(FALSE);
    EXPECT_EQ(set.GetAsString("name", 2), "new");
    ASSERT_EQ(parent.Codes(), (std::vector<int>{GN_BEFORESTORE, GN_AFTERSTORE}));
    EXPECT_EQ(parent.events[0].text, "  new  ");
    EXPECT_EQ(parent.events[0].col, 0);
    EXPECT_EQ(parent.events[0].row, 1);
    EXPECT_EQ(parent.events[0].tabStop, 1);
    EXPECT_EQ(parent.events[0].text, "  new  ");

    // A fixed column has no tab stop.
    parent.events.clear();
    grid.GetFixed()->SetCount(1);
    Type(0, 0, "x");
    grid.SetEditing(FALSE);
    EXPECT_EQ(parent.events.at(0).tabStop, 0);
}

TEST_F(GridCtrlForDataSetTest, ParentVetoesOrRewritesTheValue)
{
    parent.beforeStore = [](GridNotifyInfo&) -> LRESULT { return 2; };
    Type(0, 0, "refused");
    grid.SetEditing(FALSE);
    EXPECT_EQ(set.GetAsString("name", 1), "alpha");
    EXPECT_EQ(parent.Codes(), (std::vector<int>{GN_BEFORESTORE}));

    parent.events.clear();
    parent.beforeStore = [](GridNotifyInfo& info) -> LRESULT {
        info.strText = " rewritten ";
        return 0;
    };
    std::string typed = "typed";
    grid.SetEditText(CGridCell(0, 0), typed);
    EXPECT_EQ(set.GetAsString("name", 1), "rewritten");
    ASSERT_EQ(parent.Codes(), (std::vector<int>{GN_BEFORESTORE, GN_AFTERSTORE}));
    EXPECT_EQ(parent.events[1].text, " rewritten ");

    // A field the set lacks stores nothing but is still announced as stored.
    parent.events.clear();
    parent.beforeStore = nullptr;
    std::string value = "5";
    grid.SetEditText(CGridCell(2, 0), value);
    EXPECT_EQ(parent.Codes(), (std::vector<int>{GN_BEFORESTORE, GN_AFTERSTORE}));
    // A handler that throws leaves the value alone and is reported with the step reached.
    parent.beforeStore = [](GridNotifyInfo&) -> LRESULT { throw std::runtime_error("handler"); };
    std::string thrown = "lost";
    grid.SetEditText(CGridCell(0, 1), thrown);
    EXPECT_EQ(set.GetAsString("name", 2), "beta");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "101:CGridCtrlForDataSet::SetEditText0,1,1");
    parent.beforeStore = nullptr;

    // Cells outside the grid are ignored.
    parent.events.clear();
    grid.SetEditText(CGridCell(0, 3), value);
    grid.SetEditText(CGridCell(-1, 0), value);
    EXPECT_TRUE(parent.events.empty());
}

TEST_F(GridCtrlForDataSetTest, FinishEditingStoresAsTypedMappedAndUpperCased)
{
    Type(0, 0, "  as typed ");
    grid.FinishEditing();
    EXPECT_FALSE(grid.GetEditing());
    EXPECT_EQ(set.GetAsString("name", 1), "  as typed ");
    EXPECT_EQ(parent.Codes(), (std::vector<int>{GN_AFTERSTORE}));

    set.SetAsInteger("datatype", 2, 1);
    Type(0, 1, "lower");
    grid.FinishEditing();
    EXPECT_EQ(set.GetAsString("name", 2), "LOWER");

    // A pick-list column stores the value paired with the picked text.
    grid.SetListValue("Ten\\10;Twenty\\20");
    grid.GetColumn(1)->SetEditStyle(gePickList);
    Type(1, 2, "Twenty");
    grid.FinishEditing();
    EXPECT_EQ(set.GetAsInteger("qty", 3), 20);

    // Nothing open: nothing happens.
    parent.events.clear();
    grid.FinishEditing();
    EXPECT_TRUE(parent.events.empty());
}

TEST_F(GridCtrlForDataSetTest, ValueMappingStopsAtTheFirstMalformedItem)
{
    grid.SetListValue("A\\1;B;C\\3");
    EXPECT_EQ(grid.GetListValue("A"), "1");
    EXPECT_EQ(grid.GetListValue("C"), "C");
    EXPECT_EQ(grid.GetListValue("unknown"), "unknown");
    grid.SetListValue("X\\9");
    EXPECT_EQ(grid.GetListValue("A"), "A");
    EXPECT_EQ(grid.GetListValue("X"), "9");
}

TEST_F(GridCtrlForDataSetTest, EnterMovesDownAndTabStopsAtTheLastColumn)
{
    Type(0, 1, "typed");
    Key(VK_RETURN);
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(0, 2));
    EXPECT_EQ(set.GetAsString("name", 2), "typed");
    ASSERT_EQ(parent.Codes(), (std::vector<int>{GN_BEFORESTORE, GN_AFTERSTORE, GN_ENTERDOWN, GN_ENTERMOVED}));
    EXPECT_EQ(parent.events[2].text, "typed");
    EXPECT_EQ(parent.events[3].text, "typed");

    // On the last row the focus stays and both notifications still come.
    grid.CancelEdit();
    parent.events.clear();
    Key(VK_RETURN);
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(0, 2));
    EXPECT_EQ(parent.Codes(), (std::vector<int>{GN_ENTERDOWN, GN_ENTERMOVED}));

    // With Ctrl held nothing moves, but the input mode is still switched.
    grid.SetCellFocused(CGridCell(0, 0));
    parent.events.clear();
    int modes = grid.GetInputModeCount();
    {
        qnui::KeyStateScope ctrl({VK_CONTROL});
        Key(VK_RETURN);
    }
    EXPECT_EQ(grid.GetCellFocused().y, 0);
    EXPECT_TRUE(parent.events.empty());
    EXPECT_EQ(grid.GetInputModeCount(), modes + 1);

    grid.CancelEdit();
    grid.SetCellFocused(CGridCell(1, 0));
    Key(VK_TAB);
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(2, 0));
    Key(VK_TAB);
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(2, 0));

    MSG other{grid.GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(grid.PreTranslateMessage(&other));
}

TEST_F(GridCtrlForDataSetTest, ClickInAReadOnlyColumnSwitchesEditingOffGridWide)
{
    grid.LoadGridSet(R"xml(<g><GridHeaderFace>
        <c ColumnName="name" Width="80" Enable="0"/>
        <c ColumnName="qty" Width="50"/>
    </GridHeaderFace></g>)xml");
    grid.SetDataSet(&set);
    auto click = [&](int x, int y) { grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y)); };
    const int row0 = grid.GetHeader()->GetHeight() + 2;
    click(10, row0);
    EXPECT_FALSE(grid.GetAllowEdit());
    EXPECT_FALSE(grid.GetEditing());
    grid.SetCellFocused(CGridCell(1, 0));
    grid.SetEditing(TRUE);
    EXPECT_FALSE(grid.GetEditing());  // still off: no click in another column yet
    click(90, row0);
    EXPECT_TRUE(grid.GetAllowEdit());
    EXPECT_TRUE(grid.GetEditing());

    // A click in a column without an edit flag keeps the last switch.
    grid.AddColumn("extra", 40, 0);
    grid.SynchronizeSections();
    click(10, row0);
    click(150, row0);
    EXPECT_EQ(grid.GetCol(), 2);
    EXPECT_FALSE(grid.GetAllowEdit());
}

TEST_F(GridCtrlForDataSetTest, RebindingKeepsTheFocusOnlyForAnUnchangedRowCount)
{
    grid.SetCellFocused(CGridCell(1, 2));
    grid.SetDataSet(&set);
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(1, 2));
    set.InsertRow(0);
    EXPECT_EQ(grid.GetRowCount(), 3);  // not seen before the next bind
    grid.SetDataSet(&set);
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(0, 0));
}

TEST_F(GridCtrlForDataSetTest, MouseNotificationsAndWheel)
{
    const int headH = grid.GetHeader()->GetHeight();
    POINT onCell{90, headH + 17 + 3};  // column 1, row 1
    grid.ClientToScreen(&onCell);
    SetCursorPos(onCell.x, onCell.y);
    grid.RButtonClick();
    ASSERT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(parent.events[0].code, GN_RCLICK);
    EXPECT_EQ(grid.GetCellFocused(), CGridCell(1, 1));

    POINT offCell{390, headH + 3};
    grid.ClientToScreen(&offCell);
    SetCursorPos(offCell.x, offCell.y);
    grid.RButtonClick();
    EXPECT_EQ(parent.events.size(), 1u);

    MSG dbl{grid.GetSafeHwnd(), WM_LBUTTONDBLCLK, 0, 0, 0, {}};
    grid.PreTranslateMessage(&dbl);
    ASSERT_EQ(parent.events.size(), 2u);
    EXPECT_EQ(parent.events[1].code, GN_DBLCLICK);
    EXPECT_EQ(parent.events[1].col, 1);
    EXPECT_EQ(parent.events[1].row, 1);

    for (int i = 0; i < 50; ++i) set.InsertRow(0);
    grid.SetDataSet(&set);
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(grid.GetTopRow(), 2);
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(grid.GetTopRow(), 1);
}

TEST_F(GridCtrlForDataSetTest, ColumnColoursPaintTheBackground)
{
    grid.LoadGridSet(R"xml(<g><GridHeaderFace>
        <c ColumnName="name" Width="80" ColumnColor="RGB(255,0,0)"/>
        <c ColumnName="qty" Width="50"/>
    </GridHeaderFace></g>)xml");
    grid.SetDataSet(&set);
    grid.SetCellFocused(CGridCell(0, 0));
    CClientDC dc(&grid);
    grid.GetCellColors(CGridCell(0, 0), &dc);
    EXPECT_EQ(dc.GetBkColor(), 0x0000FFu);
    EXPECT_EQ(dc.GetTextColor(), 0xFF0000u);
    grid.GetCellColors(CGridCell(1, 1), &dc);
    EXPECT_EQ(dc.GetBkColor(), grid.m_crUnChooseBak);
    EXPECT_EQ(dc.GetTextColor(), 0u);
    // A column beyond the colour list keeps the grid's own colours.
    grid.AddColumn("extra", 20, 0);
    grid.GetCellColors(CGridCell(2, 1), &dc);
    EXPECT_EQ(dc.GetBkColor(), GetSysColor(COLOR_WINDOW));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "101:CGridCtrlForDataSet::GetCellColors2,1");
}

TEST_F(GridCtrlForDataSetTest, ColoursComeFromTheColourFileWhereItGivesThem)
{
    {
        std::ofstream ini(qntest::DataHome() / "SysData" / "GridCtrlInfo.ini");
        ini << "[Color]\nChooseFro=0x0000FF\nChooseBak=\nUnChooseBak=F0F0F0\n";
    }
    CGridCtrlForDataSet custom;
    EXPECT_EQ(custom.m_crChooseFro, 0x0000FFu);
    EXPECT_EQ(custom.m_crChooseBak, 0xE6FFE6u);
    EXPECT_EQ(custom.m_crUnChooseFro, 0u);
    EXPECT_EQ(custom.m_crUnChooseBak, 0xF0F0F0u);
    EXPECT_TRUE(custom.GetHeader()->GetFlat());

    std::filesystem::remove(qntest::DataHome() / "SysData" / "GridCtrlInfo.ini");
    CGridCtrlForDataSet presets;
    EXPECT_EQ(presets.m_crChooseFro, 0xFF0000u);
    EXPECT_EQ(presets.m_crUnChooseBak, 0xFFFFFFu);
    EXPECT_EQ(presets.CharToHex(L'0'), 0);
    EXPECT_EQ(presets.CharToHex(L'9'), 9);
    EXPECT_EQ(presets.CharToHex(L'b'), 11);
    EXPECT_EQ(presets.CharToHex(L'G'), 0);
}

TEST_F(GridCtrlForDataSetTest, CreatedFromItsClassName)
{
    CObject* obj = CRuntimeClass::CreateObject("CGridCtrlForDataSet");
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CSheetViewCtrl)));
    delete obj;
}

}  // namespace
