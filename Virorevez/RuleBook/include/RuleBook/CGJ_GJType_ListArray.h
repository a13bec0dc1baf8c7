// CGJ_GJType_ListArray: the rebar component types (data-file key
// GJ_GJTypeTree), built and queried as CGJType_ListArray builds the quantity
// types.
#pragma once

#include <string>
#include <vector>

#include "RuleBook/CGJType_BTypeList.h"

class CGJ_GJType_ListArray {
public:
    static CGJ_GJType_ListArray* Instance();
    static void Release();

    void GetListArray(CGJTypeBigList& bigTypes);
    int GetComTypeName(int id, std::string& name);
    int GetComponentName(int id, std::string& name);
    // "<id>|<name>" of every type of the base-floor list; always 1.
    int GetAllComTypeArray(std::vector<std::string>& texts);
    // The ids of every type of the base-floor list; always 1.
    int GetIntComTypeArray(std::vector<unsigned>& ids);

protected:
    CGJ_GJType_ListArray();
    virtual ~CGJ_GJType_ListArray();
    void CreateListArray(int flag) { m_lists.CreateListArray(flag); }

    static CGJ_GJType_ListArray* m_pInstance;

private:
    CGJTypeLists m_lists;
};
