/*
 * Shows a data set as a grid and writes edits back to it. Grid column x stands for the field
 * m_arrFieldName[x] and grid row y for data-set row y + 1; cell texts are read from the set on
 * demand. Edits return through SetEditText or FinishEditing, and Notify tells the parent window
 * about stores, Enter and clicks. The four-argument SetDataSet builds the columns first; the
 * one-argument form can then swap the set beneath them. A bound set must stay alive until it is
 * replaced.
 */
#include "PanelCore/GridCtrlForDataSet.h"

#include <algorithm>

#include "ClassLib/StrUtil.h"
#include "ClassLib/StructuredException.h"
#include "SheetView/OwnDrawUI.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QNError.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/WinApi.h"

IMPLEMENT_DYNCREATE(CGridCtrlForDataSet, CSheetViewCtrl)

BEGIN_MESSAGE_MAP(CGridCtrlForDataSet, CSheetViewCtrl)
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {
constexpr int kErrorCode = 101;
}

CGridCtrlForDataSet::CGridCtrlForDataSet()
{
    GetHeader()->SetFlat(1);
    LoadColors();
}

CGridCtrlForDataSet::~CGridCtrlForDataSet() = default;

// Sends the notification synchronously, so the parent can change info and its answer comes back to
// the caller. Without a window or a parent the answer is 0, which callers take as no objection.
LRESULT CGridCtrlForDataSet::Notify(int code, GridNotifyInfo& info)
{
    info.hdr.hwndFrom = GetSafeHwnd();
    info.hdr.idFrom = GetSafeHwnd() ? static_cast<UINT_PTR>(GetDlgCtrlID()) : 0;
    info.hdr.code = static_cast<UINT>(code);
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!parent)
        return 0;
    return parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// --- binding ---------------------------------------------------------------------

void CGridCtrlForDataSet::SetDataSet(NDataModelDataSet* set)
{
    m_pDataSet = set;
    HideEdit();
    // With an equal row count a repaint is enough, and the current cell is kept.
    if (set && GetRowCount() == set->GetRowCount()) {
        if (GetSafeHwnd())
            Invalidate(TRUE);
        return;
    }
    // The current cell goes back to the origin before the rows are dropped, so that it does not
    // point past the new end.
    SetCol(0);
    SetRow(0);
    SetRowCount(0);
    SetRowCount(set ? set->GetRowCount() : 0);
}

// Short lists are filled in: with three fields, two widths and one caption, the third column is 64
// wide and the last two show their field names.
void CGridCtrlForDataSet::SetDataSet(NDataModelDataSet* set, std::vector<std::string>& fieldNames,
                                     std::vector<std::string>& captions, std::vector<DWORD>& widths)
{
    m_arrFieldName = fieldNames;
    for (size_t i = 0; i < fieldNames.size(); ++i)
        AddColumn(fieldNames[i], i < widths.size() ? static_cast<int>(widths[i]) : 64, 2);
    for (size_t i = 0; i < fieldNames.size(); ++i) {
        // Sections are addressed from 0, so field i meets section i only if the grid had no
        // columns before; FreeGridList empties it.
        CGridHeaderSection* section = GetSections().GetSection(static_cast<int>(i));
        section->SetAlignment(2);
        section->SetWordWrap(1);
        section->SetCaption(i < captions.size() ? captions[i] : fieldNames[i]);
    }
    SynchronizeSections();
    SetDataSet(set);
}

NDataModelDataSet* CGridCtrlForDataSet::GetDataSet(int) { return m_pDataSet; }

void CGridCtrlForDataSet::HideColumns(std::vector<std::string>& names) { m_arrHideColumn = names; }

int CGridCtrlForDataSet::IsColumnVisible(std::string name)
{
    for (const std::string& hidden : m_arrHideColumn)
        if (hidden == name)
            return 0;
    return 1;
}

// Clears the columns and the lists kept per column. The data set, the hidden names and the
// pick-list pairs stay.
void CGridCtrlForDataSet::FreeGridList()
{
    GetSections().RemoveAll();
    while (GetColumns().GetSize() > 0)
        GetColumns().RemoveAt(0);
    m_arrFieldName.clear();
    m_arrColumnColor.clear();
    m_arrEnable.clear();
    m_arrMLine.clear();
}

int CGridCtrlForDataSet::GetColNameArr(std::vector<std::string>& out)
{
    out = m_arrFieldName;
    return 1;
}

