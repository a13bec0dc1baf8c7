// ARX: lists, loads and unloads plug-ins from the command line.
#include "ClassLib/StrUtil.h"
#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "Host/HostSession.h"
#include "HostInput.h"

namespace qned::detail {

namespace {

// loadedModules is asked once, so the heading and the list below it come from the same answer.
void ListModules() {
  auto mods = acrxDynamicLinker->loadedModules();
  Say(mods.empty() ? "No plug-in is loaded." : "Loaded plug-ins:");
  for (const auto& m : mods) Say("  " + m);
}

void ListCommands() {
  AcEdCommandStack& stack = AcEdCommandStack::instance();
  if (stack.groupNames().empty()) Say("No plug-in has added commands.");
  for (const auto& group : stack.groupNames()) {
    std::vector<std::string> names;
    for (AcEdCommand* c : stack.commandsOfGroup(group.c_str())) names.push_back(c->globalName());
    Say(group + ": " + qnstr::Join(names, " "));
  }
}

// Apart from an answer that fits no keyword, which asks again, each path returns after one option.
// A cancelled prompt or a bare Enter ends the command without marking it failed.
void CmdArx() {
  // The case labels below are indexes into this list, so a keyword added or moved here needs its
  // label changed too. "lo" gives 1 and "un" gives 2.
  static const std::vector<Keyword> options = {
      {"?", "?"}, {"Load", "L"}, {"Unload", "U"}, {"Commands", "C"}, {"Options", "O"}};
  for (;;) {
    auto answer = Ask("Enter an option [?/Load/Unload/Commands/Options]:");
    if (!answer || answer->empty()) return;
    switch (MatchKeyword(*answer, options)) {
      case 0: ListModules(); return;
      case 1:
      case 2: {
        // Load and Unload share this block because they differ only in prompt and linker call.
        bool load = MatchKeyword(*answer, options) == 1;
        auto name = Ask(load ? "Enter the plug-in to load:" : "Enter the plug-in to unload:");
        if (!name || name->empty()) return;
        // The linker prints why a load or unload failed.
        bool done = load ? acrxDynamicLinker->loadModule(name->c_str(), true, true)
                         : acrxDynamicLinker->unloadModule(name->c_str(), true);
        // The mark makes RunResolved report kFailed although the handler returns normally.
        if (!done) FailActiveCommand();
        return;
      }
      case 3: ListCommands(); return;
      case 4: return;
      default: Say("Invalid option keyword.");
    }
  }
}

}  // namespace

// As a session command it needs no open drawing, so plug-ins can be loaded before one is opened.
void RegisterArxCommand() { AddHostCommand("ARX", ACRX_CMD_SESSION, &CmdArx); }

}  // namespace qned::detail
