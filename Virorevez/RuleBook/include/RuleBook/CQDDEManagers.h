// The loaders of the default-rule files: attachment sizes (CQDDE_FJCCManager),
// calculation rules (CQDDE_JSGZManager) and physical-quantity rules
// (CQDDE_SWLManager). Each reads the file of a data-file key into a data set
// of the rule layouts of ProjectDb (RuleDataSets.h).
//
// File form: any root element; its child "SoftCode" (exact case) gives the
// soft code (attribute Code; the last one wins); every other child is a
// section, loaded when the section argument is empty or equals its name
// ignoring case. A section's items lie on three levels (its children, theirs,
// and theirs); each item gives one row, an item's row before its children's.
// Deeper nodes are not read. A comment or text node in an item's place gives a
// row whose texts are all empty.
//
// Running ids: each level-1 item sets a counter to N * 100 + 1, N being its
// ComType (attachment sizes) or ParmID (rules) read as a leading integer (no
// digits: 0); every row then takes the counter, which grows by one.
//
// Rows written:
//   sizes:  id, comtype, parmdisplayname (Name), parmvalue (Value), listdata,
//           inputmode, checkreg ("($shishu$)" when CheckReg is exactly "1" or
//           "2", else "")
//   rules:  id, parmid, parmname, listdata (Value), initype, desc; on level 3
//           also defvalue and an empty "value" (the queries fill it from
//           overrides)
//   physical-quantity rules: as rules, and "output" (OutPut) on every level.
//
// LoadXML always replaces the data set first, so after any load m_pDataSet
// is a new set (possibly empty). It answers 1 when the document was walked,
// 0 when the key gave no text, the DOM could not be created or the text had
// no root element (then with the message "默认附件尺寸文件出错!" or
// "默认计算规则文件出错!"). The soft code is not cleared between loads.
//
// Loaders own their set and are not copied (a copy would give it two owners).
#pragma once

#include <string>

class NDataModelDataSet;

class CQDDE_FJCCManager {
public:
    CQDDE_FJCCManager() = default;
    virtual ~CQDDE_FJCCManager();
    CQDDE_FJCCManager(const CQDDE_FJCCManager&) = delete;
    CQDDE_FJCCManager& operator=(const CQDDE_FJCCManager&) = delete;

    int LoadXML(std::string key, std::string section);
    std::string GetSoftCode() const { return m_strSoftCode; }

    NDataModelDataSet* m_pDataSet = nullptr;  // owned; null before the first load
    std::string m_strSoftCode;
};

class CQDDE_JSGZManager {
public:
    CQDDE_JSGZManager() = default;
    virtual ~CQDDE_JSGZManager();
    CQDDE_JSGZManager(const CQDDE_JSGZManager&) = delete;
    CQDDE_JSGZManager& operator=(const CQDDE_JSGZManager&) = delete;

    int LoadXML(std::string key, std::string section);
    std::string GetSoftCode() const { return m_strSoftCode; }

    NDataModelDataSet* m_pDataSet = nullptr;
    std::string m_strSoftCode;
};

class CQDDE_SWLManager {
public:
    CQDDE_SWLManager() = default;
    ~CQDDE_SWLManager();
    CQDDE_SWLManager(const CQDDE_SWLManager&) = delete;
    CQDDE_SWLManager& operator=(const CQDDE_SWLManager&) = delete;

    int LoadXML(std::string key, std::string section);
    std::string GetSoftCode() const { return m_strSoftCode; }

    NDataModelDataSet* m_pDataSet = nullptr;
    std::string m_strSoftCode;
};
