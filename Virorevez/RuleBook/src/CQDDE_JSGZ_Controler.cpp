/*
 * Answers rule queries from one table that is loaded when the lazily made singleton is
 * constructed. Each query hands that table to the shared rulebook functions together with this
 * table's column indices or target set. m_pDataSet is only borrowed from m_Manager, so it is valid
 * as long as the instance is.
 */
#include "RuleBook/CQDDE_JSGZ_Controler.h"

#include "ConvKit/Timing.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleTableQueries.h"

namespace {

// The order must match the fields of RuleColumns: all are int, so two swapped indices would still
// compile.
const rulebook::RuleColumns kJsgzColumns{
    CQDDE_JSGZ_Com::id_Index,       CQDDE_JSGZ_Com::ParmID_Index,   CQDDE_JSGZ_Com::ParmName_Index,
    CQDDE_JSGZ_Com::Value_Index,    CQDDE_JSGZ_Com::DefValue_Index, CQDDE_JSGZ_Com::ListData_Index,
    CQDDE_JSGZ_Com::IniType_Index,  CQDDE_JSGZ_Com::Desc_Index,
};

}  // namespace

CQDDE_JSGZ_Controler* CQDDE_JSGZ_Controler::m_pInstance = nullptr;

CQDDE_JSGZ_Controler* CQDDE_JSGZ_Controler::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new CQDDE_JSGZ_Controler();
    return m_pInstance;
}

// Clearing the pointer lets the next Instance() load the table again; pointers handed out earlier
// are dead.
void CQDDE_JSGZ_Controler::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CQDDE_JSGZ_Controler::CQDDE_JSGZ_Controler()
{
    InitJSGZInfo();
}

CQDDE_JSGZ_Controler::~CQDDE_JSGZ_Controler() = default;

void CQDDE_JSGZ_Controler::InitJSGZInfo()
{
    m_Manager.LoadXML(CGridFaceManager::SysDefRule, "");
    m_pDataSet = m_Manager.m_pDataSet;
    m_strSoftCode = m_Manager.GetSoftCode();
}

// Answers 1 even on a miss, so callers must test `row`, which is then -1.
int CQDDE_JSGZ_Controler::FindJSGZDataSetRow(int id, int& row)
{
    row = rulebook::FindSortedIdRow(m_pDataSet, id);
    return 1;
}

int CQDDE_JSGZ_Controler::GetJSGZInfo(int ruleId, std::string overrides, NDataModelDataSet* out)
{
    CTiming timing("CQDDE_JSGZ_Controler::GetJSGZInfo", true, "CQDDE_JSGZ_Controler", false);
    return rulebook::GetRuleInfo(m_pDataSet, kJsgzColumns, ruleId, overrides, out);
}

NDataModelDataSet* CQDDE_JSGZ_Controler::GetJSGZInfo(int type)
{
    return rulebook::GetTypeRules(m_pDataSet, type, CQDDE_JSGZ_Com::GetDataSet());
}

int CQDDE_JSGZ_Controler::GetJSGZ_String(NDataModelDataSet* set, std::string& text)
{
    return rulebook::GetRuleString(set, text);
}

int CQDDE_JSGZ_Controler::GetJSGZ_AllowUnit(int id, std::string& text)
{
    return rulebook::GetAllowUnit(m_pDataSet, id, text);
}
