// Singleton released at RuleBook's unload (one of its ten table singletons).
//
// CQDDE_SWL_Controler: the installation's default physical-quantity rules
// (key Swl_SysDefRule). It answers the questions of CQDDE_JSGZ_Controler
// (see there) on its own table; the rule query leaves "output" empty, the
// type query copies it.
#pragma once

#include <string>

#include "RuleBook/CQDDEManagers.h"

class NDataModelDataSet;

class CQDDE_SWL_Controler {
public:
    static CQDDE_SWL_Controler* Instance();
    static void Release();

    std::string GetSoftCode() const { return m_strSoftCode; }
    NDataModelDataSet* GetQDDESWLDataSet() const { return m_pDataSet; }

    int GetSWLInfo(int ruleId, std::string overrides, NDataModelDataSet* out);
    NDataModelDataSet* GetSWLInfo(int type);
    int GetSWL_String(NDataModelDataSet* set, std::string& text);
    int GetSWL_AllowUnit(int id, std::string& text);

private:
    CQDDE_SWL_Controler();
    virtual ~CQDDE_SWL_Controler();
    CQDDE_SWL_Controler(const CQDDE_SWL_Controler&) = delete;
    CQDDE_SWL_Controler& operator=(const CQDDE_SWL_Controler&) = delete;

    void InitSWLInfo();
    int FindSWLDataSetRow(int id, int& row);

    CQDDE_SWLManager m_Manager;
    NDataModelDataSet* m_pDataSet = nullptr;
    std::string m_strSoftCode;
    static CQDDE_SWL_Controler* m_pInstance;
};