void CGridCtrlForDataSet::SetMLine(int flag)
{
    m_arrMLine.clear();
    for (int i = 0; i < GetColumns().GetSize(); ++i) {
        GetColumns()[i].SetWordWrap(1);
        m_arrMLine.push_back(static_cast<UINT>(flag));
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// --- value mapping ------------------------------------------------------------------

void CGridCtrlForDataSet::SetListValue(std::string list)
{
    if (!m_arrListText.empty() || !m_arrListValue.empty()) {
        m_arrListText.clear();
        m_arrListValue.clear();
    }
    std::vector<std::string> items;
    QnMfc::Fun::SplitCString(list, ";", items);
    for (const std::string& item : items) {
        std::vector<std::string> parts;
        QnMfc::Fun::SplitCString(item, "\\", parts);
        // The list has the form text\value;text\value, so Yes\1;No\0 pairs Yes with 1 and No with
        // 0. The first item without exactly two parts ends the reading; pairs before it are kept.
        if (parts.size() != 2)
            break;
        m_arrListText.push_back(parts[0]);
        m_arrListValue.push_back(parts[1]);
    }
}

// The first matching text wins; a text that is not in the list comes back unchanged.
std::string CGridCtrlForDataSet::GetListValue(std::string text)
{
    for (size_t i = 0; i < m_arrListText.size() && i < m_arrListValue.size(); ++i)
        if (m_arrListText[i] == text)
            return m_arrListValue[i];
    return text;
}

// --- cells ----------------------------------------------------------------------------

std::string CGridCtrlForDataSet::FieldText(const CGridCell& cell, bool lowerName, const char* caller)
{
    std::string name;
    try {
        if (cell.x < 0 || cell.y < 0 || !m_pDataSet || cell.y >= m_pDataSet->GetRowCount())
            return {};
        // A column without a field name makes at() throw, which ends in the error report below and
        // an empty text. An unknown field gives an empty text with no report.
        const std::string& field = m_arrFieldName.at(static_cast<size_t>(cell.x));
        name = lowerName ? qnstr::ToLower(field) : field;
        int index = m_pDataSet->GetColNum(name);
        if (index < 0)
            return {};
        // Grid rows count from 0, data-set rows from 1.
        return m_pDataSet->GetAsString(index, cell.y + 1, 0, 0);
    } catch (const CStructuredException&) {
        // Passed on, because the catch-all below would otherwise turn it into an empty text.
        throw;
    } catch (...) {
        QNERROR::PrintInfo(qnstr::Format("CGridCtrlForDataSet::%s%d,%d,%s", caller, cell.x, cell.y, name), kErrorCode);
        return {};
    }
}

std::string CGridCtrlForDataSet::GetCellText(const CGridCell& cell)
{
    return FieldText(cell, true, "GetCellText");
}

std::string CGridCtrlForDataSet::GetEditText(const CGridCell& cell)
{
    return FieldText(cell, false, "GetEditText");
}

void CGridCtrlForDataSet::SetEditText(const CGridCell& cell, std::string& text)
{
    if (cell.x < 0 || cell.y < 0 || !IsCellValid(cell, TRUE, TRUE))
        return;
    // Tells the error report how far the call got: 1 up to the parent's answer, 2 from the store
    // on.
    const char* step = "1";
    try {
        GridNotifyInfo info;
        info.nCol = cell.x;
        info.nRow = cell.y;
        info.strText = text;
        const CGridColumn* column = GetColumn(cell.x);
        info.nTabStop = cell.x >= GetFixed()->GetCount() && column && column->GetTabStop() ? 1 : 0;
        // The parent may veto the store by answering 2. Otherwise it may have altered
        // info.strText, which is why the value is taken from there and not from the text argument.
        if (Notify(GN_BEFORESTORE, info) == 2)
            return;
        step = "2";
        std::string value = qnstr::Trim(info.strText);
        if (m_pDataSet) {
            int index = m_pDataSet->GetColNum(m_arrFieldName.at(static_cast<size_t>(cell.x)));
            if (index >= 0)
                m_pDataSet->SetAsString(index, cell.y + 1, value);
        }
        Notify(GN_AFTERSTORE, info);
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        QNERROR::PrintInfo(qnstr::Format("CGridCtrlForDataSet::SetEditText%d,%d,%s", cell.x, cell.y, step), kErrorCode);
    }
}

void CGridCtrlForDataSet::UpdateEditText()
{
    if (m_bReadOnly || !m_pEdit || !m_pEdit->GetSafeHwnd() || IsCellReadOnly(m_EditCell))
        return;
    bool wasEditing = m_bEditing;
    try {
        std::string text = m_pEdit->GetWindowText();
        // Copied before HideEdit, which may change the editor's state; the store needs the cell
        // that was edited.
        CGridCell cell = m_EditCell;
        if (!m_bAlwaysEdit)
            HideEdit();
        SetEditText(cell, text);
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        // After a failed store the focused cell is brought back into view, and the editor regains
        // the focus if it was in use.
        MakeCellVisible(m_CellFocused, FALSE);
        if (wasEditing && m_pEdit && m_pEdit->GetSafeHwnd())
            m_pEdit->SetFocus();
    }
}

void CGridCtrlForDataSet::FinishEditing()
{
    if (m_bReadOnly || !m_pEdit || !m_pEdit->GetSafeHwnd() || IsCellReadOnly(m_EditCell))
        return;
    bool editing = m_bEditing;
    // Cell, text and editing state are captured first, because closing the editor below can change
    // them.
    CGridCell cell = m_EditCell;
    std::string text;
    if (editing) {
        text = m_pEdit->GetWindowText();
        // A row whose datatype field is 1 holds upper-case text; the editor is updated too, so
        // that it and the stored value agree.
        if (m_pDataSet && m_pDataSet->GetAsInteger("datatype", cell.y + 1, 0, 0) == 1) {
            text = qnstr::ToUpper(text);
            m_pEdit->SetWindowText(text);
        }
        UpdateEdit(FALSE);
        HideEdit();
    }
    CGridColumn* column = GetColumn(cell.x);
    if (!editing || !m_pDataSet || cell.y < 0 || cell.y >= m_pDataSet->GetRowCount() ||
        cell.x > m_pDataSet->GetFieldCount() || !column || static_cast<size_t>(cell.x) >= m_arrFieldName.size())
        return;
    // A pick list shows texts but stores values: with the pair Yes and 1, choosing Yes writes 1,
    // while the notification below still carries Yes.
    std::string value = column->GetEditStyle() == gePickList ? GetListValue(text) : text;
    m_pDataSet->SetAsString(m_arrFieldName[static_cast<size_t>(cell.x)], cell.y + 1, value);
    GridNotifyInfo info;
    info.nCol = cell.x;
    info.nRow = cell.y;
    info.strText = text;
    Notify(GN_AFTERSTORE, info);
}

GridEditStyle CGridCtrlForDataSet::GetEditStyle(const CGridCell& cell) { return CSheetViewCtrl::GetEditStyle(cell); }

void CGridCtrlForDataSet::GetEditList(const CGridCell& cell, std::vector<std::string>& items)
{
    if (cell.x >= 0 && cell.y >= 0)
        CSheetViewCtrl::GetEditList(cell, items);
}

void CGridCtrlForDataSet::GetCellColors(const CGridCell& cell, CDC* dc)
{
    CSheetViewCtrl::GetCellColors(cell, dc);
    // Without column colours the base class's choice stands.
    if (m_arrColumnColor.empty() || !dc)
        return;
    try {
        COLORREF back = m_arrColumnColor.at(static_cast<size_t>(cell.x));
        dc->SetBkColor(back);
        // COLORREF keeps blue in the high byte, so 0xFF0000 is blue: the focused cell has blue
        // text, others black.
        dc->SetTextColor(IsCellFocused(cell) ? 0xFF0000 : 0x000000);
    } catch (const CStructuredException&) {
        throw;
    } catch (...) {
        QNERROR::PrintInfo(qnstr::Format("CGridCtrlForDataSet::GetCellColors%d,%d", cell.x, cell.y), kErrorCode);
    }
}

void CGridCtrlForDataSet::CellClick(const CGridCell& cell, UINT flags, int x, int y)
{
    // Set before the base class handles the click, so that the click already meets the column's
    // permission. Only the text 0 forbids editing; a column beyond the list leaves the permission
    // as it was.
    if (cell.x >= 0 && static_cast<size_t>(cell.x) < m_arrEnable.size())
        SetAllowEdit(m_arrEnable[static_cast<size_t>(cell.x)] == "0" ? FALSE : TRUE);
    CSheetViewCtrl::CellClick(cell, flags, x, y);
}

void CGridCtrlForDataSet::DrawHead_FillRect(CDC* dc, const CRect& rect) { COwnDrawUI::DrawOwnHead_FillRect(dc, rect, 0); }

// --- keys and mouse --------------------------------------------------------------------

BOOL CGridCtrlForDataSet::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_KEYDOWN:
        // A key handled here is consumed, so neither the base class nor the dialog acts on it
        // again. Mouse messages are reported and then still go on to the base class.
        if (GridKeyDown(static_cast<int>(msg->wParam))) {
            Invalidate(TRUE);
            return TRUE;
        }
        break;
    case WM_LBUTTONDBLCLK:
        DLButtonClick();
        Invalidate(TRUE);
        break;
    case WM_RBUTTONDOWN:
        RButtonClick();
        Invalidate(TRUE);
        break;
    default: break;
    }
    return CSheetViewCtrl::PreTranslateMessage(msg);
}

