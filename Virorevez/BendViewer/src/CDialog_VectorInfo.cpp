#include "BendViewer/CDialog_VectorInfo.h"

#include "BendViewer/DiagramRows.h"
#include "BendViewer/ShapeFileIO.h"
#include "BendViewer/VectorText.h"
#include "PanelCore/UIFunction.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessSysData_Diagrams.h"
#include "RuleBook/CGridFaceManager.h"
#include "Ui/Resources.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDialog_VectorInfo, CAcUiDialog)

namespace {

using G = CSysVectorGraphTable::CFieldInfo;
using R = CProject_VectorBuildInfoTable::CFieldInfo;
using VI = CDialog_VectorInfo;

qnui::DialogTemplate VectorInfoTemplate()
{
    using namespace qnui;
    DialogTemplate t(VI::IDD, "Dialog", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 609, 445);
    const DWORD edit = ES_AUTOHSCROLL;
    t.Add(Control("", VI::IDC_GRAPHS, "CGridCtrl", WS_BORDER | WS_TABSTOP, 7, 7, 250, 431))
        .Add(LText("长：", IDC_STATIC, 265, 9, 20, 8))
        .Add(EditText(VI::IDC_LENGTH, 287, 7, 60, 12, edit))
        .Add(LText("宽：", IDC_STATIC, 355, 9, 20, 8))
        .Add(EditText(VI::IDC_WIDTH, 377, 7, 60, 12, edit))
        .Add(LText("高：", IDC_STATIC, 445, 9, 20, 8))
        .Add(EditText(VI::IDC_HEIGHT, 467, 7, 60, 12, edit))
        .Add(LText("名称.X:", IDC_STATIC, 265, 25, 30, 8))
        .Add(EditText(VI::IDC_NAMEX, 297, 23, 90, 12, edit))
        .Add(LText("名称.Y:", IDC_STATIC, 395, 25, 30, 8))
        .Add(EditText(VI::IDC_NAMEY, 427, 23, 90, 12, edit))
        .Add(DefPushButton("关闭并保存", IDOK, 545, 7, 57, 14))
        .Add(Control("", VI::IDC_VIEW, "CVectorView", WS_BORDER, 265, 41, 337, 180))
        .Add(PushButton("导入配筋图文件", VI::IDC_IMPORT, 265, 226, 70, 14))
        .Add(PushButton("导出配筋图文件", VI::IDC_EXPORT, 340, 226, 70, 14))
        .Add(PushButton("添加", VI::IDC_ADDROW, 422, 226, 42, 14))
        .Add(PushButton("删除", VI::IDC_DELETEROW, 468, 226, 42, 14))
        .Add(PushButton("上移一行", VI::IDC_ROWUP, 514, 226, 42, 14))
        .Add(PushButton("下移一行", VI::IDC_ROWDOWN, 560, 226, 42, 14))
        .Add(LText("配筋图边信息：", IDC_STATIC, 265, 247, 60, 8))
        .Add(EditText(VI::IDC_SIDE, 327, 245, 275, 12, edit))
        .Add(LText("配筋图绘制信息：", IDC_STATIC, 265, 263, 80, 8))
        .Add(Control("", VI::IDC_ROWS, "CGridCtrl", WS_BORDER | WS_TABSTOP, 265, 274, 337, 110))
        .Add(LText("特殊公式：", IDC_STATIC, 265, 390, 60, 8))
        .Add(EditText(VI::IDC_FORMULA, 265, 401, 337, 37, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN));
    return t;
}

qnui::ResourceRegistration g_vectorInfoResources([](qnui::ResourceSet& r) { r.Dialog(VectorInfoTemplate()); });

// The edits of the size items, in the order of the shape description text.
constexpr int kSizeEdits[] = {VI::IDC_LENGTH, VI::IDC_WIDTH, VI::IDC_HEIGHT, VI::IDC_NAMEX, VI::IDC_NAMEY,
                              VI::IDC_SIDE};

std::vector<unsigned char> BlobOf(NDataModelDataSet& set, const char* field, int row)
{
    const unsigned char* data = nullptr;
    const int n = set.GetBlob(field, row, data, 0, 0);
    return n > 0 && data ? std::vector<unsigned char>(data, data + n) : std::vector<unsigned char>();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog_VectorInfo, CAcUiDialog)
    ON_NOTIFY(GN_CELLCHANGED, CDialog_VectorInfo::IDC_GRAPHS, &CDialog_VectorInfo::OnGraphListChanged)
    ON_NOTIFY(GN_CELLCHANGED, CDialog_VectorInfo::IDC_ROWS, &CDialog_VectorInfo::OnInfoListChanged)
    ON_BN_CLICKED(CDialog_VectorInfo::IDC_ADDROW, &CDialog_VectorInfo::OnBnClickedAddRow)
    ON_BN_CLICKED(CDialog_VectorInfo::IDC_DELETEROW, &CDialog_VectorInfo::OnBnClickedDeleteRow)
    ON_BN_CLICKED(CDialog_VectorInfo::IDC_ROWUP, &CDialog_VectorInfo::OnBnClickedRowUp)
    ON_BN_CLICKED(CDialog_VectorInfo::IDC_ROWDOWN, &CDialog_VectorInfo::OnBnClickedRowDown)
    ON_BN_CLICKED(CDialog_VectorInfo::IDC_IMPORT, &CDialog_VectorInfo::OnBnClickedImportGraph)
    ON_BN_CLICKED(CDialog_VectorInfo::IDC_EXPORT, &CDialog_VectorInfo::OnBnClickedExportGraph)
END_MESSAGE_MAP()

CDialog_VectorInfo::CDialog_VectorInfo(CWnd* parent) : CAcUiDialog(IDD, parent, nullptr) {}

CDialog_VectorInfo::~CDialog_VectorInfo() = default;

void CDialog_VectorInfo::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRAPHS, m_graphs);
    DDX_Control(dx, IDC_ROWS, m_rowList);
    DDX_Control(dx, IDC_VIEW, m_view);
}

