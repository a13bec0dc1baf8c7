// Windows: frames and client areas, moves and sizes, z-order, show states
// and placement, focus and activation, destruction.
#include "UiFixture.h"

class WindowTest : public UiTest {};

TEST_F(WindowTest, ClientAreaIsTheWindowLessItsFrame)
{
    struct Case {
        DWORD style, exStyle;
        RECT client;  // of a 200 x 100 window
    };
    const Case cases[] = {
        {WS_POPUP, 0, {0, 0, 200, 100}},
        {WS_POPUP | WS_BORDER, 0, {0, 0, 198, 98}},
        {WS_POPUP | WS_CAPTION, 0, {0, 0, 194, 71}},                  // caption 23, dialog frame 3
        {WS_OVERLAPPEDWINDOW, 0, {0, 0, 192, 69}},                    // sizing frame 4
        {WS_POPUP, WS_EX_CLIENTEDGE, {0, 0, 196, 96}},                // edge 2
        {WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 183, 83}},     // scroll bars 17
    };
    for (const Case& c : cases) {
        HWND h = ::CreateWindowEx(c.exStyle, nullptr, "w", c.style, 100, 50, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        CRect client;
        ::GetClientRect(h, &client);
        EXPECT_EQ(client, CRect(c.client)) << std::hex << c.style;
        CRect adjusted = client;
        ::AdjustWindowRectEx(&adjusted, c.style & ~(WS_VSCROLL | WS_HSCROLL), FALSE, c.exStyle);
        if (!(c.style & WS_VSCROLL)) {
            EXPECT_EQ(adjusted.Size(), CSize(200, 100));
        }
        ::DestroyWindow(h);
    }

    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "t", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 50, 300, 200, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_BORDER | WS_VISIBLE, CRect(10, 20, 60, 40), &top, 7));
    CRect r;
    child.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(113, 96, 163, 116));  // the parent's client starts at 103, 76
    CPoint p(0, 0);
    child.ClientToScreen(&p);
    EXPECT_EQ(p, CPoint(114, 97));
    top.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(10, 20, 60, 40));
    EXPECT_EQ(::WindowFromPoint(POINT{120, 100}), child.m_hWnd);
}

TEST_F(WindowTest, ZOrderFollowsCreationAndSetWindowPos)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
    CWnd a, b, c;
    for (auto [w, id] : {std::pair{&a, 1}, {&b, 2}, {&c, 3}})
        ASSERT_TRUE(w->Create(nullptr, nullptr, 0, CRect(0, 0, 10, 10), &parent, id));
    auto order = [&] {
        std::vector<int> ids;
        for (CWnd* w = parent.GetWindow(GW_CHILD); w; w = w->GetNextWindow()) ids.push_back(w->GetDlgCtrlID());
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));  // creation order, as dialog controls
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    a.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    b.SetWindowPos(&c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
}

TEST_F(WindowTest, ShowStatesAndPlacement)
{
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    w.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(w.IsIconic());
    CRect r;
    w.GetWindowRect(&r);
    EXPECT_LT(r.right, 0);  // minimised windows lie off the screen
    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(w.GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(100, 100, 500, 400));
    w.ShowWindow(SW_MAXIMIZE);
    w.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(-4, -4, 1924, 1044));  // the work area, frame beyond its edges
    w.ShowWindow(SW_RESTORE);
    w.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(100, 100, 500, 400));

    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{10, 20, 110, 220};
    ASSERT_TRUE(w.SetWindowPlacement(&wp));
    w.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(10, 20, 110, 220));
    w.ShowWindow(SW_HIDE);
    EXPECT_FALSE(w.IsWindowVisible());
}

TEST_F(WindowTest, FocusActivationAndEnabledState)
{
    CWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, "1", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(second.CreateEx(0, nullptr, "2", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_EQ(CWnd::GetActiveWindow(), &second);  // the last one shown
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &first, 5));
    edit.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(CWnd::GetActiveWindow(), &first);  // focus activates the top-level window
    EXPECT_EQ(qnui::Screen::Instance().Focus(), edit.m_hWnd);
    EXPECT_FALSE(edit.EnableWindow(FALSE));  // it was enabled
    EXPECT_EQ(CWnd::GetFocus(), nullptr);   // a disabled window loses the focus
    EXPECT_EQ(edit.SetFocus(), nullptr);    // and cannot take it
    EXPECT_TRUE(edit.EnableWindow(TRUE));
    first.DestroyWindow();
    EXPECT_EQ(CWnd::GetActiveWindow(), &second);
}

TEST_F(WindowTest, DestructionOrderAndDetach)
{
    static std::vector<std::string> events;
    events.clear();
    struct CTrace : CWnd {
        std::string name;
        bool deleteSelf = false;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
        {
            if (m == WM_DESTROY) events.push_back(name + " destroy");
            if (m == WM_NCDESTROY) events.push_back(name + " ncdestroy");
            return CWnd::WindowProc(m, w, l);
        }
        void PostNcDestroy() override
        {
            events.push_back(name + " detached " + (m_hWnd ? "no" : "yes"));
            if (deleteSelf) delete this;
        }
    };
    CTrace parent;
    parent.name = "parent";
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    auto* child = new CTrace;
    child->name = "child";
    child->deleteSelf = true;
    ASSERT_TRUE(child->Create(nullptr, nullptr, 0, CRect(0, 0, 10, 10), &parent, 1));
    HWND childHandle = child->m_hWnd;
    CWnd* temp = CWnd::FromHandle(::CreateWindowEx(0, "static", "s", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, nullptr,
                                                   nullptr, nullptr));
    EXPECT_NE(dynamic_cast<CStatic*>(temp), nullptr);
    parent.DestroyWindow();
    EXPECT_EQ(events, (std::vector<std::string>{"parent destroy", "child destroy", "child ncdestroy",
                                                "child detached yes", "parent ncdestroy", "parent detached yes"}));
    EXPECT_FALSE(::IsWindow(childHandle));
    EXPECT_EQ(CWnd::FromHandle(childHandle), nullptr);
    EXPECT_FALSE(::DestroyWindow(childHandle));
    EXPECT_EQ(::GetWindowTextLength(childHandle), 0);
}
