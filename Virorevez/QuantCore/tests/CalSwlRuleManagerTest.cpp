// The physical-quantity rule rows built from the default-rule and size files,
// the list-rule file and the user's rule file, for the components of chosen
// floors.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalSwlRuleManager.h"
#include "RuleBook/CCalUnitManager.h"
#include "RuleBook/CGridFaceManager.h"
#include "TableCache/NDataModelDataSet.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"

namespace {

namespace fs = std::filesystem;

// Paths relative to qntest::DataHome(). The fixture saves these four files before a test and puts
// them back afterwards, so a test that touches a further file there has to add it to the list in
// SetUp().
const char* const kSysDefRule = "计算默认规则/Swl_SysDefRule.xml";
const char* const kFjcc = "计算默认规则/Swl_QDDE_FJCC.xml";
const char* const kListRule = "实物量计算规则/实物量清单计算规则.ini";
const char* const kUserRule = "Userdata/SwljsRules.ini";

// Three levels: component type, calculation item, sub-row. The sub-row's IniType gives the unit:
// "m2\m" yields m2, the first choice, while "100m3\m3" yields unit m3 with calvalue 100. Items
// 30102 and 30301 have no sub-rows on purpose, one in the middle of a type and one at the very end
// of the table.
const char* const kSysDefRuleText = R"(<?xml version="1.0" encoding="UTF-8"?>
<R><SoftCode Code="T"/><S>
 <Item ParmID="301" ParmName="墙">
  <Item ParmID="30101" ParmName="体积" OutPut="1">
   <Item ParmID="3010101" IniType="m3"/><Item ParmID="3010102"/><Item ParmID="3010103"/>
  </Item>
  <Item ParmID="30102" ParmName="空项" OutPut="0"/>
  <Item ParmID="30103" ParmName="面积" OutPut="1">
   <Item ParmID="3010301" IniType="m2\m"/><Item ParmID="3010303"/>
  </Item>
  <Item ParmID="30150" ParmName="被覆盖" OutPut="1"><Item ParmID="3015001"/></Item>
 </Item>
 <Item ParmID="302" ParmName="墙二">
  <Item ParmID="30201" ParmName="体积二" OutPut="1"><Item ParmID="3020101" IniType="100m3\m3"/></Item>
 </Item>
 <Item ParmID="303" ParmName="墙三">
  <Item ParmID="30301" ParmName="末项" OutPut="1"/>
 </Item>
</S></R>)";

// Sizes hang on the same item ids but are read independently of the rule file: 3010302 has no
// sub-row there and still adds 类型\木; to item 30103. Each size becomes "Name\Value;" in the fjcc
// column, in file order.
const char* const kFjccText = R"(<?xml version="1.0" encoding="UTF-8"?>
<F><S>
 <Item ComType="301">
  <Item ComType="30101"><Item ComType="3010101" Name="厚度" Value="200"/></Item>
  <Item ComType="30102"/>
  <Item ComType="30103"><Item ComType="3010301" Name="高度" Value="3.6"/><Item ComType="3010302" Name="类型" Value="木"/></Item>
 </Item>
 <Item ComType="302"><Item ComType="30201"/></Item>
 <Item ComType="303"><Item ComType="30301"><Item ComType="3030101" Name="X" Value="1"/></Item></Item>
</S></F>)";

// One section per type, one key per sub-row. For item 30101 the sub-row ending in 01 keeps its
// number (1002), the one ending in 02 turns 5,6 into 2005,2006, and the one ending in 03 turns
// 1,x,7 into 3001,3007. 3010303 has no key here, so item 30103 ends up with 1003 alone.
const char* const kListRuleText =
    "[301]\n3010101=1002\n3010102=5,6\n3010103=1,x,7\n3010301=1003\n"
    "[302]\n3020101=1001\n";

