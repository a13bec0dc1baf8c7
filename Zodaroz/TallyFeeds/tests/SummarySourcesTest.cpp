// The flat, range, type-by-grade and component-type statistics summaries.
#include "ReportFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Takes the NFT_Double fields of one row in field order and skips the others, so an expected
// vector starts with "hj" and then lists the range or grade columns without the grade, id or row
// number. The set is used unchecked: callers assert it is not null first.
std::vector<double> Floats(NDataModelDataSet* set, int row)
{
    std::vector<double> out;
    for (int f = 0; f < set->GetFieldCount(); ++f)
        if (set->GetField(f)->GetFieldType() == NFT_Double) out.push_back(set->GetAsFloat(f, row));
    return out;
}

}  // namespace

// With no bars written, these three reports still return one row, numbered 1, with the heading in
// "gcmc" and the other fields blank. There is no total row either.
TEST_F(ReportTest, FlatSummariesWithoutBarsHoldTheirHeadingAlone)
{
    // Only the first report takes its heading from the project name; the other two have fixed
    // headings, which the same loop checks against this name.
    CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue("ProjectName", "报表工程", "工程名称");
    const std::pair<const char*, const char*> reports[] = {{"钢筋级别直径汇总表(样式2)", "报表工程"},
                                                           {"钢筋级别直径汇总表(桩)", "桩"},
                                                           {"钢筋级别直径汇总表(砌体加筋)", "砌体加筋"}};
    for (const auto& [report, heading] : reports) {
        NDataModelDataSet* set = Report(report, "gjjbzjhzb");
        ASSERT_NE(set, nullptr) << report;
        EXPECT_EQ(FieldNames(set), (Strings{CReportDataField::RowID, "gcmc", "gjjb", "zj", "zc", "zz", "gujin"}));
        EXPECT_EQ(RowTexts(set, 1), (Strings{"1", heading, "", "", "", "", ""})) << report;
        EXPECT_EQ(set->GetRowCount(), 1);
        // Asking one report builds no other.
        if (std::string(report) == "钢筋级别直径汇总表(样式2)") {
            // This holds only on the first pass, because the later passes ask for further reports
            // themselves. The first entry of the list must therefore stay first.
            EXPECT_EQ(CManageGraphReportSource::ExistingSource(30), nullptr);
            EXPECT_EQ(CManageGraphReportSource::ExistingSource(31), nullptr);
        }
    }
    // The same title with full-width parentheses gives no set: report names are matched character
    // by character, with no folding of width.
    EXPECT_EQ(Report("钢筋级别直径汇总表（样式2）", "gjjbzjhzb"), nullptr);
}

// Covers how bars merge: lines of one grade and diameter become one row whatever their component,
// while the stirrup share is decided line by line from the bar's kind and the component's type.
TEST_F(ReportTest, FlatSummaryRowsPerGradeAndDiameterWithTheirStirrups)
{
    DrawnComponents({{301, 304, 1, 1}, {302, 101, 1, 2}, {303, 201, 1, 3}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "拉筋", "C", 12, 1, 1000, 10),        // a brick wall's tie bar: no stirrup
          Bar(2, 302, 1, 1, "拉筋", "C", 12, 1, 1000, 20),        // a beam's: a stirrup
          Bar(3, 303, 1, 1, "附加箍筋", "C", 12.5, 1, 2000, 5),   // a stirrup everywhere
          Bar(4, 302, 1, 1, "上部钢筋", "A", 8, 2, 1000, 3)});
    NDataModelDataSet* set = Report("钢筋级别直径汇总表(样式2)", "gjjbzjhzb");
    ASSERT_NE(set, nullptr);
    // One heading row, three grade and diameter pairs and one total row.
    ASSERT_EQ(set->GetRowCount(), 5);
    // Weights in tonnes, lengths in metres; diameters with 2 decimals.
    EXPECT_EQ(RowTexts(set, 2), (Strings{"2", "", "HPB300", "8", "2", "0.003", "0"}));
    // Bars 1 and 2 merge: 10 + 20 = 30 kg gives 0.03, and 1 + 1 m gives 2. Only the 20 kg of the
    // beam's tie bar count as stirrup, hence 0.02.
    EXPECT_EQ(RowTexts(set, 3), (Strings{"3", "", "HRB400", "12", "2", "0.03", "0.02"}));
    // 12.5 stays a row of its own and is not rounded into 12 or 13.
    EXPECT_EQ(RowTexts(set, 4), (Strings{"4", "", "HRB400", "12.5", "2", "0.005", "0.005"}));
    // 3 + 30 + 5 = 38 kg. The total row fills the weight only; its length and stirrup fields stay
    // blank.
    EXPECT_EQ(RowTexts(set, 5), (Strings{"5", "合计", "", "", "", "0.038", ""}));
}

