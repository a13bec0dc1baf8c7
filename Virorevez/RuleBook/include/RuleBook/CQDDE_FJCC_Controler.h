// Singleton released at RuleBook's unload (one of its ten table singletons).
//
// CQDDE_FJCC_Controler: the installation's default attachment sizes (key
// QDDE_FJCC), loaded once by the first Instance(). A type T has the rows
// T * 100 + 1 ...; its attachments are the five-character comtypes (id A),
// an attachment's sizes the seven-character comtypes extending A.
//
// Override text: pieces "display name\value", each ended by ';'. Every piece
// naming a size applies, so the last one wins (unlike the rule tables).
#pragma once

#include <string>

#include "RuleBook/CQDDEManagers.h"

class NDataModelDataSet;

class CQDDE_FJCC_Controler {
public:
    static CQDDE_FJCC_Controler* Instance();
    static void Release();

    std::string GetSoftCode() const { return m_strSoftCode; }

    // Fills `out` (CQDDE_FJCC_Com's layout, reset first) with the size rows
    // of attachment `id`, numbered 1, 2, ... in "id". 0 for ids below 10000
    // or a null set (untouched), and for a type without rows (with the
    // message "获取附件尺寸出错!"); 1 otherwise.
    int GetFJCCInfo(int id, std::string overrides, NDataModelDataSet* out);
    // "parmdisplayname\parmvalue;" per row. 0 for a null set.
    int GetFJCC_String(NDataModelDataSet* set, std::string& text);

private:
    CQDDE_FJCC_Controler();
    virtual ~CQDDE_FJCC_Controler();
    CQDDE_FJCC_Controler(const CQDDE_FJCC_Controler&) = delete;
    CQDDE_FJCC_Controler& operator=(const CQDDE_FJCC_Controler&) = delete;

    void InitFJXXInfo();

    CQDDE_FJCCManager m_Manager;
    NDataModelDataSet* m_pDataSet = nullptr;
    std::string m_strSoftCode;
    static CQDDE_FJCC_Controler* m_pInstance;
};