// The "all" key lists the user items of a type, and each has its own section. 30150 is missing
// from "all": its section only replaces the default item of that number. In its quantity text the
// short key 01 works like 3015001, and the entry "bad", which has no backslash, adds nothing,
// leaving 1004,2007,3008,3009.
const char* const kUserRuleText =
    "[301]\nall=30120|30160|30101|30160|7\n"
    "[30150]\nparmid=30150\nname=用户项\nunit=m2\\m\nsections=宽\\1;\nformulas=A*2\nexport=0\n"
    "quantity=01\\1004;3015002\\7;3015003\\8,9;bad\n"
    "[30120]\nparmid=30120\nname=低编号\n"
    "[30160]\nparmid=30160\nname=最小\n";

// One rule row as texts, in the order of the fields below.
struct Row {
    // Rows() and the expected tables fill these fields by position, so a new field or another
    // order must be carried through both, and through Texts().
    std::string comtype, comid, floorid, calitemid, calitemname, calalgrule, unit, fjcc, formulas, calmode,
        calvalue, calexport;
};

// Flattening a row to strings lets gtest compare two rows and print both in full on a mismatch;
// Row itself has no comparison operator.
std::vector<std::string> Texts(const Row& r)
{
    return {r.comtype, r.comid,    r.floorid, r.calitemid, r.calitemname, r.calalgrule,
            r.unit,    r.fjcc,     r.formulas, r.calmode,  r.calvalue,    r.calexport};
}

