/*
 * Checks number trimming, the cached floor list and the building-area sums. The two database tests
 * open a project in a test folder, save rows through the table classes and then read them back
 * through the shared manager. Each test releases the manager at its end, so the next one starts
 * with an unread floor list.
 */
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
        // "2.000490" rounds to 2.000 at three decimals and then loses its zeros, while "-1.50"
        // shows that the sign survives the trimming.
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
    // First lookup after the floor was saved, so this call is the one that reads the list.
    EXPECT_EQ(m->GetFloorName(1), "1");
    EXPECT_EQ(m->GetFloorShowID(1), 2);
    EXPECT_EQ(m->GetFloorName(7), "");
    EXPECT_EQ(m->GetFloorShowID(7), -1);

    // A floor added later shows only after the list is reread.
    set.reset(table.GetEmptyDataSet());
    const int r2 = set->InsertRow(0);
    set->SetAsInteger(F::id, r2, 2);
    // The display number is left unset here; the checks below look at the name alone.
    set->SetAsString(F::lcmc, r2, "2");
    ASSERT_EQ(table.SaveDataSet(set.get()), 1);
    // The earlier lookups already loaded the list, so the saved floor 2 is still unknown to it.
    EXPECT_EQ(m->GetFloorName(2), "");
    m->InitFloorArray();
    EXPECT_EQ(m->GetFloorName(2), "2");
    CManageDataSource::Release();
    CConnectManager::Release();
}

TEST(ManageDataSource, BuildingAreaSumsTheBillLinesOfItsComponents)
{
    const auto folder = qntest::MakeDir("project");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
    CAccessProject_ComponentsTable components;
    std::unique_ptr<CSQLDataSet> c(components.GetEmptyDataSet());
    // Two building-area components lie on different floors, so the per-floor total can differ from
    // the project total; 104 shares floor 1 with 102 but has another type.
    const int types[][3] = {{102, 812, 1}, {103, 812, 2}, {104, 701, 1}};  // id, type, floor
    for (const auto& t : types) {
        const int r = c->InsertRow(0);
        c->SetAsInteger("id", r, t[0]);
        c->SetAsInteger("comtype", r, t[1]);
        c->SetAsInteger("floorid", r, t[2]);
    }
    ASSERT_EQ(components.SaveDataSet(c.get()), 1);
    CAccessProject_ResultTable results;
    std::unique_ptr<CSQLDataSet> r(results.GetEmptyDataSet());
    // Component id, mainmode, quantity. Line two repeats 120.5 with mainmode 0, so counting it by
    // mistake would give 321 instead of 200.5.
    const char* lines[][3] = {{"102", "1", "120.5"}, {"102", "0", "120.5"}, {"103", "1", "80"}, {"104", "1", "99"}};
    int id = 1;
    for (const auto& l : lines) {
        const int row = r->InsertRow(0);
        r->SetAsInteger("id", row, id++);
        r->SetAsString("comid", row, l[0]);
        r->SetAsString("mainmode", row, l[1]);
        r->SetAsString("quantity", row, l[2]);
    }
    ASSERT_EQ(results.SaveDataSet(r.get()), 1);
    CManageDataSource* m = CManageDataSource::Instance();
    // The quota line of 102 and the slab finish 104 do not count.
    EXPECT_DOUBLE_EQ(m->GetTotalArea(), 200.5);  // 120.5 + 80
    EXPECT_DOUBLE_EQ(m->GetTotalArea(1), 120.5);
    // Floor 3 has no components, so the query finds no rows and the sum stays at its starting
    // value.
    EXPECT_DOUBLE_EQ(m->GetTotalArea(3), 0.0);
    CManageDataSource::Release();
    CConnectManager::Release();
}
