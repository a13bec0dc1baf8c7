#include "ReportFixture.h"

#include "TallyFeeds/CMxGraphDataSource.h"

#include <limits>
#include <stdexcept>

namespace {

using Strings = std::vector<std::string>;

// Component-method components: id, type, floor; one piece each.
void RebarComponents(const std::vector<std::vector<int>>& components)
{
    std::vector<Cells> rows;
    for (const auto& c : components)
        rows.push_back({{"id", std::to_string(c[0])},
                        {"comtype", std::to_string(c[1])},
                        {"comname", "K" + std::to_string(c[0])},
                        {"floorid", std::to_string(c[2])},
                        {"folderid", "1"},
                        {"sumvolume", "1"},
                        {"showid", std::to_string(c[0])}});
    samplewriter::WriteRows(CAccessProject_Components_GJTable(), rows, "component-method components");
}

// A bar of a drawn object: one bar line of the graphics method.
Cells Drawn(int id, int comid, int floor, const char* handle, double zj, double zz, Cells more = {})
{
    Cells extra = {{"cadhandle", handle}, {"positions", "A-1"}};
    extra.insert(extra.end(), more.begin(), more.end());
    return Bar(id, comid, floor, floor, "纵筋", "C", zj, 4, 1500, zz, extra);
}

}  // namespace

TEST_F(ReportTest, DetailListByComponentSumsFloorsAndNumbersCopies)
{
    Floors({{"1", "1", "2"}, {"2", "2", "1"}});
    RebarComponents({{211, 101, 1}, {212, 201, 1}, {213, 302, 2}});
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(11, 211, 1, 1, "上部钢筋", "C", 20, 2, 6000, 120.5), Bar(12, 212, 1, 1, "纵筋", "C", 20, 4, 3000, 30),
          Bar(13, 213, 2, 2, "水平钢筋", "C", 12, 10, 5000, 20)});
    // The provider's per-component set, read after the report without its
    // getter (which sorts it again).
    NDataModelDataSet* shared = Provider()->GetComponentSet();
    NDataModelDataSet* floors = Report("钢筋明细表(构件法)", "floordata");
    ASSERT_NE(floors, nullptr);
    // Floor 2 is shown first: 20 kg; floor 1: 120.5 + 30 = 150.5 kg.
    EXPECT_EQ(Values(floors, "id"), (Strings{"2", "1"}));
    EXPECT_EQ(Values(floors, "weight"), (Strings{"20", "150.5"}));
    EXPECT_EQ(Values(floors, CReportDataField::RowID), (Strings{"1", "2"}));
    EXPECT_EQ(FieldNames(floors), (Strings{CReportDataField::RowID, "id", "showid", "lcmc", "weight"}));

    // Components by floor, then report order of the type (columns 40201
    // before beams 50101), then display number.
    NDataModelDataSet* components = Report("钢筋明细表(构件法)", "Components");
    EXPECT_EQ(Values(components, "comid"), (Strings{"212", "211", "213"}));
    EXPECT_EQ(Values(components, CReportDataField::RowID), (Strings{"1", "2", "3"}));
    NDataModelDataSet* bars = Report("钢筋明细表(构件法)", "calresult");
    EXPECT_EQ(Values(bars, "comid"), (Strings{"211", "212", "213"}));
    EXPECT_EQ(Values(bars, CReportDataField::RowID), (Strings{"1", "2", "3"}));
    // The provider's sets keep their order and have no sort keys.
    EXPECT_EQ(Values(Provider()->GetComponentSteelSet(), "id"), (Strings{"11", "12", "13"}));
    EXPECT_EQ(Provider()->GetComponentSteelSet()->GetSortFieldCount(), 0);
    EXPECT_EQ(Values(shared, "comid"), (Strings{"211", "212", "213"}));
}

