// The host's dialog bases: the keep-focus question and the main frame.
#include "Ui/AcUiDialog.h"
#include "UiFixture.h"

namespace {

qnui::DialogTemplate KeepFocusTemplate()
{
    using namespace qnui;
    DialogTemplate t{7201, "浮动", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 120, 40};
    t.Add(DefPushButton("关闭", IDCANCEL, 35, 20, 50, 14));
    return t;
}

// A dialog that hands the focus back once asked, as floating dialogs do
// when the cursor has left them.
class CHandBackDlg : public CAcUiDialog {
public:
    CHandBackDlg() : CAcUiDialog(7201) {}
    int asked = 0;

protected:
    LRESULT OnKeepFocus(WPARAM, LPARAM)
    {
        ++asked;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHandBackDlg, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CHandBackDlg::OnKeepFocus)
END_MESSAGE_MAP()

}  // namespace

class AcUiDialogTest : public UiTest {};

TEST_F(AcUiDialogTest, KeepFocusAnswerOfTheBaseAndOfADerivedMap)
{
    EXPECT_EQ(WM_ACAD_KEEPFOCUS, 0x7101);
    CAcUiDialog plain(7201);
    ASSERT_TRUE(plain.CreateIndirect(KeepFocusTemplate()));
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CAdUiDialog)));
    EXPECT_EQ(qnui::AskKeepFocus(&plain), TRUE);

    CHandBackDlg own;
    ASSERT_TRUE(own.CreateIndirect(KeepFocusTemplate()));
    EXPECT_EQ(qnui::AskKeepFocus(&own), 0);
    EXPECT_EQ(own.asked, 1);
    EXPECT_EQ(qnui::AskKeepFocus(nullptr), 0);
}

TEST_F(AcUiDialogTest, MainFrameIsTheApplicationsMainWindow)
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, AfxGetMainWnd());
    EXPECT_NE(frame->m_hWnd, nullptr);
    CRect r;
    frame->GetWindowRect(&r);
    EXPECT_GT(r.Width(), 0);
}
