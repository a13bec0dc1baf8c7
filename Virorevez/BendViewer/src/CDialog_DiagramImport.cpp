#include "BendViewer/CDialog_DiagramImport.h"

#include "BendViewer/DiagramRows.h"
#include "BendViewer/ShapeFileIO.h"
#include "PanelCore/UIFunction.h"
#include "ProjectDb/CAccessSysData_Diagrams.h"
#include "RuleBook/CGridFaceManager.h"
#include "Ui/Resources.h"

#include <fmt/format.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CDialog_GJVectorInfo, CAcUiDialog)
IMPLEMENT_DYNAMIC(CDialog_SteelVectorInfo, CAcUiDialog)

CDialog_DiagramList::~CDialog_DiagramList() = default;

namespace {

constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

qnui::DialogTemplate GJTemplate()
{
    using namespace qnui;
    using D = CDialog_GJVectorInfo;
    DialogTemplate t(D::IDD, "Dialog", kStyle, 0, 0, 348, 231);
    t.Add(Control("", D::IDC_LIST, "CGridCtrl", WS_BORDER | WS_TABSTOP, 7, 7, 190, 217))
        .Add(DefPushButton("确定", IDOK, 291, 7, 50, 14))
        .Add(PushButton("导图", D::IDC_IMPORT, 236, 7, 50, 14))
        .Add(Control("", D::IDC_VIEW, "CVectorView", WS_BORDER, 204, 28, 137, 196));
    return t;
}

qnui::DialogTemplate SteelTemplate()
{
    using namespace qnui;
    using D = CDialog_SteelVectorInfo;
    DialogTemplate t(D::IDD, "钢筋简图导入工具", kStyle, 0, 0, 393, 282);
    t.Add(Control("", D::IDC_LIST, "CGridCtrl", WS_BORDER | WS_TABSTOP, 7, 7, 200, 248))
        .Add(PushButton("新增", D::IDC_ADD, 7, 261, 50, 14))
        .Add(PushButton("删除", D::IDC_DELETE, 62, 261, 50, 14))
        .Add(PushButton("导入文件", D::IDC_IMPORT, 281, 7, 50, 14))
        .Add(DefPushButton("保存并关闭", IDOK, 336, 7, 50, 14))
        .Add(Control("", D::IDC_VIEW, "CVectorView", WS_BORDER, 214, 28, 172, 247));
    return t;
}

qnui::ResourceRegistration g_importResources([](qnui::ResourceSet& r) {
    r.Dialog(GJTemplate());
    r.Dialog(SteelTemplate());
});

constexpr const char* kId = "id";

// The row and its id the list's current grid row stands for; 0 when there is
// none.
int CurrentRow(CGridCtrl_ParmsValue& list, CSQLDataSet* table)
{
    const int r = list.GetRow();
    if (!table || r < 0 || r + 1 > table->GetRowCount()) return 0;
    return r + 1;
}

}  // namespace

// --- rebar graph dialog -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog_GJVectorInfo, CAcUiDialog)
    ON_NOTIFY(GN_CELLCHANGED, CDialog_GJVectorInfo::IDC_LIST, &CDialog_GJVectorInfo::OnListChanged)
    ON_BN_CLICKED(CDialog_GJVectorInfo::IDC_IMPORT, &CDialog_GJVectorInfo::OnBnClickedImport)
END_MESSAGE_MAP()

CDialog_GJVectorInfo::CDialog_GJVectorInfo(CWnd* parent) : CDialog_DiagramList(IDD, parent, nullptr) {}
CDialog_GJVectorInfo::~CDialog_GJVectorInfo() = default;

void CDialog_GJVectorInfo::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_VIEW, m_view);
}

BOOL CDialog_GJVectorInfo::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_table.reset(CAccessSysData_VectorGraph_GjTable().GetDataSet());
    m_list.LoadGridSet(CGridFaceManager::Instance()->GetGridFace(CGridFaceManager::GJVactorGraphManager));
    m_list.SetDataSet(m_table.get());
    if (m_table && m_table->GetRowCount() >= 1) {
        m_list.SetRow(0);
        SetCurrentGraph(m_table->GetAsInteger(kId, 1, 0, 0));
    }
    return TRUE;
}

void CDialog_GJVectorInfo::OnListChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    const int row = CurrentRow(m_list, m_table.get());
    if (!row) return;
    m_nCurrentId = m_table->GetAsInteger(kId, row, 0, 0);
    SetCurrentGraph(m_nCurrentId);
    m_list.Invalidate();
}

int CDialog_GJVectorInfo::SetCurrentGraph(int id)
{
    if (id == -1) return 0;
    m_nCurrentId = id;
    ShowGraph(id);
    return 1;
}

void CDialog_GJVectorInfo::ShowGraph(int id)
{
    std::vector<unsigned char> bytes;
    int length = 0;
    CAccessSysData_VectorGraph_GjTable().GetVectorGraph(id, 0, bytes, length);
    if (length <= 0) bytes.clear();
    bendviewer::ShowDiagram(m_view, bytes);
    m_view.SetValue(fmt::format("{}", id));
}

