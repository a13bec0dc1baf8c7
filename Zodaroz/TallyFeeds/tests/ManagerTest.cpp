/*
 * Checks how report sources are looked up, cached and released through the manager. A lookup takes
 * a report name and a set name, fills that report's source and hands back the same set until a
 * release drops it. What a release kept or dropped shows in the returned pointers, in the fill
 * state of a source's table row and in the load count of the component maps.
 */
#include "ReportFixture.h"

#include "TallyFeeds/CSteel_Common.h"

TEST_F(ReportTest, TheTableHoldsTheThirtyTwoNamesInOrder)
{
    const auto& names = CManageGraphReportSource::ReportNames();
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names[0], "工程经济技术指标");
    EXPECT_EQ(names[13], "钢筋级别直径汇总表");
    EXPECT_EQ(names[29], "机械锚固汇总表");
    EXPECT_EQ(names[31], "钢筋级别直径汇总表(砌体加筋)");
}

TEST_F(ReportTest, NamesOutsideTheTableGiveNullWithoutABox)
{
    WriteReportFixture();
    // Matching is exact: a trailing space, an added bracket part or upper-case letters in the set
    // name each miss. The third call has a valid report name, so its source is filled before the
    // set name fails.
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表 ", "gjjbzjhzb"), nullptr);
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表（桩）", "gjjbzjhzb"), nullptr);
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表", "GJJBZJHZB"), nullptr);
    EXPECT_EQ(CManageGraphReportSource::ExistingSource(13)->IsFilled(), 1);  // built all the same
    EXPECT_EQ(qnui::CommandLine::Instance().Text().find("[message]"), std::string::npos);
    NDataModelDataSet* set = nullptr;
    std::vector<unsigned> levels{7};
    // The overload with output arguments reports a miss as 0 and leaves both arguments as the
    // caller passed them.
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表", set, levels), 0);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(levels, std::vector<unsigned>{7});
}

TEST_F(ReportTest, AReleaseRebuildsWithTheChangedData)
{
    WriteReportFixture();
    NDataModelDataSet* first = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb"), first);
    const std::string before = first->GetAsString("zz", 1);

    // Adds one bar line of 1000 kg. Without the release that follows, the lookup would keep
    // serving the set built before this line.
    Rows(CAccessProject_GraphicsResultTable(), {Bar(9, 301, 1, 1, "水平钢筋", "C", 12, 1, 5000, 1000)});
    Manager()->ReleaseAllData();
    NDataModelDataSet* second = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetAsString("zz", 1), before);
    // 1000 kg more, in tonnes.
    EXPECT_NEAR(std::stod(second->GetAsString("zz", 1)) - std::stod(before), 1.0, 1e-9);
}

TEST_F(ReportTest, AKeptReportKeepsItsSetWhileBaseDataIsRebuilt)
{
    WriteReportFixture();
    NDataModelDataSet* kept = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    ASSERT_NE(kept, nullptr);
    NDataModelDataSet* all = Provider()->GetAllSteelSet();
    const int rows = all->GetRowCount();
    // Loads the map before the count is taken, so the later difference of one can only come from
    // the release.
    CSteel_Common::Instance()->GetSteelComponent(201);
    const int loads = CSteel_Common::Instance()->GetLoadCount();

    // The argument names the report to keep, so row 13 stays filled here and is emptied below when
    // another name is passed.
    Manager()->ReleaseAllData("钢筋级别直径汇总表");
    EXPECT_EQ(CManageGraphReportSource::ExistingSource(13)->IsFilled(), 1);
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb"), kept);
    // The component maps and the provider's sets are read again.
    CSteel_Common::Instance()->GetSteelComponent(201);
    EXPECT_EQ(CSteel_Common::Instance()->GetLoadCount(), loads + 1);
    EXPECT_EQ(Provider()->GetAllSteelSet()->GetRowCount(), rows);

    Manager()->ReleaseAllData("机械锚固汇总表");
    EXPECT_EQ(CManageGraphReportSource::ExistingSource(13)->IsFilled(), 0);

    // The trace-back release keeps every report source but still clears the
    // maps and the provider's sets.
    kept = Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb");
    all = Provider()->GetAllSteelSet();
    CSteel_Common::Instance()->GetSteelComponent(201);
    const int loadsFc = CSteel_Common::Instance()->GetLoadCount();
    // Another report is named here too, yet row 13 survives, unlike after ReleaseAllData with a
    // foreign name.
    Manager()->ReleaseAllData_Fc("钢筋明细表(图形法)");
    EXPECT_EQ(Manager()->GetSource("钢筋级别直径汇总表", "gjjbzjhzb"), kept);
    CSteel_Common::Instance()->GetSteelComponent(201);
    EXPECT_EQ(CSteel_Common::Instance()->GetLoadCount(), loadsFc + 1);
    EXPECT_EQ(Provider()->GetAllSteelSet()->GetRowCount(), rows);
}

// A release resets only the sources that exist; it creates none.
TEST_F(ReportTest, AReleaseCreatesNoSource)
{
    Manager()->ReleaseAllData();
    Manager()->ReleaseAllData("钢筋明细表(图形法)");
    // Holds only if the test starts without sources, as a release leaves existing ones in place.
    for (int row = 0; row < 32; ++row) EXPECT_EQ(CManageGraphReportSource::ExistingSource(row), nullptr) << row;
}
