#include "App/HostOptions.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ClassLib/StrUtil.h"

namespace fs = std::filesystem;

namespace qnapp {

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasValue = false;
    if (arg.rfind("--", 0) == 0) {
      std::size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg.resize(eq);
        hasValue = true;
      }
    }
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) {
        error = "the option " + arg + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--data") {
      if (!takeValue()) return false;
      options.dataDir = value;
    } else if (arg == "--project") {
      if (!takeValue()) return false;
      options.projectDir = value;
    } else if (arg == "--load") {
      if (!takeValue()) return false;
      options.modules.push_back({value, false});
    } else if (arg == "--load-list") {
      if (!takeValue()) return false;
      options.modules.push_back({value, true});
    } else if (arg == "--script") {
      if (!takeValue()) return false;
      options.script = value;
    } else {
      error = "unknown option " + args[i];
      return false;
    }
    if (hasValue && (arg == "--help" || arg == "-h" || arg == "--version")) {
      error = "the option " + arg + " takes no value";
      return false;
    }
  }
  return true;
}

std::string HostVersion() { return "qnhost 1.0 (the host program of the quantity take-off suite)"; }

std::string HostUsage() {
  return "usage: qnhost [--data DIR] [--project DIR] [--load MODULE]... [--load-list FILE]\n"
         "              [--script FILE|-] [--version] [--help]\n"
         "\n"
         "  --data DIR        the installation data folder (sets QN_HOME)\n"
         "  --project DIR     the project folder; its project.ini names the drawing to open\n"
         "  --load MODULE     a plug-in to load (repeatable, loaded in the order given)\n"
         "  --load-list FILE  plug-ins listed one a line ('#' and ';' start comments)\n"
         "  --script FILE     the script to run; '-' reads standard input\n"
         "  --version         prints the version\n"
         "  --help            prints this text\n"
         "\n"
         "A script line is a command name when no command runs (words after blanks are its\n"
         "first answers); the lines after it answer its prompts. Empty lines and lines\n"
         "starting with ';' are skipped between commands.\n"
         "\n"
         "Exit status: 0 the script ran; 1 a command was unknown, refused or failed\n"
         "(a failed OPEN, SAVEAS, QSAVE, NEW or ARX Load among them), or the project's\n"
         "drawing could not be opened; 2 bad options or a missing folder; 3 a plug-in\n"
         "could not be loaded; 4 the script or a load list could not be read; 70 an\n"
         "unexpected error ended it.\n";
}

bool ReadLoadList(const std::string& file, std::vector<std::string>& modules) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return false;
  fs::path folder = fs::path(file).parent_path();
  for (std::string line : qnstr::Split(qnstr::DecodeText(bytes.str()), "\n")) {
    std::string t = qnstr::Trim(line);
    if (t.empty() || t[0] == '#' || t[0] == ';') continue;
    bool isPath = t.find('/') != std::string::npos || t.find('\\') != std::string::npos;
    if (isPath && t[0] != '/' && !folder.empty()) t = (folder / qnstr::Replaced(t, "\\", "/")).string();
    modules.push_back(t);
  }
  return true;
}

}  // namespace qnapp
