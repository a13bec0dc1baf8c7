// Singleton released at RuleBook's unload (one of its ten table singletons,
// the last one released).
//
// CRuleDesc_Manager: rule names and the component types a rule works against,
// and the default related types of a component type, from
// "<data folder>\计算默认规则\RuleDesc.ini":
//   [ZenJ]  rule ids below 3000    TYPEn=name   ComTypen=types
//   [KouJ]  rule ids from 3000     TYPEn=name   ComTypen=types
//   [DefRel]                       RelComType<type>=types
// with n = rule id % 1000 and types a comma-separated list of type ids; 0
// stands for the asking type (a piece that is no number reads as 0). A rule is
// described when both its TYPE and ComType keys exist. Answers are cached per
// rule id and per type for the life of the singleton; undescribed rules are
// not cached.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CRuleDesc_Manager {
public:
    class CRuleInfo {
    public:
        CRuleInfo(int id, std::string name, std::vector<int> types)
            : m_nRuleId(id), m_strName(std::move(name)), m_ComTypes(std::move(types))
        {
        }
        virtual ~CRuleInfo() = default;

        int m_nRuleId;
        std::string m_strName;
        std::vector<int> m_ComTypes;
    };

    static CRuleDesc_Manager* Instance();
    static void Release();

    // Appends the rule's types to `types`, then replaces every 0 in `types`
    // (also one it held before) by `comType`; 1. 0 and `types` untouched when
    // the rule is not described.
    int GetCalRule_ComType(int comType, int ruleId, std::vector<int>& types);
    // 1 and the rule's name; 0 and `name` untouched when not described.
    int GetCalRuleName(int ruleId, std::string& name);
    // Appends the default related types of `comType` (none when the file
    // lists none); always 1.
    int GetDefRelationComType(int comType, std::vector<int>& types);

    virtual ~CRuleDesc_Manager();
    CRuleDesc_Manager(const CRuleDesc_Manager&) = delete;
    CRuleDesc_Manager& operator=(const CRuleDesc_Manager&) = delete;

protected:
    CRuleDesc_Manager() = default;

private:
    const CRuleInfo* FindRuleInfo(int ruleId);
    const CRuleInfo* BuildRuleInfo(int ruleId);

    struct Relation {
        int comType;
        std::vector<int> types;
    };

    std::map<int, std::unique_ptr<CRuleInfo>> m_AddRules;     // ids below 3000
    std::map<int, std::unique_ptr<CRuleInfo>> m_DeductRules;  // ids from 3000
    std::map<int, std::unique_ptr<Relation>> m_Relations;
    static CRuleDesc_Manager* m_pInstance;
};
