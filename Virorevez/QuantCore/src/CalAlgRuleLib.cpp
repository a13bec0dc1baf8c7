#include "QuantCore/CalAlgRuleLib.h"

#include "QuantCore/CalAlgRule.h"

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
