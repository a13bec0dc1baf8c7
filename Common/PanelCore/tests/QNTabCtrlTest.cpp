// The tab control of dialog pages: sizing around the largest page, page
// switching by code and by the user, and following the parent's size.
#include "LayoutFixture.h"

#include "PanelCore/QNTabCtrl.h"

namespace {

enum : UINT { IDD_PAGE = 7301, IDC_TABS = 7310 };

// Registers the dialog template during static initialisation, so it exists before a test creates a
// page from IDD_PAGE.
qnui::ResourceRegistration g_tabTemplates([](qnui::ResourceSet& r) {
    using namespace qnui;
    DialogTemplate page{IDD_PAGE, "", WS_CHILD | DS_CONTROL, 0, 0, 100, 60};
    page.Add(EditText(7311, 7, 7, 80, 12));
    r.Dialog(page);
});

class CPage : public CDialog_Common {
public:
    CPage() : CDialog_Common(IDD_PAGE) {}
    void SetSize() override { ++resized; }
    // Counts the resize calls from the tab control, so a test can tell whether a hidden page got
    // one too.
    int resized = 0;
};

class QNTabCtrlTest : public LayoutFixture {
protected:
    void MakeTabs()
    {
        CWnd& host = Host(500, 400);
        tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, IDC_TABS);
        for (CPage* p : {&first, &second}) ASSERT_TRUE(p->Create(IDD_PAGE, &host));
        // Neither page is the largest both ways: the width has to come from the first and the
        // height from the second, giving 300 x 250. A fatal assertion above leaves only this
        // helper, not the calling test.
        first.MoveWindow(0, 0, 300, 100);
        second.MoveWindow(0, 0, 200, 250);
    }
    static CSize ParentFor(const CRect& tab)
    {
        // The host must hold the tab's right edge plus 2 and a dialog frame on either side; in
        // height come the two frames and the caption.
        return CSize(tab.right + 2 + 2 * ::GetSystemMetrics(SM_CXDLGFRAME),
                     tab.bottom + 2 * ::GetSystemMetrics(SM_CYDLGFRAME) + ::GetSystemMetrics(SM_CYCAPTION));
    }
    static CRect PageArea(const CQNTabCtrl& t)
    {
        // m_rcPage holds a position and a size, not edges, so it is converted for comparison with
        // a CRect.
        return CRect(t.m_rcPage.x, t.m_rcPage.y, t.m_rcPage.x + t.m_rcPage.width, t.m_rcPage.y + t.m_rcPage.height);
    }

    CQNTabCtrl tabs;
    CPage first, second;
};

TEST_F(QNTabCtrlTest, InitSizesForTheLargestPageAndShowsTheFirst)
{
    MakeTabs();
    EXPECT_EQ(tabs.AddPageTab(&first, "基本"), 0);
    EXPECT_EQ(tabs.AddPageTab(&second, "计算"), 1);
    EXPECT_EQ(tabs.GetItemText(1), "计算");
    // Has to follow the AddPageTab() calls, because it measures the pages added so far.
    tabs.InitTabCtrl();

    // 300 x 250 and the tab frame (8 wide, 4 + 21 + 4 high) at (2, 3).
    const CRect tabRect(2, 3, 310, 282);
    EXPECT_EQ(Placed(tabs), tabRect);
    // Left is 2 + 4, top 3 + 4 + 21. What remains inside the frame is exactly the largest page.
    const CRect display(6, 28, 306, 278);
    EXPECT_EQ(PageArea(tabs), display);
    EXPECT_EQ(PageArea(tabs).Size(), CSize(300, 250));
    CRect host;
    m_host->GetWindowRect(&host);
    EXPECT_EQ(host.Size(), ParentFor(tabRect));

    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
    EXPECT_EQ(Placed(first), display);
}

TEST_F(QNTabCtrlTest, InitWithoutPagesPlacesAnEmptyControl)
{
    CWnd& host = Host(500, 400);
    tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, IDC_TABS);
    tabs.InitTabCtrl();
    // With no pages the content is 0 x 0, so just the frame of 8 x 29 at (2, 3) remains.
    EXPECT_EQ(Placed(tabs), CRect(2, 3, 10, 32));
    CRect r;
    host.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), ParentFor(Placed(tabs)));
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(QNTabCtrlTest, PagesSwitchByCodeAndByTheUser)
{
    MakeTabs();
    tabs.AddPageTab(&first, "基本");
    tabs.AddPageTab(&second, "计算");
    tabs.InitTabCtrl();

    // One index below the range and one just past the two tabs: both return 0 and leave page and
    // selection as they were.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(tabs.SetCurTabSel(bad), 0);
        EXPECT_TRUE(first.IsWindowVisible());
        EXPECT_EQ(tabs.GetCurSel(), 0);
    }
    EXPECT_EQ(tabs.SetCurTabSel(1), 1);
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_EQ(tabs.GetCurSel(), 1);

    tabs.SetCurFocus(0);  // the user's choice: the selection-changed notification
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
}

