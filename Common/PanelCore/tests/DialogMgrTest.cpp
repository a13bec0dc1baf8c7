// The resizable dialog, dialog bar and form view: placement kept in the
// application profile, the size grip, the tree's limits.
#include "LayoutFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PanelCore/DialogMgr.h"
#include "Win/AppProfile.h"

namespace {

enum : UINT { IDD_SIZED = 7101, IDD_BAR = 7102, IDD_FORM = 7103, IDC_LIST = 7110, IDC_EDIT = 7111 };

// Runs during static initialisation, so the templates are registered before any test creates a
// dialog from them.
qnui::ResourceRegistration g_dialogMgrTemplates([](qnui::ResourceSet& r) {
    using namespace qnui;
    DialogTemplate sized{IDD_SIZED, "可调对话框", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                         0, 0, 200, 120};
    sized.Add(ListBox(IDC_LIST, 7, 7, 186, 80)).Add(DefPushButton("确定", IDOK, 143, 99, 50, 14));
    r.Dialog(sized);
    DialogTemplate bar{IDD_BAR, "", WS_CHILD, 0, 0, 150, 20};
    bar.Add(EditText(IDC_EDIT, 0, 0, 100, 14)).Add(PushButton("查找", IDOK, 100, 0, 50, 14));
    r.Dialog(bar);
    DialogTemplate form{IDD_FORM, "", WS_CHILD, 0, 0, 200, 150};
    form.Add(EditText(IDC_EDIT, 7, 7, 150, 14));
    r.Dialog(form);
});

// Records the window rectangle at two moments, right after the base class has set the dialog up
// and just before it ends, so a test can compare both with the profile. The name passed in decides
// the profile entry; null means none.
class CSizedDlg : public CDialogMgr {
public:
    explicit CSizedDlg(LPCWSTR name, bool gripper = true) : CDialogMgr(IDD_SIZED, nullptr, name, gripper) {}

    BOOL OnInitDialog() override
    {
        CDialogMgr::OnInitDialog();
        // Read after the base call, which restores a stored placement, and before the tree exists,
        // so no layout limit has touched the size yet.
        GetWindowRect(&opened);
        auto* root = new CPane(this, layVertical, 4, 0);
        root->addItem(IDC_LIST, 0, 0, 0, 100, 60);
        auto* row = new CPane(this, layHorizontal, 4, 0);
        // The growing gap takes the spare width and pushes the fixed-size button to the right
        // edge.
        row->addGrowing();
        row->addItem(IDOK, FIXED_HORZ | FIXED_VERT);
        root->addPane(row, FIXED_VERT, 0);
        // The dialog owns the tree from here on and deletes it with the window or with the object.
        m_pRootPane = root;
        // The tree was set after the base class had finished its set-up, so the first layout has
        // to be asked for.
        UpdateLayout();
        return TRUE;
    }
    void OnOK() override
    {
        // Must come before the base call, which ends the dialog.
        GetWindowRect(&closed);
        CDialogMgr::OnOK();
    }

