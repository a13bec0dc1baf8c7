#pragma once
// The host's command processor: running commands by name, the commands that
// are running, and the script loop of the host program.
//
// Command names (a script line when no command is running, the first input
// of acedCommand, command text sent to a document):
//  - blanks around the name are ignored; a line holding blanks is split at
//    them, the first word being the command name and the other words its
//    first answers (a blank is Enter on the host's command line);
//  - a leading "'" asks for a transparent run (refused for a command without
//    ACRX_CMD_TRANSPARENT while another command is running); leading '_'
//    (global name only) and '.' (the host's own command) are dropped;
//  - the host's own commands come first, then the command stack (local name,
//    then global name); names compare ignoring ASCII case.
// An unknown name prints  Unknown command "NAME".  on the command line.
//
// How a command runs: a session command (ACRX_CMD_SESSION) runs in the
// application context and goes on across document switches. Any other
// command needs a current document and runs in it: the document is locked
// for it (kAutoWrite; kRead with ACRX_CMD_DOCREADLOCK, kXWrite with
// ACRX_CMD_DOCEXCLUSIVELOCK, none with ACRX_CMD_NOINTERNALLOCK) and is not
// quiescent while it runs. When that document is closed the command is
// cancelled: from then on CommandCancelled() is true, every prompt answers
// RTCAN, and once its handler returns nothing of it goes on.
//
// The script loop (RunScriptInput) takes the lines of qnui::ScriptInput: a
// line is a command name when no command runs; empty lines, lines starting
// with ';' and cancel tokens are skipped there. The command's answers are the
// lines that follow, taken by its prompts. After each command the command
// text sent to documents runs (AcApDocManager::flushPendingInput).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Host/AcEdCommandStack.h"

class AcApDocument;

namespace qned {

enum class CommandResult {
  kDone,       // the handler ran and returned
  kUnknown,    // no command of that name
  kRefused,    // not run: no document for a document command, not transparent
  kCancelled,  // ran and was cancelled (its document closed, Escape)
  kFailed,     // its handler let an exception out, or marked it failed
};

// The command a name stands for (rules above; null when none). `transparent`
// tells whether the name asked for a transparent run.
std::shared_ptr<AcEdCommand> FindCommand(std::string_view name, bool* transparent = nullptr);

// Runs a command by name; its answers come from the script input.
CommandResult RunCommand(std::string_view name);
// Runs a command line: the name and, after blanks, its first answers.
CommandResult RunCommandLine(std::string_view line);
// The input lines command text stands for: split at line breaks and at runs
// of blanks; an empty line between two line breaks is an Enter (""); a final
// line break adds nothing.
std::vector<std::string> SplitCommandText(std::string_view text);

// For prompts: an answer starting with "'" names a transparent command,
// which RunTransparent runs before the prompt asks again.
bool IsTransparentInput(std::string_view input);
CommandResult RunTransparent(std::string_view input);

struct ScriptOutcome {
  int commands = 0;  // commands run
  int unknown = 0;   // unknown command names
  int failed = 0;    // refused or failed commands
  bool ok() const { return unknown == 0 && failed == 0; }
};
// Runs the script input until it (and the command text sent meanwhile) is used up.
ScriptOutcome RunScriptInput();
// The lines of a script file's text (any encoding the suite's text files
// use): line ends "\n" or "\r\n"; lines whose first non-blank character is ';'
// are comments and dropped.
std::vector<std::string> ScriptLines(std::string_view fileText);

// The running commands, innermost last.
struct RunningCommand {
  std::shared_ptr<AcEdCommand> command;
  AcApDocument* document = nullptr;  // null for a session command
  bool cancelled = false;
  bool failed = false;
};
const std::vector<RunningCommand>& RunningCommands();
// The innermost running command (null when none).
const AcEdCommand* ActiveCommand();
// The innermost running command, or one it runs in, was cancelled.
bool CommandCancelled();
// Cancels the innermost running command (a prompt answered with cancel),
// every running command (Escape sent to the command line), or those running
// in a document (it is closing).
void CancelActiveCommand();
void CancelRunningCommands();
void CancelCommandsOf(const AcApDocument* doc);
// Marks the innermost running command failed: a host command that printed
// its failure ("Cannot save ...", "Unable to load ...") ends as kFailed, so
// the script (and the host program's exit status) sees it.
void FailActiveCommand();

// Told before a command's handler runs and after it returned.
struct CommandListener {
  std::function<void(const AcEdCommand&)> willStart;
  std::function<void(const AcEdCommand&, CommandResult)> ended;
};
int AddCommandListener(CommandListener listener);
void RemoveCommandListener(int id);

// The host's own commands (not in the command stack; removeGroup leaves them).
void AddHostCommand(const char* globalName, Adesk::Int32 flags, AcRxFunctionPtr handler,
                    const char* localName = nullptr);
std::vector<std::shared_ptr<AcEdCommand>> HostCommands();

// Sends acutPrintf output to qnui::CommandLine (which the host program
// copies to standard output).
void RouteOutputToCommandLine();

// Ends the session: closes every document (their entities may be of the
// plug-ins' classes), then unloads every plug-in (last loaded first) and
// empties the command stack of what remains.
void EndSession();

}  // namespace qned
