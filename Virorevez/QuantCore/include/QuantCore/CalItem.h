#pragma once
// One quantity item of a calculation entity: its rules, one result per rule
// number, the value list, formula and value built from those results, and the
// solids its rules leave for display.

#include <map>
#include <string>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "ClassLib/Object.h"

class AcDbEntity;
class CCalAlgRule;
class CCalEntity;
class CPropException;

class CCalItem : public CObject {
    DECLARE_DYNCREATE(CCalItem)
public:
    // The result of one rule number: area already halved; volume, area and
    // length in drawing units until the value build converts them to metres.
    class CCalItemResult {
    public:
        CCalItemResult() = default;
        CCalItemResult(const CCalItemResult&) = default;
        CCalItemResult& operator=(const CCalItemResult&) = default;

        int m_nRuleID = 0;
        double m_dVolume = 0.0;
        double m_dArea = 0.0;
        double m_dLength = 0.0;
        double m_dSpecValue = 0.0;
        std::string m_strFormula;
    };

    CCalItem();
    ~CCalItem() override;
    CCalItem(const CCalItem&) = delete;
    CCalItem& operator=(const CCalItem&) = delete;

    void SetItemRuleID(const std::string& key) { m_strRuleKey = key; }
    std::string GetItemRuleID() const { return m_strRuleKey; }
    void SetItemName(const std::string& name) { m_strName = name; }
    std::string GetItemName() const { return m_strName; }
    void SetItemMode(int mode) { m_nItemMode = mode; }
    int GetItemMode() const { return m_nItemMode; }
    void SetCalItemID(int id) { m_nItemID = id; }
    int GetCalItemID() const { return m_nItemID; }
    void SetUnit(const std::string& unit) { m_strUnit = unit; }
    const std::string& GetUnit() const { return m_strUnit; }
    void SetAccesProp(const CPropVariants& bag) { m_accesProp = bag; }
    CPropVariants* GetAccesProp() { return &m_accesProp; }
    void SetSpecCalInfo(int mode, double divisor) { m_nCalMode = mode; m_dDivisor = divisor; }
    void GetSpecCalInfo(int& mode, double& divisor) const { mode = m_nCalMode; divisor = m_dDivisor; }
    void SetNeedCal(int need) { m_nNeedCal = need; }
    double GetCalArea() const { return m_dCalArea; }

    void AddCalAlgRule(CCalAlgRule* rule, int ruleId);
    void ResetCalAlgRules();
    int GetCalAlgRuleCount() const { return static_cast<int>(m_rules.size()); }
    // The pair at `index`; an index outside the lists throws CInvalidArgException.
    void GetCalAlgRule(CCalAlgRule*& rule, int& ruleId, int index) const;
    std::vector<int>* GetCalAlgRuleIDs() { return &m_ruleIds; }

    // The item takes ownership of the solid.
    void AddSolid(AcDbEntity* solid);
    void AddCalSolid(AcDbEntity* solid);
    std::vector<AcDbEntity*> GetSolid() const { return m_solids; }
    std::vector<AcDbEntity*> GetCalSolid() const { return m_calSolids; }
    // The item's own list of calculation solids, for rules that change them
    // in place: a solid a boolean empties is nulled here, so no copy of a
    // freed pointer is left behind. The null slot keeps the other solids at
    // their positions until CalItemRule has run every rule.
    std::vector<AcDbEntity*>& GetCalSolidSlots() { return m_calSolids; }

    // True when this item's rules would measure exactly what `other`'s did:
    // the same item id and class, unit, need of calculation, rules in the same
    // order and attachment sizes (numbers and texts only), with at least one
    // rule. The rules read nothing else of an item (not its name, line key or
    // divisor), so a bill line and a quota line of one item share a
    // calculation.
    bool CalculatesAs(const CCalItem& other) const;
    // True while the item holds no result and no solid (not yet calculated).
    bool IsUncalculated() const { return m_results.empty() && m_solids.empty() && m_calSolids.empty(); }
    // Replaces this item's results by copies of `other`'s (not its solids);
    // the item then counts as calculated.
    void TakeResultsOf(const CCalItem& other);

