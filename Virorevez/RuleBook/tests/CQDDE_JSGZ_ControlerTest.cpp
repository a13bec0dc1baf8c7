// The calculation-rule table: rule and type queries, overrides, allowed
// units, over a small rule file and over the installed one.
#include "RuleBook/CQDDE_JSGZ_Controler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CCalUnitManager.h"
#include "RuleTestData.h"
#include "TableCache/NDataModelDataSet.h"

namespace {

// Type 301: rule 30101 with two parameters, 30102 without, 30103 with one;
// type 303: rule 30302 holds a row that extends 30301; type 304 ends the
// table with parameters, type 305 with a rule row.
const char* kRules = R"(<R><SoftCode Code="T1"/><S>
  <I ParmID="301" ParmName="墙">
    <I ParmID="30101" ParmName="体积">
      <I ParmID="3010101" ParmName="基本" Value="1,2" DefValue="1" IniType="m3\m2" Desc="d"/>
      <I ParmID="3010103" ParmName="扣减" DefValue="1,14"/>
    </I>
    <I ParmID="30102" ParmName="空"/>
    <I ParmID="30103"><I ParmID="3010301" IniType="m"/></I>
  </I>
  <I ParmID="302"><I ParmID="30201"><I ParmID="3020101"/></I></I>
  <I ParmID="303">
    <I ParmID="30301"><I ParmID="3030101"/></I>
    <I ParmID="30302"><I ParmID="3030102"/></I>
  </I>
  <I ParmID="304"><I ParmID="30401"><I ParmID="3040101"/><I ParmID="3040102"/></I></I>
  <I ParmID="305"><I ParmID="30501"/></I>
  <I ParmID="10102"><I ParmID="1010201"><I ParmID="101020101" IniType="m3\m2"/></I></I>
</S></R>)";

struct JSGZTable : ::testing::Test {
    void SetUp() override { folder.Put("计算默认规则/SysDefRule.xml", kRules); }
    std::unique_ptr<NDataModelDataSet> NewOut() { return std::unique_ptr<NDataModelDataSet>(CQDDE_JSGZ_Com::GetDataSet()); }
    static std::vector<std::string> Column(const NDataModelDataSet* set, const char* field)
    {
        std::vector<std::string> out;
        for (int row = 1; row <= set->GetRowCount(); ++row)
            out.push_back(set->GetAsString(field, row));
        return out;
    }
    ruletest::RuleFolder folder;
};

using Strings = std::vector<std::string>;

TEST_F(JSGZTable, RuleQueryReturnsTheRunOfParameters)
{
    CQDDE_JSGZ_Controler* table = CQDDE_JSGZ_Controler::Instance();
    EXPECT_EQ(table->GetSoftCode(), "T1");
    auto out = NewOut();
    struct Case {
        int rule;
        Strings parmIds;
    } cases[] = {
        {30101, {"3010101", "3010103"}},
        {30102, {}},                     // a rule without parameters
        {30103, {"3010301"}},
        {30301, {"3030101"}},            // 3030102 lies after rule 30302
        {30401, {"3040101", "3040102"}}, // up to the table's last rows
        {30199, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table->GetJSGZInfo(c.rule, "", out.get()), 1) << c.rule;
        EXPECT_EQ(Column(out.get(), "parmid"), c.parmIds) << c.rule;
    }
    ASSERT_EQ(table->GetJSGZInfo(30101, "", out.get()), 1);
    EXPECT_EQ(Column(out.get(), "id"), (Strings{"1", "2"}));
    EXPECT_EQ(Column(out.get(), "parmname"), (Strings{"基本", "扣减"}));
    EXPECT_EQ(Column(out.get(), "listdata"), (Strings{"1,2", ""}));
    EXPECT_EQ(Column(out.get(), "defvalue"), (Strings{"1", "1,14"}));
    EXPECT_EQ(Column(out.get(), "initype"), (Strings{"m3\\m2", ""}));
    EXPECT_EQ(Column(out.get(), "desc"), (Strings{"d", ""}));
    EXPECT_EQ(Column(out.get(), "value"), (Strings{"", ""}));
    // The lookups leave the table in "id" order.
    EXPECT_EQ(table->GetQDDEJSGZDataSet()->CheckIsNeedSort({"id"}, {1}, 1), 0);
}

