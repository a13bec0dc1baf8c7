// Modal and modeless dialogs driven by the script queue, data exchange,
// the dialog keyboard, template layout and the resource module switch.
#include "UiFixture.h"

namespace {

enum : UINT {
    IDD_PROPS = 500,
    IDD_PLAIN = 501,
    IDD_MISSING = 599,
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_BOLD = 1003,
    IDC_KIND = 1004,
    IDC_R1 = 1005,
    IDC_R2 = 1006,
    IDC_APPLY = 1007,
};

qnui::DialogTemplate PropsTemplate(const char* caption)
{
    using namespace qnui;
    DialogTemplate t{IDD_PROPS, caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 120};
    t.Add(LText("名称", static_cast<UINT>(IDC_STATIC), 7, 9, 30, 8))
        .Add(EditText(IDC_NAME, 40, 7, 100, 12, ES_AUTOHSCROLL))
        .Add(EditText(IDC_COUNT, 40, 23, 40, 12, ES_AUTOHSCROLL))
        .Add(AutoCheckBox("加粗", IDC_BOLD, 7, 40, 60, 10))
        .Add(ComboBox(IDC_KIND, 40, 55, 100, 80, CBS_DROPDOWNLIST))
        .Add(AutoRadioButton("甲", IDC_R1, 7, 75, 30, 10, WS_GROUP))
        .Add(AutoRadioButton("乙", IDC_R2, 40, 75, 30, 10))
        .Add(PushButton("应用", IDC_APPLY, 7, 95, 50, 14, WS_GROUP))
        .Add(DefPushButton("确定", IDOK, 80, 95, 50, 14))
        .Add(PushButton("取消", IDCANCEL, 140, 95, 50, 14));
    return t;
}

// The two small dialogs of the shared UI library, as data.
qnui::DialogTemplate PlainTemplate()
{
    using namespace qnui;
    DialogTemplate t{IDD_PLAIN, "Dialog", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 187, 44};
    t.Add(DefPushButton("确定", IDOK, 37, 23, 50, 14))
        .Add(PushButton("取消", IDCANCEL, 95, 23, 50, 14))
        .Add(EditText(5003, 7, 7, 173, 12, ES_AUTOHSCROLL));
    return t;
}

qnui::ResourceRegistration g_resources([](qnui::ResourceSet& r) {
    r.Dialog(PropsTemplate("构件属性"));
    r.Dialog(PlainTemplate());
    r.String(7001, "确定要删除吗？");
});

class CPropsDlg : public CDialog {
public:
    CPropsDlg() : CDialog(IDD_PROPS) {}

    std::string m_name = "内墙";
    int m_count = 1;
    int m_bold = 0;
    int m_kind = 0;
    int m_radio = 0;
    int m_nameChanges = 0;

protected:
    BOOL OnInitDialog() override
    {
        CComboBox* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        for (const char* k : {"墙", "梁", "板"}) kind->AddString(k);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_NAME, m_name);
        DDX_Text(dx, IDC_COUNT, m_count);
        DDV_MinMaxInt(dx, m_count, 0, 100);
        DDX_Check(dx, IDC_BOLD, m_bold);
        DDX_CBIndex(dx, IDC_KIND, m_kind);
        DDX_Radio(dx, IDC_R1, m_radio);
    }
    afx_msg void OnApply()
    {
        if (UpdateData(TRUE)) EndDialog(IDC_APPLY);
    }
    afx_msg void OnNameChange() { ++m_nameChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPropsDlg, CDialog)
    ON_BN_CLICKED(IDC_APPLY, &CPropsDlg::OnApply)
    ON_EN_CHANGE(IDC_NAME, &CPropsDlg::OnNameChange)
END_MESSAGE_MAP()

// A dialog with the keyboard rules of the suite's base dialog: Enter acts
// as Tab, Escape is swallowed, the close box is refused while closing is off.
class CGuardedDlg : public CDialog {
public:
    CGuardedDlg() : CDialog(IDD_PLAIN) {}
    int m_bCanClose = 1;

protected:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) msg->wParam = VK_TAB;
        else if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
        else if (msg->message == WM_CLOSE && msg->hwnd == m_hWnd && !m_bCanClose) return TRUE;
        return CDialog::PreTranslateMessage(msg);
    }
};

}  // namespace

class DialogTest : public UiTest {};

