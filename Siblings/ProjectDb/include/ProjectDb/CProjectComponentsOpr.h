// Per-component values of the rebar reports, and the weight per metre of
// bars. Each answers "" (or "0" for a weight) when the project has no value.
#pragma once

#include <string>

class CProjectComponentsOpr {
public:
    // Names of the rebar parameters (parmtype 3) that hold the mechanical
    // anchorage of a component.
    static constexpr const char* JxmgXs = "jxmgxs";          // anchorage form, e.g. "锚固板"
    static constexpr const char* JxmgLen = "jxmgcd";         // length of one head, a formula in d (mm)
    static constexpr const char* JxMgVectorId = "jxmgvectorid";  // anchorage vector id

    static std::string GetJxmgXs(int comId);
    static std::string GetJxmgLen(int comId);
    static std::string GetJxMgVectorId(int comId);
};

class CProjectSpecificGravityOpr {
public:
    // The weight per metre (kg/m) of a bar of the grade (code as stored,
    // compared exactly) and diameter (a number text, mm) from the project's
    // table, as text; "0" when the table has no such bar.
    static std::string GetSpecificGravity(const std::string& grade, const std::string& diameter);
};
