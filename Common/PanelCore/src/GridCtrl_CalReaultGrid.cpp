/*
 * Shows the stored codes of two fields, gjjb and djxs, as readable names and turns the names back
 * into codes when a cell is edited. InitAry fills parallel lists of codes and names, and
 * InitInputMode offers the names as pick lists, so it has to run after InitAry and after the
 * columns exist. Painting and the start of an edit both go through GetCellText, from code to name;
 * SetEditText goes from name to code and writes to the data set. Cells of other fields are left to
 * the base grid.
 */
#include "PanelCore/GridCtrl_CalReaultGrid.h"

#include "ClassLib/StrUtil.h"
#include "TableCache/NDataModelDataSet.h"

BEGIN_MESSAGE_MAP(CGridCtrl_CalReaultGrid, CGridCtrlForDataSet)
END_MESSAGE_MAP()

namespace {

const char* const kGradeField = "gjjb";
const char* const kJointField = "djxs";

// Wider than the list of names in InitAry: "A1" or "H" may be stored although the pick list does
// not offer them. The comparison is exact, so "a1" is refused.
const char* const kAcceptedGrades[] = {
    "A", "A1", "A2", "A3", "A4", "B", "B1", "B2", "B3", "B4", "BF", "C", "C1", "C2", "C3", "C4", "CF",
    "D", "D1", "D2", "D3", "D4", "E", "E1", "E2", "E3", "E4", "EF", "F", "G", "H", "I", "J",
};

// The rebar type code of a grade, for rows of result type 2.
std::string RebarTypeOf(const std::string& grade)
{
    // Just the bare letters match; "B1", "BF" or "H" give empty text.
    if (grade == "A" || grade == "B" || grade == "C" || grade == "D" || grade == "E")
        return "1";
    if (grade == "F")
        return "4";
    if (grade == "G")
        return "2";
    return {};
}

// The entry of `to` at the index of the first entry of `from` equal to key;
// `stored` when none is. A code without a name shows as it is stored, so that
// leaving its cell stores it back unchanged instead of another list entry.
std::string MapOrStored(const std::string& key, const std::vector<std::string>& from,
                        const std::vector<std::string>& to, const std::string& stored)
{
    // The two lists belong together by index; the shorter one ends the search.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i] == key)
            return to[i];
    return stored;
}

}  // namespace

CGridCtrl_CalReaultGrid::CGridCtrl_CalReaultGrid() = default;

CGridCtrl_CalReaultGrid::~CGridCtrl_CalReaultGrid() = default;

void CGridCtrl_CalReaultGrid::InitAry()
{
    // The name of grade A is fixed here, so m_b11G must have its value before this call.
    const char* const grades[][2] = {
        {"A", m_b11G ? "HPB300(A)" : "HPB235(A)"},
        {"B", "HRB335(B)"},
        {"BF", "HRBF335(BF)"},
        {"C", "HRB400(C)"},
        {"CF", "HRBF400(CF)"},
        {"D", "RRB400(D)"},
        {"E", "HRB500(E)"},
        {"EF", "HRBF500(EF)"},
        {"F", "冷轧扭(F)"},
        {"G", "冷轧带肋(G)"},
    };
    // Entries are appended without clearing the lists, so a second call would show every name
    // twice in the pick lists.
    for (const auto& g : grades) {
        m_arrGradeCode.push_back(g[0]);
        m_arrGradeName.push_back(g[1]);
    }
    const char* const joints[] = {"绑扎", "单面焊接", "双面焊接", "电渣压力焊", "锥螺纹连接", "直螺纹连接", "闪光对焊", "套管冷挤压"};
    // Codes are the positions counted from 1, "1" for the first name to "8" for the last. These
    // codes are what the data set stores, so a name inserted in the middle would change the
    // meaning of stored rows.
    int code = 1;
    for (const char* name : joints) {
        m_arrJointCode.push_back(std::to_string(code++));
        m_arrJointName.push_back(name);
    }
}

void CGridCtrl_CalReaultGrid::InitInputMode()
{
    // On a grid without rows no pick list is set, so the call has to be repeated once there are
    // rows.
    if (GetRowCount() < 1)
        return;
    for (size_t i = 0; i < m_arrFieldName.size(); ++i) {
        const std::vector<std::string>* names = nullptr;
        if (qnstr::EqualNoCase(m_arrFieldName[i], kGradeField))
            names = &m_arrGradeName;
        else if (qnstr::EqualNoCase(m_arrFieldName[i], kJointField))
            names = &m_arrJointName;
        // Field names and columns are added side by side when the layout is read, so one index
        // serves both.
        CGridColumn* column = GetColumn(static_cast<int>(i));
        if (!names || !column)
            continue;
        column->SetEditStyle(gePickList);
        column->SetPickList(*names);
        CancelEdit();
    }
}

