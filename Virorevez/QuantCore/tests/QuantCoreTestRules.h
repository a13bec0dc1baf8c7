#pragma once
// Rule classes and helpers shared by the QuantCore tests.
#include <functional>
#include <string>

#include "PartOps/CPropException.h"
#include "QuantCore/CalAlgRule.h"
#include "QuantCore/CalItem.h"

namespace qctest {

// A rule whose run leaves fixed values; optionally throws.
class FixedRule : public CCalAlgRule {
public:
    FixedRule(double volume, double area, double length, double special = 1.0, std::string formula = {})
        : v(volume), a(area), l(length), s(special), f(std::move(formula))
    {
    }
    int DoCal(CCalEntity*, CCalItem*, int) override
    {
        ++runs;
        if (throwProp)
            throw CPropException("坏几何", 7);
        if (throwOther)
            throw 42;
        SetVolume(v);
        SetArea(a);
        SetLength(l);
        SetSpecResult(s);
        SetCalFormula(f);
        return 1;
    }
    int ReSumUnionResult(CCalEntity*, CCalItem*, int, std::vector<CCalEntity*>& members,
                         std::vector<CCalItem*>&) override
    {
        unionArea = GetArea();
        unionMembers = static_cast<int>(members.size());
        return 1;
    }
    double v, a, l, s;
    std::string f;
    bool throwProp = false;
    bool throwOther = false;
    int runs = 0;
    double unionArea = -1.0;
    int unionMembers = -1;
};

// Counts its destructions.
class CountedRule : public CCalAlgRule {
public:
    explicit CountedRule(int& deaths) : m_deaths(deaths) {}
    ~CountedRule() override { ++m_deaths; }

private:
    int& m_deaths;
};

// What an item shows after its values are built with a template and divisor.
struct BuiltItem {
    std::string values, formula;
    double value = 0.0;
};
inline BuiltItem BuildItem(CCalItem& item, const std::string& formulaTemplate, double divisor)
{
    item.SetSpecCalInfo(0, divisor);
    item.BuildCalItemFormulas(formulaTemplate);
    BuiltItem out;
    item.GetCalItemResult(out.values, out.formula, out.value);
    return out;
}

}  // namespace qctest