// Runs against the real data folder and a new project with floors 1 to 3. The tests overwrite
// installed files there, so saving and restoring them is part of the fixture and not optional.
class CalSwlRuleManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must run before a test writes anything. nullopt records that a file did not exist, which
        // is different from an empty file: TearDown() then removes it.
        for (const char* file : {kSysDefRule, kFjcc, kListRule, kUserRule}) {
            const fs::path path = qntest::DataHome() / file;
            saved[file] = fs::exists(path) ? std::optional<std::string>(qntest::ReadFile(path)) : std::nullopt;
        }
        qnui::CommandLine::Instance().Clear();
        const auto folder = qntest::MakeDir("project");
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);
        auto* c = CConnectManager::Instance()->GetConnectCtrl();
        // Whatever floors the new project came with are dropped, so ids 1, 2 and 3 can be inserted
        // freely and are the only ones.
        ASSERT_EQ(c->ExecuteSQL("DELETE FROM Floor"), 1);
        for (int floor : {1, 2, 3})
            ASSERT_EQ(c->ExecuteSQL("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) "
                                    "VALUES (?, ?, '3000', 0, '', ?)",
                                    {CDbParam(static_cast<long long>(floor)), CDbParam(std::to_string(floor)),
                                     CDbParam(static_cast<long long>(floor))}),
                      1);
    }
    void TearDown() override
    {
        // The managers are singletons that outlive a test. Without releasing them the next test
        // would see rules and components of this one.
        CalSwlRuleManager::Release();
        CCalUnitManager::Release();
        CGridFaceManager::Release();
        CSLComponentManager::Release();
        CConnectManager::Release();
        for (const auto& [file, text] : saved) {
            const fs::path path = qntest::DataHome() / file;
            if (text)
                qntest::WriteFile(path, *text);
            else
                fs::remove(path);
        }
    }

    static void Put(const char* file, const std::string& text) { qntest::WriteFile(qntest::DataHome() / file, text); }
    static void WriteFixture()
    {
        Put(kSysDefRule, kSysDefRuleText);
        Put(kFjcc, kFjccText);
        Put(kListRule, kListRuleText);
        Put(kUserRule, kUserRuleText);
    }

    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value. The id stays 0 if creation fails without setting it.
    static int Component(int type, int floor)
    {
        int id = 0;
        EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, "C" + std::to_string(type), floor, id), 1);
        return id;
    }

    // Reads the whole table back as text; its rows count from 1. Column "mode" is checked on the
    // way, being the same for all rows, and is therefore not a field of Row.
    static std::vector<Row> Rows()
    {
        const NDataModelDataSet* set = CalSwlRuleManager::Instance()->GetRuleDataSet();
        std::vector<Row> rows;
        for (int r = 1; r <= set->GetRowCount(); ++r) {
            auto get = [&](const char* field) { return set->GetAsString(field, r); };
            rows.push_back({get("comtype"), get("comid"), get("floorid"), get("calitemid"), get("calitemname"),
                            get("calalgrule"), get("unit"), get("fjcc"), get("formulas"), get("calmode"),
                            get("calvalue"), get("calexport")});
            EXPECT_EQ(get("mode"), "1");
        }
        return rows;
    }

    // The size check comes first so that the loop cannot index past the shorter list. Its ASSERT
    // leaves only this helper; the calling test carries on.
    static void ExpectRows(const std::vector<Row>& expected)
    {
        const std::vector<Row> rows = Rows();
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            EXPECT_EQ(Texts(rows[i]), Texts(expected[i]));
        }
    }

    std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(CalSwlRuleManagerTest, BuildsOneBlockPerTypeFromTheFilesAndTheUserChoices)
{
    WriteFixture();
    // Two walls of one type on one floor share a single block. Its rows carry the id of wallA, and
    // both walls are mapped to its first row.
    const int wallA = Component(301, 1), wallB = Component(301, 1), other = Component(302, 2);
    // Type 304 occurs in none of the four files, and the 303 component stands on floor 3, which
    // the first build does not choose. They separate "no rules" from "not in the build".
    const int noRules = Component(304, 1), elsewhere = Component(303, 3);
    CalSwlRuleManager* rules = CalSwlRuleManager::Instance();
    EXPECT_EQ(rules->InitSwljsRuleDataSet({1, 2}), 1);

    const std::string a = std::to_string(wallA), c = std::to_string(other);
    ExpectRows({
        // rule numbers of every sub-row; additions + 2000, deductions + 3000, "x" left out
        {"301", a, "1", "30101", "体积", "1002,2005,2006,3001,3007,", "m3", "厚度\\200;", "A", "3", "1", "1"},
        // an item without sub-rows has no rules, sizes or units of its own; it takes none of the next item's
        {"301", a, "1", "30102", "空项", "", "", "", "A", "0", "0", "0"},
        {"301", a, "1", "30103", "面积", "1003,", "m2", "高度\\3.6;类型\\木;", "A", "3", "1", "1"},
        // the user definition wins over the default item
        {"301", a, "1", "30150", "用户项", "1004,2007,3008,3009,", "m2", "宽\\1;", "A*2", "3", "1", "0"},
        // a user item with the least keys; 30120 (below 50), the short 7 and the repeated entries give no row
        {"301", a, "1", "30160", "最小", "", "", "", "A", "0", "0", "1"},
        // a number in front of an allowed unit is the factor
        {"302", c, "2", "30201", "体积二", "1001,", "m3", "", "A", "3", "100", "1"},
    });
    // Type 301 fills rows 1 to 5, so 302 starts at row 6. For a component, -1 means it was on a
    // chosen floor but its type gave no rows, and 0 means the build did not include it. By type, a
    // lack of rows is 0.
    EXPECT_EQ(rules->GetComRuleRow(wallA), 1);
    EXPECT_EQ(rules->GetComRuleRow(wallB), 1);
    EXPECT_EQ(rules->GetComRuleRow(other), 6);
    EXPECT_EQ(rules->GetComRuleRow(noRules), -1);
    EXPECT_EQ(rules->GetComRuleRow(elsewhere), 0);
    EXPECT_EQ(rules->GetTypeRuleRow(301), 1);
    EXPECT_EQ(rules->GetTypeRuleRow(302), 6);
    EXPECT_EQ(rules->GetTypeRuleRow(304), 0);
    EXPECT_EQ(rules->m_nCalExportCol, 15);

    // A new build starts from an empty table and empty maps; the last item of
    // the table, without sub-rows or units, still gives its row.
    EXPECT_EQ(rules->InitSwljsRuleDataSet({3}), 1);
    const std::string e = std::to_string(elsewhere);
    ExpectRows({{"303", e, "3", "30301", "末项", "", "", "X\\1;", "A", "0", "0", "1"}});
    // The wall had row 1 in the first build; 0 shows that its old mapping is gone and does not
    // point into the new table.
    EXPECT_EQ(rules->GetComRuleRow(wallA), 0);
    EXPECT_EQ(rules->GetComRuleRow(elsewhere), 1);
}