int CGridCtrlForDataSet::GridKeyDown(int key)
{
    if (key == VK_TAB) {
        MoveToNextCell();
        return 1;
    }
    if (key == VK_RETURN) {
        // GetKeyState is negative while a key is down. Enter with Ctrl or Shift stays on the row
        // and just opens input; plain Enter moves down first.
        bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0;
        if (!modified)
            MoveToNextRow();
        SetInputMode();
        return 1;
    }
    return 0;
}

void CGridCtrlForDataSet::MoveToNextCell()
{
    int last = GetColumns().GetSize() - 1;
    if (last < 0)
        return;
    CGridCell cell = m_CellFocused;
    // Already on the last column: the focus stays there.
    cell.x = std::min(cell.x + 1, last);
    SetCellFocused(cell);
    // Enters the last column again from its neighbour, so it gets a focus change even if it
    // already had the focus: with five columns the focus goes 4, 3, 4. A single column has no
    // neighbour to step to.
    if (cell.x == last && last > 0) {
        SetCellFocused(CGridCell(last - 1, cell.y));
        SetCellFocused(CGridCell(last, cell.y));
    }
    if (GetSafeHwnd())
        SetFocus();
}

void CGridCtrlForDataSet::MoveToNextRow()
{
    std::string text;
    // Read before SetEditing(FALSE), while the editor still holds the typed text.
    if (m_bEditing && m_pEdit && m_pEdit->GetSafeHwnd())
        text = m_pEdit->GetWindowText();
    SetEditing(FALSE);
    CGridCell cell = m_CellFocused;
    // On the last row the target is the same row, yet both notifications are still sent.
    if (cell.y < GetRowCount() - 1)
        ++cell.y;
    GridNotifyInfo info;
    info.strText = text;
    // Sent while the old cell still has the focus; GN_ENTERMOVED follows once it has moved. The
    // target was fixed beforehand, so a focus change by the parent's handler does not shift it.
    Notify(GN_ENTERDOWN, info);
    SetCellFocused(cell);
    GridNotifyInfo after;
    after.strText = text;
    Notify(GN_ENTERMOVED, after);
}

void CGridCtrlForDataSet::DLButtonClick()
{
    GridNotifyInfo info;
    info.nCol = GetCol();
    info.nRow = GetRow();
    Notify(GN_DBLCLICK, info);
}

void CGridCtrlForDataSet::RButtonClick()
{
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(&pt);
    CGridCell cell = GetCellAt(pt.x, pt.y);
    // A click outside the cells neither moves the focus nor notifies the parent.
    if (cell.x == -1 || cell.y == -1)
        return;
    // The focus moves first, so the parent's handler finds the clicked cell current.
    SetCellFocused(cell);
    GridNotifyInfo info;
    info.nCol = cell.x;
    info.nRow = cell.y;
    Notify(GN_RCLICK, info);
}

void CGridCtrlForDataSet::OnSize(UINT type, int cx, int cy)
{
    CSheetViewCtrl::OnSize(type, cx, cy);
    HeaderChange();
}

BOOL CGridCtrlForDataSet::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // Each wheel message scrolls one line, whatever the size of delta; a positive delta, the wheel
    // turned away from the user, scrolls up.
    SendMessage(WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return CWnd::OnMouseWheel(flags, delta, point);
}