    CRect opened, closed;
};

class DialogMgrTest : public LayoutFixture {
protected:
    // The profile holds position and size, so the far corner is computed: PosX 40 and SizeX 420
    // give a right edge of 460. With no entry each value is -1 and the result is (-1, -1, -2, -2),
    // which equals none of the expected rectangles.
    static CRect Saved(const char* key)
    {
        int x = qnwin::GetProfileInt(key, "PosX", -1), y = qnwin::GetProfileInt(key, "PosY", -1);
        return CRect(x, y, x + qnwin::GetProfileInt(key, "SizeX", -1), y + qnwin::GetProfileInt(key, "SizeY", -1));
    }
    // Counts the entries of the whole profile file, whatever their section. The search resumes one
    // character after each hit, so it moves on and ends.
    static size_t PlacementsInProfile()
    {
        std::ifstream in(qnwin::ProfileFilePath());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t n = 0;
        for (size_t at = text.find("PosX="); at != std::string::npos; at = text.find("PosX=", at + 1)) ++n;
        return n;
    }
};

TEST_F(DialogMgrTest, PlacementIsSavedWhenTheDialogEndsAndSharedByName)
{
    {
        Script({"dlg:move 40 50", "dlg:size 420 330", "dlg:ok"});
        CSizedDlg first("构件属性窗口");
        EXPECT_EQ(first.DoModal(), IDOK);
    }
    EXPECT_EQ(Saved("构件属性窗口"), CRect(40, 50, 460, 380));

    // The second dialog is neither moved nor sized, so the rectangle it opens with can only come
    // from the entry the first one saved under the same name.
    Script({"dlg:ok"});
    CSizedDlg second("构件属性窗口");
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(second.opened, CRect(40, 50, 460, 380));
    EXPECT_EQ(second.closed, CRect(40, 50, 460, 380));
}

TEST_F(DialogMgrTest, AStoredSizeThatIsNoSizeLeavesTheDialogItsOwn)
{
    CRect own;
    {
        Script({"dlg:ok"});
        CSizedDlg plain(nullptr);
        EXPECT_EQ(plain.DoModal(), IDOK);
        // The template is in dialog units, so the size in pixels is measured on a dialog without a
        // name rather than written down here.
        own = plain.opened;
    }
    for (int bad : {0, -50}) {
        SCOPED_TRACE(bad);
        qnwin::WriteProfileInt("坏尺寸", "PosX", 30);
        qnwin::WriteProfileInt("坏尺寸", "PosY", 40);
        qnwin::WriteProfileInt("坏尺寸", "SizeX", bad);
        qnwin::WriteProfileInt("坏尺寸", "SizeY", bad);
        Script({"dlg:ok"});
        CSizedDlg dlg("坏尺寸");
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Only the size is rejected. The stored position 30, 40 still applies, combined with the
        // dialog's own width and height.
        EXPECT_EQ(dlg.opened, CRect(30, 40, 30 + own.Width(), 40 + own.Height()));
    }
}

TEST_F(DialogMgrTest, ADialogDeletedWithItsWindowOpenFreesItsTree)
{
    auto* dlg = new CSizedDlg(nullptr);
    // Create runs OnInitDialog, so the tree is already there when it returns.
    ASSERT_TRUE(dlg->Create(IDD_SIZED));
    ASSERT_NE(dlg->m_pRootPane, nullptr);
    delete dlg;  // no DestroyWindow: the tree goes with the object
}

TEST_F(DialogMgrTest, DialogsWithoutNameNeitherReadNorWriteTheProfile)
{
    // Other tests may already have written placements to this file, so the count is compared with
    // its starting value, not with zero.
    size_t before = PlacementsInProfile();
    for (const char* name : {static_cast<const char*>(nullptr), ""}) {
        Script({"dlg:move 10 10", "dlg:size 400 300", "dlg:ok"});
        CSizedDlg dlg(name);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(dlg.m_strProfileKey.empty());
    }
    EXPECT_EQ(PlacementsInProfile(), before);
}

TEST_F(DialogMgrTest, AMinimisedDialogKeepsThePlacementSavedBefore)
{
    {
        CSizedDlg dlg("最小化窗口");
        ASSERT_TRUE(dlg.Create(IDD_SIZED));
        dlg.MoveWindow(10, 20, 300, 200);
        // DestroyWindow saves the placement as well; the dialog need not end through OK.
        dlg.DestroyWindow();
    }
    EXPECT_EQ(Saved("最小化窗口"), CRect(10, 20, 310, 220));
    {
        CSizedDlg dlg("最小化窗口");
        ASSERT_TRUE(dlg.Create(IDD_SIZED));
        EXPECT_EQ(dlg.opened, CRect(10, 20, 310, 220));
        // Differs from the saved placement, so a save made while minimised would be noticed below.
        dlg.MoveWindow(30, 30, 350, 250);
        dlg.ShowWindow(SW_MINIMIZE);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(Saved("最小化窗口"), CRect(10, 20, 310, 220));
}

TEST_F(DialogMgrTest, GripSitsInTheCornerBehindTheControlsAndFollowsIt)
{
    CSizedDlg dlg(nullptr, true);
    ASSERT_TRUE(dlg.Create(IDD_SIZED));
    ASSERT_TRUE(::IsWindow(dlg.m_wndGrip.GetSafeHwnd()));
    // The grip is a 24 by 24 square in the bottom right corner, last in the z-order of the
    // dialog's children. The layout rectangle ends 5 below the top of the grip, which makes up for
    // the 5 pixel border: with a client height of 200 it ends at 181, and the panes end at 176,
    // where the grip starts.
    auto expectInCorner = [&] {
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(Placed(dlg.m_wndGrip), CRect(client.right - 24, client.bottom - 24, client.right, client.bottom));
        EXPECT_EQ(::GetWindow(dlg.GetTopWindow()->GetSafeHwnd(), GW_HWNDLAST), dlg.m_wndGrip.GetSafeHwnd());
        EXPECT_EQ(dlg.GetRect().bottom, client.bottom - 24 + 5);
        // The panes keep clear of the grip: the button ends above it.
        EXPECT_LE(Placed(*dlg.GetDlgItem(IDOK)).bottom, client.bottom - 24);
    };
    expectInCorner();
    dlg.MoveWindow(0, 0, 520, 410);
    expectInCorner();
    dlg.DestroyWindow();

    CSizedDlg plain(nullptr, false);
    ASSERT_TRUE(plain.Create(IDD_SIZED));
    EXPECT_FALSE(::IsWindow(plain.m_wndGrip.GetSafeHwnd()));
    CRect client;
    plain.GetClientRect(&client);
    // Without a grip nothing is held back and the layout gets the whole client area.
    EXPECT_EQ(plain.GetRect(), client);
    plain.DestroyWindow();
}

TEST_F(DialogMgrTest, DialogIsHeldWithinTheTreeLimitsPlusBordersAndFrame)
{
    CSizedDlg dlg(nullptr, false);
    ASSERT_TRUE(dlg.Create(IDD_SIZED));
    CRect w, c;
    dlg.GetWindowRect(&w);
    dlg.GetClientRect(&c);
    const int frameW = w.Width() - c.Width(), frameH = w.Height() - c.Height();
    // The window minimum is the tree's minimum plus the frame plus 10, a border of 5 on either
    // side. The frame is the difference between window and client size.
    const int minW = dlg.m_pRootPane->getMinConstrainHorz() + frameW + 10;
    const int minH = dlg.m_pRootPane->getMinConstrainVert() + frameH + 10;

    EXPECT_EQ(qnui::ApplyDialogAction(dlg.GetSafeHwnd(), "dlg:size 50 40"), qnui::DialogActionResult::Done);
    dlg.GetWindowRect(&w);
    EXPECT_EQ(w.Size(), CSize(minW, minH));

    dlg.MoveWindow(w.left, w.top, 60, 45);  // code making it smaller: the layout enlarges it again
    dlg.GetWindowRect(&w);
    EXPECT_EQ(w.Size(), CSize(minW, minH));

    // Unlimited tree: the system's maximised size stays; a fixed tree limits it.
    MINMAXINFO m{};
    // Arbitrary marks: a value still there after the message shows that the dialog did not write
    // that field.
    m.ptMaxSize = POINT{1111, 2222};
    m.ptMaxTrackSize = POINT{3333, 4444};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m));
    EXPECT_EQ(m.ptMinTrackSize.x, minW);
    EXPECT_EQ(m.ptMaxSize.x, 1111);
    EXPECT_EQ(m.ptMaxTrackSize.y, 4444);

