#include "BendViewer/CDialog_SPVectorInfo.h"

#include "BendViewer/DiagramRows.h"
#include "BendViewer/VectorText.h"
#include "ClassLib/StrUtil.h"
#include "PanelCore/UIFunction.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessSysData_Diagrams.h"
#include "Ui/Resources.h"

#include <fmt/format.h>

#include <vector>

IMPLEMENT_DYNAMIC(CDialog_SPVectorInfo, CAcUiDialog)

namespace {

using SP = CDialog_SPVectorInfo;
constexpr const char* kGroupCaption = "配筋图绘制信息";

qnui::DialogTemplate SPVectorInfoTemplate()
{
    using namespace qnui;
    DialogTemplate t(SP::IDD, "Dialog", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 364, 196);
    const DWORD edit = ES_AUTOHSCROLL;
    t.Add(LText("配筋图ID：", IDC_STATIC, 7, 9, 45, 8))
        .Add(EditText(SP::IDC_ID, 54, 7, 80, 12, edit))
        .Add(PushButton("读取", SP::IDC_READ, 250, 6, 50, 14))
        .Add(DefPushButton("保存", IDOK, 307, 6, 50, 14))
        .Add(LText("长：", IDC_STATIC, 7, 29, 20, 8))
        .Add(EditText(SP::IDC_LENGTH, 29, 27, 80, 12, edit))
        .Add(LText("宽：", IDC_STATIC, 124, 29, 20, 8))
        .Add(EditText(SP::IDC_WIDTH, 146, 27, 80, 12, edit))
        .Add(LText("高：", IDC_STATIC, 241, 29, 20, 8))
        .Add(EditText(SP::IDC_HEIGHT, 263, 27, 94, 12, edit))
        .Add(LText("名称 X：", IDC_STATIC, 7, 47, 35, 8))
        .Add(EditText(SP::IDC_NAMEX, 44, 45, 130, 12, edit))
        .Add(LText("名称 Y：", IDC_STATIC, 185, 47, 35, 8))
        .Add(EditText(SP::IDC_NAMEY, 222, 45, 135, 12, edit))
        .Add(LText("配筋图边信息：", IDC_STATIC, 7, 65, 60, 8))
        .Add(EditText(SP::IDC_SIDE, 69, 63, 288, 12, edit))
        .Add(GroupBox(kGroupCaption, SP::IDC_GROUP, 7, 81, 350, 108))
        .Add(LText("绘制信息:", IDC_STATIC, 14, 96, 40, 8))
        .Add(EditText(SP::IDC_HZXX, 56, 94, 294, 12, edit))
        .Add(LText("起点面:", IDC_STATIC, 14, 114, 40, 8))
        .Add(EditText(SP::IDC_QDM, 56, 112, 294, 12, edit))
        .Add(LText("终止面:", IDC_STATIC, 14, 132, 40, 8))
        .Add(EditText(SP::IDC_ZZM, 56, 130, 294, 12, edit))
        .Add(LText("高度:", IDC_STATIC, 14, 150, 25, 8))
        .Add(EditText(SP::IDC_GD, 41, 148, 70, 12, edit))
        .Add(LText("体关系:", IDC_STATIC, 121, 150, 30, 8))
        .Add(EditText(SP::IDC_TGX, 153, 148, 70, 12, edit))
        .Add(LText("递推变量:", IDC_STATIC, 233, 150, 40, 8))
        .Add(EditText(SP::IDC_DTBL, 275, 148, 75, 12, edit))
        .Add(PushButton("添加一行", SP::IDC_ADDROW, 14, 168, 50, 14))
        .Add(PushButton("删除一行", SP::IDC_DELETEROW, 70, 168, 50, 14))
        .Add(PushButton("上一行", SP::IDC_PREVROW, 244, 168, 50, 14))
        .Add(PushButton("下一行", SP::IDC_NEXTROW, 300, 168, 50, 14));
    return t;
}

qnui::ResourceRegistration g_spVectorInfoResources([](qnui::ResourceSet& r) { r.Dialog(SPVectorInfoTemplate()); });

// The edits of the size items, in the order of the shape description text.
constexpr int kSizeItems[] = {SP::IDC_LENGTH, SP::IDC_WIDTH, SP::IDC_HEIGHT, SP::IDC_NAMEX, SP::IDC_NAMEY,
                              SP::IDC_SIDE};

// The row edits and their fields.
struct RowEdit {
    int edit;
    const char* field;
};
constexpr RowEdit kRowEdits[] = {{SP::IDC_HZXX, "hzxx"}, {SP::IDC_QDM, "qdm"}, {SP::IDC_ZZM, "zzm"},
                                 {SP::IDC_GD, "gd"},     {SP::IDC_TGX, "tgx"}, {SP::IDC_DTBL, "dtbl"}};

// The information of the graph with that shape number in the run mode's
// table, as its text ("" when there is none).
std::string StoredText(int vectorIndex)
{
    std::vector<unsigned char> bytes;
    int length = 0;
    bendviewer::WithGraphTable(CQNUI_Context::Instance()->GetSoftRunMode(), [&](const auto& graphs) {
        return graphs.GetVectorInfo_VectorID(vectorIndex, bytes, length);
    });
    std::string text;
    bendviewer::VectorInfoToText(bytes.data(), length, text);
    return text;
}

int StoreText(int vectorIndex, const std::vector<unsigned char>& bytes)
{
    return bendviewer::WithGraphTable(CQNUI_Context::Instance()->GetSoftRunMode(), [&](const auto& graphs) {
        return graphs.SetVectorInfo_VectorID(vectorIndex, bytes.data(), static_cast<int>(bytes.size()));
    });
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog_SPVectorInfo, CAcUiDialog)
    ON_BN_CLICKED(CDialog_SPVectorInfo::IDC_READ, &CDialog_SPVectorInfo::OnBnClickedRead)
    ON_BN_CLICKED(CDialog_SPVectorInfo::IDC_ADDROW, &CDialog_SPVectorInfo::OnBnClickedAddRow)
    ON_BN_CLICKED(CDialog_SPVectorInfo::IDC_DELETEROW, &CDialog_SPVectorInfo::OnBnClickedDeleteRow)
    ON_BN_CLICKED(CDialog_SPVectorInfo::IDC_PREVROW, &CDialog_SPVectorInfo::OnBnClickedPrevRow)
    ON_BN_CLICKED(CDialog_SPVectorInfo::IDC_NEXTROW, &CDialog_SPVectorInfo::OnBnClickedNextRow)
END_MESSAGE_MAP()

CDialog_SPVectorInfo::CDialog_SPVectorInfo(CWnd* parent)
    : CAcUiDialog(IDD, parent, nullptr), m_rows(bendviewer::NewRowTable())
{
}

CDialog_SPVectorInfo::~CDialog_SPVectorInfo() = default;

int CDialog_SPVectorInfo::TypedId() const
{
    std::string text;
    GetDlgItemText(IDC_ID, text);
    // Saturated: a number beyond the integer range names no graph (cut to
    // 32 bits it could name another, or -1).
    return qnstr::Atoi(text);
}

void CDialog_SPVectorInfo::ClearFields()
{
    m_nCurrentRow = 0;
    for (int id : kSizeItems) SetDlgItemText(id, "");
    for (const RowEdit& e : kRowEdits) SetDlgItemText(e.edit, "");
    SetDlgItemText(IDC_GROUP, kGroupCaption);
    m_rows.reset(bendviewer::NewRowTable());
}

void CDialog_SPVectorInfo::OnBnClickedRead()
{
    const int id = TypedId();
    if (CWnd* edit = GetDlgItem(IDC_ID)) edit->EnableWindow(FALSE);
    ClearFields();
    m_nUnreadId = -1;
    if (id == -1) return;
    // The editor has no field for the special formula ("保存" keeps the
    // stored one).
    std::string text = StoredText(id);
    bendviewer::SplitOffFormula(text);
    bendviewer::CVectorTextParse parsed;
    const int ok = bendviewer::ParseEditorText(text, parsed);
    const bendviewer::CVectorTextFields& f = parsed.fields;
    // The fields must give the size items back as they are stored (an empty
    // item inside them is not read apart by the splitter): otherwise saving
    // them would change what they do not show.
    const std::string sizes = text.substr(0, text.find('$') == std::string::npos ? 0 : text.find('$') + 1);
    if (ok && !text.empty() && bendviewer::ComposeVectorText(f, std::string()) != sizes) {
        parsed.message = bendviewer::kFormatMessage + sizes.substr(0, sizes.size() - 1);
    }
    if (!parsed.message.empty()) {
        m_nUnreadId = id;
        UIFunction::QNMessageBox(parsed.message, "", 0);
        return;
    }
    const std::string values[] = {f.length, f.width, f.height, f.nameX, f.nameY, f.side};
    for (int i = 0; i < 6; ++i) SetDlgItemText(kSizeItems[i], values[i]);
    if (parsed.hasRows) m_rows->LoadDataSetXMLBuf(parsed.rowsXml, 1);
    m_nCurrentRow = m_rows->GetRowCount() > 0 ? 1 : 0;
    ShowCurrentRow();
    UpdateRowButtons();
}

void CDialog_SPVectorInfo::OnOK()
{
    const int id = TypedId();
    if (CWnd* edit = GetDlgItem(IDC_ID)) edit->EnableWindow(TRUE);
    if (id == -1) return;
    // Information that could not be read is not replaced by the fields.
    if (id == m_nUnreadId) {
        UIFunction::QNMessageBox("保存失败!", "", 0);
        return;
    }
    StoreCurrentRow();
    bendviewer::CVectorTextFields f;
    std::string* const fields[] = {&f.length, &f.width, &f.height, &f.nameX, &f.nameY, &f.side};
    for (int i = 0; i < 6; ++i) *fields[i] = bendviewer::ItemText(*this, kSizeItems[i]);
    std::string rowsXml;
    m_rows->SaveDataSetXMLBuf(rowsXml);
    // The editor shows no special formula: the graph written keeps its own
    // (also when the id was changed after a failed save).
    std::string stored = StoredText(id);
    const std::string formula = bendviewer::SplitOffFormula(stored);
    std::vector<unsigned char> bytes;
    const int made = bendviewer::VectorTextToInfo(bendviewer::ComposeVectorText(f, rowsXml, formula), bytes);
    if (made == 0) UIFunction::QNMessageBox("书写格式错误!", "", 0);
    if (made != 1) return;
    // The bytes go to the graph of the id (none: the store fails and the
    // fields stay).
    if (!StoreText(id, bytes)) {
        UIFunction::QNMessageBox("保存失败!", "", 0);
        return;
    }
    UIFunction::QNMessageBox("以保存成功!", "", 0);
    ClearFields();
}

int CDialog_SPVectorInfo::ShowCurrentRow()
{
    const int n = m_nCurrentRow, count = m_rows->GetRowCount();
    if (n == 0 || n > count) {
        // No row to show: the row edits are emptied (the table is not read
        // past its last row).
        for (const RowEdit& e : kRowEdits) SetDlgItemText(e.edit, "");
        return 0;
    }
    SetDlgItemText(IDC_GROUP, fmt::format("{}({}/{})", kGroupCaption, n, count));
    for (const RowEdit& e : kRowEdits) SetDlgItemText(e.edit, m_rows->GetAsString(e.field, n, 0, 0));
    return 1;
}

int CDialog_SPVectorInfo::StoreCurrentRow()
{
    const int n = m_nCurrentRow, count = m_rows->GetRowCount();
    if (n == 0) return 0;
    if (count < n) {
        UIFunction::QNMessageBox(fmt::format("严重错误 {},{}", n, count), "", 0);
        return 0;
    }
    SetDlgItemText(IDC_GROUP, fmt::format("{}({}/{})", kGroupCaption, n, count));
    for (const RowEdit& e : kRowEdits) m_rows->SetAsString(e.field, n, bendviewer::ItemText(*this, e.edit));
    return 1;
}

void CDialog_SPVectorInfo::OnBnClickedAddRow()
{
    StoreCurrentRow();
    m_nCurrentRow = m_rows->InsertRow(0);
    ShowCurrentRow();
    UpdateRowButtons();
}

void CDialog_SPVectorInfo::OnBnClickedDeleteRow()
{
    if (UIFunction::QNMessageBox("是否删除当前行", "", MB_YESNO) != IDYES) return;
    if (m_nCurrentRow > 0 && m_nCurrentRow <= m_rows->GetRowCount()) m_rows->DeleteRow(m_nCurrentRow);
    // The last row deleted: the row before it becomes current.
    if (m_nCurrentRow > m_rows->GetRowCount()) m_nCurrentRow = m_rows->GetRowCount();
    ShowCurrentRow();
    UpdateRowButtons();
}

void CDialog_SPVectorInfo::OnBnClickedPrevRow()
{
    // Stepping never leaves the rows (the buttons start enabled without any).
    if (m_nCurrentRow <= 1) return;
    StoreCurrentRow();
    --m_nCurrentRow;
    ShowCurrentRow();
    UpdateRowButtons();
}

void CDialog_SPVectorInfo::OnBnClickedNextRow()
{
    if (m_nCurrentRow >= m_rows->GetRowCount()) return;
    StoreCurrentRow();
    ++m_nCurrentRow;
    ShowCurrentRow();
    UpdateRowButtons();
}

void CDialog_SPVectorInfo::UpdateRowButtons()
{
    const int count = m_rows->GetRowCount(), n = m_nCurrentRow;
    const auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    if (count == 0)
        for (int id : {IDC_ADDROW, IDC_DELETEROW, IDC_PREVROW, IDC_NEXTROW}) enable(id, false);
    if (n == 1) {
        enable(IDC_PREVROW, false);
        enable(IDC_DELETEROW, true);
        enable(IDC_ADDROW, true);
    }
    if (n == count) {
        enable(IDC_PREVROW, count > 1);
        enable(IDC_NEXTROW, false);
        enable(IDC_DELETEROW, true);
        enable(IDC_ADDROW, true);
    }
    if (n < count) {
        enable(IDC_NEXTROW, true);
        if (n != 1) enable(IDC_PREVROW, true);
    }
}
