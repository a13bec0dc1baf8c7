// The installed type trees, default rules and rule descriptions against one
// table of types, items and rules (data/InstalledRules.txt), read through
// the loaders of this module.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CGJType_ListArray.h"
#include "RuleBook/CGJ_GJType_ListArray.h"
#include "RuleBook/CQDDEManagers.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "RuleBook/CSL_GJComTypeTreeManager.h"
#include "RuleTestData.h"
#include "TableCache/NDataModelDataSet.h"

namespace {

using Ints = std::vector<int>;

struct Family {
    std::set<int> rules;  // base, addition and deduction numbers together
};
struct Type {
    int id;
    std::string name, trees;
};
struct Item {
    int id;
    std::string unit;
    int base;
    std::string word;
};
struct Rule {
    int id;
    std::string name;
    Ints types;
};

struct Table {
    std::map<int, Family> families;
    std::vector<Type> types;
    std::vector<Item> items;
    std::vector<Rule> rules;
};

// "1012-1102,2020" -> every number of the ranges; "-" -> none.
void AddRanges(const std::string& text, std::set<int>& out)
{
    if (text == "-")
        return;
    for (const std::string& piece : qnstr::Split(text, ",", false)) {
        const auto dash = piece.find('-');
        const int first = std::stoi(piece.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(piece.substr(dash + 1));
        for (int n = first; n <= last; ++n)
            out.insert(n);
    }
}

Ints ParseInts(const std::string& text)
{
    Ints out;
    for (const std::string& piece : qnstr::Split(text, ",", false))
        out.push_back(std::stoi(piece));
    return out;
}

Table ReadTable()
{
    Table t;
    std::ifstream in(std::string(QN_TEST_DATA) + "/InstalledRules.txt");
    EXPECT_TRUE(in) << "InstalledRules.txt";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "family") {
            int family = 0;
            std::string base, add, ded;
            fields >> family >> base >> add >> ded;
            for (const std::string* r : {&base, &add, &ded})
                AddRanges(*r, t.families[family].rules);
        } else if (kind == "type") {
            Type type;
            fields >> type.id >> type.name >> type.trees;
            t.types.push_back(type);
        } else if (kind == "item") {
            Item item;
            fields >> item.id >> item.unit >> item.base >> item.word;
            t.items.push_back(item);
        } else if (kind == "rule") {
            Rule rule;
            std::string types;
            fields >> rule.id >> rule.name >> types;
            rule.types = ParseInts(types);
            t.rules.push_back(rule);
        } else {
            ADD_FAILURE() << "unknown record: " << line;
        }
    }
    return t;
}

void ReleaseAll()
{
    ruletest::ReleaseRuleTables();
    CGJType_ListArray::Release();
    CGJ_GJType_ListArray::Release();
    CSL_GJComTypeTreeManager::Release();
}

class InstalledData : public ::testing::Test {
protected:
    void SetUp() override { ReleaseAll(); }
    void TearDown() override { ReleaseAll(); }
    Table table = ReadTable();
};

// One default item as a rule file holds it: its rows by parameter number.
struct InstalledItem {
    int type = 0;
    std::string name;
    std::map<int, std::string> defvalue, listdata, initype;  // parameter 1..3
};

// Every item of a rule file, read with the rule loader; also the types'
// names (the level-1 rows).
void ReadRuleFile(NDataModelDataSet* set, std::map<int, InstalledItem>& items, std::map<int, std::string>& types)
{
    for (int row = 1; row <= set->GetRowCount(); ++row) {
        const std::string id = set->GetAsString("parmid", row);
        if (id.size() == 3) {
            types[std::stoi(id)] = set->GetAsString("parmname", row);
        } else if (id.size() == 5) {
            InstalledItem& item = items[std::stoi(id)];
            item.type = std::stoi(id.substr(0, 3));
            item.name = set->GetAsString("parmname", row);
        } else if (id.size() == 7) {
            InstalledItem& item = items[std::stoi(id.substr(0, 5))];
            const int k = std::stoi(id.substr(5));
            item.defvalue[k] = set->GetAsString("defvalue", row);
            item.listdata[k] = set->GetAsString("listdata", row);
            item.initype[k] = set->GetAsString("initype", row);
        }
    }
}

// The rule numbers the run makes of an item's parameters: a base rule is
// taken as written, an addition n becomes 2000 + n and a deduction 3000 + n.
Ints RuleNumbers(const std::string& text, int parameter)
{
    Ints out;
    for (int n : ParseInts(text))
        out.push_back(parameter == 1 ? n : parameter * 1000 + n);
    return out;
}

TEST_F(InstalledData, TypeTreesNameTypesAsTheTable)
{
    for (const Type& type : table.types) {
        SCOPED_TRACE(type.id);
        std::string name;
        if (type.trees.find('Q') != std::string::npos) {
            EXPECT_EQ(CGJType_ListArray::Instance()->GetComTypeName(type.id, name), 1);
            EXPECT_EQ(name, type.name) << "quantity list";
        }
        if (type.trees.find('R') != std::string::npos) {
            name.clear();
            EXPECT_EQ(CGJ_GJType_ListArray::Instance()->GetComTypeName(type.id, name), 1);
            EXPECT_EQ(name, type.name) << "rebar list";
        }
        if (type.trees.find('S') != std::string::npos) {
            name.clear();
            EXPECT_EQ(CSL_GJComTypeTreeManager::Instance()->GetComTypeName(type.id, name), 1);
            EXPECT_EQ(name, type.name) << "rebar and quantity tree";
        }
    }
}

