// CCalRule_CheckXML: unfolds a default calculation-rule file into three flat
// tables for a grid, and rewrites the rule positions of the quota rule file
// "<data folder>\界面数据\03DEJSGZ.ini" into rule ids.
//
// The caller creates the three (empty) data sets, sets the pointers and owns
// the sets:
//   component types:   comtypeid, comtypename, calitemstartrow, calitemcount
//   calculation items: calitemid, calitemname, fjcc, calalgrulestartrow,
//                      calalgrulecount
//   calculation rules: calalgruleid, calalgrulename (the id as text)
// Start rows count from 1; a type without items gets start row 0.
//
// 03DEJSGZ.ini: one section per component type id. A rule parameter's key
// holds comma-separated rule numbers n: the parameter id ending in "02" makes
// them 2000 + n, "03" 3000 + n, any other ending n. The key "<item id>01"
// holds a 1-based position among the item's rules, which ReSetDEJSGZ
// replaces by the rule id at that position. A position that is missing, no
// number or outside the item's rules is left as it is.
#pragma once

#include <string>

class NDataModelDataSet;

class CCalRule_CheckXML {
public:
    CCalRule_CheckXML() = default;
    CCalRule_CheckXML(const CCalRule_CheckXML&) = default;
    CCalRule_CheckXML& operator=(const CCalRule_CheckXML&) = default;
    virtual ~CCalRule_CheckXML() = default;

    // Fills the three sets from the rule file of the key, each item's sizes
    // from the attachment-size file's section of the same name. 1 when
    // filled; 0 (nothing written) when the key gives no text, the text has no
    // root element or a set pointer is null.
    int LoadJSGZXML(std::string key);
    // Rewrites the position keys of 03DEJSGZ.ini from the sets LoadJSGZXML
    // filled on the same files.
    void ReSetDEJSGZ();

    NDataModelDataSet* m_pComTypeDataSet = nullptr;
    NDataModelDataSet* m_pCalItemDataSet = nullptr;
    NDataModelDataSet* m_pCalAlgRuleDataSet = nullptr;
};
