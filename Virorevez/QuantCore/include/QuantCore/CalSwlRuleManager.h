#pragma once
// The physical-quantity rule set: for the components of the floors of one
// initialisation, one block of rule rows per component type, one row per
// physical-quantity item of the type (name, unit, rule numbers, attachment
// sizes, formula template, export flag).
//
// Sources, all below the installation's data folder:
//  - the physical-quantity default rules (key "Swl_SysDefRule"): the items of
//    each type, names, unit lists and export flags. Rows are classified by
//    the length of their parmid: up to 3 characters a component type, 5 an
//    item, 7 a sub-row of the item above (its last two characters: "01"
//    base rules, "02" additions, "03" deductions);
//  - the physical-quantity attachment sizes (key "Swl_QDDE_FJCC");
//  - "\实物量计算规则\实物量清单计算规则.ini": [type] <sub-row id>=n,n,...;
//    numbers of a "02" row are raised by 2000, of a "03" row by 3000;
//  - "\Userdata\SwljsRules.ini": [type] all=<item>|<item>... (items whose
//    last two digits are 50 or more) and one section per user item (parmid,
//    name, unit, sections, formulas, export, quantity). A user definition
//    replaces the default item of the same id.
//
// A file that is missing or cannot be parsed gives no rows from that source
// (the XML loaders show their own message); nothing else is reported.
// Missing keys of a user item read as: name, unit and sizes empty, formula
// "A", export "1". A sub-row without a key in the list-rule file adds no
// rule number, and rule numbers that are not integers are left out. An item
// gets one row per type, however often the files list it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "RuleBook/CQDDEManagers.h"

class NDataModelDataSet;

class CalSwlRuleManager {
public:
    // Created, with its default-rule and attachment-size tables loaded, on
    // the first call.
    static CalSwlRuleManager* Instance();
    // Deletes the rule set; nothing when there is none.
    static void Release();
    virtual ~CalSwlRuleManager();
    CalSwlRuleManager(const CalSwlRuleManager&) = delete;
    CalSwlRuleManager& operator=(const CalSwlRuleManager&) = delete;

    // Rebuilds the rule table and both maps for the components (ids from
    // 101) whose floor is one of `floors`. Always 1.
    int InitSwljsRuleDataSet(const std::vector<unsigned>& floors);

    // The first rule row of the component's type (-1: its type has no rows);
    // 0 when the component was not met by the last build.
    int GetComRuleRow(int comId) const;
    // The first rule row of the type's block, 0 when it has none.
    int GetTypeRuleRow(int type) const;

    NDataModelDataSet* GetRuleDataSet() const { return m_pRuleDataSet.get(); }
    const std::string& GetListRuleIniPath() const { return m_strListRuleIni; }
    const std::string& GetUserRuleIniPath() const { return m_strUserRuleIni; }

    // Column indexes of the rule table.
    int m_nComIdCol = -1, m_nFloorIdCol = -1, m_nModeCol = -1, m_nCalItemNameCol = -1;
    int m_nQdIndexCol = -1, m_nCalItemIdCol = -1, m_nDeIndexCol = -1, m_nCalAlgRuleCol = -1;
    int m_nUnitCol = -1, m_nAllowUnitCol = -1, m_nFjccCol = -1, m_nFormulasCol = -1;
    int m_nCalModeCol = -1, m_nCalValueCol = -1, m_nComTypeCol = -1, m_nCalExportCol = -1;

    // Component id -> first row of its type's block, or -1.
    std::unordered_map<int, int> m_ComRuleMap;
    // Component type -> first row of its block.
    std::unordered_map<int, int> m_TypeRuleMap;

protected:
    CalSwlRuleManager();

    // The texts of one item row.
    struct SParmRule {
        std::string mode, itemId, name, unit, calAlgRule, fjcc, formulas, exportFlag;
    };

    void CreateRuleDataSet();
    int AddComTypeRules(const std::string& type, const std::string& floor, const std::string& comId);
    int AddParmRule(const std::string& floor, const std::string& comId, const std::string& type,
                    const std::string& parmId, int defRuleRow);
    int GetUserParmRule(const std::string& parmId, SParmRule& rule);
    std::string GetParmCalAlgRule(const std::string& type, const std::string& parmId);
    std::string GetParmFjcc(const std::string& parmId) const;
    std::string GetParmIniType(const std::string& parmId) const;
    std::string GetParmOutput(const std::string& parmId) const;
    // The ini value; `missing` when the file, section or key is absent.
    static std::string GetIniValue(const std::string& section, const std::string& key,
                                   const std::string& file, const std::string& missing = "error");

    static CalSwlRuleManager* s_pInstance;

    std::string m_strListRuleIni;
    std::string m_strUserRuleIni;
    CQDDE_SWLManager m_SwlManager;
    CQDDE_FJCCManager m_FjccManager;
    NDataModelDataSet* m_pSysDefRule = nullptr;  // the loader's table
    NDataModelDataSet* m_pFjcc = nullptr;        // the loader's table
    std::unique_ptr<NDataModelDataSet> m_pRuleDataSet;

private:
    // First row of each parmid (default rules) and comtype (sizes).
    std::unordered_map<std::string, int> m_SysDefRowOf;
    std::unordered_map<std::string, int> m_FjccRowOf;
};
