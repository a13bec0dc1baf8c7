// The floor component summaries and the mechanical anchorage summary.
#include "ReportFixture.h"

#include "ProjectDb/CProjectComponentsOpr.h"
#include "TallyFeeds/CGraphReportCommon.h"

namespace {

using Strings = std::vector<std::string>;

// Writes the anchorage parameters of component comid and the weights per metre of C20 and C25 that
// turn anchorage lengths into kilograms. Row 1 names the anchorage, row 2 holds the length formula
// in terms of d, and row 3 is written only when vector isn't empty. The formula must stay at id 2,
// because a later test changes it by that id.
void Anchorage(int comid, const std::string& formula, const std::string& vector = "")
{
    std::vector<Cells> rows = {
        {{"id", "1"}, {"comid", std::to_string(comid)}, {"parmtype", "3"}, {"parmname", CProjectComponentsOpr::JxmgXs},
         {"parmvalue", "锚固板"}},
        {{"id", "2"}, {"comid", std::to_string(comid)}, {"parmtype", "3"}, {"parmname", CProjectComponentsOpr::JxmgLen},
         {"parmvalue", formula}}};
    if (!vector.empty())
        rows.push_back({{"id", "3"}, {"comid", std::to_string(comid)}, {"parmtype", "3"},
                        {"parmname", CProjectComponentsOpr::JxMgVectorId}, {"parmvalue", vector}});
    samplewriter::WriteRows(CAccessProject_ComParmsTable(), rows, "anchorage");
    samplewriter::WriteRows(CAccessProject_SpecificGravityTable(),
                            {{{"id", "1"}, {"gjjb", "C"}, {"zj", "20"}, {"bz", "2.47"}},
                             {{"id", "2"}, {"gjjb", "C"}, {"zj", "25"}, {"bz", "3.85"}}},
                            "weights per metre");
}

}  // namespace

// The two anchorage tests share this drawn column. It brings no anchorage parameters, so a test
// calls Anchorage as well before it requests the report.
class AnchorTest : public ReportTest {
protected:
// One component with C20 bars of 4 heads and C25 bars of 2.
static void AnchoredColumn()
{
    Floors({{"1", "一", "1"}});
    DrawnComponents({{301, 201, 1, 1}});
    // "mtgs" is the number of heads on a bar line. The A8 stirrups set none and so get no row in
    // the expected reports.
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 20, 4, 3000, 10, {{"mtgs", "4"}}),
          Bar(2, 301, 1, 1, "纵筋", "C", 25, 2, 3000, 10, {{"mtgs", "2"}}),
          Bar(3, 301, 1, 1, "箍筋", "A", 8, 9, 1000, 2)});
}
};

// The report is a tree flattened into rows: anchorage, floor, component type and grade each fill
// only their own column, then comes one row per diameter and a total. The C25 weight is 6.7375 kg
// and reads 6.738.
TEST_F(AnchorTest, AnchorageRowsPerDiameterWithTheirOwnLength)
{
    AnchoredColumn();
    Anchorage(301, "35*d");
    NDataModelDataSet* set = Report("机械锚固汇总表", "mtgsmx");
    ASSERT_NE(set, nullptr);
    const std::string floor = CManageDataSource::Instance()->GetFloorName(1);
    const std::string type = CGraphReportCommon::Instance()->GetComTypeName(201);
    // 35 x 20 = 700 mm, 2.47 kg/m x 0.7 x 4 = 6.916 kg; 875 mm, 3.85 x 0.875 x 2.
    const std::vector<Strings> rows = {
        {"1", "锚固板", "", "", "", "", "", "", "", ""},    {"2", "", floor, "", "", "", "", "", "", ""},
        {"3", "", "", type, "", "", "", "", "", ""},        {"4", "", "", "", "HRB400", "", "", "", "", ""},
        {"5", "", "", "", "", "20", "4", "700", "6.916", ""}, {"6", "", "", "", "", "25", "2", "875", "6.738", ""},
        {"7", "汇总", "", "", "", "", "", "", "13.654", ""}};
    // A fatal check, because the loop indexes rows by the set's row number; a longer set would
    // read past the vector. Set rows count from 1, the vector from 0.
    ASSERT_EQ(set->GetRowCount(), static_cast<int>(rows.size()));
    for (int r = 1; r <= set->GetRowCount(); ++r) {
        Strings texts = RowTexts(set, r);
        texts.back() = "";  // "floorshowid" orders the rows only
        EXPECT_EQ(texts, rows[r - 1]) << r;
    }
}

