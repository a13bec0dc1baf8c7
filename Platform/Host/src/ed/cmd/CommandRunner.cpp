/*
 * Finds commands by name, runs them one inside another and feeds them their answers from the
 * script input. RunScriptInput takes a line, RunCommandLine puts the words after the command name
 * back at the front of the input, and RunCommand looks the command up and hands it to RunResolved.
 * A single stack of running commands is shared by it all: handlers and prompts set cancelled and
 * failed marks on its entries, and RunResolved turns the marks into a result once the handler is
 * back.
 */
#include <algorithm>
#include <map>

#include "ClassLib/StrUtil.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcApDocManager.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/AcutPrint.h"
#include "Host/HostSession.h"
#include "HostInput.h"
#include "Ui/CommandLine.h"
#include "Ui/DialogScript.h"
#include "Ui/ScriptInput.h"

namespace qned {

namespace {

// The innermost running command is last in running. Listener ids only grow and the map is sorted
// by id, so listeners are told in the order they were added.
struct RunnerState {
  std::vector<RunningCommand> running;
  std::vector<std::shared_ptr<AcEdCommand>> hostCommands;
  std::map<int, CommandListener> listeners;
  int nextListener = 1;
};

// The state is built on first use, so code that runs during static initialisation can already call
// in here.
RunnerState& State() {
  static RunnerState state;
  return state;
}

// Runs on the first lookup or listing. Without the done flag, each later call would add the host
// commands again.
void EnsureHostCommands() {
  static bool done = false;
  if (done) return;
  done = true;
  detail::RegisterViewCommands();
  detail::RegisterFileCommands();
  detail::RegisterArxCommand();
}

// The name without its leading "'", '_' and '.' marks.
std::string BareName(std::string_view name, bool& transparent, bool& globalOnly) {
  // "'_.ZOOM" gives "ZOOM" with both flags true. A '.' is dropped without setting a flag, and a
  // quote counts only in first place.
  std::string n = qnstr::Trim(name);
  transparent = globalOnly = false;
  std::size_t i = 0;
  if (i < n.size() && n[i] == '\'') {
    transparent = true;
    ++i;
  }
  while (i < n.size() && (n[i] == '_' || n[i] == '.')) {
    if (n[i] == '_') globalOnly = true;
    ++i;
  }
  return n.substr(i);
}

// '\r' counts as blank so that lines ending in "\r\n" don't leave it stuck to their last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

template <class F>
void TellListeners(F&& f) {
  // A listener may add or remove listeners while it is called, which could invalidate an iterator
  // into the map. Because of the copy, one removed during the round is still told in that round.
  std::vector<CommandListener> copy;
  for (const auto& [id, l] : State().listeners) copy.push_back(l);
  for (const auto& l : copy) f(l);
}

// The first flag that fits wins, so a command with both NOINTERNALLOCK and DOCREADLOCK takes no
// lock.
AcAp::DocLockMode LockModeFor(const AcEdCommand& cmd) {
  Adesk::Int32 f = cmd.commandFlags();
  if (f & ACRX_CMD_NOINTERNALLOCK) return AcAp::kNone;
  if (f & ACRX_CMD_DOCEXCLUSIVELOCK) return AcAp::kXWrite;
  if (f & ACRX_CMD_DOCREADLOCK) return AcAp::kRead;
  return AcAp::kAutoWrite;
}

// Both refusals return before anything is pushed, locked or announced, so they have nothing to
// undo and listeners hear nothing of them.
CommandResult RunResolved(const std::shared_ptr<AcEdCommand>& cmd, bool transparentAsked) {
  RunnerState& st = State();
  AcApDocManager* dm = acDocManager;
  // With no command running, the leading quote makes no difference and the command starts
  // normally.
  if (transparentAsked && !st.running.empty() && !cmd->isTransparent()) {
    detail::Say("** That command may not be invoked transparently **");
    return CommandResult::kRefused;
  }
  // doc stays null for a session command. Below, that null means no lock, and it selects the
  // application context.
  AcApDocument* doc = nullptr;
  if (!cmd->isSession()) {
    doc = dm->curDocument();
    if (!doc) {
      detail::Say(std::string(cmd->globalName()) + " needs an open drawing.");
      return CommandResult::kRefused;
    }
  }

  // A command started from the command line that cannot use the pick-first
  // selection clears it, as the host does.
  if (st.running.empty() && !(cmd->commandFlags() & ACRX_CMD_USEPICKSET)) acedSSSetFirst(nullptr, nullptr);

  // The entry's shared_ptr keeps the command object alive until the frame is gone, even if its
  // handler drops it from the command stack.
  st.running.push_back(RunningCommand{cmd, doc, false});
  // This command's entry is at depth - 1. The index stays right when nested commands make the
  // vector grow and move, where a reference to the entry would not.
  const std::size_t depth = st.running.size();
  AcAp::DocLockMode mode = doc ? LockModeFor(*cmd) : AcAp::kNone;
  bool locked = mode != AcAp::kNone && dm->lockDocument(doc, mode, cmd->globalName()) == Acad::eOk;
  dm->commandStarted(doc, cmd->globalName());
  if (!doc) dm->enterApplicationContext();

  // Undoes the above on every way out, an exception included.
  struct Frame {
    // The frame keeps its own copies because a local struct can't use the variables of the
    // function around it.
    AcApDocManager* dm;
    AcApDocument* doc;
    bool locked;
    std::size_t depth;
    ~Frame() {
      RunnerState& s = State();
      if (!doc) dm->leaveApplicationContext();
      dm->commandEnded(doc);
      if (locked) dm->unlockDocument(doc);
      // Shrinking to depth - 1 drops this command's entry and whatever may still lie above it.
      s.running.resize(depth - 1);
      dm->releaseOrphans();
    }
  };

  CommandResult result = CommandResult::kDone;
  bool cancelled = false, failed = false;
  {
    // The inner block ends the frame before the ended listeners are told, so they find this
    // command off the stack and its document lock released.
    Frame frame{dm, doc, locked, depth};
    // This is outside the try: an exception from a listener still undoes the frame but goes on to
    // the caller instead of becoming kFailed.
    TellListeners([&](const CommandListener& l) {
      if (l.willStart) l.willStart(*cmd);
    });
    try {
      cmd->functionAddr()();
    } catch (const CStructuredException&) {
      // Rethrown so that the handlers below don't turn it into an ordinary failure. The frame is
      // still undone, but the ended listeners are not told.
      throw;
    } catch (const std::exception& e) {
      detail::Say(std::string("; error: ") + e.what() + " (in " + cmd->globalName() + ")");
      result = CommandResult::kFailed;
    } catch (...) {
      detail::Say(std::string("; error: an unknown exception (in ") + cmd->globalName() + ")");
      result = CommandResult::kFailed;
    }
    // The marks must be read here, since the frame removes the entry at the closing brace.
    cancelled = st.running[depth - 1].cancelled;
    failed = st.running[depth - 1].failed;
  }
  // An exception outranks the marks, and failed outranks cancelled: a command with both marks ends
  // as kFailed.
  if (result == CommandResult::kDone && failed) result = CommandResult::kFailed;
  if (result == CommandResult::kDone && cancelled) result = CommandResult::kCancelled;
  TellListeners([&](const CommandListener& l) {
    if (l.ended) l.ended(*cmd, result);
  });
  return result;
}

}  // namespace

const std::vector<RunningCommand>& RunningCommands() { return State().running; }

// The pointer is borrowed from the running entry, so don't keep it beyond the command's run.
const AcEdCommand* ActiveCommand() {
  const auto& r = State().running;
  return r.empty() ? nullptr : r.back().command.get();
}

// Looks at the whole stack: once an outer command is cancelled, the prompts of the commands inside
// it cancel as well.
bool CommandCancelled() {
  const auto& r = State().running;
  return std::any_of(r.begin(), r.end(), [](const RunningCommand& c) { return c.cancelled; });
}

void CancelActiveCommand() {
  auto& r = State().running;
  if (!r.empty()) r.back().cancelled = true;
}

void CancelRunningCommands() {
  for (auto& c : State().running) c.cancelled = true;
}

void CancelCommandsOf(const AcApDocument* doc) {
  // Session commands have a null document, so without this test a null doc would cancel all of
  // them.
  if (!doc) return;
  for (auto& c : State().running)
    if (c.document == doc) c.cancelled = true;
}

void FailActiveCommand() {
  auto& r = State().running;
  if (!r.empty()) r.back().failed = true;
}

int AddCommandListener(CommandListener listener) {
  int id = State().nextListener++;
  State().listeners[id] = std::move(listener);
  return id;
}

void RemoveCommandListener(int id) { State().listeners.erase(id); }

// A null or empty localName falls back to the global name, so the command answers to the same word
// either way.
void AddHostCommand(const char* globalName, Adesk::Int32 flags, AcRxFunctionPtr handler, const char* localName) {
  State().hostCommands.push_back(std::make_shared<AcEdCommand>(
      "ACAD_MAIN", globalName, localName && *localName ? localName : globalName, flags, handler, nullptr, -1,
      nullptr));
}

std::vector<std::shared_ptr<AcEdCommand>> HostCommands() {
  EnsureHostCommands();
  return State().hostCommands;
}

// Host commands are searched first and so hide plug-in commands of the same name. transparent is
// filled in even when nothing is found.
std::shared_ptr<AcEdCommand> FindCommand(std::string_view name, bool* transparent) {
  EnsureHostCommands();
  bool tr = false, globalOnly = false;
  std::string bare = BareName(name, tr, globalOnly);
  if (transparent) *transparent = tr;
  if (bare.empty()) return nullptr;
  for (const auto& c : State().hostCommands)
    if (qnstr::EqualNoCase(c->globalName(), bare) || (!globalOnly && qnstr::EqualNoCase(c->localName(), bare)))
      return c;
  AcEdCommandStack& stack = AcEdCommandStack::instance();
  // A leading '_' skips local names here as it does above. Otherwise a local name wins over a
  // global one.
  AcEdCommand* found = globalOnly ? nullptr : stack.lookupLocalCmd(bare.c_str());
  if (!found) found = stack.lookupGlobalCmd(bare.c_str());
  return found ? stack.share(found) : nullptr;
}

CommandResult RunCommand(std::string_view name) {
  bool transparent = false;
  std::shared_ptr<AcEdCommand> cmd = FindCommand(name, &transparent);
  if (!cmd) {
    detail::Say("Unknown command \"" + qnstr::ToUpper(qnstr::Trim(name)) + "\".  Press F1 for help.");
    return CommandResult::kUnknown;
  }
  return RunResolved(cmd, transparent);
}

std::vector<std::string> SplitCommandText(std::string_view text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::vector<std::string> lines = qnstr::Split(text, "\n");
  // The text's final newline ends its last line. Without this, the empty piece after it would
  // count as one more Enter.
  if (text.back() == '\n') lines.pop_back();
  for (const auto& line : lines) {
    std::size_t before = out.size();
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      if (i > start) out.push_back(line.substr(start, i - start));
    }
    if (out.size() == before) out.emplace_back();  // an empty line is an Enter
  }
  return out;
}

