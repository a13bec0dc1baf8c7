/*
 * Looks up rule names and component types in an ini file and keeps what it read for later calls. A
 * query goes through FindRuleInfo to the cache and, on a miss, to BuildRuleInfo, which reads the
 * file. Rule ids below 3000 and the rest use separate sections and caches. The caches own the
 * records, so a CRuleInfo pointer is valid only until Release().
 */
#include "RuleBook/CRuleDesc_Manager.h"

#include "ClassLib/StrUtil.h"
#include "ConvKit/Timing.h"
#include "RuleBookModule.h"
#include "ToolChest/QnMfcFun.h"

namespace {

std::string RuleDescPath()
{
    return QnMfc::Fun::GetSysDataPath(rulebook::ModuleHandle()) + "\\计算默认规则\\RuleDesc.ini";
}

std::vector<int> ToTypes(const std::string& text)
{
    std::vector<std::string> pieces;
    QnMfc::Fun::SplitCString(text, ",", pieces);
    std::vector<int> types;
    types.reserve(pieces.size());
    for (const std::string& piece : pieces)
        types.push_back(qnstr::Atoi(piece));
    return types;
}

}  // namespace

CRuleDesc_Manager* CRuleDesc_Manager::m_pInstance = nullptr;

CRuleDesc_Manager* CRuleDesc_Manager::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new CRuleDesc_Manager();
    return m_pInstance;
}

void CRuleDesc_Manager::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CRuleDesc_Manager::~CRuleDesc_Manager() = default;

const CRuleDesc_Manager::CRuleInfo* CRuleDesc_Manager::FindRuleInfo(int ruleId)
{
    auto& cache = ruleId < 3000 ? m_AddRules : m_DeductRules;
    auto it = cache.find(ruleId);
    if (it != cache.end())
        return it->second.get();
    return BuildRuleInfo(ruleId);
}

const CRuleDesc_Manager::CRuleInfo* CRuleDesc_Manager::BuildRuleInfo(int ruleId)
{
    const std::string file = RuleDescPath();
    const char* section = ruleId < 3000 ? "ZenJ" : "KouJ";
    // The section carries the thousands and the key the rest: 2008 reads TYPE8 in ZenJ, 3003 reads
    // TYPE3 in KouJ.
    const int n = ruleId % 1000;
    std::string name, types;
    // Both keys are read before a slot is made, so a rule that fails leaves nothing in the cache
    // and is looked up again next time.
    if (!QnMfc::Fun::ReadIniFileInfo(section, qnstr::Format("TYPE%d", n), name, file))
        return nullptr;
    if (!QnMfc::Fun::ReadIniFileInfo(section, qnstr::Format("ComType%d", n), types, file))
        return nullptr;
    auto& cache = ruleId < 3000 ? m_AddRules : m_DeductRules;
    auto& slot = cache[ruleId];
    slot = std::make_unique<CRuleInfo>(ruleId, name, ToTypes(types));
    return slot.get();
}

int CRuleDesc_Manager::GetCalRule_ComType(int comType, int ruleId, std::vector<int>& types)
{
    CTiming timing("CRuleDesc_Manager::GetCalRule_ComType", true, "全局统计", false);
    const CRuleInfo* info = FindRuleInfo(ruleId);
    if (info == nullptr)
        return 0;
    types.insert(types.end(), info->m_ComTypes.begin(), info->m_ComTypes.end());
    // A 0 stands for the caller's own type and is replaced in the caller's list only; the cached 0
    // stays for the next comType. The loop covers the whole list, including entries present before
    // the call.
    for (int& type : types)
        if (type == 0)
            type = comType;
    return 1;
}

int CRuleDesc_Manager::GetCalRuleName(int ruleId, std::string& name)
{
    CTiming timing("CRuleDesc_Manager::GetCalRuleName", true, "CRuleDesc_Manager", false);
    const CRuleInfo* info = FindRuleInfo(ruleId);
    if (info == nullptr)
        return 0;
    name = info->m_strName;
    return 1;
}

int CRuleDesc_Manager::GetDefRelationComType(int comType, std::vector<int>& types)
{
    CTiming timing("CRuleDesc_Manager::GetDefRelationComType", true, "CRuleDesc_Manager", false);
    // A missing key is cached as an empty relation, so the file is read once per comType and the
    // answer is 1 either way.
    auto& slot = m_Relations[comType];
    if (!slot) {
        std::string text;
        std::vector<int> related;
        if (QnMfc::Fun::ReadIniFileInfo("DefRel", qnstr::Format("RelComType%d", comType), text,
                                        RuleDescPath()))
            related = ToTypes(text);
        slot = std::make_unique<Relation>(Relation{comType, std::move(related)});
    }
    types.insert(types.end(), slot->types.begin(), slot->types.end());
    return 1;
}
