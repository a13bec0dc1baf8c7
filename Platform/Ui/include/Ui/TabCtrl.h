// CTabCtrl: a row of tabs with texts, images and data, the selected tab and
// the tab with the focus.
//
// The display area is the window rectangle less 4 pixels on the left, right
// and bottom and 4 + 21 pixels per row of tabs at the top (one row);
// TCM_ADJUSTRECT converts either way. Selecting a tab by message
// (TCM_SETCURSEL) sends nothing; the user's choice (and TCM_SETCURFOCUS)
// sends TCN_SELCHANGING (a non-zero reply vetoes) and TCN_SELCHANGE.
#pragma once

#include <string>

#include "Ui/CommCtrl.h"
#include "Ui/Wnd.h"

class CImageList;

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    LONG InsertItem(int index, TCITEM* item);
    LONG InsertItem(int index, qnui::TextRef text);
    LONG InsertItem(int index, qnui::TextRef text, int image);
    LONG InsertItem(UINT mask, int index, qnui::TextRef text, int image, LPARAM param);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, TCITEM* item);
    std::string GetItemText(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetCurFocus() const;
    void SetCurFocus(int index);
    // larger TRUE: the window rectangle for a display area; FALSE: the
    // display area of a window rectangle.
    void AdjustRect(BOOL larger, LPRECT rect);
    BOOL GetItemRect(int index, LPRECT rect) const;
    int GetRowCount() const;
    CImageList* SetImageList(CImageList* list);
    CImageList* GetImageList() const;
};
