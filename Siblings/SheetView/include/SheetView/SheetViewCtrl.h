// CSheetViewCtrl: a virtual grid window. It keeps no cell values: whenever a
// cell is painted or edited it asks its virtual hooks (GetCellText,
// GetEditText, SetEditText, GetCellColors, ...), which a derived grid
// overrides to show and store its own data.
//
// Geometry (client coordinates): the header takes the top
// GetHeader()->GetHeight() pixels; below it row GetTopRow() + k lies at
// header height + k * row height. Columns lie side by side from x = 0 with
// their widths (a column of width 0 takes no room). Nothing scrolls
// sideways; WM_VSCROLL moves the top row by a line or a page.
//
// Editing: with editing allowed (SetAllowEdit) and neither the grid
// (SetReadOnly) nor the cell's column read-only, SetEditing(TRUE) opens the
// in-place editor (an edit box, child of the grid) on the focused cell with
// the cell's GetEditText; SetEditing(FALSE), moving the focus to another cell
// and Enter commit it through UpdateEditText, which hands the editor's text
// to SetEditText; Escape and CancelEdit close it without storing.
// A click on a cell focuses it and calls CellClick, which opens the editor
// there when editing is allowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SheetView/GridCell.h"
#include "SheetView/GridColumn.h"
#include "SheetView/GridHeader.h"
#include "Ui/Controls.h"
#include "Ui/Dc.h"
#include "Ui/Wnd.h"

class CSheetViewCtrl : public CWnd {
    DECLARE_DYNCREATE(CSheetViewCtrl)

public:
    CSheetViewCtrl();
    ~CSheetViewCtrl() override;

    // A child window of the grid's own class.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // --- header, columns, fixed part ---------------------------------------------
    CGridHeader* GetHeader() { return &m_header; }
    // The header's top-level sections.
    CGridHeaderSections& GetSections() { return m_header.GetSections(); }
    void SynchronizeSections() { m_header.SynchronizeSections(); }
    void SetSectionHeight(int height) { m_header.SetSectionHeight(height); }
    CGridColumns& GetColumns() { return m_columns; }
    const CGridColumns& GetColumns() const { return m_columns; }
    // Column i, null out of range.
    CGridColumn* GetColumn(int i) { return m_columns.GetAt(i); }
    // Appends a column (caption, width, alignment 0 left / 1 right / 2
    // centred); answers its index.
    int AddColumn(const std::string& caption, int width, int alignment);
    CGridFixed* GetFixed() { return &m_fixed; }
    // Lets the header follow new column widths and repaints.
    virtual void HeaderChange();

    // --- rows and position ---------------------------------------------------------
    void SetRowCount(int count);
    int GetRowCount() const { return m_nRowCount; }
    void SetRowHeight(int height);
    int GetRowHeight() const { return m_nRowHeight; }
    int GetTopRow() const { return m_nTopRow; }
    void SetTopRow(int row);
    // Rows that fit below the header (at least 1).
    int GetVisibleRowCount() const;
    void SetCol(int col);
    void SetRow(int row);
    int GetCol() const { return m_CellFocused.x; }
    int GetRow() const { return m_CellFocused.y; }

    // --- cells -------------------------------------------------------------------------
    const CGridCell& GetCellFocused() const { return m_CellFocused; }
    // Focuses a cell (committing an open edit elsewhere first).
    void SetCellFocused(const CGridCell& cell);
    BOOL IsCellFocused(const CGridCell& cell) const { return cell == m_CellFocused; }
    // Whether the cell lies in the grid (checkPosition) and, with
    // checkVisible, whether its column is visible.
    BOOL IsCellValid(const CGridCell& cell, BOOL checkPosition = TRUE, BOOL checkVisible = TRUE) const;
    // The cell at a client point; -1 for the column or row when there is none.
    CGridCell GetCellAt(int x, int y) const;
    CRect GetCellRect(const CGridCell& cell) const;
    // Scrolls the cell's row into view.
    void MakeCellVisible(const CGridCell& cell, BOOL partialOK);

    // --- editing ---------------------------------------------------------------------------
    BOOL GetEditing() const { return m_bEditing ? TRUE : FALSE; }
    void SetEditing(BOOL editing);
    BOOL GetAllowEdit() const { return m_bAllowEdit ? TRUE : FALSE; }
    void SetAllowEdit(BOOL allow);
    BOOL GetReadOnly() const { return m_bReadOnly ? TRUE : FALSE; }
    void SetReadOnly(BOOL readOnly);
    // Keeps the editor shown after its text was taken over.
    void SetAlwaysEdit(BOOL keep) { m_bAlwaysEdit = keep != FALSE; }
    // Shows the editor on the focused cell when it can be edited (loading the
    // cell's edit text unless it is open on that cell already), else hides it.
    void UpdateEdit(BOOL activate);
    // Closes the editor without storing its text.
    void HideEdit();
    void CancelEdit() { HideEdit(); }
    // Puts the grid into input mode: the editor opens on the focused cell
    // when that cell can be edited. Counted in GetInputModeCount.
    void SetInputMode();
    int GetInputModeCount() const { return m_nInputMode; }
    BOOL IsCellReadOnly(const CGridCell& cell) const;
    // The in-place editor (null until first shown) and the cell it edits.
    CEdit* GetInplaceEdit() const { return m_pEdit.get(); }
    const CGridCell& GetEditCell() const { return m_EditCell; }

    // --- hooks a derived grid overrides ------------------------------------------------
    virtual std::string GetCellText(const CGridCell& cell);
    virtual std::string GetEditText(const CGridCell& cell);
    virtual void SetEditText(const CGridCell& cell, std::string& text);
    virtual GridEditStyle GetEditStyle(const CGridCell& cell);
    // The column's pick list.
    virtual void GetEditList(const CGridCell& cell, std::vector<std::string>& items);
    // Sets the cell's text and background colours on dc: the selection colours
    // for the focused cell, the window colours for the others.
    virtual void GetCellColors(const CGridCell& cell, CDC* dc);
    virtual void CellClick(const CGridCell& cell, UINT flags, int x, int y);
    // Takes the editor's text over into the cell (SetEditText).
    virtual void UpdateEditText();
    virtual void DrawHead_FillRect(CDC* dc, const CRect& rect);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

    bool CanEditCell(const CGridCell& cell) const;

    CGridHeader m_header;
    CGridColumns m_columns;
    CGridFixed m_fixed;
    int m_nRowCount = 0;
    int m_nRowHeight = 17;
    int m_nTopRow = 0;
    int m_nInputMode = 0;
    CGridCell m_CellFocused{0, 0};
    CGridCell m_EditCell;
    std::unique_ptr<CEdit> m_pEdit;
    bool m_bReadOnly = false;
    bool m_bAllowEdit = true;
    bool m_bEditing = false;
    bool m_bAlwaysEdit = false;
};
