#pragma once
// The rule library: calculation rule id (family*1,000,000 + rule number) to
// the rule object that computes it. The library owns every object handed to
// it, each exactly once however many ids or registration calls name it.

#include <unordered_map>
#include <unordered_set>
#include <vector>

class CCalAlgRule;

class CCalAlgRuleLib {
public:
    static CCalAlgRuleLib* Instance();
    // Deletes the library and its rule objects; nothing without one.
    static void Release();

    // Maps each id to `rule`; the library takes ownership of `rule`.
    void RegisterCalAlgRule(const std::vector<unsigned>& ids, CCalAlgRule* rule);
    // Drops every id of `rule` and deletes it (a plug-in whose code holds
    // the rule's class takes it back before it unloads); 0 when the library
    // does not own it.
    int RemoveCalAlgRule(CCalAlgRule* rule);
    // The rule of the id, or null; the library keeps it.
    CCalAlgRule* GetCalAlgRule(int id) const;

    void InitCalAlgRuleLib() {}

    CCalAlgRuleLib(const CCalAlgRuleLib&) = delete;
    CCalAlgRuleLib& operator=(const CCalAlgRuleLib&) = delete;

protected:
    CCalAlgRuleLib();
    virtual ~CCalAlgRuleLib();

private:
    std::unordered_map<int, CCalAlgRule*> m_rules;
    std::vector<CCalAlgRule*> m_owned;           // registration order
    std::unordered_set<CCalAlgRule*> m_ownedSet; // each object owned once
    static CCalAlgRuleLib* m_instance;
};
