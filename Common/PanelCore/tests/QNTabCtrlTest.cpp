// The tab control of dialog pages: sizing around the largest page, page
// switching by code and by the user, and following the parent's size.
#include "LayoutFixture.h"

#include "PanelCore/QNTabCtrl.h"

namespace {

enum : UINT { IDD_PAGE = 7301, IDC_TABS = 7310 };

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
    int resized = 0;
};

class QNTabCtrlTest : public LayoutFixture {
protected:
    void MakeTabs()
    {
        CWnd& host = Host(500, 400);
        tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, IDC_TABS);
        for (CPage* p : {&first, &second}) ASSERT_TRUE(p->Create(IDD_PAGE, &host));
        first.MoveWindow(0, 0, 300, 100);
        second.MoveWindow(0, 0, 200, 250);
    }
    static CSize Overhead(CTabCtrl& tab)
    {
        CRect r(0, 0, 0, 0);
        tab.AdjustRect(TRUE, &r);
        return r.Size();
    }
    static CSize ParentFor(const CRect& tab)
    {
        return CSize(tab.right + 2 + 2 * ::GetSystemMetrics(SM_CXDLGFRAME),
                     tab.bottom + 2 * ::GetSystemMetrics(SM_CYDLGFRAME) + ::GetSystemMetrics(SM_CYCAPTION));
    }
    static CRect PageArea(const CQNTabCtrl& t)
    {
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
    tabs.InitTabCtrl();

    const CSize o = Overhead(tabs);
    const CRect tabRect(2, 3, 2 + 300 + o.cx, 3 + 250 + o.cy);
    EXPECT_EQ(Placed(tabs), tabRect);
    CRect display = tabRect;
    tabs.AdjustRect(FALSE, &display);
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
    const CSize o = Overhead(tabs);
    EXPECT_EQ(Placed(tabs), CRect(2, 3, 2 + o.cx, 3 + o.cy));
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
    tabs.SetCurFocus(1);

    m_host->MoveWindow(0, 0, 640, 480);
    tabs.SetSize();
    CRect expected(0, 0, 640, 480);
    tabs.AdjustRect(TRUE, &expected);
    expected.MoveToXY(2, 3);
    expected.right -= 18;
    expected.bottom -= 62;
    const CRect tabRect = Placed(tabs);
    EXPECT_EQ(tabRect, expected);
    EXPECT_EQ(Placed(second), CRect(tabRect.left, tabRect.top + 20, tabRect.right, tabRect.bottom));
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_FALSE(first.IsWindowVisible());
    EXPECT_EQ(first.resized, 1);
    EXPECT_EQ(second.resized, 1);
}

}  // namespace