TEST_F(JSGZTable, OverridesByParameterIdFirstWins)
{
    CQDDE_JSGZ_Controler* table = CQDDE_JSGZ_Controler::Instance();
    auto out = NewOut();
    struct Case {
        const char* overrides;
        Strings values;
    } cases[] = {
        {"", {"", ""}},
        {"3010103\\3,4;3010103\\9;", {"", "3,4"}},
        {"3010103\\3,4", {"", "3,4"}},            // no trailing ';'
        {"3010101;3010103\\5", {"", "5"}},        // no backslash: empty value
        {"3010101\\7\\8;9999999\\1;", {"7", ""}}, // extra parts and unknown ids ignored
        {"3010101\\7;", {"7", ""}},
        {"3010101X\\7;301010\\7;", {"", ""}},    // names match exactly
    };
    for (const Case& c : cases) {
        ASSERT_EQ(table->GetJSGZInfo(30101, c.overrides, out.get()), 1) << c.overrides;
        EXPECT_EQ(Column(out.get(), "value"), c.values) << c.overrides;
    }
    // The override text of a result gives the same values back.
    ASSERT_EQ(table->GetJSGZInfo(30101, "3010101\\2;3010103\\1,14,15;", out.get()), 1);
    std::string text = "old";
    ASSERT_EQ(table->GetJSGZ_String(out.get(), text), 1);
    EXPECT_EQ(text, "3010101\\2;3010103\\1,14,15;");
    ASSERT_EQ(table->GetJSGZInfo(30101, text, out.get()), 1);
    EXPECT_EQ(Column(out.get(), "value"), (Strings{"2", "1,14,15"}));
    EXPECT_EQ(table->GetJSGZ_String(nullptr, text), 0);
    EXPECT_EQ(text, "3010101\\2;3010103\\1,14,15;");
    auto empty = NewOut();
    ASSERT_EQ(table->GetJSGZ_String(empty.get(), text), 1);
    EXPECT_EQ(text, "");
}

TEST_F(JSGZTable, RuleQueryEdges)
{
    CQDDE_JSGZ_Controler* table = CQDDE_JSGZ_Controler::Instance();
    auto out = NewOut();
    out->InsertRow(0);
    ruletest::MessageLog log;
    EXPECT_EQ(table->GetJSGZInfo(9999, "", out.get()), 0);
    EXPECT_EQ(out->GetRowCount(), 1);  // untouched
    EXPECT_EQ(table->GetJSGZInfo(30101, "", nullptr), 0);
    EXPECT_FALSE(log.Shows("出错"));
    // 10000 is accepted; its type has no rows.
    EXPECT_EQ(table->GetJSGZInfo(10000, "", out.get()), 0);
    EXPECT_EQ(out->GetRowCount(), 0);
    EXPECT_TRUE(log.Shows("获取计算规则出错!10001"));
    EXPECT_EQ(table->GetJSGZInfo(70101, "", out.get()), 0);
    EXPECT_TRUE(log.Shows("获取计算规则出错!70101"));
}

