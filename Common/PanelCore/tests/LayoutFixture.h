#pragma once
// A clean window session per test: an empty script queue, a silent command
// line and no windows left over, plus helpers to make a host window and
// controls and read where they ended up.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Ui/Ui.h"

inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().SetSink({});
        qnui::CommandLine::Instance().Clear();
    }
    void TearDown() override
    {
        m_controls.clear();
        qnui::DestroyAllWindows();
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().ResetSink();
    }

    // A borderless top-level window whose client area is its whole rectangle.
    CWnd& Host(int width = 400, int height = 300)
    {
        m_host = std::make_unique<CWnd>();
        m_host->CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
        return *m_host;
    }

    CButton& Button(int x, int y, int width, int height, UINT id = 0, CWnd* parent = nullptr)
    {
        auto b = std::make_unique<CButton>();
        b->Create("按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(x, y, x + width, y + height),
                  parent ? parent : m_host.get(), id);
        m_controls.push_back(std::move(b));
        return static_cast<CButton&>(*m_controls.back());
    }

    // A window's rectangle in its parent's client coordinates.
    static CRect Placed(const CWnd& wnd)
    {
        CRect r;
        wnd.GetWindowRect(&r);
        if (CWnd* parent = wnd.GetParent(); parent && (wnd.GetStyle() & WS_CHILD)) parent->ScreenToClient(&r);
        return r;
    }

    static void Script(std::initializer_list<const char*> lines)
    {
        for (const char* l : lines) qnui::ScriptInput::Instance().Push(l);
    }
    static std::string Log() { return qnui::CommandLine::Instance().Text(); }

    std::unique_ptr<CWnd> m_host;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};
