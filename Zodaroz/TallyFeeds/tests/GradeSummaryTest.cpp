#include "ReportFixture.h"

namespace {

std::vector<std::string> Row(NDataModelDataSet* set, int row)
{
    std::vector<std::string> out;
    for (const char* f : {CReportDataField::RowID, "index", "gjjb", "zj", "zc", "zz", "gujin", "zhijin", "chajin"})
        out.push_back(set->GetAsString(f, row));
    return out;
}

using Texts = std::vector<std::string>;

// The rows of the grade summary, each as the texts of its nine fields.
std::vector<Texts> GradeSummary()
{
    std::vector<Texts> rows;
    NDataModelDataSet* set = CManageGraphReportSource::Instance()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    EXPECT_NE(set, nullptr);
    for (int r = 1; set && r <= set->GetRowCount(); ++r) rows.push_back(Row(set, r));
    return rows;
}

}  // namespace

TEST_F(ReportTest, GradeSummarySplitsWeightsByGradeDiameterAndKind)
{
    // Graphics-method components (each counted once): a beam 101, a column
    // 201 and a wall 302.
    Rows(CAccessProject_ComponentsTable(), {{{"id", "301"}, {"comtype", "101"}, {"comname", "L1"}, {"floorid", "1"}},
                                            {{"id", "302"}, {"comtype", "201"}, {"comname", "Z1"}, {"floorid", "1"}},
                                            {{"id", "303"}, {"comtype", "302"}, {"comname", "Q1"}, {"floorid", "1"}}});
    // zcd = cd x gs / 1000 (m), gjzz = zz (kg).
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "箍筋", "C", 8, 1, 50000, 100),      // stirrup, 50 m, 100 kg
          Bar(2, 302, 1, 1, "附加箍筋", "C", 12, 1, 10000, 50),  // a column's extra stirrup: dowel
          Bar(3, 303, 1, 1, "拉筋", "CE", 10, 1, 30000, 20),     // a wall's tie bar: straight
          Bar(4, 301, 1, 1, "箍筋", "A", 6, 1, 2000, 5)});       // HPB300 stirrup
    NDataModelDataSet* set = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRowCount(), 7);
    // Weights in tonnes: HRB400 0.1 + 0.05 + 0.02 = 0.17; all 0.17 + 0.005.
    EXPECT_EQ(Row(set, 1), (Texts{"", "1", "汇总", "", "", "0.175", "0.105", "0.02", "0.05"}));
    EXPECT_EQ(Row(set, 2), (Texts{"2", "2", "HPB300", "", "", "0.005", "0.005", "0", "0"}));
    EXPECT_EQ(Row(set, 3), (Texts{"3", "3", "", "6", "2", "0.005", "0.005", "0", "0"}));
    EXPECT_EQ(Row(set, 4), (Texts{"4", "4", "HRB400", "", "", "0.17", "0.1", "0.02", "0.05"}));
    // Diameters in numeric order (8, 10, 12), "CE" with "C".
    EXPECT_EQ(Row(set, 5), (Texts{"5", "5", "", "8", "50", "0.1", "0.1", "0", "0"}));
    EXPECT_EQ(Row(set, 6), (Texts{"6", "6", "", "10", "30", "0.02", "0", "0.02", "0"}));
    EXPECT_EQ(Row(set, 7), (Texts{"7", "7", "", "12", "10", "0.05", "0", "0", "0.05"}));
    // The provider's shared set is neither changed nor re-sorted.
    NDataModelDataSet* all = Provider()->GetAllSteelSet();
    EXPECT_EQ(all->GetAsString("gjjb", 3), "CE");
    EXPECT_EQ(all->GetAsString("zj", 1), "8");
    EXPECT_EQ(all->GetSortFieldCount(), 0);
}

TEST_F(ReportTest, GradeSummaryOfOneBarAndOfNone)
{
    NDataModelDataSet* empty = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetFieldCount(), 9);
    EXPECT_EQ(empty->GetRowCount(), 0);

    Rows(CAccessProject_ComponentsTable(), {{{"id", "301"}, {"comtype", "501"}, {"comname", "J1"}, {"floorid", "1"}}});
    Rows(CAccessProject_GraphicsResultTable(), {Bar(1, 301, 1, 1, "附加钢筋", "B", 14, 2, 1000, 2.42)});
    Manager()->ReleaseAllData();
    NDataModelDataSet* set = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_EQ(set->GetRowCount(), 3);
    // A foundation's extra bar is straight: 2.42 kg = 0.00242 t, 3 decimals.
    EXPECT_EQ(Row(set, 1), (Texts{"", "1", "汇总", "", "", "0.002", "0", "0.002", "0"}));
    EXPECT_EQ(Row(set, 2), (Texts{"2", "2", "HRB335", "", "", "0.002", "0", "0.002", "0"}));
    EXPECT_EQ(Row(set, 3), (Texts{"3", "3", "", "14", "2", "0.002", "0", "0.002", "0"}));
}

// A grade text that reads "error" is a grade like any other: it gets its
// grade row ahead of its diameter rows.
TEST_F(ReportTest, GradeSummaryHeadsEveryGradeWhateverItsText)
{
    Rows(CAccessProject_ComponentsTable(), {{{"id", "301"}, {"comtype", "101"}, {"comname", "L1"}, {"floorid", "1"}}});
    Rows(CAccessProject_GraphicsResultTable(), {Bar(1, 301, 1, 1, "上部钢筋", "error", 12, 1, 1000, 10)});
    // 10 kg = 0.01 t of straight bars, 1 m.
    EXPECT_EQ(GradeSummary(), (std::vector<Texts>{{"", "1", "汇总", "", "", "0.01", "0", "0.01", "0"},
                                                  {"2", "2", "error", "", "", "0.01", "0", "0.01", "0"},
                                                  {"3", "3", "", "12", "1", "0.01", "0", "0.01", "0"}}));
}
