// CTreeCtrlTextColor: a tree control whose items may carry their own text
// colour, font and bold state, painted by the control itself (double
// buffered). An item without an entry is painted by the tree alone; a
// selected item keeps the tree's highlight while the tree has the focus.
#pragma once

#include <unordered_map>

#include "Ui/Gdi.h"
#include "Ui/TreeCtrl.h"

class CTreeCtrlTextColor : public CTreeCtrl {
    DECLARE_DYNAMIC(CTreeCtrlTextColor)

public:
    // The colour 0xFFFFFFFF stands for no colour of its own (the window text
    // colour); an empty face name for no font of its own.
    struct Color_Font {
        COLORREF color = 0xFFFFFFFFu;
        LOGFONTW logfont{};
    };

    CTreeCtrlTextColor();
    ~CTreeCtrlTextColor() override;

    void SetItemColor(HTREEITEM item, COLORREF color);
    void SetItemFont(HTREEITEM item, LOGFONTW& logfont);
    // Sets or clears the item's bold state bit (TVIS_BOLD).
    void SetItemBold(HTREEITEM item, int bold);
    COLORREF GetItemColor(HTREEITEM item);
    // 1 and the font copied out when the item has a font of its own, else 0.
    int GetItemFont(HTREEITEM item, LOGFONTW* logfont);
    // TVIS_BOLD (16) when bold, else 0.
    int GetItemBold(HTREEITEM item);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    std::unordered_map<HTREEITEM, Color_Font> m_mapColorFont;
};