TEST_F(AnchorTest, AnchorageDoublesForFloorJointsAndReadsBadFormulasAsZero)
{
    AnchoredColumn();
    Anchorage(301, "35*d", CProject_ComponentsTable::CTableData::strLcthmj_Zhu);
    NDataModelDataSet* set = Report("机械锚固汇总表", "mtgsmx");
    ASSERT_NE(set, nullptr);
    // The vector id doubles each length: 2 x 700 = 1400 and 2 x 875 = 1750. Heading rows and the
    // total have no length.
    EXPECT_EQ(Values(set, "mtcd"), (Strings{"", "", "", "", "1400", "1750", ""}));
    // 2.47 x 1.4 x 4 = 13.832 and 3.85 x 1.75 x 2 = 13.475. Doubling the rounded 6.738 would give
    // 13.476, so the weight comes from the unrounded figures.
    EXPECT_EQ(Values(set, "mgzl"), (Strings{"", "", "", "", "13.832", "13.475", "27.307"}));

    Rows(CAccessProject_ComParmsTable(), {});
    // Id 2 is the length formula written by Anchorage. "35*" lacks its second operand, so length
    // and weight become 0 while the rows remain.
    CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL("UPDATE \"ComParms\" SET \"parmvalue\" = '35*' WHERE \"id\" = 2");
    // A built report is kept, so the changed formula shows only after a release; the set is then
    // requested anew instead of using the old pointer.
    Manager()->ReleaseAllData();
    set = Report("机械锚固汇总表", "mtgsmx");
    EXPECT_EQ(Values(set, "mtcd"), (Strings{"", "", "", "", "0", "0", ""}));
    EXPECT_EQ(Values(set, "mgzl"), (Strings{"", "", "", "", "0", "0", "0"}));

    // No heads: no rows, not even the total.
    CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL("UPDATE \"GraphicsResult\" SET \"mtgs\" = 0");
    Manager()->ReleaseAllData();
    EXPECT_EQ(Report("机械锚固汇总表", "mtgsmx")->GetRowCount(), 0);
}

