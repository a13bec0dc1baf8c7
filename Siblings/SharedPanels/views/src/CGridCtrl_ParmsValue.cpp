/*
 * Compares the focused cell before and after the base grid handles a message and notifies the
 * parent when it differs, so one message gives at most one notification of its own.
 */
#include "SharedPanels/CGridCtrl_ParmsValue.h"

IMPLEMENT_DYNCREATE(CGridCtrl_ParmsValue, CGridCtrlForDataSet)

LRESULT CGridCtrl_ParmsValue::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CGridCell before = GetCellFocused();
    const LRESULT result = CGridCtrlForDataSet::WindowProc(message, wParam, lParam);
    // The window may be gone after the message (WM_NCDESTROY).
    if (GetSafeHwnd() && !(GetCellFocused() == before)) {
        GridNotifyInfo info;
        info.nCol = GetCol();
        info.nRow = GetRow();
        Notify(GN_CELLCHANGED, info);
    }
    return result;
}
