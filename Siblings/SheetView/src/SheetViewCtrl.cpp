/*
 * Implements the grid window: geometry, focus, painting and the in-place editor. Mouse and key
 * messages are turned into a cell, SetCellFocused commits any edit open elsewhere and scrolls, and
 * UpdateEdit places the editor on the focused cell. Painting and editing get their texts from the
 * virtual hooks, so a derived grid supplies the data. m_CellFocused and m_EditCell are separate on
 * purpose: while focus moves, the old edit cell is still needed to store the text.
 */
#include "SheetView/SheetViewCtrl.h"

#include <algorithm>

#include "SheetView/OwnDrawUI.h"
#include "Ui/WinApi.h"

IMPLEMENT_DYNCREATE(CSheetViewCtrl, CWnd)

BEGIN_MESSAGE_MAP(CSheetViewCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
constexpr UINT kEditId = 1;
}

// The header only stores this pointer here; it reads the columns later, when sections are
// synchronised.
CSheetViewCtrl::CSheetViewCtrl() : m_header(this) {}

CSheetViewCtrl::~CSheetViewCtrl()
{
    // The editor is a child window: destroy it while the object is whole.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->DestroyWindow();
}

BOOL CSheetViewCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, "", style | WS_CHILD, rect, parent, id);
}

// The header is not touched: the new column gets its section at the next SynchronizeSections or
// HeaderChange.
int CSheetViewCtrl::AddColumn(const std::string& caption, int width, int alignment)
{
    m_columns.Add(caption, width, alignment);
    return m_columns.GetSize() - 1;
}