BOOL CDialog_VectorInfo::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_graphs.LoadGridSet(CGridFaceManager::Instance()->GetGridFace("VactorGraphManager"));
    m_rowList.LoadGridSet(CGridFaceManager::Instance()->GetGridFace("VectorInfo"));
    m_runMode = CQNUI_Context::Instance()->GetSoftRunMode();
    m_table.reset(bendviewer::WithGraphTable(m_runMode, [](const auto& graphs) { return graphs.GetDataSet(); }));
    if (m_table) {
        m_table->ResetSortField();
        m_table->AddSortField(G::VectorIndex, 1);
        m_table->Sort();
    }
    m_graphs.SetDataSet(m_table.get());
    m_rowList.SetDataSet(nullptr);
    if (m_table && m_table->GetRowCount() >= 1) {
        m_graphs.SetRow(0);
        SelectGraph(m_table->GetAsInteger("vectorindex", 1, 0, 0));
    }
    return TRUE;
}

void CDialog_VectorInfo::OnGraphListChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    const int r = m_graphs.GetRow();
    if (!m_table || r < 0 || r + 1 > m_table->GetRowCount()) return;
    SelectGraph(m_table->GetAsInteger("vectorindex", r + 1, 0, 0));
    m_graphs.Invalidate();
}

int CDialog_VectorInfo::SelectGraph(int vectorIndex)
{
    if (vectorIndex == -1) return 0;
    StoreGraphInfo(m_nCurrentIndex);
    m_nCurrentIndex = vectorIndex;
    return ShowGraph(vectorIndex);
}

int CDialog_VectorInfo::FindGraphRow(NDataModelDataSet* set, int vectorIndex, int& row)
{
    for (int r = 1; set && r <= set->GetRowCount(); ++r)
        if (set->GetAsInteger(G::VectorIndex, r, 0, 0) == vectorIndex) {
            row = r;
            return 1;
        }
    return 0;
}

