// CGridCtrl_CalReaultGrid: a data-set grid for rebar calculation results.
// The grade code (field "gjjb") and the joint code (field "djxs") show as
// their names and are edited through pick lists of the names; a picked name
// is stored as its code, a grade code that is not accepted is not stored, and
// rows of result type 2 ("resulttype") get the rebar type code ("gjlx") that
// belongs to the grade. A derived grid calls InitAry (after Set11G when
// wanted) before grade or joint cells are shown.
#pragma once

#include <string>
#include <vector>

#include "PanelCore/GridCtrlForDataSet.h"

class CGridCtrl_CalReaultGrid : public CGridCtrlForDataSet {
public:
    CGridCtrl_CalReaultGrid();
    ~CGridCtrl_CalReaultGrid() override;

    // Grade A is named HPB300(A) instead of HPB235(A) by the next InitAry.
    void Set11G(int flag) { m_b11G = flag; }
    // Makes the grade and joint columns pick-list columns; call it once rows
    // exist (again after a layout load).
    void InitInputMode();

    using CGridCtrlForDataSet::GetListValue;
    // The code paired with the first name equal to text; text itself when none is.
    std::string GetListValue(std::string text, std::vector<std::string>& names, std::vector<std::string>& codes);

    std::string GetCellText(const CGridCell& cell) override;
    std::string GetEditText(const CGridCell& cell) override;
    void SetEditText(const CGridCell& cell, std::string& text) override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    // Appends the grade and joint tables (a second call appends a second copy).
    void InitAry();
    // 1 for an accepted grade code (exact comparison).
    int CheckSteelJb(const std::string& code);
    // A two-character code other than BF, CF, EF becomes its first character.
    std::string ConvertSteelJb(std::string code);
    DECLARE_MESSAGE_MAP()

    int m_b11G = 0;
    std::vector<std::string> m_arrGradeName;
    std::vector<std::string> m_arrGradeCode;
    std::vector<std::string> m_arrJointName;
    std::vector<std::string> m_arrJointCode;

private:
    std::string GradeName(int row);
    std::string JointName(int row);
};