// The parameter list copies the parameter method's sets; the column list
// groups the component method by the component's floor.
TEST_F(ReportTest, DetailListsByParameterAndWithColumnsWhole)
{
    WriteReportFixture();
    NDataModelDataSet* parm = Report("钢筋明细表(参数法)", "Components");
    ASSERT_NE(parm, nullptr);
    EXPECT_EQ(Values(parm, "comname"), (Strings{"QTJJ"}));
    // QTJJ counts on floor 1 (display 2, second): 1.776 kg.
    EXPECT_EQ(Values(Report("钢筋明细表(参数法)", "floordata"), "weight"), (Strings{"0", "1.776"}));
    EXPECT_EQ(Report("钢筋明细表(参数法)", "calresult")->GetRowCount(), 1);

    // KL1's bar counts on floor 2; by the component's floor it stays there.
    Rows(CAccessProject_ComponentResultTable(), {Bar(5, 201, 1, 2, "纵筋", "C", 20, 1, 3000, 10)});
    Manager()->ReleaseAllData();
    // Fixture: floor 1 KZ1 (29.6 + 9.48) x 2 + JL1 3.552 = 81.712 kg, floor
    // 2 KL1 18.96 kg. Split by counting floor, KZ1 has a row on floor 2
    // (10 x 2 = 20 kg): 38.96 and 81.712; whole, KZ1 stays on floor 1:
    // 18.96 and 101.712.
    EXPECT_EQ(Values(Report("钢筋明细表(构件法)", "floordata"), "weight"), (Strings{"38.96", "81.712"}));
    EXPECT_EQ(Values(Report("钢筋明细表-柱不分层(构件法)", "floordata"), "weight"), (Strings{"18.96", "101.712"}));
    EXPECT_EQ(Report("钢筋明细表-柱不分层(构件法)", "Components")->GetRowCount(), 3);
    EXPECT_EQ(Report("钢筋明细表(构件法)", "Components")->GetRowCount(), 4);
}

// A floor filter of floor 2 and a column of floor 2 whose lines count on
// floors 1 and 2: floor 2 gets its own weight, not 0 behind the row of
// floor 1.
TEST_F(ReportTest, DetailListSumsAFloorWhateverRowsOfOtherFloorsComeFirst)
{
    WriteReportFixture();
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(6, 202, 2, 1, "纵筋", "C", 20, 1, 3000, 7), Bar(7, 202, 2, 2, "纵筋", "C", 20, 1, 3000, 5)});
    Provider()->SetFloorComType({2}, {101}, {}, {});
    NDataModelDataSet* floors = Report("钢筋明细表(构件法)", "floordata");
    ASSERT_EQ(floors->GetRowCount(), 1);
    // KL1 on floor 2: 18.96 + 5 kg; its 7 kg count on floor 1.
    EXPECT_EQ(Values(floors, "weight"), (Strings{"23.96"}));
    EXPECT_EQ(Values(Report("钢筋明细表(构件法)", "Components"), "floorid"), (Strings{"1", "2"}));
}

TEST_F(ReportTest, GraphicsListMergesEqualObjectsOfOneComponent)
{
    Floors({{"1", "1", "1"}, {"2", "2", "2"}});
    DrawnComponents({{301, 302, 1, 1}, {302, 302, 1, 2}});
    // 301: h1 and h2 alike, h3 with another diameter; 302: h4 like h1.
    Rows(CAccessProject_GraphicsResultTable(),
         {Drawn(1, 301, 1, "h1", 12, 12.5), Drawn(2, 301, 1, "h2", 12, 12.5), Drawn(3, 301, 1, "h3", 14, 10),
          Drawn(4, 302, 1, "h4", 12, 12.5, {{"ccamount", "3"}})});
    NDataModelDataSet* components = Report("钢筋明细表(图形法)", "Components");
    ASSERT_NE(components, nullptr);
    ASSERT_EQ(components->GetRowCount(), 3);
    EXPECT_EQ(Values(components, "cadhandles"), (Strings{"h1;h2", "h3", "h4"}));
    EXPECT_EQ(Values(components, "volume"), (Strings{"2", "1", "1"}));
    EXPECT_EQ(Values(components, "com_linkid"), (Strings{"0", "1", "2"}));
    // n = volume x ccamount: 2, 1, 3. zz = gjzz x n: 12.5 x 2 = 25, 10,
    // 12.5 x 3 = 37.5; dz = zz / n.
    EXPECT_EQ(Values(components, "zz"), (Strings{"25", "10", "37.5"}));
    EXPECT_EQ(Values(components, "dz"), (Strings{"12.5", "10", "12.5"}));
    // Joints: jtgs 0 in every line.
    EXPECT_EQ(Values(components, "jtgs"), (Strings{"0", "0", "0"}));
    EXPECT_EQ(Values(components, "comname"), (Strings{"G301(A-1)", "G301(A-1)", "G302(A-1)"}));
    EXPECT_EQ(Values(components, "sort_comtype"), (Strings{"20302", "20302", "20302"}));

    NDataModelDataSet* bars = Report("钢筋明细表(图形法)", "calresult");
    ASSERT_EQ(bars->GetRowCount(), 3);  // h2's bar is dropped
    // zgs = gs 4 x n; zcd = 1500 mm x zgs / 1000.
    EXPECT_EQ(Values(bars, "zgs"), (Strings{"8", "4", "12"}));
    EXPECT_EQ(Values(bars, "zcd"), (Strings{"12", "6", "18"}));
    EXPECT_EQ(Values(bars, "gjzz"), (Strings{"25", "10", "37.5"}));
    EXPECT_EQ(Values(bars, "zj"), (Strings{"12", "14", "12"}));
    EXPECT_EQ(Values(bars, "id"), (Strings{"1", "3", "4"}));  // the table's id
    // The second "id" and RowID: the number listed in "resultrows".
    EXPECT_EQ(Values(components, "resultrows"), (Strings{"1;", "2;", "3;"}));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(bars->GetAsInteger(CReportDataField::RowID, r), r);
        EXPECT_EQ(bars->GetAsInteger(18, r), r);
    }
    // Floor 1: 25 + 10 + 37.5 = 72.5 kg; floor 2 none.
    EXPECT_EQ(Values(Report("钢筋明细表(图形法)", "floordata"), "weight"), (Strings{"72.5", "0"}));
}

