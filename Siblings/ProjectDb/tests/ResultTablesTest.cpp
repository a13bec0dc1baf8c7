// The result tables as a calculation run writes, clears and rereads them.
#include "ProjectFixture.h"

namespace {

using ResultTablesTest = ProjectTest;
using R = CProject_ResultTable::CFieldInfo;
using RM = CProject_RoomTable::CFieldInfo;
using G = CProject_GJJMInfoTable::CFieldInfo;

// Adds one result row per component id, ids counted from the table's largest
// id as the run counts them.
void AddResults(CAccessProject_ResultTable& table, const std::vector<int>& comIds)
{
    int counter = 0;
    ASSERT_EQ(table.GetTable_MaxID(counter), 1);
    std::unique_ptr<CSQLDataSet> set(table.GetEmptyDataSet());
    for (int comId : comIds) {
        const int row = set->InsertRow(0);
        set->SetAsInteger(R::id, row, ++counter);
        set->SetAsInteger(R::comid, row, comId);
        set->SetAsString(R::calitemname, row, "实体");
        set->SetAsString(R::mainmode, row, "0");
        set->SetAsString(R::quantity, row, "1.250000");
    }
    ASSERT_EQ(table.SaveDataSet(set.get()), 1);
}

std::vector<int> ComIds(const char* table)
{
    std::vector<int> ids;
    CConnect_sqlite* c = CConnectManager::Instance()->GetConnectCtrl();
    auto rows = c->QueryCursor(std::string("SELECT comid FROM \"") + table + "\" ORDER BY id");
    while (rows->TableNextRow()) {
        int id = 0;
        rows->GetAsInteger(0, id);
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

TEST_F(ResultTablesTest, RowsOfChosenFloorsAndTypesAreDeleted)
{
    OpenHouse();
    // Walls 102 (302) and 103 (303), column 104 (201) on floor 1; column 111
    // (201) on floor 2; the strip foundation 109 (501) on floor 0.
    CAccessProject_ResultTable results;
    AddResults(results, {102, 103, 104, 111, 109});
    CAccessProject_SwlResultTable swl;
    AddResults(swl, {104, 111});

    EXPECT_EQ(results.DelResultFloor_ComType(std::vector<int>{1}, std::vector<int>{201, 302}), 1);
    EXPECT_EQ(ComIds("Result"), (std::vector<int>{103, 111, 109}));
    EXPECT_EQ(ComIds("SwlResult"), (std::vector<int>{104, 111}));  // the twin is another table
    // Lists as the run keeps them (unsigned) and as text.
    EXPECT_EQ(results.DelResultFloor_ComType(std::vector<unsigned>{0u, 2u}, std::vector<unsigned>{501u}), 1);
    EXPECT_EQ(ComIds("Result"), (std::vector<int>{103, 111}));
    EXPECT_EQ(swl.DelResultFloor_ComType("2", "201"), 1);
    EXPECT_EQ(ComIds("SwlResult"), (std::vector<int>{104}));
    EXPECT_EQ(results.DelResultFloor_ComType(std::vector<int>{}, std::vector<int>{201}), 1);  // nothing chosen
    EXPECT_EQ(ComIds("Result"), (std::vector<int>{103, 111}));

    // Rooms by their floor text, basements included; sections by floor and type.
    CAccessProject_RoomTable rooms;
    std::unique_ptr<CSQLDataSet> r(rooms.GetEmptyDataSet());
    for (const char* floor : {"1", "2", "-1"}) {
        const int row = r->InsertRow(0);
        r->SetAsString(RM::floorid, row, floor);
        r->SetAsInteger(RM::fjcomid, row, 110);
        r->SetAsString(RM::nqmcomid, row, "102|103|");
    }
    ASSERT_EQ(rooms.SaveDataSet(r.get()), 1);
    EXPECT_EQ(rooms.DelResultFloor(std::vector<unsigned>{static_cast<unsigned>(-1), 1u}), 1);
    std::unique_ptr<CSQLDataSet> left(rooms.GetAllDataSet());
    ASSERT_EQ(left->GetRowCount(), 1);
    EXPECT_EQ(left->GetAsString(RM::floorid, 1), "2");

    CAccessProject_GJJMInfoTable sections;
    std::unique_ptr<CSQLDataSet> g(sections.GetEmptyDataSet());
    const int pairs[][2] = {{1, 201}, {1, 302}, {2, 201}};
    for (const auto& p : pairs) {
        const int row = g->InsertRow(0);
        g->SetAsInteger(G::floorid, row, p[0]);
        g->SetAsInteger(G::comtype, row, p[1]);
        g->SetAsString(G::pathlength, row, "0");
    }
    ASSERT_EQ(sections.SaveDataSet(g.get()), 1);
    EXPECT_EQ(sections.DelResultFloor_ComType("1,2", "201"), 1);
    EXPECT_EQ(Count("GJJMInfo"), 1);
    EXPECT_EQ(Count("SwlGJJMInfo"), 0);
}

TEST_F(ResultTablesTest, IdsCountOnFromTheLargestAndRowsAreSavedBack)
{
    OpenHouse();
    CAccessProject_ResultTable results;
    int maxId = -1;
    EXPECT_EQ(results.GetTable_MaxID(maxId), 1);
    EXPECT_EQ(maxId, 0);  // an empty table
    AddResults(results, {104, 105});
    AddResults(results, {106});
    EXPECT_EQ(results.GetTable_MaxID(maxId), 1);
    EXPECT_EQ(maxId, 3);

    // The joint calculation reads the rows of a floor and type, marks them and
    // saves them back.
    CSQLDataSet* set = nullptr;
    ASSERT_EQ(results.GetDataSet_FloorComType(1, 401, set), 1);
    std::unique_ptr<CSQLDataSet> owned(set);
    ASSERT_EQ(set->GetRowCount(), 1);
    EXPECT_EQ(set->GetAsInteger(R::comid, 1), 106);
    EXPECT_EQ(set->GetAsString(R::calitemname, 1), "实体");
    set->SetAsInteger(R::gjmode, 1, 1);
    ASSERT_EQ(results.SaveDataSet(set), 1);
    EXPECT_EQ(Count("Result"), 3);
    long long mode = 0;
    Db()->QueryInt("SELECT gjmode FROM Result WHERE comid = 106", {}, mode);
    EXPECT_EQ(mode, 1);

    ASSERT_EQ(results.GetDataSet_FloorComType(2, 401, set), 1);  // no rows: an empty set
    owned.reset(set);
    EXPECT_EQ(set->GetRowCount(), 0);
}

TEST_F(ResultTablesTest, NewRowsNeverOverwriteStoredOnesAndIdsBeyondIntAreRefused)
{
    OpenHouse();
    CAccessProject_ResultTable results;
    AddResults(results, {104, 105});  // ids 1 and 2

    // A new row whose id is stored already fails the whole save: row 1 keeps
    // its component and the other new row is not written either.
    std::unique_ptr<CSQLDataSet> set(results.GetEmptyDataSet());
    for (const auto& [id, comId] : std::vector<std::pair<int, int>>{{3, 106}, {1, 107}}) {
        const int row = set->InsertRow(0);
        set->SetAsInteger(R::id, row, id);
        set->SetAsInteger(R::comid, row, comId);
    }
    EXPECT_EQ(results.SaveDataSet(set.get()), 0);
    EXPECT_NE(Db()->GetLastError().find("UNIQUE"), std::string::npos) << Db()->GetLastError();
    EXPECT_EQ(ComIds("Result"), (std::vector<int>{104, 105}));

    // An id beyond int: the largest id is refused, and a new row without an
    // id (SQLite would give it the next one) fails rather than being cut.
    ASSERT_EQ(Db()->ExecuteSQL("INSERT INTO Result (id, comid, qddeid, unit, quantity) "
                               "VALUES (9223372036854775000, 114, 'X', 'm3', '1')"),
              1);
    int maxId = 7;
    EXPECT_EQ(results.GetTable_MaxID(maxId), 0);
    EXPECT_EQ(maxId, 7);
    set.reset(results.GetEmptyDataSet());
    set->SetAsInteger(R::comid, set->InsertRow(0), 106);
    EXPECT_EQ(results.SaveDataSet(set.get()), 0);
    EXPECT_EQ(Count("Result"), 3);
}
