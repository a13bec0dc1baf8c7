#include "BendViewer/CDialog_CSFVectorInfo.h"

#include "BendViewer/DiagramRows.h"
#include "BendViewer/ShapeFileIO.h"
#include "PanelCore/UIFunction.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessSysData_Diagrams.h"
#include "RuleBook/CGridFaceManager.h"
#include "Ui/Resources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDialog_CSFVectorInfo, CAcUiDialog)

namespace {

using F = CSysCsfvectordiagramTable::CFieldInfo;
using D = CDialog_CSFVectorInfo;

qnui::DialogTemplate SketchTemplate()
{
    using namespace qnui;
    DialogTemplate t(D::IDD, "Dialog", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 439, 321);
    t.Add(Control("", D::IDC_LIST, "CGridCtrl", WS_BORDER | WS_TABSTOP, 7, 7, 200, 285))
        .Add(PushButton("新增", D::IDC_ADD, 7, 300, 50, 14))
        .Add(PushButton("删除", D::IDC_DELETE, 62, 300, 50, 14))
        .Add(LText("简图显示名称：", IDC_STATIC, 214, 9, 60, 8))
        .Add(EditText(D::IDC_VIEWTEXT, 276, 7, 100, 12, ES_AUTOHSCROLL))
        .Add(LText("简图类型：", IDC_STATIC, 214, 25, 60, 8))
        .Add(EditText(D::IDC_COMTYPE, 276, 23, 100, 12, ES_AUTOHSCROLL))
        .Add(LText("简图参数名称：", IDC_STATIC, 214, 41, 60, 8))
        .Add(EditText(D::IDC_PARMNAME, 276, 39, 100, 12, ES_AUTOHSCROLL))
        .Add(LText("简图ID：", IDC_STATIC, 214, 57, 60, 8))
        .Add(EditText(D::IDC_VALUEID, 276, 55, 100, 12, ES_AUTOHSCROLL))
        .Add(LText("简图父ID：", IDC_STATIC, 214, 73, 60, 8))
        .Add(EditText(D::IDC_LIBCODE, 276, 71, 100, 12, ES_AUTOHSCROLL))
        .Add(PushButton("导入简图", D::IDC_IMPORT, 382, 7, 50, 14))
        .Add(Control("", D::IDC_VIEW, "CVectorView", WS_BORDER, 214, 90, 218, 224));
    return t;
}

qnui::ResourceRegistration g_sketchResources([](qnui::ResourceSet& r) { r.Dialog(SketchTemplate()); });

// The edits and the fields they show, by field index.
struct FieldEdit {
    int edit;
    int field;
};
constexpr FieldEdit kFields[] = {{D::IDC_VIEWTEXT, F::viewtext_Idx},
                                 {D::IDC_COMTYPE, F::comtype_Idx},
                                 {D::IDC_PARMNAME, F::parmName_Idx},
                                 {D::IDC_VALUEID, F::valuevectorid_Idx},
                                 {D::IDC_LIBCODE, F::csflibcode_Idx}};

CSQLDataSet* ReadTable(int runMode)
{
    return runMode == 0 ? CAccessSysData_CsfvectordiagramTable().GetDataSet()
                        : CAccessSysData_Csfvectordiagram_GjTable().GetDataSet();
}

int SaveTable(int runMode, CSQLDataSet* set)
{
    return runMode == 0 ? CAccessSysData_CsfvectordiagramTable().SaveDataSet(set)
                        : CAccessSysData_Csfvectordiagram_GjTable().SaveDataSet(set);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog_CSFVectorInfo, CAcUiDialog)
    ON_NOTIFY(GN_CELLCHANGED, CDialog_CSFVectorInfo::IDC_LIST, &CDialog_CSFVectorInfo::OnListChanged)
    ON_BN_CLICKED(CDialog_CSFVectorInfo::IDC_ADD, &CDialog_CSFVectorInfo::OnBnClickedAdd)
    ON_BN_CLICKED(CDialog_CSFVectorInfo::IDC_DELETE, &CDialog_CSFVectorInfo::OnBnClickedDelete)
    ON_BN_CLICKED(CDialog_CSFVectorInfo::IDC_IMPORT, &CDialog_CSFVectorInfo::OnBnClickedImport)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CDialog_CSFVectorInfo::CDialog_CSFVectorInfo(CWnd* parent) : CAcUiDialog(IDD, parent, nullptr) {}
CDialog_CSFVectorInfo::~CDialog_CSFVectorInfo() = default;

void CDialog_CSFVectorInfo::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_VIEW, m_view);
}

