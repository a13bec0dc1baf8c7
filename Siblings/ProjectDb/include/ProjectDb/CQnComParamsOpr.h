// Project-wide parameters: the rows of the component parameter table that
// belong to no component (comid 0), such as the rebar loss coefficient
// (CComParmsSet_ParmName::loss_coefficient, a percentage).
#pragma once

#include <string>

class CQnComParamsOpr {
public:
    // The value text and the list of choices of a project-wide parameter. 1
    // when the parameter is stored; otherwise 0 and both are left unchanged.
    static int GetComParms_TotalTable_ParmValueList(const std::string& name, std::string& value, std::string& list);
    // Stores the value (adding the row when missing). 1 on success.
    static int SetComParms_TotalTable_ParmValue(const std::string& name, const std::string& value);
};