TEST_F(DialogTest, ModalDialogEndsWithThePressedButtonAndItsValues)
{
    Script({"dlg:set 1001 外墙 A", "dlg:set 1002 12", "dlg:check 1003 1", "dlg:select 1004 2",
            "dlg:check 0x3EE 1", "dlg:click 1007", "NEXT"});
    CPropsDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDC_APPLY);
    EXPECT_EQ(dlg.m_name, "外墙 A");
    EXPECT_EQ(dlg.m_count, 12);
    EXPECT_EQ(dlg.m_bold, BST_CHECKED);
    EXPECT_EQ(dlg.m_kind, 2);
    EXPECT_EQ(dlg.m_radio, 1);
    // The user's typing is seen; the dialog's own loading of the box is not.
    EXPECT_EQ(dlg.m_nameChanges, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(*qnui::ScriptInput::Instance().Peek(), "NEXT");  // left for the next prompt
    EXPECT_TRUE(Logged("\n[dialog] 构件属性"));
    EXPECT_TRUE(Logged("[dialog] 构件属性: dlg:click 1007"));
    EXPECT_TRUE(Logged("[dialog] 构件属性: ended with 1007"));
}

TEST_F(DialogTest, EmptyQueueOrAnotherKindOfLineCancels)
{
    {
        CPropsDlg dlg;
        Script({"dlg:set 1001 改了"});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_name, "内墙");  // cancel exchanges nothing back
        EXPECT_TRUE(Logged("no more input, cancelled"));
    }
    {
        CPropsDlg dlg;
        Script({"ZOOM"});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(*qnui::ScriptInput::Instance().Next(), "ZOOM");
        EXPECT_TRUE(Logged("\"ZOOM\" is no dialog action, cancelled"));
    }
}

TEST_F(DialogTest, FailedCheckKeepsTheDialogOpenAndTellsTheUser)
{
    Script({"dlg:set 1002 500", "dlg:ok", "dlg:set 1002 abc", "dlg:ok", "dlg:set 1002 5", "dlg:ok"});
    CPropsDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 5);
    EXPECT_TRUE(Logged("请输入一个在 0 和 100 之间的整数。 => mb:ok (default)"));
    EXPECT_TRUE(Logged("请输入一个整数。"));
}

TEST_F(DialogTest, RefusedActionsChangeNothing)
{
    Script({"dlg:set 4242 x", "dlg:check 1005 0", "dlg:select 1004 9", "dlg:frobnicate", "dlg:cancel"});
    CPropsDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(Logged("refused: no control 4242"));
    EXPECT_TRUE(Logged("refused: a radio button is unchecked by checking another one"));
    EXPECT_TRUE(Logged("refused: no item 9"));
    EXPECT_TRUE(Logged("refused: unknown dialog action"));
}

TEST_F(DialogTest, DialogKeyboard)
{
    struct Case {
        std::vector<const char*> script;
        INT_PTR result;
    };
    const Case cases[] = {
        {{"dlg:focus 5003", "dlg:key enter"}, IDOK},       // the default button
        {{"dlg:key esc"}, IDCANCEL},                       // Escape cancels
        {{"^C"}, IDCANCEL},                                // so does the script's cancel token
        {{"dlg:focus 2", "dlg:key enter"}, IDCANCEL},      // Enter presses the focused push button
    };
    for (const Case& c : cases) {
        for (const char* l : c.script) qnui::ScriptInput::Instance().Push(l);
        CDialog dlg(IDD_PLAIN);
        EXPECT_EQ(dlg.DoModal(), c.result) << c.script.back();
    }

    // Tab and Shift+Tab walk the tab stops in template order (OK, Cancel, the edit box).
    struct CTabDlg : CDialog {
        CTabDlg() : CDialog(IDD_PLAIN) {}
        std::vector<int> seen;
        BOOL PreTranslateMessage(MSG* msg) override
        {
            BOOL taken = CDialog::PreTranslateMessage(msg);
            if (msg->message == WM_KEYUP && CWnd::GetFocus()) seen.push_back(CWnd::GetFocus()->GetDlgCtrlID());
            return taken;
        }
    } tabs;
    Script({"dlg:focus 1", "dlg:key tab", "dlg:key tab", "dlg:key tab", "dlg:key shift+tab", "dlg:key shift+tab"});
    EXPECT_EQ(tabs.DoModal(), IDCANCEL);
    EXPECT_EQ(tabs.seen, (std::vector<int>{IDCANCEL, 5003, IDOK, 5003, IDCANCEL}));
}

