#include "QuantCore/CalAlgRuleLib.h"

#include "QuantCore/CalAlgRule.h"

#include <algorithm>

CCalAlgRuleLib* CCalAlgRuleLib::m_instance = nullptr;

CCalAlgRuleLib* CCalAlgRuleLib::Instance()
{
    if (!m_instance)
        m_instance = new CCalAlgRuleLib;
    return m_instance;
}

void CCalAlgRuleLib::Release()
{
    delete m_instance;
    m_instance = nullptr;
}

CCalAlgRuleLib::CCalAlgRuleLib()
{
    m_rules.reserve(10);
    InitCalAlgRuleLib();
}

CCalAlgRuleLib::~CCalAlgRuleLib()
{
    m_rules.clear();
    for (CCalAlgRule* rule : m_owned)
        delete rule;
    m_owned.clear();
    m_ownedSet.clear();
}

void CCalAlgRuleLib::RegisterCalAlgRule(const std::vector<unsigned>& ids, CCalAlgRule* rule)
{
    // An object handed over again (in another call) is still owned once.
    if (rule && m_ownedSet.insert(rule).second)
        m_owned.push_back(rule);
    for (unsigned id : ids)
        m_rules[static_cast<int>(id)] = rule;
}

CCalAlgRule* CCalAlgRuleLib::GetCalAlgRule(int id) const
{
    auto it = m_rules.find(id);
    return it == m_rules.end() ? nullptr : it->second;
}

int CCalAlgRuleLib::RemoveCalAlgRule(CCalAlgRule* rule)
{
    if (!rule || !m_ownedSet.erase(rule)) return 0;
    std::erase(m_owned, rule);
    std::erase_if(m_rules, [rule](const auto& entry) { return entry.second == rule; });
    delete rule;
    return 1;
}
