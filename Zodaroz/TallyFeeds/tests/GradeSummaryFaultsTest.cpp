// The component-type grade summaries ("level"): grade columns that take
// every bar whatever the grade texts, and a failed bar read.
#include "ReportFixture.h"

namespace {

using Strings = std::vector<std::string>;
using Reals = std::vector<double>;

// "hj" and the grade columns of a row, in field order.
Reals Weights(NDataModelDataSet* set, int row)
{
    Reals out;
    for (int f = 0; f < set->GetFieldCount(); ++f)
        if (set->GetField(f)->GetFieldType() == NFT_Double) out.push_back(set->GetAsFloat(f, row));
    return out;
}

}  // namespace

// Grade texts the grade table does not know stay as they are, so byte order
// ("HRB400" < "Zx" < "ax" < "冷轧带肋") is not the order a case-folding or
// signed-byte text sort gives; each grade column still holds exactly its
// own bars, for every row.
TEST_F(ReportTest, TypeGradeColumnsTakeEveryBarWhateverTheGradeTexts)
{
    DrawnComponents({{301, 101, 1, 1}, {302, 102, 1, 2}, {303, 201, 1, 3}});
    Rows(CAccessProject_GraphicsResultTable(),
         {Bar(1, 301, 1, 1, "纵筋", "C", 12, 1, 1000, 1), Bar(2, 301, 1, 1, "纵筋", "ax", 12, 1, 1000, 2),
          Bar(3, 301, 1, 1, "纵筋", "Zx", 12, 1, 1000, 4), Bar(4, 301, 1, 1, "纵筋", "冷轧带肋", 12, 1, 1000, 8),
          Bar(5, 302, 1, 1, "纵筋", "ax", 12, 1, 1000, 16), Bar(6, 302, 1, 1, "纵筋", "冷轧带肋", 12, 1, 1000, 32),
          Bar(7, 303, 1, 1, "纵筋", "Zx", 12, 1, 1000, 64), Bar(8, 303, 1, 1, "纵筋", "C", 12, 1, 1000, 128)});
    const Strings fields{"id", "comtype", "hj", "HRB400", "Zx", "ax", "冷轧带肋", CReportDataField::RowID};

    NDataModelDataSet* groups = Report("构件类型级别汇总表", "level");
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(FieldNames(groups), fields);
    EXPECT_EQ(Values(groups, "id"), (Strings{"1", "2"}));
    EXPECT_EQ(Weights(groups, 1), (Reals{63, 1, 4, 18, 40}));
    EXPECT_EQ(Weights(groups, 2), (Reals{192, 128, 64, 0, 0}));

    NDataModelDataSet* types = Report("构件类型级别汇总表(格式2)(图形法)", "level");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(FieldNames(types), fields);
    EXPECT_EQ(Values(types, "id"), (Strings{"201", "101", "102"}));
    EXPECT_EQ(Weights(types, 1), (Reals{192, 128, 64, 0, 0}));
    EXPECT_EQ(Weights(types, 2), (Reals{15, 1, 4, 2, 8}));
    EXPECT_EQ(Weights(types, 3), (Reals{48, 0, 0, 16, 32}));

    // The provider's shared sets keep their grade texts, ids and order for
    // the reports built after these.
    for (NDataModelDataSet* bars : {Provider()->GetAllSteelSet(), Provider()->GetGraphicsSteelSet()}) {
        EXPECT_EQ(Values(bars, "gjjb"), (Strings{"C", "ax", "Zx", "冷轧带肋", "ax", "冷轧带肋", "Zx", "C"}));
        EXPECT_EQ(Values(bars, "id"), (Strings{"1", "2", "3", "4", "5", "6", "7", "8"}));
        EXPECT_EQ(bars->GetSortFieldCount(), 0);
    }
}

// A failed read of the bars serves no set (not an empty summary) and says
// so; the next request builds the summary whole.
TEST_F(ReportTest, TypeGradeSummaryAfterAFailedBarRead)
{
    DrawnComponents({{301, 101, 1, 1}});
    Rows(CAccessProject_GraphicsResultTable(), {Bar(1, 301, 1, 1, "纵筋", "C", 12, 1, 1000, 5)});
    for (const char* report : {"构件类型级别汇总表", "构件类型级别汇总表(格式2)(图形法)"}) {
        Manager()->ReleaseAllData();
        const int before = Boxes("获取数据源 level 出错");
        FailGraphicsResultsOnce();
        EXPECT_EQ(Report(report, "level"), nullptr) << report;
        EXPECT_EQ(Boxes("获取数据源 level 出错"), before + 1) << report;
        NDataModelDataSet* set = Report(report, "level");
        ASSERT_NE(set, nullptr) << report;
        ASSERT_EQ(set->GetRowCount(), 1) << report;
        EXPECT_EQ(Weights(set, 1), (Reals{5, 5})) << report;
    }
}
