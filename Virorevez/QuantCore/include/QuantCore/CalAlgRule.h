#pragma once
// Calculation rules: the values of one rule run and the formula text of it.
//
// A rule object is long-lived (the rule library owns it) and holds the values
// of its latest run only: the item resets it with InitValue before each run
// and copies the values right after. The area a rule leaves is twice the area
// to report; every reader halves it.

#include <string>
#include <vector>

#include "ClassLib/Object.h"

class CCalEntity;
class CCalItem;

class CCalAlgRule : public CObject {
public:
    CCalAlgRule() = default;
    ~CCalAlgRule() override = default;

    // Computes the values for one entity, item and rule number (group*1000+n).
    // The base has no calculation: it answers 0 and marks the run.
    virtual int DoCal(CCalEntity* entity, CCalItem* item, int ruleId);
    // Corrects a union entity's values after the members' results were summed
    // into the fields; the lists are parallel (member, its matching item).
    virtual int ReSumUnionResult(CCalEntity* entity, CCalItem* item, int ruleId,
                                 std::vector<CCalEntity*>& members,
                                 std::vector<CCalItem*>& memberItems);
    // The formula text of the latest run into `text`; always 1.
    virtual int ToString(CCalItem* item, int ruleId, std::string& text);

    void SetVolume(double v) { m_dVolume = v; }
    double GetVolume() const { return m_dVolume; }
    // The doubled area, as stored.
    void SetArea(double v) { m_dArea = v; }
    double GetArea() const { return m_dArea; }
    void SetLength(double v) { m_dLength = v; }
    double GetLength() const { return m_dLength; }
    void SetSpecResult(double v) { m_dSpecResult = v; }
    double GetSpecResult() const { return m_dSpecResult; }
    void SetCalFormula(const std::string& f) { m_strFormula = f; }
    // The formula, else the second formula, else "".
    std::string GetCalFormula() const;

    // Back to the state of a new object.
    void InitValue();
    // Stores the leading number of `value` (0.0 without one) in the field of
    // the unit: "m3" volume, "m2" area, "m" length, any other the special value.
    void SetValue(const std::string& unit, const std::string& value);
    // The field SetValue would write for the unit (the area doubled); 1.
    int GetValue(const std::string& unit, double& value) const;
    // The rule's display name from the rule descriptions, "" when undescribed.
    std::string GetAlgRuleName(int ruleId) const;
    // 1 when the latest run found no calculation of the rule: its class has
    // none of its own. The item writes no result for it.
    int LacksCalculation() const { return m_bNoCalculation ? 1 : 0; }

    double m_dVolume = 0.0;
    double m_dArea = 0.0;
    double m_dLength = 0.0;
    double m_dSpecResult = 1.0;
    std::string m_strFormula;
    std::string m_strFormula2;

protected:
    void MarkNoCalculation() { m_bNoCalculation = true; }

private:
    bool m_bNoCalculation = false;
};

// The base of the solid-modelling rule classes. A class that does not
// override DoCal has no calculation of its own: DoCal answers 0 and marks
// the run (LacksCalculation), so that no zero is taken for a quantity.
class CCalMethod : public CCalAlgRule {
public:
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
};

namespace qncal {

// The values a formula text is built from: the rule's own (area doubled)
// or a stored result's (area already halved, areaScale 1.0).
struct FormulaValues {
    double volume = 0.0;
    double area = 0.0;       // as held
    double areaScale = 2.0;  // divisor that gives the area to show
    double length = 0.0;
    double special = 0.0;
    std::string formula;     // taken first when not empty
    std::string formula2;    // taken next when not empty
};

// The formula text of one run or result under `unit` for rule `ruleId`,
// appended to `text` (which callers pass empty).
void BuildFormulaText(const FormulaValues& v, const std::string& unit, int ruleId,
                      std::string& text);

}  // namespace qncal