TEST_F(QNTabCtrlTest, SetSizeFollowsTheParentAndResizesEveryPage)
{
    MakeTabs();
    tabs.AddPageTab(&first, "基本");
    tabs.AddPageTab(&second, "计算");
    tabs.InitTabCtrl();
    // Starts from the second page, to show that resizing keeps the current choice and does not go
    // back to the first page.
    tabs.SetCurFocus(1);

    m_host->MoveWindow(0, 0, 640, 480);
    tabs.SetSize();
    // The parent's 640 x 480 grown by the tab frame (4 left, right and bottom,
    // 4 + 21 on top) is 648 x 509; at (2, 3) less 18 and 62 it ends at (632, 450).
    EXPECT_EQ(Placed(tabs), CRect(2, 3, 632, 450));
    // The page does not use the frame's display area here: it shares the control's left, right and
    // bottom edges and starts 20 below its top.
    EXPECT_EQ(Placed(second), CRect(2, 23, 632, 450));
    EXPECT_EQ(PageArea(tabs), CRect(2, 23, 632, 450));
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_FALSE(first.IsWindowVisible());
    // The hidden page is resized as well, and exactly once; InitTabCtrl() has not called SetSize()
    // on the pages.
    EXPECT_EQ(first.resized, 1);
    EXPECT_EQ(second.resized, 1);
}

TEST_F(QNTabCtrlTest, TabsAndPagesStayOneList)
{
    MakeTabs();
    // The control stores plain page pointers, so this local page must live as long as its entry,
    // which DeleteAllItems() drops below.
    CPage third;
    ASSERT_TRUE(third.Create(IDD_PAGE, m_host.get()));
    tabs.AddPageTab(&first, "A");
    tabs.AddPageTab(&second, "B");
    EXPECT_EQ(tabs.AddPageTab(&third, "C"), 2);
    tabs.InitTabCtrl();

    // Removing tab A removes page A: tab i shows page i again.
    ASSERT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.m_arrPages, (std::vector<CDialog_Common*>{&second, &third}));
    EXPECT_EQ(tabs.m_arrTitles, (std::vector<std::string>{"B", "C"}));
    // The removed page was the visible one. It must be hidden too, or it would stay on screen
    // without a tab.
    EXPECT_FALSE(first.IsWindowVisible());
    tabs.SetCurFocus(0);  // the user clicks "B"
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_FALSE(third.IsWindowVisible());

    // Indices are those of the tabs.
    EXPECT_EQ(tabs.SetCurTabSel(2), 0);
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_FALSE(third.IsWindowVisible());
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.SetCurTabSel(1), 1);
    EXPECT_TRUE(third.IsWindowVisible());
    EXPECT_EQ(tabs.GetItemText(tabs.GetCurSel()), "C");

    ASSERT_TRUE(tabs.DeleteAllItems());
    EXPECT_TRUE(tabs.m_arrPages.empty());
    EXPECT_FALSE(third.IsWindowVisible());
    EXPECT_EQ(tabs.SetCurTabSel(0), 0);
}

// A tab control that refuses every new tab.
class CRefusingTabs : public CQNTabCtrl {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // -1 is how a tab control reports a failed insertion. The other messages pass through, so
        // the window is otherwise a normal one.
        return message == TCM_INSERTITEM ? -1 : CQNTabCtrl::WindowProc(message, wParam, lParam);
    }
};

TEST_F(QNTabCtrlTest, ARefusedTabKeepsNoPage)
{
    CQNTabCtrl unmade;  // no window yet
    // AddPageTab() has to fail without a window and must not remember the page, or the page list
    // would run ahead of the tabs.
    EXPECT_EQ(unmade.AddPageTab(&first, "A"), -1);
    EXPECT_TRUE(unmade.m_arrPages.empty());

    MakeTabs();
    CRefusingTabs refusing;
    refusing.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_host.get(), IDC_TABS + 1);
    EXPECT_EQ(refusing.AddPageTab(&first, "A"), -1);
    EXPECT_TRUE(refusing.m_arrPages.empty());
    EXPECT_TRUE(refusing.m_arrTitles.empty());
    // Initialising after the refusal must cope with an empty list, and no tab can be selected
    // afterwards.
    refusing.InitTabCtrl();
    EXPECT_EQ(refusing.SetCurTabSel(0), 0);
}

}  // namespace
