/*
 * Passes the floor and type choice on to the floor panel, and shows the result lines of a run on
 * the command line and in a modal list dialog. The dialog stores what its list box holds in a
 * static list, which outlives it and is what GetLastCalResult returns.
 */
#include "TallyDialogs/InterfaceOfUI.h"

#include "FloorPanel/SL_UIFunction.h"
#include "Ui/CommandLine.h"
#include "Ui/Ui.h"

namespace {
enum : UINT { IDC_RESULT_LIST = 1001 };

std::vector<std::string>& LastResult()
{
    static std::vector<std::string> lines;
    return lines;
}

class CCalResultDlg : public CDialog {
public:
    explicit CCalResultDlg(const std::vector<std::string>& lines) : m_lines(lines)
    {
        using namespace qnui;
        DialogTemplate t{0, "计算结果", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200};
        t.Add(ListBox(IDC_RESULT_LIST, 7, 7, 286, 165, LBS_NOTIFY))
            .Add(DefPushButton("关闭", IDOK, 243, 179, 50, 14));
        InitModalIndirect(t);
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_RESULT_LIST));
        for (const std::string& line : m_lines) list->AddString(line);
        // The lines are read back from the control, not copied from m_lines, so the stored result
        // is what the list really showed. Without LBS_SORT the list box keeps the order of
        // insertion.
        LastResult().clear();
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string text;
            list->GetText(i, text);
            LastResult().push_back(text);
        }
        return TRUE;
    }

private:
    std::vector<std::string> m_lines;
};
}  // namespace

namespace InterfaceOfUI {

int Get_Choose_Floor_ComType(const std::string& title, std::vector<int>& floors, std::vector<int>& types,
                             int checkAll)
{
    return SL_UIFunction::Get_Choose_Floor_ComType(title, {}, {}, floors, types, checkAll);
}

void ShowCalResult(const std::vector<std::string>& lines)
{
    // Printed first, because DoModal returns only once the dialog is closed.
    for (const std::string& line : lines) qnui::Say(line);
    CCalResultDlg dlg(lines);
    dlg.DoModal();
}

// This refers to the shared list, which the next result dialog refills; copy it to keep the lines.
const std::vector<std::string>& GetLastCalResult() { return LastResult(); }

}  // namespace InterfaceOfUI