TEST_F(ReportTest, RangeSummaryColumnsFollowTheBreaksReadAsNumbers)
{
    DrawnComponents({{301, 101, 1, 1}});
    // The weights are distinct powers of two, so a sum shows exactly which bars fell into a range:
    // 7 can only be 1 + 2 + 4. Diameters 10 and 22 lie on a break and 28.5 just above one, to test
    // the edges.
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 6, 1, 1000, 1), Bar(2, 301, 1, 1, "纵筋", "C", 22, 1, 1000, 2),
          Bar(3, 301, 1, 1, "纵筋", "C", 28.5, 1, 1000, 4), Bar(4, 301, 1, 1, "纵筋", "A", 10, 1, 1000, 8),
          Bar(5, 301, 1, 1, "纵筋", "A", 23, 1, 1000, 16)});
    struct Case {
        const char* breaks;
        Strings ranges;
        std::vector<double> a, c;  // "hj", then the ranges
    };
    // An upper bound belongs to its range. With breaks 10, 22 and 28, the A bars of 10 and 23 mm
    // put 8 in "d<=10" and 16 in "22<d<=28"; the C bars of 6, 22 and 28.5 mm put 1, 2 and 4 in the
    // first, second and last. Weights stay in kg here.
    const Case cases[] = {
        {"10,22,28", {"d<=10", "10<d<=22", "22<d<=28", "d>28"}, {24, 8, 0, 16, 0}, {7, 1, 2, 0, 4}},
        {"16", {"d<=16", "d>16"}, {24, 8, 16}, {7, 1, 6}},
        // Out of order, repeated, not a number: the numbers ascending.
        {"28, x,10,10", {"d<=10", "10<d<=28", "d>28"}, {24, 8, 16, 0}, {7, 1, 2, 4}},
        {"", {"d<=10", "10<d<=22", "22<d<=28", "d>28"}, {24, 8, 0, 16, 0}, {7, 1, 2, 0, 4}},
    };
    for (const Case& c : cases) {
        Provider()->SetZjRange(c.breaks);
        // The columns depend on the breaks, so the sets built for the previous case must go before
        // the report is asked again. A set pointer from an earlier pass must not be used after
        // this.
        Manager()->ReleaseAllData();
        NDataModelDataSet* set = Report("钢筋级别直径范围汇总表", "diameter");
        ASSERT_NE(set, nullptr);
        Strings fields{"gjjb", "hj"};
        fields.insert(fields.end(), c.ranges.begin(), c.ranges.end());
        fields.push_back(CReportDataField::RowID);
        EXPECT_EQ(FieldNames(set), fields) << c.breaks;
        ASSERT_EQ(set->GetRowCount(), 2);
        EXPECT_EQ(Values(set, "gjjb"), (Strings{"HPB300", "HRB400"}));
        EXPECT_EQ(Values(set, CReportDataField::RowID), (Strings{"1", "2"}));
        EXPECT_EQ(Floats(set, 1), c.a) << c.breaks;
        EXPECT_EQ(Floats(set, 2), c.c) << c.breaks;
    }
    // The provider's shared set keeps its grades and its order.
    NDataModelDataSet* all = Provider()->GetAllSteelSet();
    // The report shows grade names in its own order, yet the shared set still starts with the raw
    // code "C" and has no sort field. Other reports read the same set, so a summary must not
    // rename or sort it in place.
    EXPECT_EQ(all->GetAsString("gjjb", 1), "C");
    EXPECT_EQ(all->GetSortFieldCount(), 0);
    EXPECT_NE(Report("钢筋级别直径汇总表(样式2)", "gjjbzjhzb"), nullptr);
}