int CDialog_VectorInfo::ShowGraph(int vectorIndex)
{
    m_rowList.SetDataSet(nullptr);
    m_rows.reset();
    for (int id : kSizeEdits) SetDlgItemText(id, "");
    SetDlgItemText(IDC_FORMULA, "");
    m_bInfoShown = false;
    int row = 0;
    if (vectorIndex == -1 || !FindGraphRow(m_table.get(), vectorIndex, row)) return 0;
    const std::vector<unsigned char> info = BlobOf(*m_table, G::VectorInfo, row);
    // A graph without stored information loses nothing when what is typed
    // for it is stored.
    m_bInfoShown = info.empty();
    const std::vector<unsigned char> picture = BlobOf(*m_table, G::VectorGraph, row);
    bendviewer::ShowDiagram(m_view, picture);
    if (picture.empty()) return 0;
    if (m_runMode != 0) return 1;

    std::string text;
    bendviewer::VectorInfoToText(info.data(), static_cast<int>(info.size()), text);
    bendviewer::CVectorTextParse parsed;
    const int ok = bendviewer::ParseGraphText(text, parsed);
    const bendviewer::CVectorTextFields& f = parsed.fields;
    const std::string values[] = {f.length, f.width, f.height, f.nameX, f.nameY, f.side};
    for (int i = 0; i < 6; ++i) SetDlgItemText(kSizeEdits[i], values[i]);
    SetDlgItemText(IDC_FORMULA, parsed.formula);
    if (!ok) {
        UIFunction::QNMessageBox(parsed.message, "", 0);
        return 0;
    }
    m_rows.reset(bendviewer::NewRowTable());
    if (parsed.hasRows) m_rows->LoadDataSetXMLBuf(parsed.rowsXml, 1);
    m_rowList.SetDataSet(m_rows.get());
    m_bInfoShown = true;
    return 1;
}

int CDialog_VectorInfo::StoreGraphInfo(int vectorIndex)
{
    m_bRefused = false;
    if (vectorIndex == -1) return 0;
    if (m_runMode != 0) return 1;
    // The edits do not hold the whole stored information: nothing to store.
    if (!m_bInfoShown) return 1;
    m_rowList.FinishEditing();
    bendviewer::CVectorTextFields f;
    std::string* const fields[] = {&f.length, &f.width, &f.height, &f.nameX, &f.nameY, &f.side};
    for (int i = 0; i < 6; ++i) *fields[i] = bendviewer::ItemText(*this, kSizeEdits[i]);
    const std::string formula = bendviewer::ItemText(*this, IDC_FORMULA);
    std::string rowsXml;
    if (m_rows) m_rows->SaveDataSetXMLBuf(rowsXml);
    int row = 0;
    if (!FindGraphRow(m_table.get(), vectorIndex, row)) return 0;
    // A graph that had no information and got none typed stays without.
    const bool nothingTyped = f.length.empty() && f.width.empty() && f.height.empty() && f.nameX.empty() &&
                              f.nameY.empty() && f.side.empty() && formula.empty() &&
                              (!m_rows || m_rows->GetRowCount() == 0);
    if (nothingTyped && BlobOf(*m_table, G::VectorInfo, row).empty()) return 1;
    std::vector<unsigned char> bytes;
    const int made = bendviewer::VectorTextToInfo(bendviewer::ComposeVectorText(f, rowsXml, formula), bytes);
    if (made == 0) {
        m_bRefused = true;
        UIFunction::QNMessageBox("书写格式错误!", "", 0);
    }
    if (made != 1) return 0;
    m_table->SetBlob(G::VectorInfo, row, bytes.data(), static_cast<int>(bytes.size()));
    return 1;
}

void CDialog_VectorInfo::OnInfoListChanged(NMHDR*, LRESULT* result)
{
    if (result) *result = 0;
    if (!m_rows) return;
    const int n = m_rows->GetRowCount();
    const int r = m_rowList.GetRow();
    if (CWnd* down = GetDlgItem(IDC_ROWDOWN)) down->EnableWindow(n > 0 && (r == 0 || r + 1 != n));
    if (CWnd* up = GetDlgItem(IDC_ROWUP)) up->EnableWindow(n > 0 && r != 0);
    m_rowList.Invalidate();
}

void CDialog_VectorInfo::BindRows()
{
    m_rowList.SetDataSet(m_rows.get());
    m_rowList.Invalidate();
}