    // The old tree is deleted by hand because the dialog frees only the tree its pointer holds at
    // the end.
    delete dlg.m_pRootPane;
    auto* fixed = new CLayoutMgr::CPane(&dlg, CLayoutMgr::layHorizontal, 0, 0);
    fixed->addItem(IDOK, CLayoutMgr::FIXED_HORZ | CLayoutMgr::FIXED_VERT, 80, 30);
    dlg.m_pRootPane = fixed;
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&m));
    // A button fixed at 80 by 30 gives the tree a maximum as well, so the maximised and the
    // tracking size both become 80 plus frame plus borders.
    EXPECT_EQ(m.ptMaxSize.x, 80 + frameW + 10);
    EXPECT_EQ(m.ptMaxTrackSize.x, m.ptMaxSize.x);
    EXPECT_EQ(m.ptMaxTrackSize.y, 30 + frameH + 10);
    dlg.DestroyWindow();
    // Destroying the window frees the tree and clears the pointer, so the destructor finds nothing
    // left to delete.
    EXPECT_EQ(dlg.m_pRootPane, nullptr);
}

class CSearchBar : public CDialogBarMgr {
public:
    // Builds the tree on first use. The counter lets the test see when it is called and that it is
    // not repeated.
    int Initialize() override
    {
        ++initialized;
        auto* root = new CPane(this, layHorizontal, 2, 0);
        root->addItem(IDC_EDIT, 0, 0, 0, 80, 0);
        root->addItem(IDOK, FIXED_HORZ | FIXED_VERT);
        m_pRootPane = root;
        return 1;
    }
    int initialized = 0;
};

