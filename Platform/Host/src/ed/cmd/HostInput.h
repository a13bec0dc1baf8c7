#pragma once
// Prompts of the host's own commands: each takes the next line of the
// script input, as the editor's prompts do, and writes the prompt with the
// answer taken to the command line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "Ui/CommandLine.h"

namespace qned::detail {

// Writes "\n<prompt> " and takes the next answer, trimmed. nullopt when the
// answer is a cancel token, the script input is empty or the command is
// cancelled ("*Cancel*" is written and the running command is marked
// cancelled). An answer naming a transparent command runs it and asks again.
std::optional<std::string> Ask(const std::string& prompt);

// A keyword of an option list: its name and the shortest abbreviation taken.
struct Keyword {
  const char* name;
  const char* abbreviation;
};
// Index of the keyword an answer names, -1 for none. An answer names a
// keyword when, ignoring case and a leading '_', it equals the abbreviation or
// the name, or is a prefix of the name at least as long as the abbreviation
// and starting with it. The first keyword that fits wins.
int MatchKeyword(std::string_view answer, const std::vector<Keyword>& keywords);

// "x,y" or "x,y,z" (numbers as the C library reads them, nothing else).
bool ParsePoint(std::string_view text, AcGePoint3d& point);
// A number and nothing else.
bool ParseNumber(std::string_view text, double& value);

// Writes text on a new line of the command line.
using qnui::Say;

// Registers the host's own commands (once).
void RegisterViewCommands();
void RegisterFileCommands();
void RegisterArxCommand();

}  // namespace qned::detail
