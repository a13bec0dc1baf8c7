// CCalUnitManager: the units in which calculation items report quantities.
//
// A unit text may start with a number that scales the unit ("100m3") and may
// be any of several written forms (aliases) of one unit. The aliases come from
// "<data folder>\sysdata\TransUnit.ini", read once by the first Instance():
//   [TransUnit]  Num=<count>  Unit<i>=<canonical>  Units<i>=<alias>|<alias>|...
// A later unit that lists the same alias wins. A text that is no alias stands
// for itself; all comparisons are exact (case-sensitive).
//
// The leading number is the run of digits and points at the start; the unit
// part is the rest. For a text of digits and points only, RevertUnit,
// RevertQuantity and CalUnitInfo take the whole text as the unit part, while
// CheckUnitAllow takes an empty one.
#pragma once

#include <map>
#include <string>
#include <vector>

class CCalUnitManager {
public:
    static CCalUnitManager* Instance();
    static void Release();

    CCalUnitManager(const CCalUnitManager&) = default;
    CCalUnitManager& operator=(const CCalUnitManager&) = default;

    // The canonical unit of the unit part and the factor (the number read as
    // strtod reads its longest valid prefix; 1 without a number). Always 1.
    int RevertUnit(const std::string& unit, std::string& canonical, double& factor);
    // The value of "(<quantity>)*<number of the unit>" ("1.0" without a
    // number); 0 when the formula does not evaluate.
    double RevertQuantity(std::string quantity, std::string unit);
    // The allowed unit the text denotes (the first allowed unit when none is
    // equal to its canonical form), with mode 3 and the factor. An empty list
    // gives "" and leaves mode and factor untouched.
    std::string CalUnitInfo(std::string unit, std::vector<std::string>& allowed, int& mode, double& factor);
    // 1 when the canonical form of the unit part is one of the allowed units;
    // 0 otherwise and for an empty list.
    int CheckUnitAllow(std::string unit, std::vector<std::string>& allowed);
    // Warns that the formula's A value is 0 for type 902 with "m2" or "m3" and
    // type 903 with "m" or "m3". Always 1.
    int CheckSpecComType_Unit(int comType, std::string unit);

protected:
    CCalUnitManager();
    virtual ~CCalUnitManager();

    static CCalUnitManager* m_pInstance;

private:
    void InitUnitTran();
    std::string TransUnit1(const std::string& unitPart) const;

    std::map<std::string, std::string> m_aliasToUnit;
};
