// The two-level component-type lists: big types (families, ids that are
// multiples of 100, also a node without ComType) holding their small types.
//
// CGJTypeLists builds them from a type-tree file: the "BaseFloor" section
// gives the base-floor list, the "AllComType" section the all-types list. A
// small type joins the nearest big type before it in reading order, whatever
// the nesting; a small type before the first big type has none to join and
// is left out. Type ids are kept as text and read as _wtoi reads them.
#pragma once

#include <string>
#include <vector>

#include "RuleBook/CGJTypeRuleManager.h"

// One small type (component type).
class CGJType_STypeList {
public:
    CGJType_STypeList() = default;
    CGJType_STypeList(const CGJType_STypeList&) = default;
    CGJType_STypeList& operator=(const CGJType_STypeList&) = default;
    ~CGJType_STypeList() = default;

    std::string m_strName;          // Name
    std::string m_strComType;       // ComType, the type id as text
    std::string m_strComName;       // ComName
    std::string m_strShowRelation;  // ShowRelation
};

// One big type (component family) and its small types, which it owns.
class CGJType_BTypeList {
public:
    CGJType_BTypeList() = default;
    ~CGJType_BTypeList();
    CGJType_BTypeList(const CGJType_BTypeList&) = delete;
    CGJType_BTypeList& operator=(const CGJType_BTypeList&) = delete;

    std::vector<CGJType_STypeList*> m_STypeList;
    std::string m_strName;     // Name
    std::string m_strComType;  // ComType, the type id as text
};

using CGJTypeBigList = std::vector<CGJType_BTypeList*>;

// The lists of one type-tree file, shared by the quantity and rebar lists.
class CGJTypeLists {
public:
    explicit CGJTypeLists(std::string key);
    ~CGJTypeLists();
    CGJTypeLists(const CGJTypeLists&) = delete;
    CGJTypeLists& operator=(const CGJTypeLists&) = delete;

    // flag != 0: the base-floor list from "BaseFloor"; 0: the all-types list
    // from "AllComType".
    void CreateListArray(int flag);

    void GetListArray(CGJTypeBigList& out) const;
    int GetComTypeName(int id, std::string& name) const;
    int GetComponentName(int id, std::string& name) const;
    int GetComType_ComTypeName(const std::string& name, int& id) const;
    // "<id text>|<name>" of each big type and its small types.
    void GetIdNameTexts(const CGJTypeBigList& list, std::vector<std::string>& out) const;
    void GetIds(const CGJTypeBigList& list, std::vector<unsigned>& out) const;

    const CGJTypeBigList& BaseFloorList() const { return m_baseFloor; }
    const CGJTypeBigList& AllTypesList() const { return m_allTypes; }

private:
    std::string m_key;
    CGJTypeRuleManager m_loader;
    CGJTypeBigList m_baseFloor;
    CGJTypeBigList m_allTypes;
};
