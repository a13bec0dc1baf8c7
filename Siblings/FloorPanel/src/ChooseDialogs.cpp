// The floor and component-type choice dialog: two check lists (floors,
// types) and OK / Cancel. A click on an item toggles its check; the check
// shows as "√" in the list's second column.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FloorPanel/SL_UIFunction.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/CAccessProject_FloorTable.h"
#include "ProjectDb/CSLComponentManager.h"
#include "Ui/DialogScript.h"
#include "Ui/ScriptInput.h"
#include "Ui/Ui.h"

namespace {

// Scripts address the controls by these numbers, as in "dlg:click 1001 0", so a changed value
// breaks them.
enum : UINT { IDC_FLOOR_LIST = 1001, IDC_TYPE_LIST = 1002, IDC_CHECK_ALL = 1003, IDC_CLEAR_ALL = 1004 };

// One row of a check list. Its index in the vector is also its row in the list view, which Toggle
// and SetAll rely on.
struct CheckItem {
    int id = 0;
    std::string name;
    bool checked = true;
};

// The two item vectors hold the checks; the list views only mirror them. Every change therefore
// writes the vector and the second column together, and the result is read from the vectors.
class CFloorComTypeChoiceDlg : public CDialog {
public:
    CFloorComTypeChoiceDlg(const std::string& title, std::vector<CheckItem> floors, std::vector<CheckItem> types,
                           bool withFloors)
        : m_floors(std::move(floors)), m_types(std::move(types)), m_withFloors(withFloors)
    {
        // Only the layout is set up here. The lists are filled in OnInitDialog, since the controls
        // do not exist before the dialog is created.
        InitModalIndirect(Template(title, withFloors));
    }

    // Reads the vectors and no control, so it can be called after DoModal has returned and the
    // windows are gone.
    std::vector<int> Checked(bool floors) const
    {
        std::vector<int> ids;
        for (const CheckItem& item : floors ? m_floors : m_types)
            if (item.checked) ids.push_back(item.id);
        return ids;
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Without floors the template holds no floor list, so there is nothing to fill.
        if (m_withFloors) Fill(IDC_FLOOR_LIST, "楼层", m_floors);
        Fill(IDC_TYPE_LIST, "构件类型", m_types);
        return TRUE;
    }

    afx_msg void OnFloorClick(NMHDR* h, LRESULT*) { Toggle(IDC_FLOOR_LIST, m_floors, h); }
    afx_msg void OnTypeClick(NMHDR* h, LRESULT*) { Toggle(IDC_TYPE_LIST, m_types, h); }
    afx_msg void OnCheckAll() { SetAll(true); }
    afx_msg void OnClearAll() { SetAll(false); }
    DECLARE_MESSAGE_MAP()

private:
    static qnui::DialogTemplate Template(const std::string& title, bool withFloors)
    {
        using namespace qnui;
        DialogTemplate t{0, title, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200};
        if (withFloors) t.Add(ListView(IDC_FLOOR_LIST, 7, 7, 140, 165, LVS_REPORT | LVS_SINGLESEL));
        // Beside the floor list, the type list starts at 7 + 140 + 6 = 153 and is 140 wide. Alone
        // it starts at 7 and is 286 wide; both end at 293.
        t.Add(ListView(IDC_TYPE_LIST, withFloors ? 153 : 7, 7, withFloors ? 140 : 286, 165,
                       LVS_REPORT | LVS_SINGLESEL))
            .Add(PushButton("全选", IDC_CHECK_ALL, 7, 179, 50, 14))
            .Add(PushButton("全清", IDC_CLEAR_ALL, 61, 179, 50, 14))
            .Add(DefPushButton("确定", IDOK, 189, 179, 50, 14))
            .Add(PushButton("取消", IDCANCEL, 243, 179, 50, 14));
        return t;
    }

    CListCtrl* List(UINT id) { return static_cast<CListCtrl*>(GetDlgItem(id)); }

    void Fill(UINT id, const char* heading, const std::vector<CheckItem>& items)
    {
        CListCtrl* list = List(id);
        list->InsertColumn(0, heading, LVCFMT_LEFT, 100);
        list->InsertColumn(1, "选择", LVCFMT_LEFT, 30);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            list->InsertItem(i, items[i].name);
            list->SetItemText(i, 1, items[i].checked ? "√" : "");
        }
    }

    void Toggle(UINT id, std::vector<CheckItem>& items, NMHDR* h)
    {
        // The click notice carries the row in iItem, which is -1 for a click outside the rows, so
        // the range is checked before the vector is indexed.
        const int i = reinterpret_cast<NMITEMACTIVATE*>(h)->iItem;
        if (i < 0 || i >= static_cast<int>(items.size())) return;
        items[i].checked = !items[i].checked;
        List(id)->SetItemText(i, 1, items[i].checked ? "√" : "");
    }

    void SetAll(bool checked)
    {
        auto apply = [&](UINT id, std::vector<CheckItem>& items) {
            for (int i = 0; i < static_cast<int>(items.size()); ++i) {
                items[i].checked = checked;
                List(id)->SetItemText(i, 1, checked ? "√" : "");
            }
        };
        // The floor list is touched only when the template has one, as in OnInitDialog.
        if (m_withFloors) apply(IDC_FLOOR_LIST, m_floors);
        apply(IDC_TYPE_LIST, m_types);
    }

    std::vector<CheckItem> m_floors, m_types;
    bool m_withFloors;
};

