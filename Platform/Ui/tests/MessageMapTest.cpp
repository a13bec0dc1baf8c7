// Message maps: dispatch through the class chain, commands and
// notifications, reflection to the control, Default(), and the queue with
// PreTranslateMessage.
#include "UiFixture.h"

#include "ClassLib/StrUtil.h"

namespace {

constexpr UINT kGridEdit = static_cast<UINT>(-184);

class CBaseWnd : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        calls.push_back("base size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg void OnClose() { calls.push_back("base close"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    LRESULT veto = 0;

protected:
    afx_msg void OnClose() { calls.push_back("derived close"); }
    afx_msg void OnButtons(UINT id) { calls.push_back("button " + std::to_string(id)); }
    afx_msg void OnTabChange(NMHDR*, LRESULT*) { calls.push_back("parent tab"); }
    afx_msg void OnGridEdit(NMHDR* hdr, LRESULT* result)
    {
        calls.push_back("grid edit " + std::to_string(hdr->idFrom));
        *result = veto;
    }
    afx_msg LRESULT OnCustom(WPARAM w, LPARAM l)
    {
        calls.push_back("custom " + std::to_string(w));
        return l * 2;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_CLOSE()
    ON_COMMAND_RANGE(200, 209, &CDerivedWnd::OnButtons)
    ON_NOTIFY(TCN_SELCHANGE, 10, &CDerivedWnd::OnTabChange)
    ON_NOTIFY(kGridEdit, 20, &CDerivedWnd::OnGridEdit)
    ON_MESSAGE(WM_APP + 1, &CDerivedWnd::OnCustom)
END_MESSAGE_MAP()

// A tab control that handles its own selection change (reflection).
class CPagesTab : public CTabCtrl {
public:
    bool passOn = false;
    int own = 0;

protected:
    afx_msg BOOL OnSelchange(NMHDR*, LRESULT* result)
    {
        ++own;
        *result = 0;
        return passOn ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPagesTab, CTabCtrl)
    ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, &CPagesTab::OnSelchange)
END_MESSAGE_MAP()

// An edit box that upper-cases what is set and leaves storing to the class.
class CUpperEdit : public CEdit {
protected:
    afx_msg LRESULT OnSetText(WPARAM, LPARAM lp)
    {
        std::string upper = qnstr::ToUpper(reinterpret_cast<const char*>(lp));
        return DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(upper.c_str()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpperEdit, CEdit)
    ON_MESSAGE(WM_SETTEXT, &CUpperEdit::OnSetText)
END_MESSAGE_MAP()

}  // namespace

class MessageMapTest : public UiTest {};

TEST_F(MessageMapTest, HandlersAreFoundAlongTheClassChain)
{
    CDerivedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr));
    EXPECT_EQ(w.calls, (std::vector<std::string>{"base size 0 200x100"}));  // sent while created
    w.calls.clear();
    w.MoveWindow(20, 20, 300, 150);
    w.MoveWindow(30, 30, 300, 150);  // moved only: no WM_SIZE
    w.SendMessage(WM_CLOSE);         // the derived entry wins
    w.SendMessage(WM_COMMAND, MAKEWPARAM(205, BN_CLICKED), 0);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(210, BN_CLICKED), 0);  // outside the range
    EXPECT_EQ(w.SendMessage(WM_APP + 1, 7, 21), 42);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"base size 0 300x150", "derived close", "button 205", "custom 7"}));
    EXPECT_TRUE(::IsWindow(w.m_hWnd));  // the handled close did not destroy it
}

TEST_F(MessageMapTest, NotificationsAreReflectedToTheControlFirst)
{
    CDerivedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CPagesTab tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 10));
    tab.InsertItem(0, "一");
    tab.InsertItem(1, "二");
    parent.calls.clear();

    tab.SetCurFocus(1);  // a change as the user makes it: notified
    EXPECT_EQ(tab.own, 1);
    EXPECT_TRUE(parent.calls.empty());  // handled by the control itself
    tab.passOn = true;
    tab.SetCurFocus(0);
    EXPECT_EQ(tab.own, 2);
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"parent tab"}));
    tab.SetCurSel(1);  // by program: no notification
    EXPECT_EQ(tab.own, 2);
}

TEST_F(MessageMapTest, NotificationReplyReachesTheSender)
{
    CDerivedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    CWnd grid;
    ASSERT_TRUE(grid.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &parent, 20));
    struct {
        NMHDR hdr;
        int col, row;
    } info{{grid.m_hWnd, 20, kGridEdit}, 1, 2};
    parent.calls.clear();
    parent.veto = 2;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 20, reinterpret_cast<LPARAM>(&info)), 2);
    parent.veto = 0;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 20, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(parent.calls.size(), 2u);
}

TEST_F(MessageMapTest, DefaultProcessingAndSubclassing)
{
    CDerivedWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    HWND edit = ::CreateWindowEx(0, "edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(UINT_PTR{30}), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(qnui::ClassNameOf(edit), "Edit");
    CUpperEdit upper;
    ASSERT_TRUE(upper.SubclassDlgItem(30, &parent));
    EXPECT_EQ(CWnd::FromHandle(edit), &upper);
    upper.SetWindowText("abc");
    EXPECT_EQ(upper.GetWindowText(), "ABC");
    EXPECT_FALSE(CWnd().Attach(edit));  // one permanent object per window
    EXPECT_EQ(upper.UnsubclassWindow(), edit);
    ::SetWindowText(edit, "abc");
    EXPECT_EQ(CWnd::FromHandle(edit)->GetWindowText(), "abc");
}

TEST_F(MessageMapTest, QueuedMessagesPassPreTranslateMessage)
{
    struct CFilter : CWnd {
        std::vector<UINT> filtered;
        BOOL PreTranslateMessage(MSG* m) override
        {
            filtered.push_back(m->message);
            return m->message == WM_KEYDOWN;
        }
    } top;
    struct CKeys : CWnd {
        std::vector<UINT> got;
        LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
        {
            if (message == WM_KEYDOWN || message == WM_KEYUP) got.push_back(message);
            return CWnd::WindowProc(message, w, l);
        }
    } child;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "t", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &top, 1));
    child.PostMessage(WM_KEYDOWN, VK_F1);
    child.PostMessage(WM_KEYUP, VK_F1);
    EXPECT_TRUE(child.got.empty());  // nothing before the queue is pumped
    EXPECT_EQ(qnui::PumpMessages(), 2);
    EXPECT_EQ(child.got, (std::vector<UINT>{WM_KEYUP}));
    EXPECT_EQ(top.filtered, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));

    HWND gone = child.m_hWnd;
    ::PostMessage(gone, WM_KEYUP, VK_F1, 0);
    child.DestroyWindow();
    EXPECT_FALSE(::PostMessage(gone, WM_KEYUP, VK_F1, 0));  // a stale handle is refused
    EXPECT_EQ(qnui::PumpMessages(), 0);                     // and queued messages for it are dropped
}
