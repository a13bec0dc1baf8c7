// CQNTabCtrl: a tab control whose pages are CDialog_Common dialogs.
//
// The pages are child dialogs of the window that holds the tab control
// (siblings of the control); the caller creates them, hands each to
// AddPageTab with its title in tab order, calls InitTabCtrl once, and calls
// SetSize after every resize of the parent. The control holds the pages'
// pointers only; the caller destroys the pages after the control.
// Tabs and pages are one list: page i belongs to tab i, and removing a tab
// (DeleteItem, DeleteAllItems) removes and hides its page; a tab inserted
// other than by AddPageTab gets an empty page slot.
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

    // Appends the page and inserts its tab; the tab's index, or -1 (and no
    // page kept) when there is no window or the control refuses the tab.
    int AddPageTab(CDialog_Common* page, std::string title);
    // Sizes the control for the largest page, the parent around the control,
    // and shows the first page.
    void InitTabCtrl();
    // Shows the page of the index and selects its tab; 0 (nothing changed)
    // for an index that is not a tab's, else 1.
    int SetCurTabSel(int index);
    // Fits the control and the pages to the parent's present size.
    void SetSize();

    std::vector<CDialog_Common*> m_arrPages;
    std::vector<std::string> m_arrTitles;
    PageRect m_rcPage;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSelchange(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    static void HidePage(CDialog_Common* page);
    bool m_bAddingPage = false;
};
