/*
 * Shows the outcome of a batch in a modeless dialog: how many components succeeded, and the failed
 * ones grouped by component id, with buttons that step through a group and zoom to each entity.
 * SetResultData stores the lists and calls Refresh, which rebuilds m_groups and adds one list row
 * per group in the same order, so a row number is also a group index. m_nPos is the place inside
 * the selected group and is shared by the click, next and previous handlers. The free functions at
 * the end manage the single instance.
 */
#include "PartOps/CDlgShowGj.h"

#include <memory>

#include "CadGlue/QnFun.h"
#include "Host/AcDbExtents.h"
#include "Host/AcutPrint.h"
#include "PartOps/CGjDataBase.h"
#include "PartOps/CGjOp.h"
#include "PartOpsPrint.h"
#include "Ui/CommCtrl.h"
#include "Ui/Resources.h"
#include "KeepFocus.h"
#include "Ui/WinApi.h"

IMPLEMENT_DYNAMIC(CDlgShowGj, CAcUiDialog)

namespace {

constexpr const char* kDlgMarker = "\n FILE:DlgShowGj 31/1/2008 13:22";

// Owned by the functions at the end of the file; null means that no dialog exists.
CDlgShowGj* g_pShowGjDlg = nullptr;

qnui::DialogTemplate ShowGjTemplate()
{
    using namespace qnui;
    DialogTemplate t(CDlgShowGj::IDD, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 212, 158);
    t.Add(LText("累计成功处理", IDC_STATIC, 7, 8, 51, 9))
        .Add(EditText(CDlgShowGj::IDC_COUNT, 59, 6, 29, 12, ES_NUMBER | WS_DISABLED))
        .Add(LText("个构件", IDC_STATIC, 93, 8, 37, 10))
        .Add(GroupBox("处理失败列表:", CDlgShowGj::IDC_GROUP, 7, 28, 198, 92))
        .Add(ListView(CDlgShowGj::IDC_LIST, 7, 40, 198, 79))
        .Add(PushButton("上一个", CDlgShowGj::IDC_PREV, 39, 132, 45, 19))
        .Add(PushButton("下一个", CDlgShowGj::IDC_NEXT, 97, 132, 45, 19))
        .Add(PushButton("关闭", CDlgShowGj::IDC_CLOSE, 160, 132, 45, 19))
        .Add(LText("", CDlgShowGj::IDC_POS, 147, 121, 39, 12));
    return t;
}

// Registers the template during static initialisation. CreateFromPartOps also uses this object's
// address to find the module that holds the template.
qnui::ResourceRegistration g_partOpsResources([](qnui::ResourceSet& r) { r.Dialog(ShowGjTemplate()); });

}  // namespace

BEGIN_MESSAGE_MAP(CDlgShowGj, CAcUiDialog)
    ON_BN_CLICKED(CDlgShowGj::IDC_NEXT, &CDlgShowGj::OnNext)
    ON_BN_CLICKED(CDlgShowGj::IDC_PREV, &CDlgShowGj::OnPrev)
    ON_BN_CLICKED(CDlgShowGj::IDC_CLOSE, &CDlgShowGj::OnClose)
    ON_NOTIFY(NM_CLICK, CDlgShowGj::IDC_LIST, &CDlgShowGj::OnListClick)
    ON_NOTIFY(NM_DBLCLK, CDlgShowGj::IDC_LIST, &CDlgShowGj::OnListClick)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDlgShowGj::OnKeepFocue)
END_MESSAGE_MAP()

BOOL CDlgShowGj::CreateFromPartOps(CWnd* parent)
{
    const HINSTANCE previous = AfxGetResourceHandle();
    // Create looks the template up through the current resource handle, so it is switched to this
    // module for the call. It must be restored on the exception path too, or later lookups
    // elsewhere would search the wrong module.
    AfxSetResourceHandle(qnui::ModuleHandleOf(&g_partOpsResources));
    BOOL made = FALSE;
    try {
        made = Create(IDD, parent);
    } catch (...) {
        AfxSetResourceHandle(previous);
        throw;
    }
    AfxSetResourceHandle(previous);
    return made;
}

