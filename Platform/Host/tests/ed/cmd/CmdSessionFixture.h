#pragma once
// A clean host session for each test: no documents, no plug-in commands, an
// empty script input and a silent command line whose text the test reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Host/AcApDocManager.h"
#include "Host/HostSession.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace cmdtest {

// The body a test gives the command it registers with &Body.
inline std::function<void()> g_body;
inline void Body() {
  if (g_body) g_body();
}

class CmdSession : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    qnui::CommandLine::Instance().SetSink({});
  }
  void TearDown() override {
    Reset();
    qnui::CommandLine::Instance().ResetSink();
  }
  static void Reset() {
    qned::EndSession();
    qnui::ScriptInput::Instance().Clear();
    qnui::CommandLine::Instance().Clear();
  }
  // Runs script lines as the host program does.
  static qned::ScriptOutcome Run(const std::vector<std::string>& lines) {
    qnui::ScriptInput::Instance().Push(lines);
    return qned::RunScriptInput();
  }
  static std::string Log() { return qnui::CommandLine::Instance().Text(); }
  static AcApDocument* NewDoc() { return acDocManager->newDocument(); }
};

}  // namespace cmdtest