TEST_F(DialogMgrTest, DialogBarIsNeverSmallerThanItsTreeAndFloatsFurtherInside)
{
    CWnd& frame = Host(600, 400);
    CSearchBar bar;
    ASSERT_TRUE(bar.Create(&frame, IDD_BAR, CBRS_TOP, 0xE801));
    // Create alone does not build the tree; the first size calculation does.
    EXPECT_EQ(bar.initialized, 0);

    bar.m_sizeDefault = CSize(10, 5);  // the docking code asks for less
    CSize s = bar.CalcDynamicLayout(-1, LM_HORZ);
    EXPECT_EQ(bar.initialized, 1);
    CRect ok = Placed(*bar.GetDlgItem(IDOK));
    // Width is the edit's 80, the gap of 2 and the button. The edit has no minimum height, so the
    // button decides the height.
    EXPECT_EQ(s, CSize(80 + 2 + ok.Width(), ok.Height()));  // the minimum wins
    bar.m_sizeDefault = CSize(300, 90);  // the edit box grows both ways: no maximum
    s = bar.CalcDynamicLayout(-1, LM_HORZ);
    EXPECT_EQ(s, CSize(300, 90));
    EXPECT_EQ(bar.initialized, 1);

    bar.MoveWindow(0, 0, 300, 30);
    EXPECT_EQ(Placed(*bar.GetDlgItem(IDC_EDIT)).left, 0);
    bar.SetFloating(true);
    bar.MoveWindow(0, 0, 320, 40);
    // A docked bar has no border, a floating one has 4 on each side.
    EXPECT_EQ(Placed(*bar.GetDlgItem(IDC_EDIT)).left, 4);
    EXPECT_EQ(Placed(*bar.GetDlgItem(IDC_EDIT)).top, 4);
    EXPECT_EQ(Placed(*bar.GetDlgItem(IDOK)).right, 320 - 4);

    bar.MoveWindow(0, 0, 30, 10);  // smaller than the tree: a bar is not resized by its layout
    EXPECT_EQ(Placed(bar), CRect(0, 0, 30, 10));
}

class CQueryView : public CFormViewMgr {
public:
    CQueryView() : CFormViewMgr(IDD_FORM, "查询视图") {}
    void OnInitialUpdate() override
    {
        CFormViewMgr::OnInitialUpdate();
        auto* root = new CPane(this, layVertical, 0, 0);
        root->addItem(IDC_EDIT, FIXED_VERT);
        m_pRootPane = root;
        // As in the dialog above, the tree appears after the base call and needs a layout of its
        // own.
        UpdateLayout();
    }
};

TEST_F(DialogMgrTest, FormViewNeverScrollsAndIsNotResizedByItsTree)
{
    CWnd& frame = Host(600, 400);
    auto view = std::make_unique<CQueryView>();
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 0xE900));
    view->OnInitialUpdate();
    // The 400 wide view less a border of 5 on each side; at 120 wide the same sum gives 110.
    EXPECT_EQ(Placed(*view->GetDlgItem(IDC_EDIT)).Width(), 390);

    view->MoveWindow(0, 0, 120, 80);  // smaller than the template and the tree
    EXPECT_EQ(Placed(*view), CRect(0, 0, 120, 80));
    EXPECT_EQ(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    // The scroll size follows the window down to 120 by 80, so there is nothing to scroll even
    // below the template size.
    EXPECT_EQ(view->GetTotalSize(), CSize(120, 80));
    EXPECT_EQ(Placed(*view->GetDlgItem(IDC_EDIT)).Width(), 110);
    view->DestroyWindow();
}

}  // namespace
