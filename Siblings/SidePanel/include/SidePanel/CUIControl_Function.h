#pragma once
// The drawer bar's state that the calculation modules drive: the report
// window, which component types show their 3D layers, the whole-building 3D
// display, the selected component, and the item check dialog.
#include <set>
#include <string>
#include <vector>

class NDataModelDataSet;

namespace CUIControl_Function {

// Opens / closes the report window; 1 (closing a closed one is fine).
int ShowReport();
int CloseReport();
bool IsReportOpen();

// The component types whose 3D layers are shown. ReSetAll3DLayerShowMode
// hides all of them (mode 0) or shows all (mode 1: every type is shown
// until set otherwise); Set3DLayerShow shows those of the types.
int ReSetAll3DLayerShowMode(int mode);
int Set3DLayerShow(const std::vector<int>& types);
bool Is3DLayerShown(int type);

// The whole-building 3D display is on / reset.
void ShowAllFloor3D();
int UnShowAllFloor3D();
bool IsAllFloor3DShown();

// Makes the component current in the project and the bar (type and id must
// agree); `flag` 1 also opens the component's page. 1 on success.
int SelUI_Component(int type, int comId, int flag = 1);
int GetSelComponent();

// The item check dialog of a component: its quantity rows (the item data
// set, rows from 1; each shown as "<calitemname> <Formulas> <unit>", and
// " = <NodeID> (<EditMode>)" once a check wrote its value and formula), the
// current row (1-based; the user's selection when OK is pressed) and the
// errors of the previous pass. Stepped by the script (list 1001 the items,
// index from 0; list 1002 the errors; OK checks again); 0 when the user
// ends the check (also when the script has nothing for it), 1 to check the
// current row again.
int ShowZEV_DGJKSHXJ_Dialog(const std::string& comName, const NDataModelDataSet* items, int& row,
                            const std::vector<std::string>& errors);

}  // namespace CUIControl_Function