// The list sorts a copy of the shared result table, and its sets keep their
// order whatever another report did with them.
TEST_F(ReportTest, GraphicsListKeepsItsOrderAndTheSharedTables)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 2}, {302, 101, 1, 1}, {303, 201, 1, 3}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Drawn(1, 301, 1, "h1", 12, 1), Drawn(2, 302, 1, "h2", 12, 2), Drawn(3, 303, 1, "h3", 12, 3)});
    const Strings table = Values(Provider()->GetGraphicsResultTable(), "id");
    // Sorted by floor, report order of the type (walls 20302, columns
    // 40201, beams 50101).
    EXPECT_EQ(Values(Report("分类汇总构件明细表(图形法)", "floor_component"), "comid"), (Strings{"101", "201", "302"}));
    EXPECT_EQ(Values(Report("钢筋明细表(图形法)", "Components"), "comid"), (Strings{"301", "303", "302"}));
    EXPECT_EQ(Values(Provider()->GetGraphicsResultTable(), "id"), table);
    NDataModelDataSet* set = nullptr;
    std::vector<unsigned> levels;
    Manager()->GetSource("钢筋明细表(图形法)", set, levels);
    EXPECT_EQ(Values(set, "comtype"), (Strings{"Error", "302", "201", "101"}));
}

TEST_F(ReportTest, BackLookupListsFloorsAndTheirComponents)
{
    Floors({{"1", "1", "1"}, {"2", "2", "2"}});
    DrawnComponents({{301, 302, 1, 1}, {302, 101, 1, 2}, {303, 201, 1, 3}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Drawn(1, 301, 1, "h1", 12, 12.5), Drawn(2, 301, 1, "h2", 12, 12.5), Drawn(3, 302, 1, "h3", 14, 10),
          Drawn(4, 303, 1, "h4", 12, 2)});
    NDataModelDataSet* set = nullptr;
    std::vector<unsigned> levels{9};
    EXPECT_EQ(Manager()->GetSource("钢筋明细表(图形法)", set, levels), 1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Values(set, "xh"), (Strings{"1", "1.1", "1.2", "1.3", "2"}));
    EXPECT_EQ(levels, (std::vector<unsigned>{1, 2, 2, 2, 1}));
    // Floor 1 weighs 25 + 10 + 2 = 37 kg.
    EXPECT_EQ(RowTexts(set, 1), (Strings{"1", "1层", "", "37", "Error", "Error", "Error", "Error", "20"}));
    EXPECT_EQ(RowTexts(set, 2), (Strings{"1.1", "G301(A-1)", "2", "25", "1", "h1;h2", "G301(A-1)", "302", "20"}));
    EXPECT_EQ(RowTexts(set, 5), (Strings{"2", "2层", "", "0", "Error", "Error", "Error", "Error", "20"}));

    // A release that keeps another report rebuilds the list from the new
    // detail list.
    Rows(CAccessProject_GraphicsResultTable(), {Drawn(5, 301, 1, "h5", 12, 12.5)});
    Manager()->ReleaseAllData("钢筋经济指标表(按构件)");
    Manager()->GetSource("钢筋明细表(图形法)", set, levels);
    EXPECT_EQ(set->GetAsString("handles", 2), "h1;h2;h5");
    EXPECT_EQ(set->GetAsString("gjsl", 2), "3");
    // The trace-back release keeps it as built.
    Rows(CAccessProject_GraphicsResultTable(), {Drawn(6, 301, 1, "h6", 12, 12.5)});
    Manager()->ReleaseAllData_Fc("钢筋明细表(图形法)");
    Manager()->GetSource("钢筋明细表(图形法)", set, levels);
    EXPECT_EQ(set->GetAsString("handles", 2), "h1;h2;h5");
}

