// Grid layout texts: columns, groups, hidden fields and the grid style.
#include "GridFixture.h"

namespace {

const char* const kLayout = R"xml(<Layout>
  <gridheaderface>
    <Col ColumnName="code" Caption="编码" Width="60" Alignment="RIGHT" HeaderAlignment="left" WordWrap="TRUE"
         ColumnColor="RGB(255,0,0)" Enable="0" MLine="yes"/>
    <Col ColumnName="hidden" Caption="H" Width="10"/>
    <!-- a comment places no column -->
    <Col ColumnName="name" Caption="名称" Alignment=""/>
    <Group Caption="数量" HeaderAlignment="right" WordWrap="true" Width="999">
      <Col ColumnName="qty" Caption="工程量" Width="50" Alignment="center" HeaderAlignment="left" MLine="FALSE"
           ColumnColor="RGB(0,128,1)"/>
      <Col ColumnName="unit" Caption="单位" Width="30x"/>
    </Group>
    <Group Caption="all hidden"><Col ColumnName="hidden"/></Group>
    <Col ColumnName="note" caption="attribute names are exact" Width="abc" HeaderAlignment="Center"/>
  </gridheaderface>
  <Other/>
  <GRIDSTYTLE>
    <HeaderStytle Height="0"/>
    <rows Height="24"/>
    <FixedPart count="2"/>
  </GRIDSTYTLE>
</Layout>)xml";

class GridLayoutTest : public GridTestBase {
protected:
    void SetUp() override
    {
        GridTestBase::SetUp();
        ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 400, 200), &parent, 20));
    }
    CGridCtrlForDataSet grid;
};

TEST_F(GridLayoutTest, ColumnsGroupsAndStyleFromTheLayout)
{
    std::vector<std::string> hidden{"hidden"};
    grid.HideColumns(hidden);
    grid.GetFixed()->SetFlat(1);
    ASSERT_EQ(grid.LoadGridSet(kLayout), 1);

    EXPECT_EQ(grid.FieldNames(), (std::vector<std::string>{"code", "name", "qty", "unit", "note"}));
    struct Col { const char* caption; int width, alignment, wrap; COLORREF color; const char* enable; UINT mline; };
    const Col cols[] = {
        {"code", 60, 1, 1, 0x0000FF, "0", 1},
        {"name", 0, 0, 0, 0xFFFFFF, "1", 0},
        {"qty", 50, 2, 0, 0x018000, "1", 0},  // its own WordWrap, not the group's
        {"unit", 30, 0, 0, 0xFFFFFF, "1", 0},
        {"note", 0, 0, 0, 0xFFFFFF, "1", 0},
    };
    ASSERT_EQ(grid.GetColumns().GetSize(), 5);
    for (int i = 0; i < 5; ++i) {
        const CGridColumn& c = grid.GetColumns()[i];
        EXPECT_EQ(c.GetCaption(), cols[i].caption) << i;
        EXPECT_EQ(c.GetWidth(), cols[i].width) << i;
        EXPECT_EQ(c.GetAlignment(), cols[i].alignment) << i;
        EXPECT_EQ(c.GetWordWrap(), cols[i].wrap) << i;
        EXPECT_EQ(grid.ColumnColors().at(i), cols[i].color) << i;
        EXPECT_EQ(grid.EditFlags().at(i), cols[i].enable) << i;
        EXPECT_EQ(grid.MultiLineFlags().at(i), cols[i].mline) << i;
    }

    // Sections: code, name, the group over qty and unit, note; the group
    // with only hidden columns left none.
    CGridHeaderSections& top = grid.GetSections();
    ASSERT_EQ(top.GetSize(), 4);
    struct Sec { const CGridHeaderSection* s; const char* caption; int alignment, wrap; };
    CGridHeaderSection* group = top.GetSection(2);
    ASSERT_EQ(group->GetSections().GetSize(), 2);
    const Sec secs[] = {
        {top.GetSection(0), "编码", 0, 1},
        {top.GetSection(1), "名称", 2, 0},
        {group, "数量", 1, 1},
        {group->GetSections().GetSection(0), "工程量", 1, 0},  // the group's header alignment
        {group->GetSections().GetSection(1), "单位", 1, 0},
        {top.GetSection(3), "", 2, 0},
    };
    for (const Sec& s : secs) {
        EXPECT_EQ(s.s->GetCaption(), s.caption);
        EXPECT_EQ(s.s->GetAlignment(), s.alignment) << s.caption;
        EXPECT_EQ(s.s->GetWordWrap(), s.wrap) << s.caption;
    }
    EXPECT_EQ(group->GetWidth(), 80);
    EXPECT_EQ(grid.GetHeader()->GetLevelCount(), 2);

    EXPECT_EQ(grid.GetHeader()->GetSectionHeight(), 17);
    EXPECT_EQ(grid.GetRowHeight(), 24);
    EXPECT_EQ(grid.GetFixed()->GetCount(), 2);
    EXPECT_EQ(grid.GetFixed()->GetFlat(), 0);  // a FixedPart without Flat switches it off
    EXPECT_EQ(grid.GetFixed()->GetGridColor(), 0);

    std::vector<std::string> names;
    EXPECT_EQ(grid.GetColNameArr(names), 1);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(grid.IsColumnVisible("hidden"), 0);
    EXPECT_EQ(grid.IsColumnVisible("Hidden"), 1);
}

