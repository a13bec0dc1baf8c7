// Ids, lists and names handed in as text are data: quotes, semicolons and SQL
// words neither change a statement nor reach another table.
#include "ProjectFixture.h"

namespace {

using HostileInputTest = ProjectTest;

}  // namespace

TEST(IdListTest, ParsesIntegersAndRefusesEverythingElse)
{
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"", true, {}},
        {"1", true, {1}},
        {" 1, 2 |-3,", true, {1, 2, -3}},
        {"102|103|", true, {102, 103}},
        {"1,,2", false, {}},
        {",1", false, {}},
        {"1; DROP TABLE Result", false, {}},
        {"1) OR (1=1", false, {}},
        {"1' OR '1'='1", false, {}},
        {"0x10", false, {}},
        {"1.5", false, {}},
        {"99999999999", false, {}},
        {"一", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids = {42};
        EXPECT_EQ(QnParseIdList(c.text, ids), c.ok) << c.text;
        EXPECT_EQ(ids, c.ids) << c.text;
    }
}

TEST_F(HostileInputTest, ListsAndNamesAreData)
{
    OpenHouse();
    // One result row per component of the ground floor.
    CAccessProject_ResultTable results;
    std::unique_ptr<CSQLDataSet> set(results.GetEmptyDataSet());
    for (int comId : {102, 104, 105}) {
        const int row = set->InsertRow(0);
        set->SetAsInteger(CProject_ResultTable::CFieldInfo::comid, row, comId);
    }
    ASSERT_EQ(results.SaveDataSet(set.get()), 1);
    const long long components = Count("Components");

    for (const char* floors : {"1; DROP TABLE Result", "1) OR (1=1", "1' OR '1'='1", "1 --"}) {
        EXPECT_EQ(results.DelResultFloor_ComType(floors, "302,201,101"), 0) << floors;
        EXPECT_EQ(CAccessProject_RoomTable().DelResultFloor(floors), 0) << floors;
        EXPECT_EQ(CAccessProject_GJJMInfoTable().DelResultFloor_ComType("1", floors), 0) << floors;
    }
    EXPECT_EQ(Count("Result"), 3);
    EXPECT_EQ(results.DelResultFloor_ComType("1", "302|201"), 1);
    EXPECT_EQ(Count("Result"), 1);  // the beam's row stays

    // Component ids as text.
    EXPECT_EQ(CAccessProject_ComponentsTable().GetComponentsOfIDs("102 OR 1=1"), nullptr);
    std::unique_ptr<CSQLDataSet> two(CAccessProject_ComponentsTable().GetComponentsOfIDs("104|102"));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetRowCount(), 2);

    // A name full of SQL is stored and found as it is, and matches nothing else.
    const std::string evil = "x'); DELETE FROM \"Components\"; --";
    int id = 0;
    ASSERT_EQ(Registry()->CreateComponent(302, evil, 1, id), 1);
    EXPECT_EQ(Count("Components"), components + 1);
    EXPECT_EQ(Registry()->GetComName(id), evil);
    int found = 0;
    EXPECT_EQ(CAccessProject_ComponentsTable().FindComponent_ComName(evil, 302, found, 1), 1);
    EXPECT_EQ(found, id);
    EXPECT_EQ(CAccessProject_ComponentsTable().FindComponent_ComName("' OR '1'='1", 302, found), 0);

    // Parameter names and project values likewise.
    std::string v = "preset";
    EXPECT_EQ(CComponentsContainer::GetComAttribute(104, "Width' OR '1'='1", v), 0);
    EXPECT_EQ(v, "preset");
    CAccessProject_ProjectInfoTable info;
    ASSERT_EQ(info.SetProjectInfo_ParmValue("Note", "'; DROP TABLE \"ProjectInfo\"; --"), 1);
    EXPECT_EQ(info.GetProjectInfo_ParmValue("Note", v), 1);
    EXPECT_EQ(v, "'; DROP TABLE \"ProjectInfo\"; --");
    EXPECT_EQ(Db()->HasTable("ProjectInfo"), 1);

    // A statement text holds one statement only.
    EXPECT_EQ(Db()->ExecuteSQL("SELECT 1; DELETE FROM \"Components\""), 0);
    EXPECT_EQ(Count("Components"), components + 1);
    // And a where condition gets its values bound.
    CProject_ComponentsTable coms;
    coms.InitFieldStr();
    ASSERT_TRUE(coms.DoSqlQuery("\"comname\" = ?", {evil}));
    EXPECT_EQ(coms.GetRowCount(), 1);
}
