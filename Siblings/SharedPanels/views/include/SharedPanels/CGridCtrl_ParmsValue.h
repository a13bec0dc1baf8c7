// The parameter grid: the shared UI library's data-set grid that tells its
// parent when the user moves the current cell (a click, a key): WM_NOTIFY
// with the code GN_CELLCHANGED (-181), the control id as wParam and a
// GridNotifyInfo of the new cell. Moving the cell from code (SetRow,
// SetCol, SetCellFocused, SetDataSet) tells nothing.
#pragma once

#include "PanelCore/GridCtrlForDataSet.h"

inline constexpr int GN_CELLCHANGED = -181;

class CGridCtrl_ParmsValue : public CGridCtrlForDataSet {
    DECLARE_DYNCREATE(CGridCtrl_ParmsValue)

public:
    CGridCtrl_ParmsValue() = default;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
