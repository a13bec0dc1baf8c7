/*
 * Pins the lookup rules that reports share: groups and names of component types, grade texts,
 * value lists, sort keys and the cached component maps. The first tests compare codes with fixed
 * expected results, including codes that have no entry. The later ones follow a map through its
 * life: it is read at the first lookup, answers from memory until ClearAll, and is filled from a
 * substitute cursor where a test needs duplicate rows or a failing read.
 */
#include "ReportFixture.h"

#include "TallyFeeds/CGraphReportCommon.h"
#include "TallyFeeds/CSteel_Common.h"

#include <stdexcept>

TEST_F(ReportTest, GroupsAndNamesOfComponentTypes)
{
    CGraphReportCommon* c = CGraphReportCommon::Instance();
    // The group is the hundreds digit, as in 599 / 100 = 5. Type 608 is the exception with its own
    // group 61, while 600 and 609 on either side stay in 6.
    EXPECT_EQ(c->GetComTypeGroup(101), 1);
    EXPECT_EQ(c->GetComTypeGroup(599), 5);
    EXPECT_EQ(c->GetComTypeGroup(600), 6);
    EXPECT_EQ(c->GetComTypeGroup(608), 61);
    EXPECT_EQ(c->GetComTypeGroup(609), 6);
    EXPECT_EQ(c->GetComTypeName(312), "砌体加筋");
    EXPECT_EQ(c->GetComTypeName(599), "基础梁");
    EXPECT_EQ(c->GetComTypeName(303), "剪力墙");
    EXPECT_EQ(c->GetComTypeName(305), "砌体墙");
    EXPECT_EQ(c->GetComTypeName(9999), "未知类型");
    EXPECT_EQ(c->GetComTypeName(50), "未知类型");
    // Some wall types fold into another type, 308 into 302 and 305 into 304; 307 comes back
    // unchanged.
    EXPECT_EQ(c->MergeWallType(308), 302);
    EXPECT_EQ(c->MergeWallType(305), 304);
    EXPECT_EQ(c->MergeWallType(307), 307);
    struct Case {
        int code;
        const char* name;
    } assort[] = {{10, "梁"}, {20, "柱"}, {30, "墙"}, {40, ""}, {50, "基础"}, {60, "楼梯"}, {70, "零星构件"},
                  {71, "零星构件"}, {9, ""}, {80, ""}, {56, "筏形基础"}, {15, ""}};
    // A code without an entry gives an empty text, even between valid ones: 40 is empty although
    // 30 and 50 have names, and 15 does not fall back to 10.
    for (const Case& a : assort) EXPECT_EQ(c->GetAssortName(a.code), a.name) << a.code;
    struct Group {
        int code;
        const char* name;
    } groups[] = {{1, "梁"}, {7, "零星构件"}, {8, "零星"}, {9, "其他"}, {11, "板筋"}, {12, "筏板筋"}, {61, "门窗"}};
    for (const Group& g : groups) EXPECT_EQ(c->GetComTypeGroupName(g.code), g.name) << g.code;
    EXPECT_EQ(c->GetComTypeGroupName(10), "未知类型");
    // Exactly one message means that the unknown types 9999 and 50 and the empty assort names
    // above were silent; only the unknown group 10 reports itself.
    ASSERT_EQ(SL_UIFunction::GetSentErrorMsgs().size(), 1u);
    EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].text, "未知类型 comtype : 10 ");
    EXPECT_EQ(SL_UIFunction::GetSentErrorMsgs()[0].code, 5);
}

