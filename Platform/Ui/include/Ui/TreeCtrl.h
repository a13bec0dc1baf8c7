// CTreeCtrl: the tree view: items with text, images, state bits and data,
// parents and children in order, expansion and the selected item (caret).
//
// An item is visible when all its ancestors are expanded. The first visible
// item is the top of the view (the first root item until scrolled); the
// window shows client height / item height (16 pixels) items. An item's
// rectangle lies in the row of its place among the visible items from the
// top, indented by the indent (19 pixels) per level (one more with
// TVS_LINESATROOT), after a 16-pixel image when an image list is set.
//
// Selecting an item (TVM_SELECTITEM with TVGN_CARET) expands its ancestors
// and sends TVN_SELCHANGING (a non-zero reply vetoes) and TVN_SELCHANGED;
// expanding sends TVN_ITEMEXPANDING (a non-zero reply vetoes) and
// TVN_ITEMEXPANDED; deleting sends TVN_DELETEITEM for every item removed.
#pragma once

#include <string>

#include "Ui/CommCtrl.h"
#include "Ui/Wnd.h"

class CImageList;

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    HTREEITEM InsertItem(LPTVINSERTSTRUCT insert);
    HTREEITEM InsertItem(UINT mask, qnui::TextRef text, int image, int selectedImage, UINT state,
                         UINT stateMask, LPARAM param, HTREEITEM parent, HTREEITEM after);
    HTREEITEM InsertItem(qnui::TextRef text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(qnui::TextRef text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    BOOL Expand(HTREEITEM item, UINT code);

    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetDropHilightItem() const;
    BOOL SelectItem(HTREEITEM item);
    BOOL SelectDropTarget(HTREEITEM item);
    BOOL Select(HTREEITEM item, UINT code);
    BOOL SelectSetFirstVisible(HTREEITEM item);

    BOOL GetItem(TVITEM* item) const;
    BOOL SetItem(TVITEM* item);
    BOOL SetItem(HTREEITEM item, UINT mask, qnui::TextRef text, int image, int selectedImage,
                 UINT state, UINT stateMask, LPARAM param);
    std::string GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, qnui::TextRef text);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    BOOL ItemHasChildren(HTREEITEM item) const;
    UINT GetCount() const;
    UINT GetVisibleCount() const;
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
    BOOL EnsureVisible(HTREEITEM item);
    BOOL SortChildren(HTREEITEM item);
    UINT GetIndent() const;
    void SetIndent(UINT indent);
    SHORT GetItemHeight() const;
    SHORT SetItemHeight(SHORT height);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    CImageList* SetImageList(CImageList* list, int which);
    CImageList* GetImageList(int which) const;
};