CommandResult RunCommandLine(std::string_view line) {
  std::vector<std::string> words = SplitCommandText(qnstr::Trim(line));
  if (words.empty() || words[0].empty()) return CommandResult::kDone;
  auto& input = qnui::ScriptInput::Instance();
  // The size is taken before the words are pushed, so a command that didn't run can have exactly
  // its own words dropped. With 5 lines waiting, "FOO 1 2" makes it 7, and two are taken off
  // again.
  const std::size_t before = input.Size();
  qnui::CommandLine::Instance().Write("\nCommand: " + qnstr::Trim(line));
  // At the front, the words answer the command's prompts before the script lines already waiting.
  // Words a command that ran leaves unread stay there and are read next.
  input.PushFront(std::vector<std::string>(words.begin() + 1, words.end()));
  CommandResult r = RunCommand(words[0]);
  if (r == CommandResult::kUnknown || r == CommandResult::kRefused) {
    // Nothing ran: the rest of the line goes with its command.
    while (input.Size() > before) input.Next();
  }
  return r;
}

bool IsTransparentInput(std::string_view input) {
  std::string t = qnstr::Trim(input);
  // A quote alone names no command, so it is passed on as an ordinary answer.
  return t.size() > 1 && t[0] == '\'';
}

CommandResult RunTransparent(std::string_view input) { return RunCommandLine(input); }