void CDialog_GJVectorInfo::OnBnClickedImport()
{
    if (m_nCurrentId == -1) return;
    std::vector<unsigned char> bytes;
    if (bendviewer::ReadShapeFile(".ld", bytes) != 1) return;
    // The list is never saved: a write that fails loses the import, so it is told.
    if (!CAccessSysData_VectorGraph_GjTable().SetVectorData(m_nCurrentId, bytes.data(),
                                                            static_cast<int>(bytes.size())))
        UIFunction::QNMessageBox("导入失败!", "", 0);
    ShowGraph(m_nCurrentId);
}

// --- steel diagram dialog ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog_SteelVectorInfo, CAcUiDialog)
    ON_NOTIFY(GN_CELLCHANGED, CDialog_SteelVectorInfo::IDC_LIST, &CDialog_SteelVectorInfo::OnListChanged)
    ON_BN_CLICKED(CDialog_SteelVectorInfo::IDC_IMPORT, &CDialog_SteelVectorInfo::OnBnClickedImport)
    ON_BN_CLICKED(CDialog_SteelVectorInfo::IDC_ADD, &CDialog_SteelVectorInfo::OnBnClickedAdd)
    ON_BN_CLICKED(CDialog_SteelVectorInfo::IDC_DELETE, &CDialog_SteelVectorInfo::OnBnClickedDelete)
END_MESSAGE_MAP()

CDialog_SteelVectorInfo::CDialog_SteelVectorInfo(CWnd* parent) : CDialog_DiagramList(IDD, parent, nullptr) {}
CDialog_SteelVectorInfo::~CDialog_SteelVectorInfo() = default;

void CDialog_SteelVectorInfo::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_VIEW, m_view);
}

BOOL CDialog_SteelVectorInfo::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_table.reset(CAccessSysData_SteelDiagramTable().GetDataSet());
    m_list.LoadGridSet(CGridFaceManager::Instance()->GetGridFace(CGridFaceManager::Steeldiagram));
    m_list.SetDataSet(m_table.get());
    return TRUE;
}

void CDialog_SteelVectorInfo::OnListChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    const int row = CurrentRow(m_list, m_table.get());
    if (!row) return;
    m_nCurrentId = m_table->GetAsInteger(kId, row, 0, 0);
    ShowDiagram();
    m_list.Invalidate();
}

void CDialog_SteelVectorInfo::ShowDiagram()
{
    // No id current: the view is emptied.
    std::vector<unsigned char> bytes;
    int length = 0;
    if (m_nCurrentId != -1) CAccessSysData_SteelDiagramTable().GetSteeldiagram(m_nCurrentId, bytes, length);
    if (length <= 0) bytes.clear();
    bendviewer::ShowDiagram(m_view, bytes);
}

void CDialog_SteelVectorInfo::OnBnClickedImport()
{
    if (m_nCurrentId == -1) return;
    std::vector<unsigned char> bytes;
    if (bendviewer::ReadShapeFile(".ld", bytes) == 1) {
        CAccessSysData_SteelDiagramTable().SetSteeldiagram(m_nCurrentId, bytes.data(),
                                                           static_cast<int>(bytes.size()));
        // The list's copy follows, so that saving the list keeps the import.
        for (int r = 1; m_table && r <= m_table->GetRowCount(); ++r)
            if (m_table->GetAsInteger(kId, r, 0, 0) == m_nCurrentId)
                m_table->SetBlob(CSysSteelDiagramTable::CFieldInfo::diagram, r, bytes.data(),
                                 static_cast<int>(bytes.size()));
    }
    ShowDiagram();
}

void CDialog_SteelVectorInfo::OnBnClickedAdd()
{
    if (!m_table) return;
    m_list.FinishEditing();
    // The largest id + 1: the last row's id + 1 may be taken already.
    const int id = bendviewer::NextRowId(*m_table, kId);
    const int row = m_table->InsertRow(0);
    m_table->SetAsInteger(kId, row, id);
    m_list.SetDataSet(m_table.get());
    m_list.SetRow(row - 1);
}

void CDialog_SteelVectorInfo::OnBnClickedDelete()
{
    const int r = m_list.GetRow();
    m_list.FinishEditing();
    if (!m_table || r < 0 || r >= m_table->GetRowCount()) return;
    const int deletedId = m_table->GetAsInteger(kId, r + 1, 0, 0);
    m_table->DeleteRow(r + 1);
    m_list.SetDataSet(m_table.get());
    if (r + 1 <= m_table->GetRowCount()) {
        m_nCurrentId = m_table->GetAsInteger(kId, r + 1, 0, 0);
        ShowDiagram();
    } else if (deletedId == m_nCurrentId) {
        // No row takes the deleted one's place: an import must not write
        // to the id of a row that is gone from the list.
        m_nCurrentId = -1;
        ShowDiagram();
    }
}

void CDialog_SteelVectorInfo::OnOK()
{
    // The list is the table: rows added, deleted and edited are stored.
    m_list.FinishEditing();
    if (m_table && !CAccessSysData_SteelDiagramTable().SaveDataSet(m_table.get())) {
        UIFunction::QNMessageBox("保存失败!", "", 0);
        return;
    }
    CAcUiDialog::OnOK();
}
