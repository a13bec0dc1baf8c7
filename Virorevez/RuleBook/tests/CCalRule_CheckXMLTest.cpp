// The rule-file check: the three flat tables and the rewrite of the rule
// positions in 03DEJSGZ.ini (on the test's own copy of the file).
#include "RuleBook/CCalRule_CheckXML.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RuleTestData.h"
#include "TableCache/NDbDataSet.h"
#include "Win/Profile.h"

namespace {

using Strings = std::vector<std::string>;
const char* kRuleIni = "界面数据/03DEJSGZ.ini";

// Makes an empty set with the given fields in the given order; the caller owns it.
std::unique_ptr<NDataModelDataSet> NewSet(std::initializer_list<std::pair<const char*, int>> fields)
{
    auto set = std::make_unique<NDbDataSet>();
    for (const auto& [name, type] : fields)
        set->AddField(name, type, 0);
    return set;
}

using ruletest::Column;

// Gives each test three empty sets and a checker that holds plain pointers to them. The sets are
// declared before the checker, so they are destroyed after it.
struct CheckXML : ::testing::Test {
    void SetUp() override
    {
        checker.m_pComTypeDataSet = types.get();
        checker.m_pCalItemDataSet = items.get();
        checker.m_pCalAlgRuleDataSet = rules.get();
    }
    std::string Ini(const char* section, const char* key) const
    {
        return GetPrivateProfileString(section, key, "<none>", (qntest::DataHome() / kRuleIni).string());
    }
    std::unique_ptr<NDataModelDataSet> types =
        NewSet({{"comtypeid", 3}, {"comtypename", 15}, {"calitemstartrow", 3}, {"calitemcount", 3}});
    std::unique_ptr<NDataModelDataSet> items = NewSet(
        {{"calitemid", 3}, {"calitemname", 15}, {"fjcc", 15}, {"calalgrulestartrow", 3}, {"calalgrulecount", 3}});
    std::unique_ptr<NDataModelDataSet> rules = NewSet({{"calalgruleid", 3}, {"calalgrulename", 15}});
    CCalRule_CheckXML checker;
};

// Follows one small table through loading and rewriting. Loading unfolds it into types, items and
// rules, where a parent row stores the start row and count of its children. The rewrite then turns
// a position within an item into the id of the rule at that place.
TEST_F(CheckXML, UnfoldsTypesItemsAndRulesThenRewritesPositions)
{
    ruletest::RuleFolder folder;
    folder.Put("计算默认规则/SysDefRule.xml", R"(<R><SoftCode Code="x"/><Qiang>
  <I ParmID="301" ParmName="墙">
    <I ParmID="30101" ParmName="体积"><I ParmID="3010101"/><I ParmID="3010102"/><I ParmID="3010103"/></I>
    <I ParmID="30102" ParmName="模板"><I ParmID="3010201"/><I ParmID="3010205"/><I ParmID="3010203"/></I>
    <I ParmID="30103" ParmName="其他"><I ParmID="3010303"/></I>
  </I>
  <I ParmID="302" ParmName="空"/>
</Qiang></R>)");
    // Item 30101 appears under both Qiang and Zhu; only the Qiang entry is expected in its fjcc
    // text.
    folder.Put("计算默认规则/QDDE_FJCC.xml", R"(<R><Qiang>
  <I ComType="301"><I ComType="30101"><I ComType="3010101" Name="厚" Value="240"/></I>
  <I ComType="30102"><I ComType="3010201" Name="高" Value="3"/></I></I>
</Qiang><Zhu><I ComType="30101"><I ComType="3010199" Name="外" Value="1"/></I></Zhu></R>)");
    // Item 30101's position 6 lies past its five rules (it would name the
    // first rule of 30102); item 30102's position 2 is its own.
    ruletest::InstallFileOverride ini{kRuleIni,
                                      "[301]\r\n3010101=6\r\n3010102=1,5\r\n3010103=1,5\r\n"
                                      "3010201=2\r\n3010205=1,5\r\n3010203=\r\n3010303=abc\r\n"};

    ASSERT_EQ(checker.LoadJSGZXML("SysDefRule"), 1);
    EXPECT_EQ(Column(types.get(), "comtypeid"), (Strings{"301", "302"}));
    EXPECT_EQ(Column(types.get(), "comtypename"), (Strings{"墙", "空"}));
    // Type 302 has no items, so its start row is 0 rather than a row number.
    EXPECT_EQ(Column(types.get(), "calitemstartrow"), (Strings{"1", "0"}));
    EXPECT_EQ(Column(types.get(), "calitemcount"), (Strings{"3", "0"}));
    EXPECT_EQ(Column(items.get(), "calitemid"), (Strings{"30101", "30102", "30103"}));
    EXPECT_EQ(Column(items.get(), "calitemname"), (Strings{"体积", "模板", "其他"}));
    EXPECT_EQ(Column(items.get(), "fjcc"), (Strings{"厚\\240;", "高\\3;", ""}));
    // The items' rules lie one after another: 1 + 5 = 6 and 6 + 3 = 9.
    EXPECT_EQ(Column(items.get(), "calalgrulestartrow"), (Strings{"1", "6", "9"}));
    EXPECT_EQ(Column(items.get(), "calalgrulecount"), (Strings{"5", "3", "1"}));
    // Keys ending in 02 add 2000 and those in 03 add 3000, while 01 and 05 add nothing: "1,5"
    // under 3010102 gives 2001 and 2005, under 3010205 just 1 and 5. The empty list gives no rule,
    // and "abc" counts as 0, hence 3000.
    EXPECT_EQ(Column(rules.get(), "calalgruleid"),
              (Strings{"6", "2001", "2005", "3001", "3005", "2", "1", "5", "3000"}));
    EXPECT_EQ(Column(rules.get(), "calalgrulename"), Column(rules.get(), "calalgruleid"));

    checker.ReSetDEJSGZ();
    EXPECT_EQ(Ini("301", "3010101"), "6");     // not another item's rule
    // Item 30102 starts at rule row 6, so position 2 is row 7, which holds id 1.
    EXPECT_EQ(Ini("301", "3010201"), "1");     // the second rule of 30102
    EXPECT_EQ(Ini("301", "3010301"), "<none>");  // no position: nothing written
    // The rewrite touches only position keys; the number lists stay as written.
    EXPECT_EQ(Ini("301", "3010102"), "1,5");
}

TEST_F(CheckXML, LongRuleListsAreReadWhole)
{
    ruletest::RuleFolder folder;
    folder.Put("计算默认规则/SysDefRule.xml",
               R"(<R><Qiang><I ParmID="301"><I ParmID="30101"><I ParmID="3010102"/></I></I></Qiang></R>)");
    // 600 rule numbers, 2,399 characters: the last ones lie far past 1,000.
    std::string list;
    for (int n = 1; n <= 600; ++n)
        list += (n > 1 ? "," : "") + std::to_string(n);
    // The list must really be this long, or the checks below would prove nothing about long
    // values.
    ASSERT_GT(list.size(), 2000u);
    ruletest::InstallFileOverride ini{kRuleIni, "[301]\r\n3010102=" + list + "\r\n"};
    ASSERT_EQ(checker.LoadJSGZXML("SysDefRule"), 1);
    ASSERT_EQ(items->GetAsInteger("calalgrulecount", 1), 600);
    ASSERT_EQ(rules->GetRowCount(), 600);
    EXPECT_EQ(rules->GetAsInteger("calalgruleid", 1), 2001);
    // The last number of the list, 600 + 2000: a value cut short on reading would lose it.
    EXPECT_EQ(rules->GetAsInteger("calalgruleid", 600), 2600);
}

TEST_F(CheckXML, RuleNumbersWhoseIdDoesNotFitAreLeftOut)
{
    ruletest::RuleFolder folder;
    folder.Put("计算默认规则/SysDefRule.xml",
               R"(<R><Qiang><I ParmID="301"><I ParmID="30101"><I ParmID="3010102"/><I ParmID="3010103"/>)"
               R"(<I ParmID="3010101"/></I></I></Qiang></R>)");
    // 2147483647 + 2000 and 2147481000 + 3000 both exceed the largest int, so those two are
    // dropped while their neighbours 1 and 2 still give 2001 and 3002. Under 3010101 nothing is
    // added, so 2147483647 itself fits.
    ruletest::InstallFileOverride ini{kRuleIni, "[301]\r\n3010102=2147483647,1\r\n3010103=2147481000,2\r\n"
                                                "3010101=2147483647\r\n"};
    ASSERT_EQ(checker.LoadJSGZXML("SysDefRule"), 1);
    EXPECT_EQ(Column(rules.get(), "calalgruleid"), (Strings{"2001", "3002", "2147483647"}));
    // The count covers the kept rules only, so it agrees with the rows written.
    EXPECT_EQ(items->GetAsInteger("calalgrulecount", 1), 3);
}

TEST_F(CheckXML, RefusesWithoutTextRootOrSets)
{
    ruletest::RuleFolder folder;
    folder.Put("计算默认规则/SysDefRule.xml",
               R"(<R><S><I ParmID="301"><I ParmID="30101"><I ParmID="3010103"/></I></I></S></R>)");
    folder.Put("计算默认规则/Swl_SysDefRule.xml", "no xml");
    const std::string iniText = "[301]\r\n3010103=4,5\r\n3010101=2\r\n";
    ruletest::InstallFileOverride ini{kRuleIni, iniText};
    // Two different refusals: this key has no text, while the next one has text without a root
    // element.
    EXPECT_EQ(checker.LoadJSGZXML("NoKey"), 0);
    EXPECT_EQ(checker.LoadJSGZXML("Swl_SysDefRule"), 0);
    EXPECT_EQ(types->GetRowCount() + items->GetRowCount() + rules->GetRowCount(), 0);

    // With any one set missing, a load writes no row into the other two and
    // a rewrite leaves the file as it was, even over sets a load filled.
    NDataModelDataSet* CCalRule_CheckXML::*const members[] = {&CCalRule_CheckXML::m_pComTypeDataSet,
                                                               &CCalRule_CheckXML::m_pCalItemDataSet,
                                                               &CCalRule_CheckXML::m_pCalAlgRuleDataSet};
    for (auto member : members) {
        // The copy shares the fixture's sets, so a row written through it would show in the counts
        // below.
        CCalRule_CheckXML partial = checker;
        partial.*member = nullptr;
        EXPECT_EQ(partial.LoadJSGZXML("SysDefRule"), 0);
        EXPECT_EQ(types->GetRowCount() + items->GetRowCount() + rules->GetRowCount(), 0);
    }
    // The sets are filled now, so the refusals below come from the missing pointer and not from
    // empty tables.
    ASSERT_EQ(checker.LoadJSGZXML("SysDefRule"), 1);
    ASSERT_EQ(rules->GetRowCount(), 2);  // 3004 and 3005: position 2 is rule 3005
    for (auto member : members) {
        CCalRule_CheckXML partial = checker;
        partial.*member = nullptr;
        partial.ReSetDEJSGZ();
        // The whole text is compared, so a change to any key would show.
        EXPECT_EQ(ruletest::ReadFile(qntest::DataHome() / kRuleIni), iniText);
    }
    checker.ReSetDEJSGZ();
    // The complete checker does rewrite the same file, which shows that the unchanged text above
    // was due to the missing set.
    EXPECT_EQ(Ini("301", "3010101"), "3005");
}

// Runs the load and the rewrite on the installed rule files instead of small made-up ones.
TEST_F(CheckXML, InstalledFilesUnfoldAndRewrite)
{
    // The singletons keep a table once loaded, so they are released first to have the installed
    // files read.
    ruletest::ReleaseRuleTables();
    const std::string before = ruletest::ReadFile(qntest::DataHome() / kRuleIni);
    ruletest::InstallFileOverride keep{kRuleIni, before};
    ASSERT_EQ(checker.LoadJSGZXML("SysDefRule"), 1);
    ASSERT_GT(types->GetRowCount(), 30);
    ASSERT_EQ(items->GetAsString("calitemid", 1), "10101");
    EXPECT_EQ(items->GetAsString("fjcc", 1), "砼强度等级\\C30;浇筑方式\\泵送;");
    // 10101: position 1, additions 8 and 20, deductions 1, 2 and 3.
    EXPECT_EQ(items->GetAsInteger("calalgrulecount", 1), 6);
    // Row 1 is the position, rows 2 and 3 the additions 2008 and 2020, rows 4 to 6 the deductions
    // 3001 to 3003.
    EXPECT_EQ(rules->GetAsString("calalgruleid", 2), "2008");
    EXPECT_EQ(rules->GetAsString("calalgruleid", 6), "3003");
    checker.ReSetDEJSGZ();
    EXPECT_EQ(Ini("101", "1010101"), "1");
    EXPECT_EQ(Ini("302", "3020103"), "1,14,15,41");
}

}  // namespace