BOOL CDialog_CSFVectorInfo::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_list.LoadGridSet(CGridFaceManager::Instance()->GetGridFace(CGridFaceManager::CSFVectorInfoManager));
    m_runMode = CQNUI_Context::Instance()->GetSoftRunMode();
    m_table.reset(ReadTable(m_runMode));
    m_list.SetDataSet(m_table.get());
    if (m_table) SetWindowText(m_table->GetTableName());
    return TRUE;
}

void CDialog_CSFVectorInfo::OnListChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    const int r = m_list.GetRow();
    m_list.SetAllowEdit(FALSE);
    m_list.Invalidate();
    if (!m_table || r < 0 || r >= m_table->GetRowCount()) return;
    StoreRecord();
    ShowRecord(m_table->GetRecordID(r + 1));
}

int CDialog_CSFVectorInfo::ShowRecord(NDataRecord* record)
{
    for (const FieldEdit& f : kFields) SetDlgItemText(f.edit, "");
    if (!record || !m_table) return 0;
    for (const FieldEdit& f : kFields) SetDlgItemText(f.edit, m_table->GetAsString(f.field, record, 0, 0));
    const unsigned char* data = nullptr;
    const int length = m_table->GetBlob(F::VectorGraph_Idx, record, data, 0, 0);
    bendviewer::ShowDiagram(m_view, length > 0 ? std::vector<unsigned char>(data, data + length)
                                               : std::vector<unsigned char>());
    m_shown = record;
    return 1;
}

int CDialog_CSFVectorInfo::StoreRecord()
{
    if (!m_shown || !m_table) return 0;
    for (const FieldEdit& f : kFields) m_table->SetAsString(f.field, m_shown, bendviewer::ItemText(*this, f.edit));
    return 1;
}

void CDialog_CSFVectorInfo::OnBnClickedAdd()
{
    if (!m_table) return;
    // The largest id + 1: the last row's id + 1 may be taken already.
    const int id = bendviewer::NextRowId(*m_table, F::id);
    const int row = m_table->InsertRow(0);
    m_table->SetAsInteger(F::id, row, id);
    m_list.SetDataSet(m_table.get());
    m_list.SetRow(row - 1);
}

void CDialog_CSFVectorInfo::OnBnClickedDelete()
{
    const int r = m_list.GetRow();
    if (!m_table || r < 0 || r >= m_table->GetRowCount()) return;
    if (UIFunction::QNMessageBox("是否删除选中的简图!", "简图工具", MB_YESNO) != IDYES) return;
    NDataRecord* deleted = m_table->GetRecordID(r + 1);
    if (deleted == m_shown) m_shown = nullptr;
    m_table->DeleteRow(r + 1);
    m_list.SetDataSet(m_table.get());
}

void CDialog_CSFVectorInfo::OnBnClickedImport()
{
    if (!m_shown || !m_table) return;
    std::vector<unsigned char> bytes;
    if (bendviewer::ReadShapeFile(nullptr, bytes) != 1) return;
    m_table->SetBlob(F::VectorGraph_Idx, m_shown, bytes.data(), static_cast<int>(bytes.size()));
    bendviewer::ShowDiagram(m_view, bytes);
}

void CDialog_CSFVectorInfo::OnClose()
{
    // Without a table there is nothing to save: the close box just closes.
    if (!m_table) {
        CAcUiDialog::OnClose();
        return;
    }
    // The row shown keeps what was typed for it; a failed save keeps the
    // dialog open with everything in it.
    StoreRecord();
    m_list.FinishEditing();
    if (!SaveTable(m_runMode, m_table.get())) {
        UIFunction::QNMessageBox("保存失败!", "", 0);
        return;
    }
    m_list.SetDataSet(nullptr);
    m_shown = nullptr;
    m_table.reset();
    CAcUiDialog::OnClose();
}
