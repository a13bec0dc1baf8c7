// Form views, dialog bars and the application's main frame and profile.
#include "UiFixture.h"

namespace {

qnui::DialogTemplate FormTemplate()
{
    using namespace qnui;
    DialogTemplate t{0, "", WS_CHILD, 0, 0, 200, 100};  // 300 x 150 pixels
    t.Add(EditText(20, 7, 7, 100, 12));
    return t;
}

class CSettingsForm : public CFormView {
public:
    CSettingsForm() : CFormView(UINT{0}) {}
    std::string m_value = "初值";

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 20, m_value); }
};

}  // namespace

class ViewsTest : public UiTest {};

TEST_F(ViewsTest, FormViewScrollsOnlyWhenSmallerThanItsForm)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    CSettingsForm form;
    ASSERT_TRUE(form.CreateIndirect(FormTemplate(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
    EXPECT_FALSE(form.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_EQ(form.GetTotalSize(), CSize(300, 150));
    EXPECT_EQ(form.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    form.OnInitialUpdate();
    EXPECT_EQ(form.GetDlgItem(20)->GetWindowText(), "初值");

    form.MoveWindow(0, 0, 250, 300);
    EXPECT_EQ(form.GetStyle() & (WS_HSCROLL | WS_VSCROLL), static_cast<DWORD>(WS_HSCROLL));
    // A view that sets its total size to its client size never scrolls.
    CRect client;
    form.GetClientRect(&client);
    form.SetScrollSizes(MM_TEXT, CSize(250, 300));
    EXPECT_EQ(form.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
}

TEST_F(ViewsTest, DialogBarKeepsItsTemplateSize)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    CDialogBar bar;
    ASSERT_TRUE(bar.CreateIndirect(&frame, FormTemplate(), CBRS_LEFT | WS_VISIBLE, 100));
    EXPECT_EQ(bar.GetDlgCtrlID(), 100);
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(300, 150));
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_STRETCH | LM_HORZ), CSize(800, 150));
    EXPECT_FALSE(bar.IsFloating());
    bar.SetFloating(true);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
}

TEST_F(ViewsTest, MainFrameAndProfile)
{
    CWnd* main = qnui::MainFrame();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(AfxGetMainWnd(), main);
    EXPECT_NE(DYNAMIC_DOWNCAST(CMDIFrameWnd, main), nullptr);
    CRect r;
    main->GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 1920, 1040));

    CWinApp* app = AfxGetApp();
    app->WriteProfileString("CDlgWall", nullptr, nullptr);  // a null entry removes the section
    EXPECT_EQ(app->GetProfileInt("CDlgWall", "PosX", -1), static_cast<UINT>(-1));
    EXPECT_TRUE(app->WriteProfileInt("CDlgWall", "PosX", 120));
    EXPECT_EQ(static_cast<int>(app->GetProfileInt("cdlgwall", "posx", -1)), 120);

    // A modal dialog without parent is owned by the main frame, disabled meanwhile.
    struct CProbe : CDialog {
        bool ownerDisabled = false;
        BOOL OnInitDialog() override
        {
            ownerDisabled = !AfxGetMainWnd()->IsWindowEnabled();
            return CDialog::OnInitDialog();
        }
    } dlg;
    qnui::DialogTemplate t{0, "属主", WS_POPUP | WS_CAPTION, 0, 0, 100, 50};
    dlg.InitModalIndirect(t);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.ownerDisabled);
    EXPECT_TRUE(main->IsWindowEnabled());
    main->DestroyWindow();
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}
