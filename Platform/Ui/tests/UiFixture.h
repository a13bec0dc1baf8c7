#pragma once
// A clean session for each test: an empty script queue, a captured and
// silent command line, and no windows left over.
#include <gtest/gtest.h>

#include <string>

#include "Ui/Ui.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().SetSink(nullptr);
        qnui::CommandLine::Instance().Clear();
    }
    void TearDown() override
    {
        qnui::DestroyAllWindows();
        qnui::ScriptInput::Instance().Clear();
        qnui::CommandLine::Instance().ResetSink();
    }

    static void Script(std::initializer_list<const char*> lines)
    {
        for (const char* l : lines) qnui::ScriptInput::Instance().Push(l);
    }
    static std::string Log() { return qnui::CommandLine::Instance().Text(); }
    static bool Logged(const std::string& text) { return Log().find(text) != std::string::npos; }
};