// The same bars are summed twice, once per component group and once per component type. Types 101
// and 102 share a group, as do 601 and 608.
TEST_F(ReportTest, TypeGradeSummariesByGroupAndByTypeInReportOrder)
{
    DrawnComponents({{301, 101, 1, 1}, {302, 102, 1, 2}, {303, 601, 1, 3}, {304, 608, 1, 4}, {305, 201, 1, 5}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 12, 1, 1000, 1), Bar(2, 302, 1, 1, "纵筋", "C", 12, 1, 1000, 2),
          Bar(3, 302, 1, 1, "箍筋", "A", 8, 1, 1000, 4), Bar(4, 303, 1, 1, "纵筋", "C", 12, 1, 1000, 8),
          Bar(5, 304, 1, 1, "纵筋", "C", 12, 1, 1000, 16), Bar(6, 305, 1, 1, "箍筋", "A", 8, 1, 1000, 32)});
    NDataModelDataSet* groups = Report("构件类型级别汇总表", "level");
    ASSERT_NE(groups, nullptr);
    // Grade columns come from the grades found in the bars, placed between "hj" and the row
    // number.
    EXPECT_EQ(FieldNames(groups), (Strings{"id", "comtype", "hj", "HPB300", "HRB400", CReportDataField::RowID}));
    EXPECT_EQ(Values(groups, "id"), (Strings{"1", "2", "61"}));
    EXPECT_EQ(Values(groups, "comtype"), (Strings{"梁", "柱", "门窗"}));
    // Group 1 holds bars 1, 2 and 3: HPB300 4, HRB400 1 + 2 = 3, together 7.
    EXPECT_EQ(Floats(groups, 1), (std::vector<double>{7, 4, 3}));
    EXPECT_EQ(Floats(groups, 2), (std::vector<double>{32, 32, 0}));
    EXPECT_EQ(Floats(groups, 3), (std::vector<double>{24, 0, 24}));
    EXPECT_EQ(Values(groups, CReportDataField::RowID), (Strings{"1", "2", "3"}));

    // By type, in the order of the report sort keys: 6xx, 2xx, 1xx.
    NDataModelDataSet* types = Report("构件类型级别汇总表(格式2)(图形法)", "level");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(Values(types, "id"), (Strings{"601", "608", "201", "101", "102"}));
    // Row 5 is type 102 alone: 4 + 2 = 6, without the 1 kg of type 101.
    EXPECT_EQ(Floats(types, 5), (std::vector<double>{6, 4, 2}));
}

TEST_F(ReportTest, StatisticsOutlineGroupsGradesAndDiameters)
{
    // Display numbers run against the ids, so sorting by one cannot pass for sorting by the other.
    Floors({{"1", "一", "2"}, {"2", "二", "1"}});
    DrawnComponents({{301, 101, 1, 1}, {302, 201, 2, 2}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "上部钢筋", "C", 12, 1, 1000, 10), Bar(2, 301, 1, 1, "箍筋", "C", 12, 1, 2000, 20),
          Bar(3, 301, 1, 1, "箍筋", "A", 8, 1, 1000, 5), Bar(4, 302, 2, 2, "插筋", "C", 20, 1, 1000, 40)});
    NDataModelDataSet* set = Report("构件类型统计汇总表", "gjlxtjhzb");
    ASSERT_NE(set, nullptr);
    // Each group row is followed by its grades, and each grade by its diameters. A parent's weight
    // is the sum of its children: 0.005 + 0.03 = 0.035 for the beams. Length appears on diameter
    // rows only, such as 1 + 2 = 3 m for the 12 mm bars. The last three columns split the weight
    // into stirrups, straight bars and starter bars.
    const std::vector<Strings> rows = {
        {"1", "1", "梁", "", "", "", "0.035", "0.025", "0.01", "0"},
        {"2", "2", "", "HPB300", "", "", "0.005", "0.005", "0", "0"},
        {"3", "3", "", "", "8", "1", "0.005", "0.005", "0", "0"},
        {"4", "4", "", "HRB400", "", "", "0.03", "0.02", "0.01", "0"},
        {"5", "5", "", "", "12", "3", "0.03", "0.02", "0.01", "0"},
        {"6", "6", "柱", "", "", "", "0.04", "0", "0", "0.04"},
        {"7", "7", "", "HRB400", "", "", "0.04", "0", "0", "0.04"},
        {"8", "8", "", "", "20", "1", "0.04", "0", "0", "0.04"}};
    ASSERT_EQ(set->GetRowCount(), static_cast<int>(rows.size()));
    for (int r = 1; r <= set->GetRowCount(); ++r) EXPECT_EQ(RowTexts(set, r), rows[r - 1]) << r;

    // The floor form: a floor row above its groups, floors by "cc", the
    // display id on every row.
    NDataModelDataSet* floors = Report("楼层构件类型直径汇总表", "lcgjlxzjhzb");
    ASSERT_NE(floors, nullptr);
    ASSERT_EQ(floors->GetRowCount(), 10);
    // The floor name stands on the floor's own row only. Floor 1 comes first although its display
    // number is 2.
    EXPECT_EQ(Values(floors, "lcmc"),
              (Strings{CManageDataSource::Instance()->GetFloorName(1), "", "", "", "", "",
                       CManageDataSource::Instance()->GetFloorName(2), "", "", ""}));
    EXPECT_EQ(Values(floors, "floorshowid"), (Strings{"2", "2", "2", "2", "2", "2", "1", "1", "1", "1"}));
    EXPECT_EQ(Values(floors, "gjlx"), (Strings{"", "梁", "", "", "", "", "", "柱", "", ""}));
    EXPECT_EQ(Values(floors, "zz"), (Strings{"0.035", "0.035", "0.005", "0.005", "0.03", "0.03", "0.04", "0.04", "0.04", "0.04"}));
    EXPECT_EQ(Values(floors, "index"), Values(floors, CReportDataField::RowID));
}