// Both rule files: every type is named as in the quantity tree, every item
// has its three parameters, each rule once, in the form the run reads, and
// naming a rule object of the type's family and a described rule.
TEST_F(InstalledData, DefaultRulesNameServedAndDescribedRules)
{
    CQDDE_JSGZManager rules;
    CQDDE_SWLManager quantities;
    ASSERT_EQ(rules.LoadXML("SysDefRule", ""), 1);
    ASSERT_EQ(quantities.LoadXML("Swl_SysDefRule", ""), 1);
    CRuleDesc_Manager* desc = CRuleDesc_Manager::Instance();
    for (NDataModelDataSet* set : {rules.m_pDataSet, quantities.m_pDataSet}) {
        const char* file = set == rules.m_pDataSet ? "SysDefRule" : "Swl_SysDefRule";
        std::map<int, InstalledItem> items;
        std::map<int, std::string> types;
        ReadRuleFile(set, items, types);
        ASSERT_FALSE(items.empty()) << file;
        for (const auto& [type, name] : types) {
            std::string treeName;
            EXPECT_EQ(CGJType_ListArray::Instance()->GetComTypeName(type, treeName), 1) << file << " " << type;
            EXPECT_EQ(treeName, name) << file << " " << type;
        }
        for (const auto& [id, item] : items) {
            SCOPED_TRACE(std::string(file) + " " + std::to_string(id));
            ASSERT_EQ(item.defvalue.size(), 3u);
            EXPECT_TRUE(types.count(item.type));
            const std::set<int>& served = table.families[item.type / 100].rules;
            std::set<int> seen;
            // An item lists its rules as defaults, which every line runs, or,
            // with no defaults at all, as the choices its bill lines take up
            // in their override text.
            const bool chosen = item.defvalue.at(1).empty() && item.defvalue.at(2).empty() && item.defvalue.at(3).empty();
            for (int k = 1; k <= 3; ++k) {
                const Ints defaults = RuleNumbers(chosen ? item.listdata.at(k) : item.defvalue.at(k), k);
                if (k == 1) {
                    EXPECT_EQ(defaults.size(), 1u) << "one base rule";
                }
                // The choices are joined to the defaults: a rule in both runs twice.
                for (int n : chosen ? Ints{} : RuleNumbers(item.listdata.at(k), k))
                    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), n), 0) << "listed twice: " << n;
                for (int n : defaults) {
                    EXPECT_EQ(n / 1000, k) << "rule " << n << " in parameter " << k;
                    EXPECT_TRUE(seen.insert(n).second) << "rule " << n << " twice";
                    EXPECT_TRUE(served.count(n)) << "no rule object serves " << n;
                    std::string name;
                    EXPECT_EQ(desc->GetCalRuleName(n, name), 1) << "rule " << n << " not described";
                }
            }
        }
    }
}

TEST_F(InstalledData, ItemsMeasureWhatTheTableSays)
{
    CQDDE_JSGZManager rules;
    CQDDE_SWLManager quantities;
    ASSERT_EQ(rules.LoadXML("SysDefRule", ""), 1);
    ASSERT_EQ(quantities.LoadXML("Swl_SysDefRule", ""), 1);
    for (NDataModelDataSet* set : {rules.m_pDataSet, quantities.m_pDataSet}) {
        std::map<int, InstalledItem> items;
        std::map<int, std::string> types;
        ReadRuleFile(set, items, types);
        for (const Item& expected : table.items) {
            SCOPED_TRACE(expected.id);
            ASSERT_TRUE(items.count(expected.id));
            const InstalledItem& item = items.at(expected.id);
            EXPECT_NE(item.name.find(expected.word), std::string::npos) << item.name;
            const std::string& base = item.defvalue.at(1).empty() ? item.listdata.at(1) : item.defvalue.at(1);
            EXPECT_EQ(base, std::to_string(expected.base));
            const std::vector<std::string> units = qnstr::Split(item.initype.at(1), "\\", false);
            ASSERT_FALSE(units.empty());
            EXPECT_EQ(units[0], expected.unit);
        }
    }
}

TEST_F(InstalledData, RulesAreDescribedAsTheTableSays)
{
    CRuleDesc_Manager* desc = CRuleDesc_Manager::Instance();
    for (const Rule& rule : table.rules) {
        SCOPED_TRACE(rule.id);
        std::string name;
        EXPECT_EQ(desc->GetCalRuleName(rule.id, name), 1);
        EXPECT_EQ(name, rule.name);
        Ints types;
        EXPECT_EQ(desc->GetCalRule_ComType(0, rule.id, types), 1);  // type 0 keeps the 0 entries
        EXPECT_EQ(types, rule.types);
    }
}

}  // namespace