CDlgShowGj::CDlgShowGj(CWnd* parent) : CAcUiDialog(IDD, parent, nullptr) {}
CDlgShowGj::~CDlgShowGj() = default;

void CDlgShowGj::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_COUNT, m_nCount);
    DDV_MinMaxUInt(dx, m_nCount, 0, 999999999);
    DDX_Text(dx, IDC_POS, m_strPos);
}

BOOL CDlgShowGj::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    m_nCount = static_cast<UINT>(m_succeeded.size());
    m_strPos.clear();
    // Added to the current style bits, so those already set on the control survive.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | 0x29);
    m_list.SetBkColor(RGB(236, 241, 253));
    m_list.SetTextBkColor(RGB(254, 255, 198));
    m_list.InsertColumn(0, "构件类型", LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, "构件名称", LVCFMT_LEFT, 100);
    m_list.InsertColumn(2, "个数", LVCFMT_LEFT, 50);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDlgShowGj::PreTranslateMessage(MSG* msg)
{
    // Activates the dialog once when the mouse enters; the flag stops every further move from
    // doing it again until OnKeepFocue finds the cursor outside.
    if (msg && msg->message == WM_MOUSEMOVE && !m_bMouseIn) {
        SetActiveWindow();
        m_bMouseIn = 1;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

LRESULT CDlgShowGj::OnKeepFocue(WPARAM, LPARAM)
{
    const int before = m_bMouseIn;
    m_bMouseIn = partops::CursorInClient(*this);
    UpdateData(TRUE);
    // Answers with the state from the previous call, so focus is given up one message late: after
    // the cursor leaves, the first reply is still 1 and the next is 0.
    return before;
}

int CDlgShowGj::SetResultData(const AcDbObjectIdArray& succeeded, const AcDbObjectIdArray& failed,
                              const std::vector<CGjOp*>& ops)
{
    return partops::Guard("\n FILE:DlgShowGj 31/1/2008 14:07", [&] {
        // Without operation objects no failed id could be read, so the call is refused and the
        // earlier results stay.
        if (ops.empty()) return 0;
        m_succeeded = succeeded;
        m_failed = failed;
        m_ops = ops;
        Refresh();
        return 1;
    });
}

void CDlgShowGj::Refresh()
{
    m_nCount = static_cast<UINT>(m_succeeded.size());
    m_list.DeleteAllItems();
    m_strPos.clear();
    m_groups.clear();
    // No record is current yet; from -1 the first press of next lands on record 0.
    m_nPos = -1;
    for (const AcDbObjectId& id : m_failed) {
        Record record;
        record.id = id;
        bool read = false;
        for (CGjOp* op : m_ops) {
            if (!op) continue;
            CGjDataBase* raw = nullptr;
            if (!op->GetData(id, raw) || !raw) continue;
            // GetData hands over the object, so it is freed on leaving this pass, also through the
            // break.
            std::unique_ptr<CGjDataBase> data(raw);
            read = data->GetComId(record.comId) && data->GetComType(record.comType) &&
                   data->GetGjName(record.name) && data->GetGjType(record.typeName);
            // The first operation object that delivers data decides. If one of its fields does not
            // read, the others are not asked and the id is reported and left out of the list.
            break;
        }
        if (!read) {
            partops::PrintLocated("发现非构件类实体id!", "DlgShowGj", 366);
            continue;
        }
        // Groups keep the order of first appearance and are never empty, which makes front()
        // valid. Failed component ids 7, 9, 7 give two rows, with counts 2 and 1.
        auto group = std::find_if(m_groups.begin(), m_groups.end(),
                                  [&](const std::vector<Record>& g) { return g.front().comId == record.comId; });
        if (group == m_groups.end())
            m_groups.push_back({record});
        else
            group->push_back(record);
    }
    int row = 0;
    for (const auto& group : m_groups) {
        m_list.InsertItem(row, group.front().typeName.c_str());
        m_list.SetItemText(row, 1, group.front().name.c_str());
        m_list.SetItemText(row, 2, std::to_string(group.size()).c_str());
        ++row;
    }
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Gives -1 when no row is selected, so callers check the range before indexing m_groups.
int CDlgShowGj::SelectedGroup() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CDlgShowGj::ShowPos(int group)
{
    const int count = group >= 0 && group < static_cast<int>(m_groups.size())
                          ? static_cast<int>(m_groups[group].size())
                          : 0;
    // The position counts from 0 but is shown from 1: m_nPos 0 in a group of 3 reads as 1 of 3.
    m_strPos = "第" + std::to_string(m_nPos + 1) + "个/共" + std::to_string(count) + "个";
    UpdateData(FALSE);
}

void CDlgShowGj::ZoomTo(int group)
{
    if (group < 0 || group >= static_cast<int>(m_groups.size())) return;
    if (m_nPos < 0 || m_nPos >= static_cast<int>(m_groups[group].size())) return;
    AcDbExtents ext;
    if (QnFun::geo::GetExtentOfEnt(m_groups[group][m_nPos].id, ext))
        QnFun::cad::ZoomW(ext.minPoint(), ext.maxPoint());
}

void CDlgShowGj::OnListClick(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    const int group = SelectedGroup();
    // A click starts again at the group's first record, even on the row already selected.
    m_nPos = 0;
    ShowPos(group);
    ZoomTo(group);
}

void CDlgShowGj::OnNext()
{
    UpdateData(TRUE);
    const int group = SelectedGroup();
    if (group < 0 || group >= static_cast<int>(m_groups.size())) return;
    // Stops at the last record without wrapping round; OnPrev likewise stops at the first.
    if (m_nPos < static_cast<int>(m_groups[group].size()) - 1) {
        ++m_nPos;
        ShowPos(group);
        ZoomTo(group);
    }
}

void CDlgShowGj::OnPrev()
{
    UpdateData(TRUE);
    const int group = SelectedGroup();
    if (group < 0 || group >= static_cast<int>(m_groups.size())) return;
    if (m_nPos > 0) {
        --m_nPos;
        ZoomTo(group);
        ShowPos(group);
    }
}

// For a modeless dialog this only hides the window. The instance stays alive, and CreateShowGjDlg
// can show it again.
void CDlgShowGj::OnClose() { CAcUiDialog::OnCancel(); }

int CreateShowGjDlg(int show)
{
    return partops::Guard(kDlgMarker, [&] {
        if (g_pShowGjDlg) {
            g_pShowGjDlg->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
            return 1;
        }
        g_pShowGjDlg = new CDlgShowGj(acedGetAcadFrame());
        const BOOL made = g_pShowGjDlg->CreateFromPartOps(acedGetAcadFrame());
        if (!made) {
            acutPrintf("\n%s\n", "不能创建对话框.");
            delete g_pShowGjDlg;
            // Cleared so that the next call tries to create the dialog afresh instead of using a
            // deleted one.
            g_pShowGjDlg = nullptr;
            return 0;
        }
        g_pShowGjDlg->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
        return 1;
    });
}

int ShowShowGjDlg(int show)
{
    return partops::Guard(kDlgMarker, [&] {
        // Unlike CreateShowGjDlg, this does not create a missing dialog but returns 0.
        if (!g_pShowGjDlg) return 0;
        g_pShowGjDlg->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
        return 1;
    });
}

// Not a plain getter: it creates the dialog if needed and makes it visible.
CDlgShowGj* GetShowGjDlg() { return CreateShowGjDlg(1) ? g_pShowGjDlg : nullptr; }

int DestroyShowGjDlg()
{
    return partops::Guard(kDlgMarker, [&] {
        if (!g_pShowGjDlg) return 1;
        // The window has to go before the C++ object that handles its messages. With no dialog the
        // call counts as done and returns 1.
        g_pShowGjDlg->DestroyWindow();
        delete g_pShowGjDlg;
        g_pShowGjDlg = nullptr;
        return 1;
    });
}