TEST_F(ReportTest, GradeTextsListsAndSortedInsertion)
{
    CGraphReportCommon* c = CGraphReportCommon::Instance();
    EXPECT_EQ(c->GetGradeShowName("C"), "HRB400");
    EXPECT_EQ(c->GetGradeShowName("HRB400"), "HRB400");
    NDataModelDataSet set;
    set.AddField("gjjb", NFT_Text);
    set.AddField("gjjb1", NFT_Text);
    const int row = set.InsertRow(0);
    set.SetAsString("gjjb", row, "CE");
    set.SetAsString("gjjb1", row, "something else");
    // The text in gjjb decides both fields: CE becomes HRB400, and whatever gjjb1 held is
    // overwritten.
    c->SetGradeShowName(&set, row);
    EXPECT_EQ(set.GetAsString("gjjb", row), "HRB400");
    EXPECT_EQ(set.GetAsString("gjjb1", row), "HRB400");

    // Entries are separated by semicolons, each a text, one backslash and a value. The lookup goes
    // from value to text, so 0 finds the second entry.
    EXPECT_EQ(c->GetListDataText("是\\1;否\\0", "0"), "否");
    EXPECT_EQ(c->GetListDataText("是\\1;否\\0", "2"), "");
    // An entry without its value matches nothing.
    EXPECT_EQ(c->GetListDataText("是\\1;否", "0"), "");
    // The entry without a value is passed over and does not stop the search from reaching the next
    // one.
    EXPECT_EQ(c->GetListDataText("框架;剪力墙\\2", "2"), "剪力墙");

    std::vector<std::string> grades;
    // Five insertions leave four entries, because a text already in the list is not added again.
    for (const char* g : {"HRB400", "HPB300", "HRB400", "CRB550", "HRB335"}) c->InsertSorted(g, grades);
    EXPECT_EQ(grades, (std::vector<std::string>{"CRB550", "HPB300", "HRB335", "HRB400"}));
}

TEST_F(ReportTest, SortKeysOfComponentTypes)
{
    // The component key is the type plus a multiple of 10000, as in 104 + 50000 = 50104. The other
    // key can reorder single types: 509 gives 10510 and 507 gives 10511, so 509 sorts first there,
    // while the component keys 10509 and 10507 put 507 first.
    struct Case {
        int type, sort, componentSort;
    } cases[] = {{104, 10544, 50104}, {509, 10510, 10509}, {1201, 10521, 1201}, {410, 410, 60410},
                 {101, 50101, 50101}, {201, 40201, 40201},   {302, 20302, 20302}, {507, 10511, 10507},
                 {510, 10530, 10510}, {601, 30601, 70601},   {1101, 60401, 1101}, {99, 99, 99}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSteel_Common::GetSortComType(c.type), c.sort) << c.type;
        EXPECT_EQ(CSteel_Common::GetComponentSortComType(c.type), c.componentSort) << c.type;
    }
}

TEST_F(ReportTest, ComponentMapsReadTheirTablesOncePerRelease)
{
    Rows(CAccessProject_Components_GJTable(),
         {{{"id", "201"}, {"comtype", "201"}, {"comname", "KZ1"}, {"floorid", "1"}, {"sumvolume", "2"}}});
    Rows(CAccessProject_ComponentsTable(), {{{"id", "301"}, {"comtype", "302"}, {"comname", "Q1"}, {"floorid", "1"},
                                             {"showid", "4"}, {"volume", "2"}}});
    CSteel_Common* maps = CSteel_Common::Instance();
    const CGjComponent kz = maps->GetSteelComponent(201);
    EXPECT_EQ(kz.comname, "KZ1");
    EXPECT_EQ(kz.sumvolume, 2);
    EXPECT_EQ(kz.showid, -1);  // a value the table does not supply
    const CGraphComponent q = maps->GetGraphicsComponent(301);
    EXPECT_EQ(q.showid, 4);
    EXPECT_EQ(q.volume, 2);
    // An unknown id is no error; it yields an empty component with type 0, so callers have to
    // check the content.
    const CGjComponent none = maps->GetSteelComponent(999);
    EXPECT_EQ(none.comname, "");
    EXPECT_EQ(none.comtype, 0);
    EXPECT_EQ(maps->GetCustomComponent(401).comname, "");  // empty table

    CAccessProject_Components_GJTable table;
    std::unique_ptr<CSQLDataSet> set(table.GetAllDataSet());
    // Changes the stored table behind the map's back, to show that the map answers from memory and
    // not from the table.
    set->SetAsString("comname", 1, "KZ1-a");
    ASSERT_EQ(table.SaveDataSet(set.get()), 1);
    EXPECT_EQ(maps->GetSteelComponent(201).comname, "KZ1");  // until the maps are cleared
    maps->ClearAll();
    EXPECT_EQ(maps->GetSteelComponent(201).comname, "KZ1-a");
}

