// Singleton released at RuleBook's unload (one of its ten table singletons).
//
// CQDDE_JSGZ_Controler: the installation's default calculation rules (key
// SysDefRule), loaded once by the first Instance().
//
// Ids: a type T has the rows T * 100 + 1 ...; its rules are the five-character
// parmids T followed by two digits (rule id R), a rule's parameters the
// seven-character parmids R followed by two digits.
//
// Override text: pieces "parameter id\value", each ended by ';'. The first
// piece naming a parameter (exact case) wins; a piece without a backslash
// sets an empty value. The text is not escaped, so values must not hold ';'
// or '\'.
//
// The lookups sort the table by "id" (ascending) and leave it so.
#pragma once

#include <string>

#include "RuleBook/CQDDEManagers.h"

class NDataModelDataSet;

class CQDDE_JSGZ_Controler {
public:
    static CQDDE_JSGZ_Controler* Instance();
    static void Release();

    std::string GetSoftCode() const { return m_strSoftCode; }
    // The table; it stays owned by the singleton.
    NDataModelDataSet* GetQDDEJSGZDataSet() const { return m_pDataSet; }

    // Fills `out` (a set of CQDDE_JSGZ_Com's layout, reset first) with the
    // parameter rows of rule `ruleId`, numbered 1, 2, ... in "id", "value"
    // taken from the overrides. 0 for ids below 10000 or a null set (the set
    // untouched), and for a type without rows ("获取计算规则出错!%d" with the
    // type's first id is shown); 1 otherwise, also for a rule without
    // parameters.
    int GetJSGZInfo(int ruleId, std::string overrides, NDataModelDataSet* out);
    // A new set (the caller deletes it) with the rule rows of type `type`.
    NDataModelDataSet* GetJSGZInfo(int type);
    // The override text of a set: "parmid\value;" per row. 0 for null.
    int GetJSGZ_String(NDataModelDataSet* set, std::string& text);
    // The allowed units of parameter id `id` (from 1000000): the "initype"
    // of the row whose "parmid" is `id`, a '\'-separated list whose first
    // unit is the default (an item's parameter "<rule id>01" carries them).
    // 0 for smaller ids, and for a type without rows ("获取计算规则出错!%d"
    // with the type's first id is shown); 1 otherwise, the text unchanged
    // when the type has no such parameter.
    int GetJSGZ_AllowUnit(int id, std::string& text);

private:
    CQDDE_JSGZ_Controler();
    virtual ~CQDDE_JSGZ_Controler();
    CQDDE_JSGZ_Controler(const CQDDE_JSGZ_Controler&) = delete;
    CQDDE_JSGZ_Controler& operator=(const CQDDE_JSGZ_Controler&) = delete;

    void InitJSGZInfo();
    int FindJSGZDataSetRow(int id, int& row);

    CQDDE_JSGZManager m_Manager;
    NDataModelDataSet* m_pDataSet = nullptr;
    std::string m_strSoftCode;
    static CQDDE_JSGZ_Controler* m_pInstance;
};
