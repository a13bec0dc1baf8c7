/*
 * Keeps a rule's result as volume, area, length and a special value, and turns it into display
 * text. The unit string picks the measure: "m3", "m2" and "m" select the first three, any other
 * unit the special value. ToString copies the fields into a FormulaValues and leaves the wording
 * to BuildFormulaText. Both DoCal bodies compute nothing: they call MarkNoCalculation and return
 * 0.
 */
#include "QuantCore/CalAlgRule.h"

#include <cmath>
#include <cstdlib>

#include "QuantCore/CalItem.h"
#include "RuleBook/CRuleDesc_Manager.h"
#include "ToolChest/QnMfcFun.h"

namespace {

bool IsMetricUnit(const std::string& unit)
{
    return unit == "m3" || unit == "m2" || unit == "m";
}

// The leading number of a text; 0.0 when it starts with none.
double LeadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // Text such as "inf" or "nan" parses but is rejected here, so no such value reaches the sums.
    if (end == begin || !std::isfinite(v))
        return 0.0;
    return v;
}

std::string RuleName(int ruleId)
{
    std::string name;
    if (!CRuleDesc_Manager::Instance()->GetCalRuleName(ruleId, name))
        return std::string();
    return name;
}

}  // namespace

namespace qncal {

void BuildFormulaText(const FormulaValues& v, const std::string& unit, int ruleId, std::string& text)
{
    // A stored formula is passed on unchanged, without sign, rule name or rounding.
    if (!v.formula.empty()) {
        text = v.formula;
        return;
    }
    if (!v.formula2.empty()) {
        text = v.formula2;
        return;
    }
    const int group = ruleId / 1000;
    // All three measures must be near zero, not just the unit's own: volume 0 with area 5 goes on
    // to the "0" test below.
    if (IsMetricUnit(unit) && std::fabs(v.volume) < 0.0001 && std::fabs(v.area) < 0.0001 &&
        std::fabs(v.length) < 0.0001) {
        text = (group == 1 && ruleId != 1026 && ruleId != 1027) ? "0" : "";
        return;
    }
    // The value by unit, as GetValue gives it (area as held).
    const double byUnit = unit == "m3" ? v.volume : unit == "m2" ? v.area
                        : unit == "m"  ? v.length : v.special;
    std::string name;
    if (group == 2) {
        name = RuleName(ruleId);
        text = byUnit > 0.0001 ? "+" : "-";
    } else if (group == 3) {
        name = RuleName(ruleId);
        // Signs run opposite to group 2: a volume of 4 gives "-" for rule 3001 but "+" for rule
        // 2001.
        text = byUnit < 0.0001 ? "+" : "-";
    }
    // With the scale of 2 from ToString, an area of 12.5 shows as 6.25.
    const double shown = unit == "m3" ? std::fabs(v.volume)
                       : unit == "m2" ? std::fabs(v.area / v.areaScale)
                       : unit == "m"  ? std::fabs(v.length) : std::fabs(v.special);
    const std::string value = QnMfc::Fun::DoubleToString(shown, 3);
    // Drops the sign too, when the value rounds to nothing.
    if (value == "0") {
        text.clear();
        return;
    }
    text += name;
    text += value;
}

}  // namespace qncal

int CCalAlgRule::DoCal(CCalEntity*, CCalItem*, int)
{
    MarkNoCalculation();
    return 0;
}

int CCalAlgRule::ReSumUnionResult(CCalEntity*, CCalItem*, int, std::vector<CCalEntity*>&,
                                  std::vector<CCalItem*>&)
{
    return 1;
}

int CCalAlgRule::ToString(CCalItem* item, int ruleId, std::string& text)
{
    qncal::FormulaValues v;
    v.volume = m_dVolume;
    v.area = m_dArea;
    v.areaScale = 2.0;
    v.length = m_dLength;
    v.special = m_dSpecResult;
    v.formula = m_strFormula;
    v.formula2 = m_strFormula2;
    static const std::string noUnit;
    // A null item gives an empty unit, so the special value is shown.
    qncal::BuildFormulaText(v, item ? item->GetUnit() : noUnit, ruleId, text);
    return 1;
}

std::string CCalAlgRule::GetCalFormula() const
{
    if (!m_strFormula.empty())
        return m_strFormula;
    return m_strFormula2;
}

void CCalAlgRule::InitValue()
{
    m_dVolume = 0.0;
    m_dArea = 0.0;
    m_dLength = 0.0;
    // Starts at 1, unlike the other measures.
    m_dSpecResult = 1.0;
    m_strFormula.clear();
    m_strFormula2.clear();
    m_bNoCalculation = false;
}

void CCalAlgRule::SetValue(const std::string& unit, const std::string& value)
{
    // Expressions are not evaluated: "2*3" stores 2.
    const double v = LeadingNumber(value);
    if (unit == "m3")
        m_dVolume = v;
    else if (unit == "m2")
        m_dArea = v;
    else if (unit == "m")
        m_dLength = v;
    else
        m_dSpecResult = v;
}

int CCalAlgRule::GetValue(const std::string& unit, double& value) const
{
    if (unit == "m3")
        value = m_dVolume;
    else if (unit == "m2")
        value = m_dArea;
    else if (unit == "m")
        value = m_dLength;
    else
        value = m_dSpecResult;
    return 1;
}

std::string CCalAlgRule::GetAlgRuleName(int ruleId) const { return RuleName(ruleId); }

int CCalMethod::DoCal(CCalEntity*, CCalItem*, int)
{
    MarkNoCalculation();
    return 0;
}
