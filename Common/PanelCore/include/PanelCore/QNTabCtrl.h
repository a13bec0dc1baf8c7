// CQNTabCtrl: a tab control whose pages are CDialog_Common dialogs.
//
// The pages are child dialogs of the window that holds the tab control
// (siblings of the control); the caller creates them, hands each to
// AddPageTab with its title in tab order, calls InitTabCtrl once, and calls
// SetSize after every resize of the parent. The control holds the pages'
// pointers only; the caller destroys the pages after the control.
#pragma once

#include <string>
#include <vector>

#include "PanelCore/Dialog_Common.h"
#include "Ui/TabCtrl.h"

class CQNTabCtrl : public CTabCtrl {
public:
    // The page area in the parent's client coordinates.
    struct PageRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    CQNTabCtrl() = default;
    ~CQNTabCtrl() override = default;

    // Appends the page and inserts its tab; the tab's index, or -1 when the
    // control refuses the tab (the page and title stay in the arrays).
    int AddPageTab(CDialog_Common* page, std::string title);
    // Sizes the control for the largest page, the parent around the control,
    // and shows the first page.
    void InitTabCtrl();
    // Shows the page of the index and selects its tab; 0 (nothing changed)
    // for an index out of range, else 1.
    int SetCurTabSel(int index);
    // Fits the control and the pages to the parent's present size.
    void SetSize();

    std::vector<CDialog_Common*> m_arrPages;
    std::vector<std::string> m_arrTitles;
    PageRect m_rcPage;

protected:
    afx_msg void OnSelchange(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
