#include "App/HostProgram.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "App/BillReport.h"
#include "App/ProjectDrawing.h"
#include "App/ViewPainter.h"
#include "Host/AcApDocManager.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/HostSession.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "Ui/Screen.h"

namespace fs = std::filesystem;

namespace qnapp {

namespace {

void Complain(const std::string& text) { std::fprintf(stderr, "qnhost: %s\n", text.c_str()); }

bool ReadAll(std::istream& in, std::string& text) {
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return false;
  text = bytes.str();
  return true;
}

bool ReadScript(const std::string& script, std::vector<std::string>& lines, std::string& error) {
  std::string text;
  if (script == "-") {
    if (!ReadAll(std::cin, text)) {
      error = "cannot read the script from standard input";
      return false;
    }
  } else {
    std::error_code ec;
    if (fs::is_directory(script, ec)) {
      error = "cannot read the script " + script + ": it is a folder";
      return false;
    }
    std::ifstream in(script, std::ios::binary);
    if (!in || !ReadAll(in, text)) {
      error = "cannot read the script " + script;
      return false;
    }
  }
  lines = qned::ScriptLines(text);
  return true;
}

}  // namespace

int RunHost(const HostOptions& options) {
  if (options.help) {
    std::fputs(HostUsage().c_str(), stdout);
    return kExitOk;
  }
  if (options.version) {
    std::printf("%s\n", HostVersion().c_str());
    return kExitOk;
  }

  std::error_code ec;
  if (!options.dataDir.empty()) {
    fs::path data = fs::absolute(options.dataDir, ec);
    if (ec || !fs::is_directory(data, ec)) {
      Complain("the data folder " + options.dataDir + " does not exist");
      return kExitUsage;
    }
    setenv("QN_HOME", data.c_str(), 1);
  }

  std::vector<std::string> script;
  if (!options.script.empty()) {
    std::string error;
    if (!ReadScript(options.script, script, error)) {
      Complain(error);
      return kExitScript;
    }
  }

  std::vector<std::string> modules;
  for (const auto& item : options.modules) {
    if (!item.isList) {
      modules.push_back(item.value);
    } else if (!ReadLoadList(item.value, modules)) {
      Complain("cannot read the load list " + item.value);
      return kExitScript;
    }
  }

  qned::RouteOutputToCommandLine();
  RegisterReportCommands();
  // What the screen shows is the active drawing in its current view.
  qnui::Screen::Instance().SetPainter(&PaintActiveView);
  if (!options.projectDir.empty()) {
    fs::path project = fs::absolute(options.projectDir, ec);
    if (ec || !fs::is_directory(project, ec)) {
      Complain("the project folder " + options.projectDir + " does not exist");
      qned::EndSession();
      return kExitUsage;
    }
    // The project database of the session: ProjectDb connects it when its
    // connection manager is first made.
    setenv("QN_PROJECT", project.c_str(), 1);
  }

  // Plug-ins first: the drawing's custom entities are read as their own
  // classes only once the plug-ins defining them are loaded.
  for (const auto& m : modules) {
    if (!acrxLoadModule(m.c_str(), false)) {
      qnui::CommandLine::Instance().Write("\n");
      Complain("cannot load the plug-in " + m);
      qned::EndSession();
      return kExitModule;
    }
  }

  if (!options.projectDir.empty()) {
    std::string error;
    bool folderMissing = false;
    if (!OpenProjectDrawing(options.projectDir, error, &folderMissing)) {
      Complain(error);
      qned::EndSession();
      // A missing folder is a usage error; a drawing that cannot be opened
      // fails like a failed OPEN.
      return folderMissing ? kExitUsage : kExitCommandFailed;
    }
  } else {
    acDocManager->newDocument();
  }

  qnui::ScriptInput::Instance().Push(script);
  qned::ScriptOutcome outcome = qned::RunScriptInput();
  qnui::Screen::Instance().ClearPainter();
  qned::EndSession();
  qnui::CommandLine::Instance().Write("\n");

  if (!outcome.ok()) {
    Complain(std::to_string(outcome.unknown) + " unknown and " + std::to_string(outcome.failed) +
             " failed command(s)");
    return kExitCommandFailed;
  }
  return kExitOk;
}

int RunHostMain(const std::vector<std::string>& args) {
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(args, options, error)) {
    Complain(error);
    std::fputs(HostUsage().c_str(), stderr);
    return kExitUsage;
  }
  return RunHost(options);
}

}  // namespace qnapp
