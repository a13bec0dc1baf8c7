// Rule descriptions: sections by rule group, 0 for the asking type, caching,
// default relations, and the installed descriptions of the installed rules.
#include "RuleBook/CRuleDesc_Manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "RuleBook/CQDDEManagers.h"
#include "RuleTestData.h"
#include "TableCache/NDataModelDataSet.h"

namespace {

using Ints = std::vector<int>;
// Installs a small description file and checks how CRuleDesc_Manager finds a rule's name and
// related types in it. A rule id is split into a group, which picks the section, and a number:
// 3005 is number 5 in KouJ, while 1005 and 2005 are both number 5 in ZenJ. Answers are kept in the
// shared instance until Release, so the fixture releases it around each test. The last test asks
// the installed file about the rules that the installed rule table names.
const char* kDescFile = "计算默认规则/RuleDesc.ini";

// TYPE7 has no ComType7 and ComType9 is empty, which are different cases: the first counts as not
// described, the second as described without types.
const char* kDesc =
    "[ZenJ]\r\nTYPE5=增五\r\nComType5=0,301\r\nTYPE999=末\r\nComType999=1\r\nTYPE7=缺类型\r\n"
    "[KouJ]\r\nTYPE5=扣五\r\nComType5=0,301,0\r\nTYPE0=零\r\nComType0=abc,201\r\nTYPE9=空\r\nComType9=\r\n"
    "[DefRel]\r\nRelComType301=201,101\r\n";

// The file member is built before SetUp runs, so the first Instance call after the release reads
// this text. Without the releases, descriptions cached by one test would answer in the next.
struct RuleDesc : ::testing::Test {
    void SetUp() override { CRuleDesc_Manager::Release(); }
    void TearDown() override { CRuleDesc_Manager::Release(); }
    ruletest::InstallFileOverride file{kDescFile, kDesc};
};

// Types are appended to the caller's list and duplicates stay. A 0 stands for the asking type, so
// 0,301,0 asked by 302 gives 302, 301, 302.
TEST_F(RuleDesc, TypesOfARule)
{
    struct Case {
        int comType, rule;
        Ints before;
        int result;
        Ints after;
    } cases[] = {
        {302, 3005, {}, 1, {302, 301, 302}},
        {302, 1005, {}, 1, {302, 301}},
        {205, 2005, {}, 1, {205, 301}},
        {302, 2999, {}, 1, {1}},
        {401, 3000, {}, 1, {401, 201}},  // a piece that is no number is the asking type
        {302, 3009, {8}, 1, {8}},        // described without types
        {302, 3005, {0, 7}, 1, {302, 7, 302, 301, 302}},
        {302, 1007, {0, 7}, 0, {0, 7}},  // TYPE without ComType
        {302, 3006, {0}, 0, {0}},
    };
    for (const Case& c : cases) {
        Ints types = c.before;
        EXPECT_EQ(CRuleDesc_Manager::Instance()->GetCalRule_ComType(c.comType, c.rule, types), c.result) << c.rule;
        EXPECT_EQ(types, c.after) << c.rule;
    }
    std::string name = "keep";
    EXPECT_EQ(CRuleDesc_Manager::Instance()->GetCalRuleName(3005, name), 1);
    EXPECT_EQ(name, "扣五");
    EXPECT_EQ(CRuleDesc_Manager::Instance()->GetCalRuleName(1005, name), 1);
    EXPECT_EQ(name, "增五");
    name = "keep";
    EXPECT_EQ(CRuleDesc_Manager::Instance()->GetCalRuleName(1007, name), 0);
    EXPECT_EQ(name, "keep");
}

// Fills the cache from the first file, swaps the file, and then shows which answers stay old and
// which are read again.
TEST_F(RuleDesc, DescriptionsAreCachedPerRuleId)
{
    CRuleDesc_Manager* desc = CRuleDesc_Manager::Instance();
    Ints types;
    ASSERT_EQ(desc->GetCalRule_ComType(302, 1005, types), 1);
    ASSERT_EQ(desc->GetCalRule_ComType(302, 1007, types = {}), 0);
    Ints related;
    // A type without a relation entry still returns 1, and this empty answer is cached as well.
    // That is why 305 stays empty below although the new file gives it 201.
    ASSERT_EQ(desc->GetDefRelationComType(305, related), 1);
    EXPECT_TRUE(related.empty());
    ASSERT_EQ(desc->GetDefRelationComType(301, related), 1);
    EXPECT_EQ(related, (Ints{201, 101}));

    ruletest::InstallFileOverride changed{kDescFile,
                                          "[ZenJ]\nTYPE5=新\nComType5=401\nTYPE7=七\nComType7=0\n"
                                          "[DefRel]\nRelComType305=201\nRelComType301=9\n"};
    std::string name;
    EXPECT_EQ(desc->GetCalRuleName(1005, name), 1);
    EXPECT_EQ(name, "增五");  // cached
    EXPECT_EQ(desc->GetCalRuleName(2005, name), 1);
    EXPECT_EQ(name, "新");    // another id, read now
    EXPECT_EQ(desc->GetCalRule_ComType(302, 1007, types = {}), 1);  // undescribed ids are read again
    EXPECT_EQ(types, (Ints{302}));
    EXPECT_EQ(desc->GetDefRelationComType(305, related = {}), 1);
    EXPECT_TRUE(related.empty());
    // The cached 201,101 is appended behind the 5, and the new file's 9 is not seen.
    EXPECT_EQ(desc->GetDefRelationComType(301, related = {5}), 1);
    EXPECT_EQ(related, (Ints{5, 201, 101}));

    // Dropping the instance drops its cache, so the same id now gives the new name.
    CRuleDesc_Manager::Release();
    EXPECT_EQ(CRuleDesc_Manager::Instance()->GetCalRuleName(1005, name), 1);
    EXPECT_EQ(name, "新");
}

TEST_F(RuleDesc, MissingFileDescribesNothing)
{
    std::filesystem::remove(qntest::DataHome() / kDescFile);
    Ints types{0};
    std::string name = "keep";
    EXPECT_EQ(CRuleDesc_Manager::Instance()->GetCalRule_ComType(302, 3005, types), 0);
    EXPECT_EQ(types, (Ints{0}));
    EXPECT_EQ(CRuleDesc_Manager::Instance()->GetCalRuleName(3005, name), 0);
    EXPECT_EQ(name, "keep");
    // Relations return 1 even without a file, unlike the rule queries, and a 0 in the list is not
    // replaced here.
    EXPECT_EQ(CRuleDesc_Manager::Instance()->GetDefRelationComType(301, types), 1);
    EXPECT_EQ(types, (Ints{0}));
}

// Every addition and deduction that an installed rule names is described,
// and the neighbour types the quantity rules rely on are there.
TEST(RuleDescInstalled, EveryInstalledRuleIsDescribed)
{
    ruletest::ReleaseRuleTables();
    CQDDE_JSGZManager rules;
    ASSERT_EQ(rules.LoadXML("SysDefRule", ""), 1);
    std::set<int> ids;
    for (int row = 1; row <= rules.m_pDataSet->GetRowCount(); ++row) {
        const std::string parmId = rules.m_pDataSet->GetAsString("parmid", row);
        // Seven digits mark a parameter row; type and rule rows have shorter numbers and no
        // default value.
        if (parmId.size() != 7)
            continue;
        // The last two digits of the parameter give the group, and its defaults are numbers within
        // that group: 3010103 with "1,14" gives 3001 and 3014. Group 1 numbers are used as they
        // are.
        const int group = std::stoi(parmId.substr(5));
        for (const std::string& n : qnstr::Split(rules.m_pDataSet->GetAsString("defvalue", row), ",", false))
            ids.insert((group == 1 ? 0 : group * 1000) + std::stoi(n));
    }
    // Guards the loop below, which would pass without checking anything if no ids had been
    // collected.
    ASSERT_GT(ids.size(), 40u);
    CRuleDesc_Manager* desc = CRuleDesc_Manager::Instance();
    for (int id : ids) {
        std::string name;
        EXPECT_EQ(desc->GetCalRuleName(id, name), 1) << id;
        EXPECT_FALSE(name.empty()) << id;
    }
    struct Case {
        int comType, rule;
        Ints types;
    } cases[] = {
        {302, 3001, {302}},
        {302, 3015, {201, 202, 205}},
        {302, 3072, {101, 102, 106}},
        {305, 3037, {601, 602, 603, 604, 605, 606}},
        {101, 3022, {106}},
        {501, 3045, {104, 501, 502, 503}},
        {507, 3100, {507, 510, 511}},
        {301, 2028, {301}},
    };
    for (const Case& c : cases) {
        Ints types;
        // The list starts empty for each case because the call appends; the comparison covers the
        // order of the types too.
        EXPECT_EQ(desc->GetCalRule_ComType(c.comType, c.rule, types), 1) << c.rule;
        EXPECT_EQ(types, c.types) << c.rule;
    }
    // This test does not use the fixture, so it drops the installed descriptions from the shared
    // instance itself.
    CRuleDesc_Manager::Release();
}

}  // namespace