TEST_F(CalSwlRuleManagerTest, MissingOrBrokenFilesGiveRowsFromTheOtherSourcesOnly)
{
    WriteFixture();
    // The tag is cut off, so the file cannot be parsed and no default item is known. Item 30150
    // disappears too, since its user section only replaces a default. 30160, listed under "all",
    // is the one row left.
    Put(kSysDefRule, "<R><Item ParmID=\"301\"");
    fs::remove(qntest::DataHome() / kFjcc);
    const int wall = Component(301, 1);
    CalSwlRuleManager* rules = CalSwlRuleManager::Instance();
    // The message is already there before any build: the default rules are read when Instance()
    // creates the manager.
    EXPECT_NE(qnui::CommandLine::Instance().Text().find("默认计算规则文件出错!"), std::string::npos);
    EXPECT_EQ(rules->InitSwljsRuleDataSet({1}), 1);
    const std::string w = std::to_string(wall);
    ExpectRows({{"301", w, "1", "30160", "最小", "", "", "", "A", "0", "0", "1"}});
    // Since files are read at creation, the manager has to go before they are changed, or the next
    // part would still work with the broken table.
    CalSwlRuleManager::Release();

    // Without the two ini files the default items keep their names and units
    // and have no rule numbers.
    Put(kSysDefRule, kSysDefRuleText);
    fs::remove(qntest::DataHome() / kListRule);
    fs::remove(qntest::DataHome() / kUserRule);
    rules = CalSwlRuleManager::Instance();
    EXPECT_EQ(rules->InitSwljsRuleDataSet({1}), 1);
    const std::vector<Row> rows = Rows();
    // These are the four default items of type 301, including 30102, which has no sub-rows. The
    // size file is still absent from the first part, hence the empty fjcc.
    ASSERT_EQ(rows.size(), 4u);
    for (const Row& row : rows) {
        EXPECT_EQ(row.calalgrule, "");
        EXPECT_EQ(row.fjcc, "");
    }
    EXPECT_EQ(rows[0].unit, "m3");
    EXPECT_EQ(rows[3].calitemname, "被覆盖");
}

TEST_F(CalSwlRuleManagerTest, InstalledFilesGiveTheDefaultRulesOfATypeAndTheShippedUserItem)
{
    // WriteFixture() is not called here, so the expectations below follow the content of the
    // installed files and change with it.
    const int beam = Component(101, 1), column = Component(201, 1);
    CalSwlRuleManager* rules = CalSwlRuleManager::Instance();
    EXPECT_EQ(rules->InitSwljsRuleDataSet({1}), 1);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 8u);  // four beam items, three column items and the user's
    EXPECT_EQ(rules->GetComRuleRow(beam), 1);
    // The four beam items take rows 1 to 4, which puts the column's first item at row 5 and the
    // user's item, after the three column items, at row 8.
    EXPECT_EQ(rules->GetComRuleRow(column), 5);
    EXPECT_EQ(rows[0].calitemname, "梁砼体积");
    EXPECT_EQ(rows[0].calalgrule, "1012,3001,3010,");
    EXPECT_EQ(rows[0].unit, "m3");
    EXPECT_EQ(rows[1].calalgrule, "1013,2020,3080,");
    EXPECT_EQ(rows[3].calexport, "0");
    EXPECT_EQ(rows[7].calitemid, "20150");
    EXPECT_EQ(rows[7].calalgrule, "1007,");
    EXPECT_EQ(rows[7].fjcc, "砼强度等级\\C30;浇筑方式\\泵送;");
    for (const Row& row : rows)
        EXPECT_NE(row.calalgrule, "") << row.calitemid;
}

}  // namespace