// 0.4999999995 kg: without the increment 0 t, with it 0.001 t.
TEST_F(ReportTest, StatisticsAddTheIncrementWhereTheirRowsTakeIt)
{
    DrawnComponents({{301, 101, 1, 1}});
    // The extra "zz" cell takes the place of the weight 1 passed before it.
    Rows(CAccessProject_GraphicsResultTable(), {Bar(1, 301, 1, 1, "上部钢筋", "C", 12, 1, 1000, 1, {{"zz", "0.4999999995"}})});
    NDataModelDataSet* set = Report("构件类型统计汇总表", "gjlxtjhzb");
    ASSERT_NE(set, nullptr);
    // Group, grade and diameter rows all take the increment here.
    EXPECT_EQ(Values(set, "zz"), (Strings{"0.001", "0.001", "0.001"}));
    // The kind sums are plain.
    EXPECT_EQ(Values(set, "zhijin"), (Strings{"0", "0", "0"}));
    NDataModelDataSet* floors = Report("楼层构件类型直径汇总表", "lcgjlxzjhzb");
    ASSERT_NE(floors, nullptr);
    // In the floor form only the diameter row takes it; the floor, group and grade rows above stay
    // at 0, so here a parent can differ from the sum of its children.
    EXPECT_EQ(Values(floors, "zz"), (Strings{"0", "0", "0", "0.001"}));
    EXPECT_EQ(Report("钢筋级别直径汇总表(样式2)", "gjjbzjhzb")->GetAsString("zz", 2), "0.001");
}

// No bars: every set has its fields and no rows.
TEST_F(ReportTest, SummariesOfNoBarsHaveTheirFieldsAndNoRows)
{
    // The field counts follow from the bars being absent: "level" has no grade columns and keeps 4
    // fields, while "diameter" still has its four ranges and so 7.
    const struct {
        const char* report;
        const char* set;
        std::size_t fields;
    } cases[] = {{"钢筋级别直径范围汇总表", "diameter", 7},        {"构件类型级别汇总表", "level", 4},
                 {"构件类型级别汇总表(格式2)(图形法)", "level", 4}, {"构件类型统计汇总表", "gjlxtjhzb", 10},
                 {"楼层构件类型直径汇总表", "lcgjlxzjhzb", 12},     {"楼层构件汇总表(构件法)", "floor_component", 6},
                 {"楼层构件汇总表(图形法)", "component", 7}};
    for (const auto& c : cases) {
        NDataModelDataSet* set = Report(c.report, c.set);
        ASSERT_NE(set, nullptr) << c.report;
        EXPECT_EQ(FieldNames(set).size(), c.fields) << c.report;
        EXPECT_EQ(set->GetRowCount(), 0) << c.report;
    }
}