TEST_F(DialogTest, PreTranslateMessageSeesTheUsersKeysAndCloseBox)
{
    Script({"dlg:focus 5003", "dlg:key enter", "dlg:key esc", "dlg:close"});
    CGuardedDlg dlg;
    dlg.m_bCanClose = 0;
    // Enter only moves on, Escape and the close box are swallowed, and when
    // the script runs out the dialog, which ignores nothing else, is cancelled.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(Logged("no more input, cancelled"));

    Script({"dlg:close"});
    CGuardedDlg open;
    EXPECT_EQ(open.DoModal(), IDCANCEL);  // closing allowed: the close box cancels
    EXPECT_FALSE(Logged("ended by the session"));
}

TEST_F(DialogTest, DialogThatRefusesToCancelIsEndedBySession)
{
    struct CStubborn : CDialog {
        CStubborn() : CDialog(IDD_PLAIN) {}
        void OnCancel() override {}
    } dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(Logged("[dialog] Dialog: ended by the session"));
}

TEST_F(DialogTest, TemplateUnitsBecomePixels)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PLAIN));
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 281, 66));  // 187 x 44 units, 1.5 pixels each, rounded
    CRect frame;
    dlg.GetWindowRect(&frame);
    EXPECT_EQ(frame.Width(), 281 + 2 * 3);       // dialog frame
    EXPECT_EQ(frame.Height(), 66 + 23 + 2 * 3);  // caption and frame
    CRect ok;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
    dlg.ScreenToClient(&ok);
    EXPECT_EQ(ok, CRect(56, 35, 131, 56));
    CRect units(37, 23, 87, 37);
    dlg.MapDialogRect(&units);
    EXPECT_EQ(units, ok);
    // Template visibility decides; the plain dialog has none, so it stays hidden.
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(qnui::ClassNameOf(dlg.GetDlgItem(5003)->m_hWnd), "Edit");
    EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(5003)), nullptr);  // a real wrapper object
}

TEST_F(DialogTest, TemplatesComeFromTheCurrentResourceModule)
{
    CDialog missing(IDD_MISSING);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(Logged("template 599 not found"));

    // Another module with its own dialog of the same number.
    auto other = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x7000000});
    qnui::ResourceSet set;
    set.Dialog(PropsTemplate("另一个模块"));
    qnui::AddResources(other, set);
    {
        qnui::ResourceScope scope(other);
        EXPECT_EQ(AfxGetResourceHandle(), other);
        CDialog dlg(IDD_PROPS);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(Logged("[dialog] 另一个模块"));
    }
    EXPECT_EQ(AfxGetResourceHandle(), qnui::ProgramModule());
    EXPECT_EQ(qnui::ModuleHandleOf(&g_resources), qnui::ProgramModule());
    std::string text;
    EXPECT_TRUE(AfxLoadString(7001, text));
    EXPECT_EQ(text, "确定要删除吗？");
    qnui::RemoveResources(other);
}

