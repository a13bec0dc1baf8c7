/*
 * Keeps the drawer bar's state in one record shared by the whole process, switches SAVETIME off
 * for the life of a guard object, and runs the item check dialog. The show, close and query
 * functions only write and read that record, so a value set by one caller stays until another
 * changes it. The dialog function turns data set rows into text lines, hands them to a modal
 * dialog and passes the chosen row back through its reference argument.
 */
#include "SidePanel/CDisableAutoSave_Ctrl.h"
#include "SidePanel/CUIControl_Function.h"

#include "Host/AcEdInput.h"
#include "Host/AdsDef.h"
#include "ProjectDb/CSLComponentManager.h"
#include "TableCache/NDataModelDataSet.h"
#include "Ui/Ui.h"

namespace {
bool SetSaveTime(int minutes)
{
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(minutes);
    return acedSetVar("SAVETIME", &value) == RTNORM;
}

// The selection is -1 until a component has been selected successfully.
struct BarState {
    bool reportOpen = false;
    bool allShown = false;  // mode 1 of the 3D layer reset
    std::set<int> shown;
    bool allFloor3D = false;
    int selected = -1;
};
// The static local is built on first use and lives until the process ends, so tests and callers
// inherit whatever was set before them.
BarState& Bar()
{
    static BarState state;
    return state;
}

enum : UINT { IDC_ITEM_LIST = 1001, IDC_ERROR_LIST = 1002 };

// The items are taken over and the errors copied, so the dialog does not depend on the caller's
// vectors. Row() is meant to be read after DoModal returned IDOK.
class CItemCheckDlg : public CDialog {
public:
    CItemCheckDlg(const std::string& title, std::vector<std::string> items, int row,
                  const std::vector<std::string>& errors)
        : m_items(std::move(items)), m_errors(errors), m_row(row)
    {
        using namespace qnui;
        DialogTemplate t{0, title, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200};
        t.Add(ListBox(IDC_ITEM_LIST, 7, 7, 286, 90, LBS_NOTIFY))
            .Add(ListBox(IDC_ERROR_LIST, 7, 100, 286, 72, LBS_NOTIFY))
            .Add(DefPushButton("校验", IDOK, 189, 179, 50, 14))
            .Add(PushButton("关闭", IDCANCEL, 243, 179, 50, 14));
        InitModalIndirect(t);
    }
    int Row() const { return m_row; }

protected:
    // The lists are filled here and not in the constructor because their windows do not exist
    // until the dialog is created.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* items = static_cast<CListBox*>(GetDlgItem(IDC_ITEM_LIST));
        for (const std::string& line : m_items) items->AddString(line);
        // Rows count from 1 and list entries from 0. A row out of range leaves nothing selected.
        if (m_row >= 1 && m_row <= static_cast<int>(m_items.size())) items->SetCurSel(m_row - 1);
        auto* errors = static_cast<CListBox*>(GetDlgItem(IDC_ERROR_LIST));
        for (const std::string& line : m_errors) errors->AddString(line);
        return TRUE;
    }
    void OnOK() override
    {
        // The selection is read before the base class ends the dialog, while the list window still
        // exists. With nothing selected GetCurSel is negative and the row passed in is kept.
        const int sel = static_cast<CListBox*>(GetDlgItem(IDC_ITEM_LIST))->GetCurSel();
        if (sel >= 0) m_row = sel + 1;
        CDialog::OnOK();
    }

private:
    std::vector<std::string> m_items, m_errors;
    int m_row;
};
}  // namespace

CDisableAutoSave_Ctrl::CDisableAutoSave_Ctrl()
{
    resbuf value{};
    // The interval must be read before it is set to 0 below, or the guard would save its own 0. A
    // nested guard does read 0 and puts 0 back; the outer one then restores the real interval.
    if (acedGetVar("SAVETIME", &value) == RTNORM && value.restype == RTSHORT) m_saveTime = value.resval.rint;
    SetSaveTime(0);
}

CDisableAutoSave_Ctrl::~CDisableAutoSave_Ctrl()
{
    if (m_saveTime >= 0) SetSaveTime(m_saveTime);
}

namespace CUIControl_Function {

int ShowReport()
{
    Bar().reportOpen = true;
    return 1;
}
int CloseReport()
{
    Bar().reportOpen = false;
    return 1;
}
bool IsReportOpen() { return Bar().reportOpen; }

int ReSetAll3DLayerShowMode(int mode)
{
    // Clearing the set as well as the mode makes a later Set3DLayerShow start from nothing. A mode
    // other than 1 acts like 0.
    Bar().shown.clear();
    Bar().allShown = mode == 1;
    return 1;
}
int Set3DLayerShow(const std::vector<int>& types)
{
    // Adds to the types already shown; it does not replace them. After mode 1 it changes nothing
    // visible, since allShown wins in Is3DLayerShown.
    Bar().shown.insert(types.begin(), types.end());
    return 1;
}
bool Is3DLayerShown(int type) { return Bar().allShown || Bar().shown.count(type) != 0; }

void ShowAllFloor3D() { Bar().allFloor3D = true; }
int UnShowAllFloor3D()
{
    Bar().allFloor3D = false;
    return 1;
}
bool IsAllFloor3DShown() { return Bar().allFloor3D; }

int SelUI_Component(int type, int comId, int)
{
    CSLComponentManager* registry = CSLComponentManager::Instance();
    // The type is checked first, so a mismatch leaves the project's current component untouched.
    // The bar's selection changes only after both steps succeed.
    if (registry->GetComType(comId) != type || registry->SetCurComID(comId) != 1) return 0;
    Bar().selected = comId;
    return 1;
}
int GetSelComponent() { return Bar().selected; }

int ShowZEV_DGJKSHXJ_Dialog(const std::string& comName, const NDataModelDataSet* items, int& row,
                            const std::vector<std::string>& errors)
{
    std::vector<std::string> lines;
    // A null data set gives an empty list, and the dialog still opens.
    for (int r = 1; items && r <= items->GetRowCount(); ++r) {
        std::string line = items->GetAsString("calitemname", r);
        for (const char* field : {"Formulas", "unit"}) {
            const std::string text = items->GetAsString(field, r);
            if (!text.empty()) line += " " + text;
        }
        // The value and formula an earlier check of the row left.
        const std::string value = items->GetAsString("NodeID", r);
        // The brackets are added around the stored text as it is: value 2.5 with formula "(2.5)"
        // shows as " = 2.5 ((2.5))".
        if (!value.empty()) line += " = " + value + " (" + items->GetAsString("EditMode", r) + ")";
        lines.push_back(line);
    }
    CItemCheckDlg dlg("单构件校验 - " + comName, std::move(lines), row, errors);
    // Leaving without OK returns before row is written, so the caller keeps its current row.
    if (dlg.DoModal() != IDOK) return 0;
    row = dlg.Row();
    return 1;
}

}  // namespace CUIControl_Function
