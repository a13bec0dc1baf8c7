// CListCtrl: the list view with columns, items with sub-item texts, images,
// item data, selection and focus states, and groups.
//
// Items are numbered in insertion order from 0; an insertion at an index
// beyond the count appends. Groups are kept in their own order with an id
// each; an item belongs to at most one group (I_GROUPIDNONE when none).
// Programmatic state changes send LVN_ITEMCHANGING (a non-zero reply vetoes)
// and LVN_ITEMCHANGED; in a single-selection list, selecting an item clears
// the selection of the others. The user's click sends NM_CLICK (NM_DBLCLK,
// NM_RCLICK) with the item clicked.
#pragma once

#include <string>

#include "Ui/CommCtrl.h"
#include "Ui/Wnd.h"

class CImageList;

using POSITION = struct __POSITION*;

class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // --- columns -----------------------------------------------------------------
    int InsertColumn(int col, const LVCOLUMN* column);
    int InsertColumn(int col, qnui::TextRef heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    BOOL DeleteColumn(int col);
    BOOL GetColumn(int col, LVCOLUMN* column) const;
    BOOL SetColumn(int col, const LVCOLUMN* column);
    int GetColumnWidth(int col) const;
    BOOL SetColumnWidth(int col, int width);
    int GetColumnCount() const;

    // --- items ------------------------------------------------------------------------
    int InsertItem(const LVITEM* item);
    int InsertItem(int index, qnui::TextRef text);
    int InsertItem(int index, qnui::TextRef text, int image);
    int InsertItem(UINT mask, int index, qnui::TextRef text, UINT state, UINT stateMask, int image,
                   LPARAM param);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItem(const LVITEM* item);
    BOOL SetItem(int index, int subItem, UINT mask, qnui::TextRef text, int image, UINT state,
                 UINT stateMask, LPARAM param);
    BOOL SetItemText(int index, int subItem, qnui::TextRef text);
    std::string GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPTSTR buffer, int length) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, const LVITEM* item);
    UINT GetItemState(int index, UINT mask) const;
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int FindItem(const LVFINDINFO* info, int start = -1) const;
    BOOL EnsureVisible(int index, BOOL partialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;

    // --- looks ------------------------------------------------------------------------------
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const;
    BOOL SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    BOOL SetTextBkColor(COLORREF color);
    COLORREF GetTextBkColor() const;
    BOOL SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    CImageList* SetImageList(CImageList* list, int which);
    CImageList* GetImageList(int which) const;

    // --- groups ---------------------------------------------------------------------------------
    // Answers whether group view was switched (-1 when it cannot be).
    LRESULT EnableGroupView(BOOL enable);
    BOOL IsGroupViewEnabled() const;
    // The index of the new group, -1 when refused (an id that exists, or a record without id).
    LRESULT InsertGroup(int index, PLVGROUP group);
    // The group's id, -1 when there is no such group.
    int SetGroupInfo(int groupId, PLVGROUP group);
    int GetGroupInfo(int groupId, PLVGROUP group) const;
    LRESULT MoveGroup(int groupId, int index);
    void MoveItemToGroup(int itemId, int groupId);
    LRESULT RemoveGroup(int groupId);
    void RemoveAllGroups();
    BOOL HasGroup(int groupId) const;
    int GetGroupCount() const;
};
