#include "ReportFixture.h"

#include "ProjectDb/CQnComParamsOpr.h"

#include <cmath>

namespace {

using Strings = std::vector<std::string>;

// A graphics-method bar line of one bar: weight zz kg, length 1000 mm.
Cells Line(int id, int comid, int floor, const char* name, const char* grade, double zj, double zz)
{
    return Bar(id, comid, floor, floor, name, grade, zj, 1, 1000, zz);
}

}  // namespace

TEST_F(ReportTest, EconomyIndexByComponentSplitsGroupsGradesKindsAndClasses)
{
    Floors({{"1", "1", "1"}});
    DrawnComponents({{301, 101, 1, 1}, {302, 302, 1, 2}});
    Rows(CAccessProject_GraphicsResultTable(), {Line(1, 301, 1, "箍筋", "C", 10, 100), Line(2, 301, 1, "上部钢筋", "C", 22, 200),
                                                Line(3, 302, 1, "水平钢筋", "C", 25, 50)});
    NDataModelDataSet* index = Report("钢筋经济指标表(按构件)", "Economy_index");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(FieldNames(index), (Strings{"id", "jbid", "gjjb", "gjid", "gjtype", "d<=10", "10<d<=22", "22<d<=28", "d>28",
                                          CReportDataField::RowID}));
    // Beam stirrups d 10 (a break value: the class it bounds), beam bars
    // d 22, wall bars d 25; then the totals per grade and kind.
    EXPECT_EQ(RowTexts(index, 1), (Strings{"1", "3", "HRB400", "1", "箍筋", "100", "0", "0", "0", "1"}));
    EXPECT_EQ(RowTexts(index, 2), (Strings{"1", "3", "HRB400", "2", "直筋", "0", "200", "0", "0", "2"}));
    EXPECT_EQ(RowTexts(index, 3), (Strings{"3", "3", "HRB400", "2", "直筋", "0", "0", "50", "0", "3"}));
    EXPECT_EQ(RowTexts(index, 4), (Strings{"10000", "3", "HRB400", "1", "箍筋", "100", "0", "0", "0", "4"}));
    EXPECT_EQ(RowTexts(index, 5), (Strings{"10000", "3", "HRB400", "2", "直筋", "0", "200", "50", "0", "5"}));
    EXPECT_EQ(index->GetRowCount(), 5);
    NDataModelDataSet* sum = Report("钢筋经济指标表(按构件)", "sum");
    ASSERT_EQ(sum->GetRowCount(), 3);
    EXPECT_EQ(RowTexts(sum, 1), (Strings{"1", "梁", "100", "200", "0", "0", "1"}));
    EXPECT_EQ(RowTexts(sum, 2), (Strings{"3", "墙", "0", "0", "50", "0", "2"}));
    EXPECT_EQ(RowTexts(sum, 3), (Strings{"10000", "汇总", "100", "200", "50", "0", "3"}));
}

TEST_F(ReportTest, EconomyIndexGroupsNamesAndBreaks)
{
    Floors({{"1", "1", "1"}});
    // Doors 601 and 608 are 门窗, a stair 600 is 楼梯, 1001 is unknown.
    DrawnComponents({{301, 601, 1, 1}, {302, 608, 1, 2}, {303, 600, 1, 3}, {304, 1001, 1, 4}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Line(1, 301, 1, "纵筋", "A", 8, 1), Line(2, 302, 1, "纵筋", "C", 30, 2), Line(3, 303, 1, "纵筋", "A", 12, 4),
          Line(4, 304, 1, "纵筋", "A", 12, 8)});
    Provider()->SetZjRange("12");
    SL_UIFunction::ClearSentErrorMsgs();
    NDataModelDataSet* sum = Report("钢筋经济指标表(按构件)", "sum");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(FieldNames(sum), (Strings{"id", "name", "d<=12", "d>12", CReportDataField::RowID}));
    EXPECT_EQ(Values(sum, "name"), (Strings{"楼梯", "未知类型", "门窗", "汇总"}));
    EXPECT_EQ(Values(sum, "id"), (Strings{"6", "10", "61", "10000"}));
    // 门窗: A 8 (1 kg) and C 30 (2 kg); the total row: 1 + 4 + 8, 2.
    EXPECT_EQ(Values(sum, "d<=12"), (Strings{"4", "8", "1", "13"}));
    EXPECT_EQ(Values(sum, "d>12"), (Strings{"0", "0", "2", "2"}));
    int unknown = 0;
    for (const auto& m : SL_UIFunction::GetSentErrorMsgs())
        if (m.text == "未知类型 comtype : 10 ") {
            ++unknown;
            EXPECT_EQ(m.code, 5);
        }
    EXPECT_EQ(unknown, 1);

    // No break at all: the build fails and the next request tries again.
    Manager()->ReleaseAllData();
    Provider()->SetZjRange("");
    EXPECT_EQ(Report("钢筋经济指标表(按构件)", "sum"), nullptr);
    EXPECT_EQ(Boxes("获取数据源 sum 出错"), 1);
    Provider()->SetZjRange("10,22,28");
    EXPECT_NE(Report("钢筋经济指标表(按构件)", "sum"), nullptr);
}