// A drawing handle that reads "error" is a handle like any other: its
// object is closed before the next one opens.
TEST_F(ReportTest, GraphicsListClosesAnObjectWhateverItsHandle)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Drawn(1, 301, 1, "error", 12, 12.5), Drawn(2, 301, 1, "h2", 12, 12.5)});
    NDataModelDataSet* components = Report("钢筋明细表(图形法)", "Components");
    ASSERT_NE(components, nullptr);
    EXPECT_EQ(Values(components, "cadhandles"), (Strings{"error;h2"}));
    EXPECT_EQ(Values(components, "volume"), (Strings{"2"}));
    EXPECT_EQ(Report("钢筋明细表(图形法)", "calresult")->GetRowCount(), 1);
}

// An object counted 0 times (ccamount 0) weighs nothing and has no weight
// per instance: "dz" is 0, not the text of 0 / 0.
TEST_F(ReportTest, GraphicsListObjectCountedNoTimesHasNoUnitWeight)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Drawn(1, 301, 1, "h1", 12, 12.5, {{"ccamount", "0"}})});
    NDataModelDataSet* components = Report("钢筋明细表(图形法)", "Components");
    ASSERT_NE(components, nullptr);
    EXPECT_EQ(Values(components, "zz"), (Strings{"0"}));
    EXPECT_EQ(Values(components, "dz"), (Strings{"0"}));
    EXPECT_EQ(Values(Report("钢筋明细表(图形法)", "calresult"), "zgs"), (Strings{"0"}));
}

// A line of 100,000 bars drawn once and counted 30,000 times: 3e9 bars and
// 6e9 joints. The integer cells hold the largest count they can, never a
// wrapped one; the length and weight count every bar.
TEST_F(ReportTest, GraphicsListCountsBeyondThirtyTwoBitsDoNotWrap)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Drawn(1, 301, 1, "h1", 12, 2, {{"gs", "100000"}, {"ccamount", "30000"}, {"jtgs", "2"}})});
    NDataModelDataSet* bars = Report("钢筋明细表(图形法)", "calresult");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->GetRowCount(), 1);
    EXPECT_EQ(bars->GetAsInteger("zgs", 1), std::numeric_limits<int>::max());
    // 1500 mm x 3e9 bars; 2 kg x 30,000.
    EXPECT_EQ(Values(bars, "zcd"), (Strings{"4500000000"}));
    EXPECT_EQ(Values(bars, "gjzz"), (Strings{"60000"}));
    NDataModelDataSet* components = Report("钢筋明细表(图形法)", "Components");
    EXPECT_EQ(components->GetAsInteger("jtgs", 1), std::numeric_limits<int>::max());
    EXPECT_EQ(Values(components, "zz"), (Strings{"60000"}));
    EXPECT_EQ(Values(components, "dz"), (Strings{"2"}));
}

// The graphics-method result table fails to read once: the back-lookup list
// and the graphics-method classified summary report the failure and are
// built on the next request, not served empty until a full release.
TEST_F(ReportTest, ListsOnAFailedGraphicsListAreBuiltAgain)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 302, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Drawn(1, 301, 1, "h1", 12, 12.5)});
    FailGraphicsResultsOnce();
    // A failed build gives 0 and leaves what the caller holds.
    NDataModelDataSet held;
    NDataModelDataSet* set = &held;
    std::vector<unsigned> levels{9};
    EXPECT_EQ(Manager()->GetSource("钢筋明细表(图形法)", set, levels), 0);
    EXPECT_EQ(set, &held);
    EXPECT_EQ(levels, std::vector<unsigned>{9});
    EXPECT_EQ(Boxes("获取数据源 pData 出错"), 1);
    EXPECT_EQ(Manager()->GetSource("钢筋明细表(图形法)", set, levels), 1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Values(set, "handles"), (Strings{"Error", "h1"}));
    EXPECT_EQ(levels, (std::vector<unsigned>{1, 2}));

    Manager()->ReleaseAllData();
    FailGraphicsResultsOnce();
    EXPECT_EQ(Report("分类汇总构件明细表(图形法)", "assort"), nullptr);
    EXPECT_EQ(Boxes("获取数据源 assort 出错"), 1);
    EXPECT_EQ(Values(Report("分类汇总构件明细表(图形法)", "assort"), "HRB400"), (Strings{"12.5"}));
}
