#pragma once
// The run's rule data set: one row per calculation item of the components
// of the floors being initialised, built from each component's bill and
// quota lines and the rule parameters chosen for them. Lives while one floor
// is initialised; the entity set-up reads the rows and field indexes
// directly.

#include <map>
#include <string>
#include <vector>

class NDataModelDataSet;

class CCalRuleManager {
public:
    static CCalRuleManager* Instance(int unused = 0);
    static void Release();
    virtual ~CCalRuleManager();
    CCalRuleManager(const CCalRuleManager&) = delete;
    CCalRuleManager& operator=(const CCalRuleManager&) = delete;

    // Rebuilds the rows and the component row index for the components of
    // the floors; 1.
    int InitCustomRuleDataSet(const std::vector<unsigned>& floors);

    // The number of the component's first row; -1 when the component has an
    // entry without rows or no entry at all (see HasComEntry).
    int GetComRuleDataSetRow(int comId) const;
    // 1 when the last build met the component (also without rows).
    int HasComEntry(int comId) const { return m_ComRowIndex.count(comId) ? 1 : 0; }
    const std::map<int, int>& GetComRowIndex() const { return m_ComRowIndex; }
    NDataModelDataSet* GetRuleDataSet() const { return m_pRuleDataSet; }

    // 1 when some row's "editmode" has a '|'-separated part other than "0".
    static int HasEditedRow(NDataModelDataSet* set);

    // Field indexes of the rule data set.
    int m_nComIDIndex = -1;
    int m_nFloorIDIndex = -1;
    int m_nModeIndex = -1;
    int m_nCalItemNameIndex = -1;
    int m_nQDIndexIndex = -1;
    int m_nCalItemIDIndex = -1;
    int m_nDEIndexIndex = -1;
    int m_nCalAlgRuleIndex = -1;
    int m_nUnitIndex = -1;
    int m_nAllowUnitIndex = -1;
    int m_nFJCCIndex = -1;
    int m_nFormulasIndex = -1;
    int m_nCalModeIndex = -1;
    int m_nCalValueIndex = -1;

protected:
    CCalRuleManager();

private:
    void AddFields();

    NDataModelDataSet* m_pRuleDataSet = nullptr;
    std::map<int, int> m_ComRowIndex;
    static CCalRuleManager* s_pInstance;
};