TEST_F(ReportTest, EconomyIndexByFloorKeepsEveryFloor)
{
    // Floor 2 is shown first and has no bars.
    Floors({{"1", "1", "2"}, {"2", "2", "1"}, {"3", "3", "3"}});
    DrawnComponents({{301, 101, 1, 1}, {302, 201, 3, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Line(1, 301, 1, "箍筋", "A", 8, 10), Line(2, 301, 1, "纵筋", "C", 25, 30),
                                                Line(3, 302, 3, "纵筋", "C", 12, 5)});
    NDataModelDataSet* sum = Report("钢筋经济指标表(按楼层)", "Sum");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(FieldNames(sum), (Strings{"floorid", "showid", "lcmc", "d<=10", "10<d<=22", "22<d<=28", "d>28",
                                        CReportDataField::RowID}));
    EXPECT_EQ(RowTexts(sum, 1), (Strings{"2", "1", "2层", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(RowTexts(sum, 2), (Strings{"1", "2", "1层", "10", "0", "30", "0", "2"}));
    EXPECT_EQ(RowTexts(sum, 3), (Strings{"3", "3", "3层", "0", "5", "0", "0", "3"}));
    EXPECT_EQ(RowTexts(sum, 4), (Strings{"10000", "10000", "汇总", "10", "5", "30", "0", "4"}));
    NDataModelDataSet* index = Report("钢筋经济指标表(按楼层)", "Economy_index");
    // Floor 1: HPB300 stirrups, HRB400 bars; floor 3: HRB400 bars; the
    // totals: HPB300 stirrups 10, HRB400 bars 5 + 30.
    EXPECT_EQ(Values(index, "floorid"), (Strings{"1", "1", "3", "10000", "10000"}));
    EXPECT_EQ(Values(index, "showid"), (Strings{"2", "2", "3", "10000", "10000"}));
    EXPECT_EQ(Values(index, "gjjb"), (Strings{"HPB300", "HRB400", "HRB400", "HPB300", "HRB400"}));
    EXPECT_EQ(Values(index, "gjtype"), (Strings{"箍筋", "直筋", "直筋", "箍筋", "直筋"}));
    EXPECT_EQ(Values(index, "22<d<=28"), (Strings{"0", "30", "0", "0", "30"}));
    EXPECT_EQ(Values(index, "10<d<=22"), (Strings{"0", "0", "5", "0", "5"}));
}

// A bar whose diameter text is no number ("nan") never reaches the class
// sweep as one that passes no class bound: the stored table reads it as 0,
// it is weighed in the first class, and the bars sorted after it (the
// wall's, floor 2's) are counted.
TEST_F(ReportTest, EconomyIndicesCountABarOfNoDiameterAndTheBarsAfterIt)
{
    Floors({{"1", "1", "1"}, {"2", "2", "2"}});
    DrawnComponents({{301, 101, 1, 1}, {302, 302, 2, 2}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Line(1, 301, 1, "纵筋", "C", 12, 10), Line(2, 301, 1, "纵筋", "C", std::nan(""), 20),
          Line(3, 302, 2, "水平钢筋", "C", 25, 50)});
    NDataModelDataSet* sum = Report("钢筋经济指标表(按构件)", "sum");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(Values(sum, "name"), (Strings{"梁", "墙", "汇总"}));
    NDataModelDataSet* byFloor = Report("钢筋经济指标表(按楼层)", "Sum");
    ASSERT_NE(byFloor, nullptr);
    EXPECT_EQ(Values(byFloor, "lcmc"), (Strings{"1层", "2层", "汇总"}));
    // Beam and floor 1: the bar of no diameter and d 12; wall and floor 2:
    // d 25. The same figures in both indices.
    const std::pair<const char*, Strings> columns[] = {
        {"d<=10", {"20", "0", "20"}}, {"10<d<=22", {"10", "0", "10"}}, {"22<d<=28", {"0", "50", "50"}}, {"d>28", {"0", "0", "0"}}};
    for (const auto& [column, values] : columns) {
        EXPECT_EQ(Values(sum, column), values) << column;
        EXPECT_EQ(Values(byFloor, column), values) << column;
    }
}

TEST_F(ReportTest, EconomyAnalysesSetWeightsAgainstAreas)
{
    Floors({{"-1", "-1", "1"}, {"1", "1", "2"}, {"2", "2", "3"}, {"3", "3", "4"}});
    FloorAreas({{-1, 500}, {1, 600}, {2, 400}});
    DrawnComponents({{301, 501, -1, 1}, {302, 101, 1, 1}, {303, 201, 1, 2}, {304, 101, 2, 1}, {305, 101, 3, 1}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Line(1, 301, -1, "纵筋", "C", 12, 1000), Line(2, 302, 1, "纵筋", "C", 12, 1000), Line(3, 303, 1, "纵筋", "C", 12, 500),
          Line(4, 304, 2, "纵筋", "C", 12, 900), Line(5, 305, 3, "纵筋", "C", 12, 100)});
    NDataModelDataSet* part = Report("钢筋经济指标分析表(按部位)", "analyse");
    ASSERT_NE(part, nullptr);
    // Above: floors 1, 2 and 3: 1500 + 900 + 100 = 2500 kg on 600 + 400 +
    // 0 = 1000 m2, 2.5; below: 1000 kg on 500 m2, 2; total 3500 on 1500.
    EXPECT_EQ(Values(part, "partname"), (Strings{"地上", "地下", "合计"}));
    EXPECT_EQ(Values(part, "hj"), (Strings{"2500", "1000", "3500"}));
    EXPECT_EQ(Values(part, "area"), (Strings{"1000", "500", "1500"}));
    EXPECT_EQ(part->GetAsFloat("dfhl", 1), 2.5);
    EXPECT_EQ(part->GetAsFloat("dfhl", 2), 2.0);
    EXPECT_DOUBLE_EQ(part->GetAsFloat("dfhl", 3), 3500.0 / 1500);
    EXPECT_EQ(Values(part, CReportDataField::RowID), (Strings{"1", "2", "3"}));

    // By group over the project's total area (1500 m2): beams 1000 + 900 +
    // 100, columns 500, foundations 1000.
    NDataModelDataSet* group = Report("钢筋经济指标分析表(按构件)", "analyse");
    EXPECT_EQ(Values(group, "comtype"), (Strings{"梁", "柱", "基础"}));
    EXPECT_EQ(Values(group, "hj"), (Strings{"2000", "500", "1000"}));
    EXPECT_EQ(Values(group, "zmj"), (Strings{"1500", "1500", "1500"}));
    EXPECT_DOUBLE_EQ(group->GetAsFloat("dfhl", 1), 2000.0 / 1500);

    NDataModelDataSet* floor = Report("钢筋经济指标分析表(按楼层)", "floor");
    EXPECT_EQ(Values(floor, "dmj"), (Strings{"500", "600", "400", "0"}));
    NDataModelDataSet* byFloor = Report("钢筋经济指标分析表(按楼层)", "analyse");
    EXPECT_EQ(Values(byFloor, "floorid"), (Strings{"-1", "1", "1", "2", "3"}));
    EXPECT_EQ(Values(byFloor, "comid"), (Strings{"5", "1", "2", "1", "1"}));
    EXPECT_EQ(Values(byFloor, "showid"), (Strings{"1", "2", "2", "3", "4"}));
    // 1000 / 500, 1000 / 600, 500 / 600, 900 / 400; floor 3 has no area.
    EXPECT_EQ(byFloor->GetAsFloat("dfhl", 1), 2.0);
    EXPECT_DOUBLE_EQ(byFloor->GetAsFloat("dfhl", 2), 1000.0 / 600);
    EXPECT_EQ(byFloor->GetAsFloat("dfhl", 4), 2.25);
    EXPECT_EQ(byFloor->GetAsString("dfhl", 5), "0");
}

TEST_F(ReportTest, ProjectIndicesJoinInformationAndTotals)
{
    Floors({{"1", "1", "1"}, {"2", "2", "2"}});
    FloorAreas({{1, 600}, {2, 400}});
    DrawnComponents({{301, 101, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Line(1, 301, 1, "纵筋", "C", 12, 1500), Line(2, 301, 1, "箍筋", "A", 8, 500)});
    ASSERT_EQ(CQnComParamsOpr::SetComParms_TotalTable_ParmValue(CComParmsSet_ParmName::loss_coefficient, "5"), 1);
    CAccessProject_ProjectInfoTable info;
    ASSERT_EQ(info.SetProjectInfo_ParmValue("ProjectName", "旧名", "工程名称"), 1);
    ASSERT_EQ(info.SetProjectInfo_ParmValue("ProjectName2", "新名", "工程名称"), 1);  // later wins
    ASSERT_EQ(info.SetProjectInfo_ParmValue("jglx", "2", "结构类型", "框架\\1;剪力墙\\2"), 1);
    ASSERT_EQ(info.SetProjectInfo_ParmValue("kzdj", "9", "抗震等级", "一级\\1;二级\\2"), 1);  // not in the list
    ASSERT_EQ(info.SetProjectInfo_ParmValue("yg", "45.60", "檐高(m)"), 1);
    NDataModelDataSet* set = Report("工程经济技术指标", "jszb");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRowCount(), 1);
    EXPECT_EQ(set->GetFieldCount(), 19);
    EXPECT_EQ(set->GetAsString("gcmc", 1), "新名");
    EXPECT_EQ(set->GetAsString("jglx", 1), "剪力墙");
    EXPECT_EQ(set->GetAsString("kzdj", 1), "");
    EXPECT_EQ(set->GetAsString("yg", 1), "45.6");
    EXPECT_EQ(set->GetAsString("bzr", 1), "");
    // W = 2000 kg, loss 5 %: L = 2000 x 5 / 100 / 1000 = 0.1 t, T = 2.1 t;
    // area 600 + 400 = 1000; D = 2.1 x 1000 / 1000 = 2.1 kg per m2.
    EXPECT_EQ(set->GetAsString("gjzz", 1), "2.1");
    EXPECT_EQ(set->GetAsString("shzl", 1), "0.1");
    EXPECT_EQ(set->GetAsString("zmj", 1), "1000");
    EXPECT_EQ(set->GetAsString("dfhl", 1), "2.1");
    EXPECT_EQ(set->GetAsString(CReportDataField::RowID, 1), "1");
}

// A project without bars, floors, areas or information: each report's empty
// form.
TEST_F(ReportTest, AnEmptyProjectGivesEveryReportsEmptyForm)
{
    NDataModelDataSet* jszb = Report("工程经济技术指标", "jszb");
    ASSERT_EQ(jszb->GetRowCount(), 1);
    EXPECT_EQ(jszb->GetAsString("gjzz", 1), "0");
    EXPECT_EQ(jszb->GetAsString("zmj", 1), "0");
    EXPECT_EQ(jszb->GetAsString("dfhl", 1), "0");
    EXPECT_EQ(jszb->GetAsString("gcmc", 1), "");
    EXPECT_EQ(Report("钢筋经济指标表(按构件)", "Economy_index")->GetRowCount(), 0);
    EXPECT_EQ(Values(Report("钢筋经济指标表(按构件)", "sum"), "name"), (Strings{"汇总"}));
    EXPECT_EQ(Values(Report("钢筋经济指标分析表(按部位)", "analyse"), "hj"), (Strings{"0", "0", "0"}));
    EXPECT_EQ(Values(Report("钢筋经济指标分析表(按部位)", "analyse"), "dfhl"), (Strings{"0", "0", "0"}));
    EXPECT_EQ(Report("钢筋经济指标分析表(按构件)", "analyse")->GetRowCount(), 0);
    EXPECT_EQ(Report("钢筋图形统计明细表", "graph")->GetRowCount(), 0);
    EXPECT_EQ(FieldNames(Report("分类汇总构件明细表(构件法)", "assort")), (Strings{"floorid", "comid", "comname", "volume", CReportDataField::RowID}));

    // With floors: the floors' zero rows.
    Floors({{"1", "1", "1"}, {"2", "2", "2"}});
    Manager()->ReleaseAllData();
    EXPECT_EQ(Values(Report("钢筋明细表(构件法)", "floordata"), "weight"), (Strings{"0", "0"}));
    EXPECT_EQ(Values(Report("钢筋明细表(图形法)", "floordata"), "weight"), (Strings{"0", "0"}));
    EXPECT_EQ(Values(Report("钢筋经济指标表(按楼层)", "Sum"), "d<=10"), (Strings{"0", "0", "0"}));
    EXPECT_EQ(Values(Report("钢筋经济指标分析表(按楼层)", "floor"), "dmj"), (Strings{"0", "0"}));
    NDataModelDataSet* set = nullptr;
    std::vector<unsigned> levels;
    Manager()->GetSource("钢筋明细表(图形法)", set, levels);
    EXPECT_EQ(Values(set, "xh"), (Strings{"1", "2"}));
    EXPECT_EQ(Boxes("出错"), 0);
}

// A floor filter of floor 2 and a beam of floor 2 whose lines count on
// floors 1 and 2: the bars of floor 1, which the floor set lacks, take
// nothing from floor 2 in the reports that walk the floors.
TEST_F(ReportTest, EconomyReportsOfAFilteredFloorKeepItsOwnBars)
{
    WriteReportFixture();
    Rows(CAccessProject_ComponentResultTable(),
         {Bar(6, 202, 2, 1, "纵筋", "C", 20, 1, 3000, 7), Bar(7, 202, 2, 2, "纵筋", "C", 20, 1, 3000, 5)});
    Provider()->SetFloorComType({2}, {101}, {}, {});
    // KL1 on floor 2: C16 18.96 kg and C20 5 kg; its 7 kg count on floor 1.
    NDataModelDataSet* sum = Report("钢筋经济指标表(按楼层)", "Sum");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(Values(sum, "lcmc"), (Strings{"2层", "汇总"}));
    EXPECT_EQ(Values(sum, "10<d<=22"), (Strings{"23.96", "23.96"}));
    NDataModelDataSet* part = Report("钢筋经济指标分析表(按部位)", "analyse");
    EXPECT_EQ(Values(part, "hj"), (Strings{"23.96", "0", "23.96"}));
    EXPECT_EQ(Values(part, "area"), (Strings{"80", "0", "80"}));
    NDataModelDataSet* byFloor = Report("钢筋经济指标分析表(按楼层)", "analyse");
    EXPECT_EQ(Values(byFloor, "floorid"), (Strings{"1", "2"}));
    EXPECT_EQ(Values(byFloor, "hj"), (Strings{"7", "23.96"}));
    // Floor 2 (display 1, 80 m2) gets its number and ratio.
    EXPECT_EQ(byFloor->GetAsString("showid", 2), "1");
    EXPECT_DOUBLE_EQ(byFloor->GetAsFloat("dfhl", 2), 23.96 / 80);
}
