#pragma once
// The command line of the host program:
//   qnhost [--data DIR] [--project DIR] [--load MODULE]... [--load-list FILE]
//          [--script FILE|-] [--version] [--help]
// Options may come in any order and as "--option=value"; --load and
// --load-list may repeat and keep their order.
#include <string>
#include <vector>

namespace qnapp {

struct ModuleItem {
  std::string value;
  bool isList = false;  // a load list file rather than one module
};

struct HostOptions {
  std::string dataDir;     // sets QN_HOME
  std::string projectDir;  // the project to open
  std::vector<ModuleItem> modules;
  std::string script;      // a file, or "-" for standard input; "" for none
  bool version = false;
  bool help = false;
};

// False with `error` set for an unknown option or a missing value.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

std::string HostUsage();
std::string HostVersion();

// The exit status of the host program.
enum ExitCode {
  kExitOk = 0,
  kExitCommandFailed = 1,  // a command was unknown, refused or failed; the project's drawing would not open
  kExitUsage = 2,          // bad options, missing data or project folder
  kExitModule = 3,         // a plug-in could not be loaded
  kExitScript = 4,         // the script or a load list could not be read
};

// The module names of a load list file: one a line; blank lines and lines
// starting with '#' or ';' are skipped; a name holding a '/' or '\' is taken
// relative to the list's folder. False when the file cannot be read.
bool ReadLoadList(const std::string& file, std::vector<std::string>& modules);

}  // namespace qnapp