TEST_F(JSGZTable, TypeQueryListsRuleRows)
{
    CQDDE_JSGZ_Controler* table = CQDDE_JSGZ_Controler::Instance();
    struct Case {
        int type;
        Strings parmIds;
    } cases[] = {
        {301, {"30101", "30102", "30103"}},
        {303, {"30301", "30302"}},
        {305, {"30501"}},  // a rule row that is the table's last row
        {306, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NDataModelDataSet> rules(table->GetJSGZInfo(c.type));
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(Column(rules.get(), "parmid"), c.parmIds) << c.type;
    }
    std::unique_ptr<NDataModelDataSet> rules(table->GetJSGZInfo(301));
    EXPECT_EQ(Column(rules.get(), "parmname"), (Strings{"体积", "空", ""}));
    EXPECT_EQ(Column(rules.get(), "id"), (Strings{"30102", "30105", "30106"}));
}

TEST_F(JSGZTable, AllowedUnitOfAParameter)
{
    CQDDE_JSGZ_Controler* table = CQDDE_JSGZ_Controler::Instance();
    ruletest::MessageLog log;
    std::string unit = "keep";
    EXPECT_EQ(table->GetJSGZ_AllowUnit(999999, unit), 0);
    EXPECT_EQ(unit, "keep");
    struct Case {
        int id;
        const char* unit;
    } cases[] = {
        {3010101, "m3\\m2"},
        {3010301, "m"},
        {3010103, ""},      // found, without units of its own
        {3040102, ""},      // the table's last parameter row
        {3010102, "keep"},  // no such parameter: the text stays
        {3010100, "keep"},
    };
    for (const Case& c : cases) {
        unit = "keep";
        EXPECT_EQ(table->GetJSGZ_AllowUnit(c.id, unit), 1) << c.id;
        EXPECT_EQ(unit, c.unit) << c.id;
    }
    EXPECT_FALSE(log.Shows("出错"));
    // A type without rows: the message names the type's first id.
    unit = "keep";
    EXPECT_EQ(table->GetJSGZ_AllowUnit(7010101, unit), 0);
    EXPECT_EQ(unit, "keep");
    EXPECT_TRUE(log.Shows("获取计算规则出错!70101"));
}

TEST(JSGZInstalled, EveryParameterAnswersItsAllowedUnits)
{
    ruletest::ReleaseRuleTables();
    CQDDE_JSGZ_Controler* table = CQDDE_JSGZ_Controler::Instance();
    std::unique_ptr<NDataModelDataSet> out(CQDDE_JSGZ_Com::GetDataSet());
    ruletest::ExpectEveryParameterAnswers(
        table->GetQDDEJSGZDataSet(), out.get(),
        [&](int id, std::string& unit) { return table->GetJSGZ_AllowUnit(id, unit); },
        [&](int rule, NDataModelDataSet* set) { return table->GetJSGZInfo(rule, "", set); });
}

TEST(JSGZInstalled, EveryItemHasItsRulesAndUnits)
{
    ruletest::ReleaseRuleTables();
    CQDDE_JSGZ_Controler* table = CQDDE_JSGZ_Controler::Instance();
    NDataModelDataSet* all = table->GetQDDEJSGZDataSet();
    std::unique_ptr<NDataModelDataSet> out(CQDDE_JSGZ_Com::GetDataSet());
    int items = 0;
    std::vector<std::string> itemIds;
    for (int row = 1; row <= all->GetRowCount(); ++row)
        if (all->GetAsString("parmid", row).size() == 5)
            itemIds.push_back(all->GetAsString("parmid", row));
    for (const std::string& item : itemIds) {
        ++items;
        ASSERT_EQ(table->GetJSGZInfo(std::stoi(item), "", out.get()), 1) << item;
        ASSERT_EQ(out->GetRowCount(), 3) << item;
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(out->GetAsString("parmid", k), item + "0" + std::to_string(k));
        // The first unit of the item's allowed list is a unit of its own.
        std::vector<std::string> allowed = qnstr::Split(out->GetAsString("initype", 1), "\\", false);
        ASSERT_FALSE(allowed.empty()) << item;
        int mode = 0;
        double factor = 0;
        EXPECT_EQ(CCalUnitManager::Instance()->CalUnitInfo(allowed[0], allowed, mode, factor), allowed[0]);
        EXPECT_EQ(mode, 3);
        EXPECT_EQ(factor, 1.0);
        // Every item names its base rule: as a default, or as the choice its
        // bill lines take up.
        EXPECT_FALSE(out->GetAsString("defvalue", 1).empty() && out->GetAsString("listdata", 1).empty()) << item;
    }
    EXPECT_GT(items, 50);
    // The items that the quantity rules name are there.
    for (int item : {10102, 10103, 10104, 10403, 10407, 10707, 30202, 30206, 50101, 50108, 50702, 60204, 71102, 80401, 80801}) {
        EXPECT_EQ(table->GetJSGZInfo(item, "", out.get()), 1) << item;
        EXPECT_EQ(out->GetRowCount(), 3) << item;
    }
    std::unique_ptr<NDataModelDataSet> wallRules(table->GetJSGZInfo(302));
    EXPECT_EQ(wallRules->GetRowCount(), 6);
    CCalUnitManager::Release();
}

}  // namespace
