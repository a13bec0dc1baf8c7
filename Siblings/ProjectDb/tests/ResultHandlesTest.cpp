// Deleting the result rows of components by their drawing handles.
#include "ProjectFixture.h"

namespace {

using ResultHandlesTest = ProjectTest;

// One row per handle text (ids from 1) in the table's handle column.
void AddRows(const std::string& table, const char* column, const std::vector<std::string>& handles)
{
    int id = 0;
    for (const std::string& h : handles)
        ASSERT_EQ(CConnectManager::Instance()->GetConnectCtrl()->ExecuteSQL("INSERT INTO \"" + table + "\" (\"id\", \"" + column +
                                                    "\") VALUES (?, ?)",
                                                {static_cast<long long>(++id), h}),
                  1);
}

std::vector<std::string> Left(const std::string& table, const char* column)
{
    std::vector<std::string> out;
    auto rows = CConnectManager::Instance()->GetConnectCtrl()->QueryCursor("SELECT \"" + std::string(column) + "\" FROM \"" + table +
                                               "\" ORDER BY \"id\"");
    while (rows && rows->TableNextRow()) {
        std::string h;
        rows->GetAsString(0, h);
        out.push_back(h);
    }
    return out;
}

using V = std::vector<std::string>;
const V kResults = {"1A", "1A0", "A1", "B2|1A", "1A|C3", "C3", "", "1a", "x'1A"};

TEST_F(ResultHandlesTest, OnlyRowsNamingAWholeHandleGo)
{
    OpenFreshProject();
    for (const char* t : {"Result", "SwlResult"}) AddRows(t, "cadhandle", kResults);
    for (const char* t : {"GJJMInfo", "SwlGJJMInfo"}) AddRows(t, "cadhandle", {"1A|B2", "A1", "B2"});
    for (const char* t : {"Room", "SwlRoom"}) AddRows(t, "fjhandle", {"1A", "1A0", "B2|1A"});

    EXPECT_EQ(QnDelResultRows_Handles(V{"1A", "", "x'1A"}), 1);
    EXPECT_EQ(Left("Result", "cadhandle"), (V{"1A0", "A1", "C3", "", "1a"}));
    EXPECT_EQ(Left("GJJMInfo", "cadhandle"), (V{"A1", "B2"}));
    EXPECT_EQ(Left("Room", "fjhandle"), (V{"1A0", "B2|1A"}));  // a room row holds one handle
    EXPECT_EQ(Left("SwlResult", "cadhandle"), kResults);       // the twins stay

    // As text: empty entries name nothing (the row without handles stays).
    EXPECT_EQ(QnDelResultRows_Handles("C3||A1|"), 1);
    EXPECT_EQ(Left("Result", "cadhandle"), (V{"1A0", "", "1a"}));
    EXPECT_EQ(Left("GJJMInfo", "cadhandle"), (V{"B2"}));

    EXPECT_EQ(QnDelResultRows_Handles(V{"B2"}, 1), 1);
    EXPECT_EQ(Left("SwlResult", "cadhandle"), (V{"1A", "1A0", "A1", "1A|C3", "C3", "", "1a", "x'1A"}));
    EXPECT_EQ(Left("SwlGJJMInfo", "cadhandle"), (V{"A1"}));
    EXPECT_EQ(Left("SwlRoom", "fjhandle"), (V{"1A", "1A0", "B2|1A"}));
    EXPECT_EQ(Left("GJJMInfo", "cadhandle"), (V{"B2"}));
}

// Handles repeat across floor drawings: the keyed form takes only the rows of
// the one component on its floor.
TEST_F(ResultHandlesTest, KeyedDeletionTakesOnlyThatComponentsFloorRows)
{
    OpenFreshProject();
    auto* c = CConnectManager::Instance()->GetConnectCtrl();
    // Components 211 (floor 1) and 212 (floor 2) drawn with the same handle.
    for (const char* sql : {"INSERT INTO Components (id, floorid, comtype) VALUES (211, 1, 302), (212, 2, 302)",
                            "INSERT INTO Result (id, comid, cadhandle) VALUES (1, 211, '1A'), (2, 212, '1A'), "
                            "(3, 211, 'B2|1A'), (4, 211, 'C3')",
                            "INSERT INTO Room (id, floorid, fjcomid, fjhandle) VALUES (1, '1', 211, '1A'), "
                            "(2, '2', 212, '1A'), (3, '1', 213, '1A')",
                            "INSERT INTO GJJMInfo (id, floorid, comid, cadhandle) VALUES (1, 1, 211, '1A'), "
                            "(2, 2, 212, '1A')"})
        ASSERT_EQ(c->ExecuteSQL(sql), 1) << c->GetLastError();
    EXPECT_EQ(QnDelResultRows_ComHandles(1, 211, V{"1A"}), 1);
    EXPECT_EQ(Left("Result", "id"), (V{"2", "4"}));
    EXPECT_EQ(Left("Room", "id"), (V{"2", "3"}));
    EXPECT_EQ(Left("GJJMInfo", "id"), (V{"2"}));
    // A component asked for on a floor it is not on takes nothing.
    EXPECT_EQ(QnDelResultRows_ComHandles(1, 212, V{"1A"}), 1);
    EXPECT_EQ(Left("Result", "id"), (V{"2", "4"}));
}

TEST_F(ResultHandlesTest, DeletionIsPartOfTheCallersTransaction)
{
    OpenFreshProject();
    AddRows("Result", "cadhandle", kResults);
    // Many handles at once.
    V many;
    for (int i = 0; i < 1000; ++i) many.push_back("F" + std::to_string(i));
    many.push_back("C3");
    {
        CProjectConnectTransaction tr;
        ASSERT_EQ(tr.IsActive(), 1);
        EXPECT_EQ(CAccessProject_ResultTable().DelResult_Handles(many), 1);
        EXPECT_EQ(Left("Result", "cadhandle").size(), kResults.size() - 2);
        tr.Rollback();
    }
    EXPECT_EQ(Left("Result", "cadhandle"), kResults);
    CConnectManager::Release();
    EXPECT_EQ(QnDelResultRows_Handles(V{"1A"}), 0);  // no project
}

}  // namespace