std::string CGridCtrl_CalReaultGrid::GetListValue(std::string text, std::vector<std::string>& names,
                                                  std::vector<std::string>& codes)
{
    // "HRB400(C)" gives "C". Text that is no list name comes back unchanged, which lets a typed
    // code such as "C1" through.
    for (size_t i = 0; i < names.size() && i < codes.size(); ++i)
        if (names[i] == text)
            return codes[i];
    return text;
}

int CGridCtrl_CalReaultGrid::CheckSteelJb(const std::string& code)
{
    for (const char* accepted : kAcceptedGrades)
        if (code == accepted)
            return 1;
    return 0;
}

std::string CGridCtrl_CalReaultGrid::ConvertSteelJb(std::string code)
{
    // A two-character code is reduced to its letter, "C2" to "C", so that it finds a name. "BF",
    // "CF" and "EF" are grades with names of their own and stay whole.
    if (code.size() == 2 && code != "BF" && code != "CF" && code != "EF")
        return code.substr(0, 1);
    return code;
}

std::string CGridCtrl_CalReaultGrid::GradeName(int row)
{
    // Grid rows count from 0 and data set rows from 1. The data set must exist here; GetCellText
    // checks that before calling.
    const std::string stored = m_pDataSet->GetAsString(kGradeField, row + 1, 0, 0);
    // Upper case and shortening serve the lookup alone: "c3" becomes "C3", then "C", and shows as
    // "HRB400(C)". With no name found, the stored text is shown as it is.
    return MapOrStored(ConvertSteelJb(qnstr::ToUpper(stored)), m_arrGradeCode, m_arrGradeName, stored);
}

std::string CGridCtrl_CalReaultGrid::JointName(int row)
{
    const std::string stored = m_pDataSet->GetAsString(kJointField, row + 1, 0, 0);
    return MapOrStored(stored, m_arrJointCode, m_arrJointName, stored);
}

std::string CGridCtrl_CalReaultGrid::GetCellText(const CGridCell& cell)
{
    const CGridColumn* column = GetColumn(cell.x);
    // Rows the data set no longer has show nothing, as in the base grid.
    if (column && m_pDataSet && cell.y >= 0 && cell.y < m_pDataSet->GetRowCount()) {
        if (column->GetCaption() == kGradeField)
            return GradeName(cell.y);
        if (column->GetCaption() == kJointField)
            return JointName(cell.y);
    }
    return CGridCtrlForDataSet::GetCellText(cell);
}

std::string CGridCtrl_CalReaultGrid::GetEditText(const CGridCell& cell)
{
    if (!m_pDataSet)
        return {};
    // The editor starts from the text that was painted.
    return GetCellText(cell);
}

void CGridCtrl_CalReaultGrid::SetEditText(const CGridCell& cell, std::string& text)
{
    // The index is checked against m_arrFieldName before it is used below; other cells go to the
    // base grid.
    if (!m_pDataSet || cell.x < 0 || cell.y < 0 || static_cast<size_t>(cell.x) >= m_arrFieldName.size()) {
        CGridCtrlForDataSet::SetEditText(cell, text);
        return;
    }
    const std::string& field = m_arrFieldName[static_cast<size_t>(cell.x)];
    if (field != kGradeField && field != kJointField) {
        CGridCtrlForDataSet::SetEditText(cell, text);
        return;
    }
    // The base grid's checks: a cell of the grid, shown, on a row of the data set.
    if (!IsCellValid(cell, TRUE, TRUE) || cell.y >= m_pDataSet->GetRowCount())
        return;
    const int row = cell.y + 1;
    if (field == kGradeField) {
        int resultType = m_pDataSet->GetAsInteger("resulttype", row, 0, 0);
        std::string code = GetListValue(text, m_arrGradeName, m_arrGradeCode);
        // Text that is neither a list name nor an accepted code is dropped: the stored grade is
        // read back and written again.
        if (!CheckSteelJb(code))
            code = m_pDataSet->GetAsString(kGradeField, row, 0, 0);
        // For result type 2 the type in gjlx is derived from the final code, so that it follows
        // the grade.
        if (resultType == 2)
            m_pDataSet->SetAsString("gjlx", row, RebarTypeOf(code));
        m_pDataSet->SetAsString(kGradeField, row, code);
        // The caller gets back the code that was written, not the name that was picked.
        text = code;
        return;
    }
    // Joints have no list of accepted codes, so text that matches no name is stored as typed.
    std::string code = GetListValue(text, m_arrJointName, m_arrJointCode);
    m_pDataSet->SetAsString(kJointField, row, code);
    text = code;
}

BOOL CGridCtrl_CalReaultGrid::PreTranslateMessage(MSG* msg)
{
    // A key that GridKeyDown reports as handled stops here; returning TRUE keeps the message from
    // being dispatched.
    if (msg->message == WM_KEYDOWN && GridKeyDown(static_cast<int>(msg->wParam)))
        return TRUE;
    return CGridCtrlForDataSet::PreTranslateMessage(msg);
}