    // Runs the item's rules for `entity`; releases the solids with flag 1.
    // 0 when a rule failed (or the store is inconsistent in safe mode).
    int CalItemRule(CCalEntity* entity, int releaseFlag);
    // Builds value list, formula and value; "A" in the template stands for
    // the item's quantity. Always 1.
    int BuildCalItemFormulas(const std::string& formulaTemplate);
    // The entity the item belongs to (CCalEntity::AddCalItem sets it), named
    // in the item's own error lines; null for an item of no entity.
    void SetOwnerEntity(CCalEntity* owner) { m_pOwner = owner; }
    CCalEntity* GetOwnerEntity() const { return m_pOwner; }
    void GetCalItemResult(std::string& valueList, std::string& formula, double& value) const;
    int GetCalItemResult(int ruleId, CCalItemResult*& result) const;
    std::vector<CCalItemResult*>* GetCalItemResultArr() { return &m_results; }
    // Signed volume total of the results; 0 without results.
    int BuildCalItemVolumeResult(double& volume) const;
    // Signed area total of the results, counted as the volume is.
    int BuildCalItemAreaResult(double& area) const;
    void InitCalItemResult();
    void ClearCalItemResult();
    // 1 when a rule of the latest run had no calculation of its own: the
    // item's quantity is not known and no row is written for it.
    int LacksCalculation() const { return m_bNoCalculation ? 1 : 0; }
    // Marks the item's quantity as not known (a failed or skipped
    // calculation); the next calculation clears the mark.
    void MarkNotCalculated() { m_bNoCalculation = true; }
    void ReleaseSolid();
    // Hands both solid lists to `out` on the type's 3D layer; always 1.
    int GetNeedShowIDArr(CCalEntity* entity, std::vector<AcDbEntity*>& out);

    virtual void OnCalEnd() {}

protected:
    void BuildCalItemResultValue();

private:
    // Signed total of one result field: base and addition rules add,
    // deduction rules subtract; 0 with the total 0 without results.
    int SignedResultSum(double CCalItemResult::*field, double& sum) const;
    int CalUnionItem(CCalEntity* entity, CCalItem* item, int ruleId, CCalAlgRule* rule);
    int GetCalAlgRuleFormula(CCalItem* item, CCalItemResult* result, std::string& text) const;
    int GetErrorMsg(CCalEntity* entity, int ruleId, const CPropException* ex, std::string& text);
    // What a failed rule leaves: message sink, cleared results, error list.
    void ReportRuleFailure(CCalEntity* entity, int ruleId, const CPropException* ex);
    // The error line of a rule without a calculation of its own.
    void ReportNoCalculation(CCalEntity* entity, int ruleId);

    std::string m_strRuleKey;
    std::string m_strName;
    int m_nItemMode = 0;
    std::vector<AcDbEntity*> m_solids;
    std::vector<AcDbEntity*> m_calSolids;
    int m_nItemID = 0;
    CCalEntity* m_pOwner = nullptr;  // not owned: the owner deletes the item
    std::vector<CCalAlgRule*> m_rules;
    std::vector<int> m_ruleIds;
    std::string m_strUnit;
    CPropVariants m_accesProp;
    std::string m_strValueList;
    std::string m_strFormula;
    double m_dValue = 0.0;
    double m_dCalArea = 0.0;
    int m_nCalMode = 0;
    double m_dDivisor = 0.0;
    int m_nNeedCal = 1;
    bool m_bNoCalculation = false;
    bool m_bResultsInMetres = false;  // the value build has converted the results
    std::vector<CCalItemResult*> m_results;
    std::map<int, CCalItemResult*> m_resultIndex;
};