void CDialog_VectorInfo::OnBnClickedAddRow()
{
    if (m_nCurrentIndex == -1) return;
    m_rowList.FinishEditing();
    if (!m_rows) m_rows.reset(bendviewer::NewRowTable());
    int at = m_rowList.GetRow();
    if (at < 0 || at > m_rows->GetRowCount()) at = 0;
    const int row = m_rows->InsertRow(at);
    m_rows->SetAsInteger(R::id, row, row);
    for (int r = row + 1; r <= m_rows->GetRowCount(); ++r)
        m_rows->SetAsInteger(R::id, r, m_rows->GetAsInteger(R::id, r, 0, 0) + 1);
    BindRows();
}

void CDialog_VectorInfo::OnBnClickedDeleteRow()
{
    if (m_nCurrentIndex == -1 || !m_rows) return;
    const int r = m_rowList.GetRow();
    m_rowList.FinishEditing();
    if (r < 0 || r + 1 > m_rows->GetRowCount()) return;
    m_rows->DeleteRow(r + 1);
    BindRows();
}

void CDialog_VectorInfo::SwapRows(int row, int focus)
{
    const int col = m_rowList.GetCol();
    m_rowList.FinishEditing();
    // Deleted rows leave ids above the row numbers: the ids are renumbered by
    // place first, so that the sort moves only the two rows swapped.
    for (int r = 1; r <= m_rows->GetRowCount(); ++r) m_rows->SetAsInteger(R::id, r, r);
    m_rows->SetAsInteger(R::id, row, row + 1);
    m_rows->SetAsInteger(R::id, row + 1, row);
    m_rows->ResetSortField();
    m_rows->AddSortField(R::id, 1);
    m_rows->Sort();
    BindRows();
    m_rowList.SetCellFocused(CGridCell(col < 0 ? 0 : col, focus));
}

void CDialog_VectorInfo::OnBnClickedRowUp()
{
    if (m_nCurrentIndex == -1 || !m_rows) return;
    const int r = m_rowList.GetRow();
    if (r <= 0 || r + 1 > m_rows->GetRowCount()) return;
    SwapRows(r, r - 1);
}

void CDialog_VectorInfo::OnBnClickedRowDown()
{
    if (m_nCurrentIndex == -1 || !m_rows) return;
    const int r = m_rowList.GetRow();
    if (r < 0 || r + 1 >= m_rows->GetRowCount()) return;
    SwapRows(r + 1, r + 1);
}

void CDialog_VectorInfo::OnBnClickedImportGraph()
{
    const int r = m_graphs.GetRow();
    if (!m_table || r < 0 || r >= m_table->GetRowCount() || m_nCurrentIndex == -1) return;
    std::vector<unsigned char> bytes;
    if (bendviewer::ReadShapeFile(".ld", bytes) != 1) return;
    m_table->SetBlob(G::VectorGraph, r + 1, bytes.data(), static_cast<int>(bytes.size()));
}

void CDialog_VectorInfo::OnBnClickedExportGraph()
{
    if (m_nCurrentIndex == -1) return;
    // The picture stored in the table, not one imported and not yet saved.
    std::vector<unsigned char> bytes;
    int length = 0;
    bendviewer::WithGraphTable(m_runMode, [&](const auto& graphs) {
        return graphs.GetVectorGraph_VectorID(m_nCurrentIndex, bytes, length);
    });
    bendviewer::WriteShapeFile(bytes);
}

void CDialog_VectorInfo::OnOK()
{
    // The graph shown last is stored first; a text the shape record refuses
    // keeps the dialog open with what was typed.
    StoreGraphInfo(m_nCurrentIndex);
    if (m_bRefused) return;
    m_graphs.FinishEditing();
    if (m_table &&
        !bendviewer::WithGraphTable(m_runMode, [this](const auto& graphs) { return graphs.SaveDataSet(m_table.get()); })) {
        UIFunction::QNMessageBox("保存失败!", "", 0);
        return;
    }
    m_rowList.SetDataSet(nullptr);
    m_graphs.SetDataSet(nullptr);
    m_rows.reset();
    m_table.reset();
    CAcUiDialog::OnOK();
}
