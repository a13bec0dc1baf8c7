#pragma once
// Running one rule object on an item and reading back the values it left,
// and swapping the installed rule descriptions for a test's own.
#include <gtest/gtest.h>

#include <string>

#include "QuantCore/CalAlgRule.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "TestKit/TestKit.h"

namespace sfrules {

// The values one rule run left, with its result.
struct RuleValues {
    int result;
    double volume, area, length;
    std::string formula;
};

inline RuleValues RunRule(CCalAlgRule& rule, CCalEntity* entity, CCalItem* item, int ruleId)
{
    rule.InitValue();
    const int r = rule.DoCal(entity, item, ruleId);
    return {r, rule.GetVolume(), rule.GetArea(), rule.GetLength(), rule.GetCalFormula()};
}

inline void ExpectNoValues(const RuleValues& v, const std::string& what)
{
    EXPECT_EQ(v.volume, 0.0) << what;
    EXPECT_EQ(v.area, 0.0) << what;
    EXPECT_EQ(v.length, 0.0) << what;
    EXPECT_EQ(v.formula, "") << what;
}

// The rule descriptions read as `text` while the scope lives; the installed
// file comes back after it.
class RuleDescScope {
public:
    explicit RuleDescScope(const std::string& text) : m_saved(qntest::ReadFile(Path()))
    {
        qntest::WriteFile(Path(), text);
        CRuleDesc_Manager::Release();
    }
    ~RuleDescScope()
    {
        CRuleDesc_Manager::Release();
        qntest::WriteFile(Path(), m_saved);
    }
    RuleDescScope(const RuleDescScope&) = delete;
    RuleDescScope& operator=(const RuleDescScope&) = delete;

private:
    static std::filesystem::path Path() { return qntest::DataHome() / "计算默认规则/RuleDesc.ini"; }
    std::string m_saved;
};

}  // namespace sfrules