TEST_F(DialogTest, ModelessDialogTakesActionsFromScriptLines)
{
    struct CFloating : CDialog {
        int applied = 0;
        void OnOK() override { ++applied; }
        afx_msg void OnCancel() override { ShowWindow(SW_HIDE); }
    } dlg;
    qnui::DialogTemplate t = PlainTemplate();
    t.caption = "批量结果";
    t.style |= WS_VISIBLE;
    ASSERT_TRUE(dlg.CreateIndirect(t));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(Logged("[dialog] 批量结果 (modeless)"));
    EXPECT_EQ(qnui::ApplyDialogAction("dlg:ok"), qnui::DialogActionResult::Done);
    EXPECT_EQ(dlg.applied, 1);
    EXPECT_EQ(qnui::ApplyDialogAction("ZOOM"), qnui::DialogActionResult::NotAnAction);
    dlg.EndDialog(IDCANCEL);  // a modeless dialog only hides
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_EQ(qnui::ApplyDialogAction("dlg:ok"), qnui::DialogActionResult::Refused);
    EXPECT_TRUE(Logged("no dialog is open"));
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

namespace {

// A dialog of item controls that keeps what the user chose.
class CChoiceDlg : public CDialog {
public:
    CChoiceDlg() { InitModalIndirect(Template()); }
    std::vector<std::string> events;
    CSize minTrack{300, 200};

    static qnui::DialogTemplate Template()
    {
        using namespace qnui;
        DialogTemplate t{0, "选择", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 300, 200};
        t.Add(ListView(10, 7, 7, 140, 80, LVS_REPORT | LVS_SINGLESEL))
            .Add(TreeView(11, 150, 7, 140, 80))
            .Add(TabControl(12, 7, 90, 140, 40))
            .Add(ListBox(13, 150, 90, 140, 40))
            .Add(PushButton("关闭", IDCANCEL, 240, 180, 50, 14));
        return t;
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* list = static_cast<CListCtrl*>(GetDlgItem(10));
        list->InsertColumn(0, "名称", LVCFMT_LEFT, 80);
        for (const char* s : {"墙", "梁", "柱"}) list->InsertItem(list->GetItemCount(), s);
        auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(11));
        HTREEITEM root = tree->InsertItem("楼层");
        tree->InsertItem("一层", root);
        tree->InsertItem("二层", root);
        auto* tab = static_cast<CTabCtrl*>(GetDlgItem(12));
        tab->InsertItem(0, "基本");
        tab->InsertItem(1, "高级");
        tab->SetCurSel(0);
        auto* box = static_cast<CListBox*>(GetDlgItem(13));
        box->AddString("甲");
        box->AddString("乙");
        return TRUE;
    }
    afx_msg void OnListClick(NMHDR* h, LRESULT*) { events.push_back("list click " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(h)->iItem)); }
    afx_msg void OnTreeSel(NMHDR* h, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(h);
        auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(11));
        events.push_back("tree " + tree->GetItemText(nm->itemNew.hItem) + (nm->action == TVC_BYMOUSE ? " by mouse" : ""));
    }
    afx_msg void OnTreeDbl(NMHDR*, LRESULT* r)
    {
        events.push_back("tree dblclk");
        *r = 0;
    }
    afx_msg void OnTab(NMHDR*, LRESULT*) { events.push_back("tab " + std::to_string(static_cast<CTabCtrl*>(GetDlgItem(12))->GetCurSel())); }
    afx_msg void OnBox() { events.push_back("box " + std::to_string(static_cast<CListBox*>(GetDlgItem(13))->GetCurSel())); }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        info->ptMinTrackSize = POINT{minTrack.cx, minTrack.cy};
        info->ptMaxTrackSize = POINT{800, 600};
    }
    afx_msg void OnSize(UINT, int cx, int cy) { events.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChoiceDlg, CDialog)
    ON_NOTIFY(NM_CLICK, 10, &CChoiceDlg::OnListClick)
    ON_NOTIFY(TVN_SELCHANGED, 11, &CChoiceDlg::OnTreeSel)
    ON_NOTIFY(NM_DBLCLK, 11, &CChoiceDlg::OnTreeDbl)
    ON_NOTIFY(TCN_SELCHANGE, 12, &CChoiceDlg::OnTab)
    ON_LBN_SELCHANGE(13, &CChoiceDlg::OnBox)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

}  // namespace

TEST_F(DialogTest, ItemControlsTakeTheUsersChoice)
{
    Script({"dlg:click 10 1", "dlg:seltext 11 二层", "dlg:dblclk 11", "dlg:select 12 1", "dlg:seltext 13 乙",
            "dlg:size 100 100", "dlg:size 5000 5000", "dlg:seltext 13 丙"});
    CChoiceDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The dialog's size while created comes first; the user's resizing is held
    // within the tracking limits (window 300 x 200 and 800 x 600, frame 4 + 4, caption 23).
    ASSERT_GE(dlg.events.size(), 1u);
    std::vector<std::string> after(dlg.events.begin() + 1, dlg.events.end());
    EXPECT_EQ(after, (std::vector<std::string>{"list click 1", "tree 二层 by mouse", "tree dblclk", "tab 1", "box 1",
                                               "size 292x169", "size 792x569"}));
    EXPECT_TRUE(Logged("refused: no item \"丙\""));
}

TEST_F(DialogTest, FaultInTheDialogsCodeLeavesNothingBehind)
{
    CWnd* main = qnui::MainFrame();
    struct CBroken : CDialog {
        CBroken() : CDialog(IDD_PLAIN) {}
        std::string value;
        void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 9999, value); }  // no such control
    } dlg;
    EXPECT_THROW(dlg.DoModal(), std::logic_error);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(main->IsWindowEnabled());
    EXPECT_EQ(TopLevelWindows(), std::vector<HWND>{main->m_hWnd});
    main->DestroyWindow();
}