BEGIN_MESSAGE_MAP(CFloorComTypeChoiceDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_FLOOR_LIST, &CFloorComTypeChoiceDlg::OnFloorClick)
    ON_NOTIFY(NM_CLICK, IDC_TYPE_LIST, &CFloorComTypeChoiceDlg::OnTypeClick)
    ON_BN_CLICKED(IDC_CHECK_ALL, &CFloorComTypeChoiceDlg::OnCheckAll)
    ON_BN_CLICKED(IDC_CLEAR_ALL, &CFloorComTypeChoiceDlg::OnClearAll)
END_MESSAGE_MAP()

// The script steps the dialog only when its next line is meant for a dialog.
bool ScriptStepsDialog()
{
    // Peek leaves the line in the script: a line such as "NEXT" is no dialog action and stays for
    // the prompt it was meant for. An empty script gives false as well.
    const auto next = qnui::ScriptInput::Instance().Peek();
    return next && (qnui::IsDialogAction(*next) || qnui::ScriptInput::IsCancelToken(*next));
}

std::vector<CheckItem> FloorItems(bool checked)
{
    std::vector<CheckItem> items;
    CAccessProject_FloorTable table;
    for (int floor : SL_UIFunction::ProjectFloorIds()) {
        std::string name;
        // A floor without a name in the table is shown by its number, so no row is blank.
        if (table.GetFloorLCMC(floor, name) != 1 || name.empty()) name = std::to_string(floor);
        items.push_back({floor, name, checked});
    }
    return items;
}

// Types have no name looked up; the number itself is the row's text.
std::vector<CheckItem> TypeItems(const std::vector<int>& types, bool checked)
{
    std::vector<CheckItem> items;
    for (int type : types) items.push_back({type, std::to_string(type), checked});
    return items;
}

// Keeps the order of `ids` and drops what is in `a` or `b`, as well as repeats of an id already
// kept. {202, 301, 508} without {202} gives {301, 508}.
std::vector<int> Without(const std::vector<int>& ids, const std::vector<int>& a, const std::vector<int>& b = {})
{
    std::vector<int> kept;
    for (int id : ids)
        if (std::find(a.begin(), a.end(), id) == a.end() && std::find(b.begin(), b.end(), id) == b.end() &&
            std::find(kept.begin(), kept.end(), id) == kept.end())
            kept.push_back(id);
    return kept;
}

// Runs the dialog (or takes every offered item when the script does not
// step it); 1 with the checked ids, 0 on cancel with both outputs empty.
int RunChoice(const std::string& title, std::vector<CheckItem> floorItems, std::vector<CheckItem> typeItems,
              bool withFloors, std::vector<int>& floors, std::vector<int>& types)
{
    // Emptied before anything can return, which is what leaves both outputs empty on cancel.
    floors.clear();
    types.clear();
    // The items' check state is not looked at here: items that would open unchecked are taken too.
    if (!ScriptStepsDialog()) {
        for (const CheckItem& f : floorItems) floors.push_back(f.id);
        for (const CheckItem& t : typeItems) types.push_back(t.id);
        return 1;
    }
    // The items are moved into the dialog, so after this line they can be read only through
    // dlg.Checked.
    CFloorComTypeChoiceDlg dlg(title, std::move(floorItems), std::move(typeItems), withFloors);
    if (dlg.DoModal() != IDOK) return 0;
    floors = dlg.Checked(true);
    types = dlg.Checked(false);
    return 1;
}

}  // namespace

namespace SL_UIFunction {

// The order is the one the floor table gives; nothing is sorted here.
std::vector<int> ProjectFloorIds()
{
    std::vector<int> ids;
    CAccessProject_FloorTable().GetAllFloorIDArr(ids);
    return ids;
}

std::vector<int> ProjectComTypes()
{
    std::vector<int> comIds;
    CAccessProject_ComponentsTable().GetAllComIDArr(comIds);
    // The set removes repeats and sorts in one step: types 301, 202, 301 come out as {202, 301}.
    // Components with a negative type are left out.
    std::set<int> types;
    for (int comId : comIds) {
        const int type = CSLComponentManager::Instance()->GetComType(comId);
        if (type >= 0) types.insert(type);
    }
    return {types.begin(), types.end()};
}

int GetChooseComTypeDlg_ComTypeArray(const std::string& title, const std::vector<int>& offered,
                                     const std::vector<int>& excluded, std::vector<int>& chosen)
{
    // RunChoice needs a floor output; with no floors offered it stays empty and is dropped.
    std::vector<int> floors;
    // The offered types are filtered into a new list before RunChoice empties `chosen`, so a
    // caller may pass one vector as both.
    return RunChoice(title, {}, TypeItems(Without(offered, excluded), true), false, floors, chosen);
}

int Get_Choose_Floor_ComType(const std::string& title, const std::vector<int>& excludedA,
                             const std::vector<int>& excludedB, std::vector<int>& floors, std::vector<int>& types,
                             int checkAll)
{
    const bool checked = checkAll != 0;
    return RunChoice(title, FloorItems(checked), TypeItems(Without(ProjectComTypes(), excludedA, excludedB), checked),
                     true, floors, types);
}

int GetFloorComTypeDlg(std::vector<int>& floors, std::vector<int>& comTypes, std::vector<int>& graphTypes,
                       std::vector<int>& parmTypes)
{
    // RunChoice empties only the floors and comTypes lists. Clearing these two first makes all
    // four empty on cancel.
    graphTypes.clear();
    parmTypes.clear();
    if (Get_Choose_Floor_ComType("选择楼层和构件类型", {}, {}, floors, comTypes, 1) != 1) return 0;
    graphTypes = comTypes;
    parmTypes = comTypes;
    return 1;
}

}  // namespace SL_UIFunction
