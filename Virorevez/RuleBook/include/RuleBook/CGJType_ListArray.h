// CGJType_ListArray: the quantity component types (data-file key GJTypeTree)
// as big types with their small types. Built once by the first Instance();
// the lists and the types they hold stay owned by the singleton.
//
// Queries by id look through the all-types list ("AllComType" section), each
// big type before its small types, ids below 100 never found; the array
// queries list the base-floor list ("BaseFloor" section), except
// GetAllComTyp_SLGJ_Array, which lists the all-types list.
#pragma once

#include <string>
#include <vector>

#include "RuleBook/CGJType_BTypeList.h"

class CGJType_ListArray {
public:
    static CGJType_ListArray* Instance();
    static void Release();

    // Appends the big types of the base-floor list.
    void GetListArray(CGJTypeBigList& bigTypes);
    // 1 and the name of the type or family; 0 (name untouched) otherwise.
    int GetComTypeName(int id, std::string& name);
    // 1 and the component name of a small type; 0 for a family or an
    // unknown id (name untouched).
    int GetComponentName(int id, std::string& name);
    // "<id>|<name>" of every type of the base-floor list; always 1.
    int GetAllComTypeArray(std::vector<std::string>& texts);
    // The same over the all-types list; always 1.
    int GetAllComTyp_SLGJ_Array(std::vector<std::string>& texts);
    // 1 and the id of the first small type with exactly that name; else 0
    // with the id untouched.
    int GetComType_ComTypeName(std::string name, int& id);

protected:
    CGJType_ListArray();
    virtual ~CGJType_ListArray();
    void CreateListArray(int flag) { m_lists.CreateListArray(flag); }

    static CGJType_ListArray* m_pInstance;

private:
    CGJTypeLists m_lists;
};
