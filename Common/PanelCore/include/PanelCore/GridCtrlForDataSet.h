// CGridCtrlForDataSet: a grid window that shows and edits one TableCache data
// set in place. It keeps no cell values: each painted or edited cell is read
// from the data set (grid row r is data-set row r + 1, a grid column shows the
// field named for it), and each committed edit is written straight back.
//
// The grid tells its parent window (WM_NOTIFY, control id as wParam, the
// address of a GridNotifyInfo as lParam, sent synchronously):
//   GN_BEFORESTORE   -184  a value is about to be stored (column, row, text, tab
//                          stop); a reply of 2 vetoes, and a handler may replace
//                          the text, which is then stored (trimmed)
//   GN_AFTERSTORE    -185  a value was stored (column, row, text)
//   GN_ENTERDOWN     -191  Enter, before the focus moves down (text: the editor's)
//   GN_ENTERMOVED    -201  after the focus moved down (same text)
//   GN_DBLCLICK      -192  double click (the focused column and row)
//   GN_RCLICK        -193  right button on a cell (its column and row)
//
// Columns come from SetDataSet with field names, captions and widths, or from
// a grid layout text (LoadGridSet). Colours of selected and other cells are
// read from <data folder>\SysData\GridCtrlInfo.ini [Color] (ChooseFro,
// ChooseBak, UnChooseFro, UnChooseBak, hexadecimal, red in the lowest byte)
// when the grid is constructed.
#pragma once

#include <string>
#include <vector>

#include "SheetView/SheetViewCtrl.h"
#include "Ui/Wnd.h"
#include "Xml/XmlDom.h"

class NDataModelDataSet;
class CGridHeaderSection;

enum GridNotifyCode : int {
    GN_BEFORESTORE = -184,
    GN_AFTERSTORE = -185,
    GN_ENTERDOWN = -191,
    GN_ENTERMOVED = -201,
    GN_DBLCLICK = -192,
    GN_RCLICK = -193,
};

// Built on the stack for each notification; valid during the call only.
struct GridNotifyInfo {
    NMHDR hdr{};
    int nCol = -1;
    int nRow = -1;
    std::string strText;
    int nTabStop = 0;
    std::vector<std::string> arrText;  // not filled by the grid
    std::vector<UINT> arrValue;        // not filled by the grid
};

class CGridCtrlForDataSet : public CSheetViewCtrl {
    DECLARE_DYNCREATE(CGridCtrlForDataSet)

public:
    CGridCtrlForDataSet();
    ~CGridCtrlForDataSet() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    // --- binding ----------------------------------------------------------------------
    // Binds the set (null unbinds; the grid never frees it) and brings the row
    // count in line. An unchanged row count only repaints, so the focused cell
    // and the scroll position stay.
    virtual void SetDataSet(NDataModelDataSet* set);
    // One column per field name with the caption and width of the same index
    // (existing columns stay), then binds the set.
    virtual void SetDataSet(NDataModelDataSet* set, std::vector<std::string>& fieldNames,
                            std::vector<std::string>& captions, std::vector<DWORD>& widths);
    virtual NDataModelDataSet* GetDataSet(int unused = 1);

    // --- layout ----------------------------------------------------------------------
    // Rebuilds the columns from a grid layout text. 0 when no XML document
    // can be created or the text is no layout (it then leaves no columns).
    int LoadGridSet(std::string layoutText);
    // Applies one layout entry to a header section and, with isColumn, to column
    // `column`.
    void FillSetion(CGridHeaderSection* section, std::string headerAlignment, std::string wordWrap,
                    std::string caption, std::string width, int column, std::string alignment, int isColumn);
    // The value of a hexadecimal digit; 0 for anything else (the digit zero too).
    int CharToHex(wchar_t ch);
    // Fields the next layout load leaves out (exact names).
    void HideColumns(std::vector<std::string>& names);
    int IsColumnVisible(std::string name);
    // Removes every column and header section and forgets the field names,
    // colours, edit flags and multi-line flags; the data set, row count,
    // hidden names and value mapping stay.
    virtual void FreeGridList();
    int GetColNameArr(std::vector<std::string>& out);
    // Word wrap on for every column, and the multi-line flags rebuilt with `flag`.
    void SetMLine(int flag);

    // --- value mapping of pick-list columns --------------------------------------------
    // "text\value;text\value;...": the pairs up to the first malformed item.
    virtual void SetListValue(std::string list);
    virtual std::string GetListValue(std::string text);

    // --- cell hooks --------------------------------------------------------------------
    std::string GetCellText(const CGridCell& cell) override;
    std::string GetEditText(const CGridCell& cell) override;
    void SetEditText(const CGridCell& cell, std::string& text) override;
    void UpdateEditText() override;
    GridEditStyle GetEditStyle(const CGridCell& cell) override;
    void GetEditList(const CGridCell& cell, std::vector<std::string>& items) override;
    void GetCellColors(const CGridCell& cell, CDC* dc) override;
    void CellClick(const CGridCell& cell, UINT flags, int x, int y) override;
    void DrawHead_FillRect(CDC* dc, const CRect& rect) override;

    // Commits an open in-place edit into the data set; call it before reading
    // or saving the set.
    virtual void FinishEditing();
    // Focuses the cell under the mouse cursor and sends GN_RCLICK.
    virtual void RButtonClick();

    // The colours (red in the lowest byte).
    COLORREF m_crChooseFro = 0xFF0000;
    COLORREF m_crChooseBak = 0xE6FFE6;
    COLORREF m_crUnChooseFro = 0x000000;
    COLORREF m_crUnChooseBak = 0xFFFFFF;

    // Read-only views of the per-column lists.
    const std::vector<std::string>& FieldNames() const { return m_arrFieldName; }
    const std::vector<COLORREF>& ColumnColors() const { return m_arrColumnColor; }
    const std::vector<std::string>& EditFlags() const { return m_arrEnable; }
    const std::vector<UINT>& MultiLineFlags() const { return m_arrMLine; }

protected:
    virtual void MoveToNextCell();
    virtual void MoveToNextRow();
    // 1 when the grid handled the key.
    virtual int GridKeyDown(int key);

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Sends a notification to the parent; answers the parent's reply.
    LRESULT Notify(int code, GridNotifyInfo& info);
    void LoadColors();
    void BuildColumns(const MSXML::IXMLDOMNodePtr& headerFace);
    void ApplyStyle(const MSXML::IXMLDOMNodePtr& style);

    std::vector<std::string> m_arrListValue;
    std::vector<std::string> m_arrListText;
    NDataModelDataSet* m_pDataSet = nullptr;
    std::vector<std::string> m_arrFieldName;
    std::vector<std::string> m_arrHideColumn;
    std::vector<UINT> m_arrMLine;
    std::vector<COLORREF> m_arrColumnColor;
    std::vector<std::string> m_arrEnable;

private:
    void DLButtonClick();
    // The data set's text of the cell's field (the name lower-cased when
    // asked); empty outside the data, a failure reported under the caller's name.
    std::string FieldText(const CGridCell& cell, bool lowerName, const char* caller);
};