namespace {

// A cursor over rows of the component-method table: id, type and name.
CQNSQLTableCtrl* SteelCursor(const std::vector<std::pair<int, std::string>>& rows)
{
    auto set = std::make_unique<NDataModelDataSet>();
    set->AddField("id", NFT_Integer);
    set->AddField("comtype", NFT_Integer);
    set->AddField("comname", NFT_Text);
    for (const auto& [id, name] : rows) {
        const int row = set->InsertRow(0);
        set->SetAsInteger("id", row, id);
        set->SetAsInteger("comtype", row, 201);
        set->SetAsString("comname", row, name);
    }
    // The set moves into the cursor, which owns it from here on.
    return new CQNSQLTableCtrl(std::move(set));
}

// Rows of one component, then a failure.
struct FailingRows : ITableRowSource {
    // Counts the calls of Next: the first delivers a complete row for id 201, the second throws.
    int n = 0;
    int ColumnCount() const override { return 3; }
    std::string ColumnName(int c) const override { return c == 0 ? "id" : c == 1 ? "comtype" : "comname"; }
    bool Next(std::vector<NDataValue>& cells) override
    {
        if (++n > 1) throw std::runtime_error("the database went away");
        // The cells must follow the order given by ColumnName: id, comtype, comname.
        cells = {NDataValue(std::string("201")), NDataValue(std::string("201")), NDataValue(std::string("KZ1"))};
        return true;
    }
};

}  // namespace

// Of two rows of one id the later wins.
TEST_F(ReportTest, TheLaterRowOfAnIdWinsInAMap)
{
    // Map number 1 is the one GetSteelComponent reads, so only that map gets the substitute
    // cursor.
    CSteel_Common::SetCursorOpener([](int map) { return map == 1 ? SteelCursor({{201, "KZ1"}, {201, "KZ2"}}) : nullptr; });
    EXPECT_EQ(CSteel_Common::Instance()->GetSteelComponent(201).comname, "KZ2");
    // The opener is static and would outlive this test, so it is taken out again.
    CSteel_Common::SetCursorOpener(nullptr);
}

// A table read that fails part-way keeps none of its rows: the next lookup
// reads the whole table again instead of answering from the half map.
TEST_F(ReportTest, AMapWhoseReadFailsIsReadAgain)
{
    Rows(CAccessProject_Components_GJTable(), {{{"id", "201"}, {"comtype", "201"}, {"comname", "KZ1"}},
                                               {{"id", "202"}, {"comtype", "201"}, {"comname", "KZ2"}}});
    CSteel_Common::SetCursorOpener(
        [](int map) { return map == 1 ? new CQNSQLTableCtrl(std::make_unique<FailingRows>()) : nullptr; });
    // Id 202 is asked for because the failing cursor delivers only 201 before it throws. The
    // exception reaches the caller of the lookup.
    EXPECT_THROW(CSteel_Common::Instance()->GetSteelComponent(202), std::runtime_error);
    CSteel_Common::SetCursorOpener(nullptr);
    // No ClearAll comes in between. Had the partial map been kept, 202 would count as unknown and
    // its name would be empty instead of KZ2.
    EXPECT_EQ(CSteel_Common::Instance()->GetSteelComponent(202).comname, "KZ2");
}
