// The physical-quantity rule table answers as the calculation-rule table,
// with "output" copied by the type query only.
#include "RuleBook/CQDDE_SWL_Controler.h"

#include <gtest/gtest.h>

#include <memory>

#include "ProjectDb/RuleDataSets.h"
#include "RuleTestData.h"
#include "TableCache/NDataModelDataSet.h"

namespace {

// Loads a small quantity-rule file and puts the rule, type, text and unit queries of
// CQDDE_SWL_Controler to it, then repeats some of them on the installed table. The rule query
// fills a set that the caller passes in, while the type query returns a new set that the caller
// must delete. The text and unit queries hand their answer back through a string and report 1 or
// 0.
TEST(SWLTable, RuleAndTypeQueries)
{
    ruletest::RuleFolder folder;
    folder.Put("计算默认规则/Swl_SysDefRule.xml", R"(<R><SoftCode Code="Q"/><S>
  <I ParmID="301" OutPut="1">
    <I ParmID="30101" OutPut="0"><I ParmID="3010101" OutPut="1" IniType="m3"/><I ParmID="3010103"/></I>
    <I ParmID="30102" OutPut="1"/>
  </I></S></R>)");
    CQDDE_SWL_Controler* table = CQDDE_SWL_Controler::Instance();
    EXPECT_EQ(table->GetSoftCode(), "Q");
    std::unique_ptr<NDataModelDataSet> out(CDE_SWL_Com::GetDataSet());
    // Parameter 3010103 is overridden twice and the first value, 5, is kept.
    ASSERT_EQ(table->GetSWLInfo(30101, "3010103\\5;3010103\\6", out.get()), 1);
    ASSERT_EQ(out->GetRowCount(), 2);
    EXPECT_EQ(out->GetAsString("parmid", 1), "3010101");
    // The table row has OutPut 1, but the rule query leaves the field empty. Read the flag through
    // the type query below.
    EXPECT_EQ(out->GetAsString("output", 1), "");
    EXPECT_EQ(out->GetAsString("value", 2), "5");
    std::string text;
    ASSERT_EQ(table->GetSWL_String(out.get(), text), 1);
    // A parameter without a value still writes its id and backslash, so the text names all rows of
    // the result.
    EXPECT_EQ(text, "3010101\\;3010103\\5;");

    // Type 301 lists its rules 30101 and 30102, without its own row or the parameters.
    std::unique_ptr<NDataModelDataSet> rules(table->GetSWLInfo(301));
    ASSERT_EQ(rules->GetRowCount(), 2);
    EXPECT_EQ(rules->GetAsString("output", 1), "0");
    EXPECT_EQ(rules->GetAsString("output", 2), "1");

    std::string unit;
    EXPECT_EQ(table->GetSWL_AllowUnit(999999, unit), 0);
    EXPECT_EQ(table->GetSWL_AllowUnit(3010101, unit), 1);
    EXPECT_EQ(unit, "m3");
    ruletest::MessageLog log;
    // A number below five digits leaves the two rows in place, while a type without rows clears
    // them and logs a message.
    EXPECT_EQ(table->GetSWLInfo(9999, "", out.get()), 0);
    EXPECT_EQ(out->GetRowCount(), 2);
    EXPECT_EQ(table->GetSWLInfo(40101, "", out.get()), 0);
    EXPECT_EQ(out->GetRowCount(), 0);
    EXPECT_TRUE(log.Shows("获取计算规则出错!40101"));
}

TEST(SWLTable, InstalledParametersAnswerTheirAllowedUnits)
{
    ruletest::ReleaseRuleTables();
    CQDDE_SWL_Controler* table = CQDDE_SWL_Controler::Instance();
    std::unique_ptr<NDataModelDataSet> out(CDE_SWL_Com::GetDataSet());
    // The lambdas fit this table's method names to the helper that also checks the
    // calculation-rule table, so both are held to the same answers.
    ruletest::ExpectEveryParameterAnswers(
        table->GetQDDESWLDataSet(), out.get(),
        [&](int id, std::string& unit) { return table->GetSWL_AllowUnit(id, unit); },
        [&](int rule, NDataModelDataSet* set) { return table->GetSWLInfo(rule, "", set); });
}

TEST(SWLTable, InstalledItemsCarryExportFlags)
{
    ruletest::ReleaseRuleTables();
    CQDDE_SWL_Controler* table = CQDDE_SWL_Controler::Instance();
    std::unique_ptr<NDataModelDataSet> out(CDE_SWL_Com::GetDataSet());
    ASSERT_EQ(table->GetSWLInfo(30201, "", out.get()), 1);
    EXPECT_EQ(out->GetRowCount(), 3);
    // The installed type 101 has both flag values, so a query that dropped output or filled in a
    // constant would fail on one of the two rows.
    std::unique_ptr<NDataModelDataSet> beamItems(table->GetSWLInfo(101));
    ASSERT_EQ(beamItems->GetRowCount(), 4);
    EXPECT_EQ(beamItems->GetAsString("output", 1), "1");
    EXPECT_EQ(beamItems->GetAsString("output", 4), "0");
}

}  // namespace
