/*
 * Answers queries on a rule table of its own, loaded under the Swl_SysDefRule key as soon as the
 * singleton is first asked for. The searching and copying are done by the shared rulebook
 * functions; this class supplies the table, the column indices and the set to fill. The table
 * belongs to m_Manager and goes away with the instance.
 */
#include "RuleBook/CQDDE_SWL_Controler.h"

#include "ConvKit/Timing.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleTableQueries.h"

namespace {

const rulebook::RuleColumns kSwlColumns{
    CDE_SWL_Com::id_Index,       CDE_SWL_Com::ParmID_Index,   CDE_SWL_Com::ParmName_Index,
    CDE_SWL_Com::Value_Index,    CDE_SWL_Com::DefValue_Index, CDE_SWL_Com::ListData_Index,
    CDE_SWL_Com::IniType_Index,  CDE_SWL_Com::Desc_Index,
};

}  // namespace

CQDDE_SWL_Controler* CQDDE_SWL_Controler::m_pInstance = nullptr;

// The first call pays for loading the XML, since the constructor runs InitSWLInfo().
CQDDE_SWL_Controler* CQDDE_SWL_Controler::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new CQDDE_SWL_Controler();
    return m_pInstance;
}

void CQDDE_SWL_Controler::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CQDDE_SWL_Controler::CQDDE_SWL_Controler()
{
    InitSWLInfo();
}

CQDDE_SWL_Controler::~CQDDE_SWL_Controler() = default;

void CQDDE_SWL_Controler::InitSWLInfo()
{
    m_Manager.LoadXML(CGridFaceManager::Swl_SysDefRule, "");
    // Taken after LoadXML, so that the pointer is the one the load left in the manager.
    m_pDataSet = m_Manager.m_pDataSet;
    m_strSoftCode = m_Manager.GetSoftCode();
}

int CQDDE_SWL_Controler::FindSWLDataSetRow(int id, int& row)
{
    row = rulebook::FindSortedIdRow(m_pDataSet, id);
    return 1;
}

int CQDDE_SWL_Controler::GetSWLInfo(int ruleId, std::string overrides, NDataModelDataSet* out)
{
    CTiming timing("CQDDE_SWL_Controler::GetSWLInfo", true, "CQDDE_SWL_Controler", false);
    return rulebook::GetRuleInfo(m_pDataSet, kSwlColumns, ruleId, overrides, out);
}

// A type without rows gives back the set from GetDataSet() with nothing added.
NDataModelDataSet* CQDDE_SWL_Controler::GetSWLInfo(int type)
{
    return rulebook::GetTypeRules(m_pDataSet, type, CDE_SWL_Com::GetDataSet());
}

int CQDDE_SWL_Controler::GetSWL_String(NDataModelDataSet* set, std::string& text)
{
    return rulebook::GetRuleString(set, text);
}

int CQDDE_SWL_Controler::GetSWL_AllowUnit(int id, std::string& text)
{
    return rulebook::GetAllowUnit(m_pDataSet, id, text);
}