void CSheetViewCtrl::HeaderChange()
{
    m_header.SynchronizeSections();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CSheetViewCtrl::SetRowCount(int count)
{
    count = std::max(0, count);
    if (count == m_nRowCount)
        return;
    // The edited row is about to disappear, so the text is dropped rather than stored into a row
    // that no longer exists.
    if (m_bEditing && m_EditCell.y >= count)
        HideEdit();
    m_nRowCount = count;
    // With no rows the focus rests on row 0, which IsCellValid rejects, so no editor can open
    // there.
    if (m_CellFocused.y >= count)
        m_CellFocused.y = count > 0 ? count - 1 : 0;
    // Fewer rows may leave the top row too far down; setting it again clamps it.
    SetTopRow(m_nTopRow);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CSheetViewCtrl::SetRowHeight(int height)
{
    m_nRowHeight = height > 0 ? height : 17;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

int CSheetViewCtrl::GetVisibleRowCount() const
{
    CRect rc;
    if (GetSafeHwnd())
        GetClientRect(&rc);
    int room = rc.Height() - const_cast<CGridHeader&>(m_header).GetHeight();
    // Whole rows only: a client height of 200 with a 17-pixel header and 17-pixel rows gives 183 /
    // 17 = 10.
    return std::max(1, room / std::max(1, m_nRowHeight));
}

void CSheetViewCtrl::SetTopRow(int row)
{
    // The last page stays full: 100 rows with 10 visible allow a top row of at most 90.
    int maxTop = std::max(0, m_nRowCount - GetVisibleRowCount());
    m_nTopRow = std::clamp(row, 0, maxTop);
}

void CSheetViewCtrl::SetCol(int col) { SetCellFocused(CGridCell(col, m_CellFocused.y)); }

void CSheetViewCtrl::SetRow(int row) { SetCellFocused(CGridCell(m_CellFocused.x, row)); }

void CSheetViewCtrl::SetCellFocused(const CGridCell& cell)
{
    // Focusing the same cell again leaves an open editor and its typed text alone.
    if (cell == m_CellFocused)
        return;
    // Must run before m_CellFocused changes, so that the hooks see the old focus while the text is
    // stored. HideEdit is still needed after UpdateEditText, which can leave the editor open.
    if (m_bEditing && m_EditCell != cell) {
        UpdateEditText();
        HideEdit();
    }
    m_CellFocused = cell;
    // Column visibility is not checked, so the row scrolls into view even when the focus sits in a
    // hidden column. A position outside the grid is stored but does not scroll.
    if (IsCellValid(cell, TRUE, FALSE))
        MakeCellVisible(cell, FALSE);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

BOOL CSheetViewCtrl::IsCellValid(const CGridCell& cell, BOOL checkPosition, BOOL checkVisible) const
{
    if (checkPosition && (cell.x < 0 || cell.x >= m_columns.GetSize() || cell.y < 0 || cell.y >= m_nRowCount))
        return FALSE;
    // With checkPosition off, a column index out of range passes this test.
    if (checkVisible && cell.x >= 0 && cell.x < m_columns.GetSize() && !m_columns[cell.x].GetVisible())
        return FALSE;
    return TRUE;
}

CGridCell CSheetViewCtrl::GetCellAt(int x, int y) const
{
    CGridCell cell;
    int left = 0;
    for (int c = 0; c < m_columns.GetSize(); ++c) {
        const CGridColumn& col = m_columns[c];
        if (!col.GetVisible())
            continue;
        // Left edge included, right edge excluded: with widths 50 and 30, x = 50 belongs to column
        // 1. A column of width 0 can't be hit.
        if (x >= left && x < left + col.GetWidth()) {
            cell.x = c;
            break;
        }
        left += col.GetWidth();
    }
    int top = const_cast<CGridHeader&>(m_header).GetHeight();
    if (y >= top) {
        // With a 17-pixel header, 17-pixel rows and top row 5, y = 40 gives 5 + 23 / 17 = row 6.
        // Points below the last row leave -1.
        int row = m_nTopRow + (y - top) / std::max(1, m_nRowHeight);
        if (row < m_nRowCount)
            cell.y = row;
    }
    return cell;
}

CRect CSheetViewCtrl::GetCellRect(const CGridCell& cell) const
{
    int left = 0;
    // Hidden columns are skipped just as in GetCellAt, so that clicks and painted cells agree.
    for (int c = 0; c < cell.x && c < m_columns.GetSize(); ++c)
        if (m_columns[c].GetVisible())
            left += m_columns[c].GetWidth();
    int width = cell.x >= 0 && cell.x < m_columns.GetSize() ? m_columns[cell.x].GetWidth() : 0;
    int top = const_cast<CGridHeader&>(m_header).GetHeight() + (cell.y - m_nTopRow) * m_nRowHeight;
    return CRect(left, top, left + width, top + m_nRowHeight);
}

void CSheetViewCtrl::MakeCellVisible(const CGridCell& cell, BOOL)
{
    // Also keeps a position of -1 from moving the top row.
    if (cell.y < 0 || cell.y >= m_nRowCount)
        return;
    // Scrolls no further than needed. With top row 0 and 10 visible rows, row 12 gives a top row
    // of 12 - 10 + 1 = 3, so rows 3 to 12 show.
    int visible = GetVisibleRowCount();
    if (cell.y < m_nTopRow)
        SetTopRow(cell.y);
    else if (cell.y >= m_nTopRow + visible)
        SetTopRow(cell.y - visible + 1);
}

BOOL CSheetViewCtrl::IsCellReadOnly(const CGridCell& cell) const
{
    if (m_bReadOnly)
        return TRUE;
    if (cell.x >= 0 && cell.x < m_columns.GetSize())
        return m_columns[cell.x].GetReadOnly() ? TRUE : FALSE;
    return FALSE;
}

// The single test for opening the editor: it needs editing allowed, a visible cell inside the
// grid, and neither grid nor column read-only.
bool CSheetViewCtrl::CanEditCell(const CGridCell& cell) const
{
    return m_bAllowEdit && !m_bReadOnly && IsCellValid(cell, TRUE, TRUE) && !IsCellReadOnly(cell);
}

void CSheetViewCtrl::SetAllowEdit(BOOL allow)
{
    m_bAllowEdit = allow != FALSE;
    // Unlike SetReadOnly, this stores the open text first; UpdateEditText does not look at
    // m_bAllowEdit, so the commit still goes through.
    if (!m_bAllowEdit && m_bEditing)
        SetEditing(FALSE);
}

void CSheetViewCtrl::SetReadOnly(BOOL readOnly)
{
    m_bReadOnly = readOnly != FALSE;
    // The text is discarded: UpdateEditText refuses to store once the grid is read-only.
    if (m_bReadOnly && m_bEditing)
        HideEdit();
}

void CSheetViewCtrl::SetEditing(BOOL editing)
{
    if (editing) {
        UpdateEdit(TRUE);
        return;
    }
    if (!m_bEditing)
        return;
    UpdateEditText();
    // Closes the editor in the cases where UpdateEditText left it open, such as m_bAlwaysEdit or a
    // column that became read-only.
    HideEdit();
}

void CSheetViewCtrl::UpdateEdit(BOOL activate)
{
    if (!GetSafeHwnd() || !CanEditCell(m_CellFocused)) {
        HideEdit();
        return;
    }
    // Created once, hidden and without size, then reused for later cells.
    if (!m_pEdit) {
        m_pEdit = std::make_unique<CEdit>();
        m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, kEditId);
    }
    // The text is loaded only when the editor opens or changes cell; a second click on the edited
    // cell would otherwise wipe what was typed.
    if (!m_bEditing || m_EditCell != m_CellFocused) {
        m_EditCell = m_CellFocused;
        m_pEdit->SetWindowText(GetEditText(m_EditCell));
    }
    CRect rc = GetCellRect(m_EditCell);
    m_pEdit->MoveWindow(&rc, FALSE);
    m_pEdit->ShowWindow(SW_SHOW);
    m_bEditing = true;
    if (activate)
        m_pEdit->SetFocus();
}

void CSheetViewCtrl::HideEdit()
{
    if (m_pEdit && m_pEdit->GetSafeHwnd()) {
        // Asked before hiding, so that the grid takes the keyboard back only if the editor had it.
        bool hadFocus = CWnd::GetFocus() == m_pEdit.get();
        m_pEdit->ShowWindow(SW_HIDE);
        if (hadFocus && GetSafeHwnd())
            SetFocus();
    }
    m_bEditing = false;
    m_EditCell = CGridCell();
}

void CSheetViewCtrl::SetInputMode()
{
    // Counts each request, even when the cell can't be edited and no editor opens.
    ++m_nInputMode;
    if (!m_bEditing && CanEditCell(m_CellFocused))
        UpdateEdit(TRUE);
}

std::string CSheetViewCtrl::GetCellText(const CGridCell&) { return {}; }

// By default the editor starts with the displayed text; override this when the stored form differs
// from the shown one.
std::string CSheetViewCtrl::GetEditText(const CGridCell& cell) { return GetCellText(cell); }

void CSheetViewCtrl::SetEditText(const CGridCell&, std::string&) {}

GridEditStyle CSheetViewCtrl::GetEditStyle(const CGridCell& cell)
{
    const CGridColumn* col = m_columns.GetAt(cell.x);
    return col ? col->GetEditStyle() : geSimple;
}

void CSheetViewCtrl::GetEditList(const CGridCell& cell, std::vector<std::string>& items)
{
    const CGridColumn* col = m_columns.GetAt(cell.x);
    // Replaces what the caller's list held; an unknown column empties it.
    items = col ? col->GetPickList() : std::vector<std::string>{};
}

void CSheetViewCtrl::GetCellColors(const CGridCell& cell, CDC* dc)
{
    if (!dc)
        return;
    if (IsCellFocused(cell)) {
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        dc->SetBkColor(GetSysColor(COLOR_WINDOW));
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    }
}

void CSheetViewCtrl::CellClick(const CGridCell& cell, UINT, int, int)
{
    // UpdateEdit works on the focused cell, so a click reported for another cell must not open the
    // editor.
    if (IsCellFocused(cell) && CanEditCell(cell))
        UpdateEdit(TRUE);
}

void CSheetViewCtrl::UpdateEditText()
{
    if (m_bReadOnly || !m_pEdit || !m_pEdit->GetSafeHwnd() || IsCellReadOnly(m_EditCell))
        return;
    std::string text = m_pEdit->GetWindowText();
    // Text and cell are copied first because HideEdit resets m_EditCell to -1, -1; SetEditText
    // would otherwise receive no valid cell.
    CGridCell cell = m_EditCell;
    if (!m_bAlwaysEdit)
        HideEdit();
    SetEditText(cell, text);
}

void CSheetViewCtrl::DrawHead_FillRect(CDC* dc, const CRect& rect) { COwnDrawUI::DrawOwnHead_FillRect(dc, rect, 1); }

namespace {

UINT DrawFormat(int alignment, int wordWrap)
{
    UINT f = alignment == 1 ? DT_RIGHT : alignment == 2 ? DT_CENTER : DT_LEFT;
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the top.
    // DT_NOPREFIX keeps an ampersand in the data visible.
    return f | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER) | DT_NOPREFIX;
}

void DrawSections(CDC& dc, CGridHeaderSections& list, int left, int top, int levels, int height)
{
    for (int i = 0; i < list.GetSize(); ++i) {
        CGridHeaderSection* s = list.GetSection(i);
        // A leaf fills all remaining levels. With 2 levels of 17 pixels, a leaf beside a group is
        // 34 high, while the group's caption takes 17 and its children the 17 below.
        int bottom = s->IsLeaf() ? top + levels * height : top + height;
        CRect rc(left, top, left + s->GetWidth(), bottom);
        dc.DrawText(s->GetCaption(), &rc, DrawFormat(s->GetAlignment(), s->GetWordWrap()));
        if (!s->IsLeaf())
            DrawSections(dc, s->GetSections(), left, top + height, levels - 1, height);
        left += s->GetWidth();
    }
}

}  // namespace

void CSheetViewCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    int headHeight = m_header.GetHeight();
    CRect head(0, 0, client.right, headHeight);
    DrawHead_FillRect(&dc, head);
    // Keeps the captions from painting their own background over the header fill.
    dc.SetBkMode(TRANSPARENT);
    DrawSections(dc, m_header.GetSections(), 0, 0, m_header.GetLevelCount(), m_header.GetSectionHeight());
    dc.SetBkMode(OPAQUE);
    // Only the rows in view are asked for.
    int last = std::min(m_nRowCount, m_nTopRow + GetVisibleRowCount());
    for (int row = m_nTopRow; row < last; ++row) {
        for (int c = 0; c < m_columns.GetSize(); ++c) {
            const CGridColumn& col = m_columns[c];
            if (!col.GetVisible() || col.GetWidth() <= 0)
                continue;
            CGridCell cell(c, row);
            CRect rc = GetCellRect(cell);
            // The hook must leave its background colour on dc, since the fill on the next line
            // reads it back from there.
            GetCellColors(cell, &dc);
            dc.FillSolidRect(&rc, dc.GetBkColor());
            dc.DrawText(GetCellText(cell), &rc, DrawFormat(col.GetAlignment(), col.GetWordWrap()));
        }
    }
}

void CSheetViewCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A taller window shows more rows and so lowers the largest top row: with 100 rows, going from
    // 10 to 20 visible moves a top row of 90 to 80.
    SetTopRow(m_nTopRow);
    if (m_bEditing && m_pEdit) {
        CRect rc = GetCellRect(m_EditCell);
        m_pEdit->MoveWindow(&rc, FALSE);
    }
}

void CSheetViewCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    CGridCell cell = GetCellAt(point.x, point.y);
    // A click on the header or beyond the cells leaves focus cell and open editor unchanged.
    if (cell.x < 0 || cell.y < 0)
        return;
    // Comes before CellClick, which opens the editor only on the focused cell; it also stores an
    // edit open elsewhere.
    SetCellFocused(cell);
    CellClick(cell, flags, point.x, point.y);
}

void CSheetViewCtrl::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    // SetTopRow clamps each of the moves below, so none needs its own bounds check.
    int page = GetVisibleRowCount();
    switch (code) {
    case SB_LINEUP: SetTopRow(m_nTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(m_nTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(m_nTopRow - page); break;
    case SB_PAGEDOWN: SetTopRow(m_nTopRow + page); break;
    case SB_THUMBPOSITION:
    // The thumb position is taken directly as a row index.
    case SB_THUMBTRACK: SetTopRow(static_cast<int>(pos)); break;
    default: return;
    }
    // The editor is a child window with its own position, so it has to be moved along with its
    // row.
    if (m_bEditing && m_pEdit) {
        CRect rc = GetCellRect(m_EditCell);
        m_pEdit->MoveWindow(&rc, FALSE);
    }
    Invalidate(FALSE);
}

void CSheetViewCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    CGridCell cell = m_CellFocused;
    switch (key) {
    case VK_UP: cell.y = std::max(0, cell.y - 1); break;
    // The inner max keeps the row at 0 when the grid is empty; VK_RIGHT does the same for columns.
    case VK_DOWN: cell.y = std::min(std::max(0, m_nRowCount - 1), cell.y + 1); break;
    case VK_LEFT: cell.x = std::max(0, cell.x - 1); break;
    case VK_RIGHT: cell.x = std::min(std::max(0, m_columns.GetSize() - 1), cell.x + 1); break;
    case VK_HOME: cell.x = 0; break;
    case VK_END: cell.x = std::max(0, m_columns.GetSize() - 1); break;
    case VK_F2: SetEditing(TRUE); return;
    case VK_ESCAPE: CancelEdit(); return;
    default: CWnd::OnKeyDown(key, repeat, flags); return;
    }
    // The navigation keys end here, so moving to another cell also commits an open edit and
    // scrolls the new row into view.
    SetCellFocused(cell);
}
