// The steel grade texts of the shared panels, over GradeInfo's grade table.
#pragma once

#include <string>

class CQnCommonUIInterface {
public:
    static CQnCommonUIInterface* Instance();
    static void Release();
    // A stored grade ("C", "CE") as its grade name ("HRB400", "HRB400E"); a
    // grade name converts to itself, an unknown text too.
    std::string ConvertSteelJb(const std::string& grade) const;
    // The display name of a grade code or name (its name with suffix); an
    // unknown text shows as itself.
    std::string GetJbShowName(const std::string& grade) const;

private:
    CQnCommonUIInterface() = default;
    static CQnCommonUIInterface* s_instance;
};