// Runs until the input is empty. Lines that answer prompts are taken inside RunCommandLine, so
// this loop sees only what the commands left over.
ScriptOutcome RunScriptInput() {
  ScriptOutcome outcome;
  auto& input = qnui::ScriptInput::Instance();
  for (;;) {
    acDocManager->flushPendingInput();
    std::optional<std::string> line = input.Next();
    if (!line) break;
    std::string t = qnstr::Trim(*line);
    if (t.empty() || t[0] == ';' || qnui::ScriptInput::IsCancelToken(t)) continue;
    // Between commands a dialog action goes to the open modeless dialog.
    if (qnui::IsDialogAction(t)) {
      if (qnui::ApplyDialogAction(t) == qnui::DialogActionResult::Done) ++outcome.commands;
      else ++outcome.failed;
      continue;
    }
    switch (RunCommandLine(t)) {
      case CommandResult::kUnknown: ++outcome.unknown; break;
      case CommandResult::kRefused:
      case CommandResult::kFailed: ++outcome.failed; break;
      // A cancelled command lands here and counts as run, not as failed.
      default: ++outcome.commands; break;
    }
  }
  return outcome;
}

// Blank lines are kept because they act as Enter at a prompt. Comment lines are dropped wherever
// they stand, even between a command's answers.
std::vector<std::string> ScriptLines(std::string_view fileText) {
  std::string text = qnstr::DecodeText(fileText);
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::vector<std::string> lines = qnstr::Split(text, "\n");
  if (!text.empty() && text.back() == '\n') lines.pop_back();
  for (auto& l : lines) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // The trimmed copy serves only the ';' test; the line itself keeps its leading blanks.
    std::string t = qnstr::TrimLeft(l);
    if (!t.empty() && t[0] == ';') continue;
    out.push_back(l);
  }
  return out;
}

void RouteOutputToCommandLine() {
  acutSetPrintSink([](const std::string& text) { qnui::CommandLine::Instance().Write(text); });
}

namespace {
// Once the editor is loaded, the command line is where acutPrintf writes.
[[maybe_unused]] const bool g_routed = (RouteOutputToCommandLine(), true);
}  // namespace

void EndSession() {
  // The documents first: their entities may be of the plug-ins' classes,
  // whose code is gone once the plug-ins are unloaded.
  acDocManager->closeAll();
  acrxDynamicLinker->unloadAll();
  AcEdCommandStack::instance().clear();
}

}  // namespace qned