TEST_F(GridLayoutTest, StyleValuesAndUnreadableTexts)
{
    grid.SetSectionHeight(30);
    grid.SetRowHeight(21);
    ASSERT_EQ(grid.LoadGridSet(R"xml(<r><GridStytle>
        <HeaderStytle/><Rows Height="-3"/><FixedPart count="abc" Flat="True" GridColor="TRUE"/>
    </GridStytle><GridHeaderFace><c ColumnName="a" Width="12"/></GridHeaderFace></r>)xml"), 1);
    EXPECT_EQ(grid.GetHeader()->GetSectionHeight(), 30);
    EXPECT_EQ(grid.GetRowHeight(), 17);
    EXPECT_EQ(grid.GetFixed()->GetCount(), 0);
    EXPECT_EQ(grid.GetFixed()->GetFlat(), 1);
    EXPECT_EQ(grid.GetFixed()->GetGridColor(), 1);
    ASSERT_EQ(grid.GetColumns().GetSize(), 1);

    for (const char* text : {"<r><GridHeaderFace>", "", "not xml"}) {
        EXPECT_EQ(grid.LoadGridSet(text), 0) << text;
        EXPECT_EQ(grid.GetColumns().GetSize(), 0) << text;
        EXPECT_EQ(grid.GetSections().GetSize(), 0) << text;
        EXPECT_TRUE(grid.FieldNames().empty()) << text;
    }
}

TEST_F(GridLayoutTest, AReloadKeepsOnlyTheNewColumnsMultiLineFlags)
{
    grid.LoadGridSet(R"xml(<r><GridHeaderFace><c ColumnName="a" MLine="1"/><c ColumnName="b"/></GridHeaderFace></r>)xml");
    EXPECT_EQ(grid.MultiLineFlags(), (std::vector<UINT>{1, 0}));
    grid.LoadGridSet(R"xml(<r><GridHeaderFace><c ColumnName="b"/><c ColumnName="a" MLine="1"/></GridHeaderFace></r>)xml");
    EXPECT_EQ(grid.MultiLineFlags(), (std::vector<UINT>{0, 1}));
    grid.LoadGridSet("not xml");
    EXPECT_TRUE(grid.MultiLineFlags().empty());
}

TEST_F(GridLayoutTest, MultiLineResetAndFreeKeepsTheBinding)
{
    NDataModelDataSet set;
    Fill(set, {"a", "b"});
    grid.LoadGridSet(R"xml(<r><GridHeaderFace><c ColumnName="name" MLine="1"/><c ColumnName="qty"/></GridHeaderFace></r>)xml");
    grid.SetDataSet(&set);
    grid.SetMLine(0);
    EXPECT_EQ(grid.MultiLineFlags(), (std::vector<UINT>{0, 0}));
    EXPECT_EQ(grid.GetColumns()[1].GetWordWrap(), 1);
    grid.SetListValue("x\\1");
    grid.FreeGridList();
    EXPECT_EQ(grid.GetColumns().GetSize(), 0);
    EXPECT_TRUE(grid.MultiLineFlags().empty());
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetDataSet(1), &set);
    EXPECT_EQ(grid.GetListValue("x"), "1");
}

}  // namespace
