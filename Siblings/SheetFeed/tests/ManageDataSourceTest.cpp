#include "SheetFeed/CManageDataSource.h"

#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ManageDataSource, CutZeroKeepsAtMostThreeDecimals)
{
    CManageDataSource* m = CManageDataSource::Instance();
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"23.000000", "23"}, {"0.125000", "0.125"}, {"2.000490", "2"},
                 {"69.000000", "69"}, {"-1.50", "-1.5"},     {"abc", "0"}};
    for (const Case& c : cases) EXPECT_EQ(m->CutZero(c.in, "kg"), c.out) << c.in;
    CManageDataSource::Release();
}

TEST(ManageDataSource, FloorNamesAndDisplayNumbersFollowTheProject)
{
    const auto folder = qntest::MakeDir("project");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
    CAccessProject_FloorTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    using F = CProject_FloorTable::CFieldInfo;
    const int r1 = set->InsertRow(0);
    set->SetAsInteger(F::id, r1, 1);
    set->SetAsString(F::lcmc, r1, "1");
    set->SetAsInteger(F::showid, r1, 2);
    ASSERT_EQ(table.SaveDataSet(set.get()), 1);

    CManageDataSource* m = CManageDataSource::Instance();
    EXPECT_EQ(m->GetFloorName(1), "1");
    EXPECT_EQ(m->GetFloorShowID(1), 2);
    EXPECT_EQ(m->GetFloorName(7), "");
    EXPECT_EQ(m->GetFloorShowID(7), -1);

    // A floor added later shows only after the list is reread.
    set.reset(table.GetEmptyDataSet());
    const int r2 = set->InsertRow(0);
    set->SetAsInteger(F::id, r2, 2);
    set->SetAsString(F::lcmc, r2, "2");
    ASSERT_EQ(table.SaveDataSet(set.get()), 1);
    EXPECT_EQ(m->GetFloorName(2), "");
    m->InitFloorArray();
    EXPECT_EQ(m->GetFloorName(2), "2");
    CManageDataSource::Release();
    CConnectManager::Release();
}