TEST_F(ReportTest, FloorComponentSummariesGroupByClass)
{
    // Floor 1 has display number 2, so the floor order differs from the id order. Floor 2 has no
    // components and is still listed.
    Floors({{"1", "一", "2"}, {"2", "二", "1"}});
    Rows(CAccessProject_Components_GJTable(),
         {{{"id", "201"}, {"comtype", "211"}, {"comname", "KZ1"}, {"floorid", "1"}, {"folderid", "1"}, {"sumvolume", "1"}, {"showid", "1"}},
          {{"id", "202"}, {"comtype", "215"}, {"comname", "KZ2"}, {"floorid", "1"}, {"folderid", "1"}, {"sumvolume", "2"}, {"showid", "2"}},
          {{"id", "203"}, {"comtype", "311"}, {"comname", "Q1"}, {"floorid", "1"}, {"folderid", "1"}, {"sumvolume", "1"}, {"showid", "3"}}});
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(1, 201, 1, 1, "纵筋", "C", 20, 4, 3000, 10), Bar(2, 202, 1, 1, "纵筋", "C", 20, 4, 3000, 5),
          Bar(3, 203, 1, 1, "纵筋", "C", 12, 4, 3000, 1.5)});
    NDataModelDataSet* floors = Report("楼层构件汇总表(构件法)", "floor");
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(Values(floors, "id"), (Strings{"2", "1"}));  // by display number
    NDataModelDataSet* classes = Report("楼层构件汇总表(构件法)", "floor_component");
    // 211 and 215 are class 21: 10 + 5 x 2 kg.
    EXPECT_EQ(Values(classes, "id"), (Strings{"0", "1"}));
    EXPECT_EQ(Values(classes, "comid"), (Strings{"21", "31"}));
    EXPECT_EQ(Values(classes, "comtype"), (Strings{"框架柱", "剪力墙"}));
    EXPECT_EQ(Values(classes, "hj"), (Strings{"20", "1.5"}));
    NDataModelDataSet* components = Report("楼层构件汇总表(构件法)", "component");
    // A component's "id" repeats that of its class row: KZ1 and KZ2 belong to class 0, Q1 to class
    // 1. RowID runs on across classes.
    EXPECT_EQ(Values(components, "id"), (Strings{"0", "0", "1"}));
    EXPECT_EQ(Values(components, "comname"), (Strings{"KZ1", "KZ2", "Q1"}));
    EXPECT_EQ(Values(components, CReportDataField::RowID), (Strings{"1", "2", "3"}));

    // The graphics method: a class per type, from the detail list's
    // components, whose own order stays as the detail list left it.
    DrawnComponents({{302, 215, 1, 1}, {301, 211, 1, 2}, {303, 311, 1, 3}});
    // Component 302 of type 215 is written before 301 of type 211, so the ascending classes
    // expected below can't come from the input order. The weights follow their types: 10 kg for
    // 211, 5 kg for 215.
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 302, 1, 1, "纵筋", "C", 20, 4, 3000, 5), Bar(2, 301, 1, 1, "纵筋", "C", 20, 4, 3000, 10),
          Bar(3, 303, 1, 1, "纵筋", "C", 12, 4, 3000, 1.5)});
    Manager()->ReleaseAllData();
    // Read before the floor summary is built from the same components. Read afterwards, it would
    // already contain any reordering, and the last check would prove nothing.
    const Strings order = Values(Report("钢筋明细表(图形法)", "Components"), "comid");
    classes = Report("楼层构件汇总表(图形法)", "floor_component");
    // Types 211 and 215 stay apart here, while the component method joined them as class 21.
    EXPECT_EQ(Values(classes, "comid"), (Strings{"211", "215", "311"}));
    EXPECT_EQ(Values(classes, "id"), (Strings{"0", "1", "2"}));
    EXPECT_EQ(Values(classes, "hj"), (Strings{"10", "5", "1.5"}));
    EXPECT_EQ(Values(Report("钢筋明细表(图形法)", "Components"), "comid"), order);
}

// The graphics-method result table fails to read once: the detail list is
// not built, so neither is the graphics floor summary (no crash), and the
// next request builds both.
TEST_F(ReportTest, GraphicsFloorSummaryOnAFailedDetailListIsBuiltAgain)
{
    Floors({{"1", "一", "1"}});
    DrawnComponents({{301, 211, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Bar(1, 301, 1, 1, "纵筋", "C", 20, 4, 3000, 10)});
    FailGraphicsResultsOnce();
    EXPECT_EQ(Report("楼层构件汇总表(图形法)", "floor_component"), nullptr);
    // The box names the set that was requested, not the detail list whose build failed.
    EXPECT_EQ(Boxes("获取数据源 floor_component 出错"), 1);
    // No release comes before this request: the failed build kept nothing, so asking again is
    // enough.
    NDataModelDataSet* classes = Report("楼层构件汇总表(图形法)", "floor_component");
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(Values(classes, "comid"), (Strings{"211"}));
    EXPECT_EQ(Values(classes, "hj"), (Strings{"10"}));
}
