/*
 * Asks for answers and reads them as keywords, numbers or points. Ask takes lines from the shared
 * script input and echoes them to the command line, running transparent commands on the way;
 * callers pass its trimmed answer to the matching and parsing functions, which report bad input by
 * return value and print nothing.
 */
#include "HostInput.h"

#include <cerrno>
#include <cstdlib>

#include "ClassLib/StrUtil.h"
#include "Host/HostSession.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace qned::detail {

std::optional<std::string> Ask(const std::string& prompt) {
  auto& log = qnui::CommandLine::Instance();
  auto& input = qnui::ScriptInput::Instance();
  for (;;) {
    log.Write("\n" + prompt + " ");
    std::optional<std::string> line;
    // When a running command is cancelled no line is taken, so the input stays for whatever reads
    // next.
    if (!CommandCancelled()) line = input.Next();
    if (!line || qnui::ScriptInput::IsCancelToken(*line)) {
      log.Write("*Cancel*");
      // The cancel ends the command that asked, not the ones around it.
      CancelActiveCommand();
      return std::nullopt;
    }
    log.Write(*line);
    if (IsTransparentInput(*line)) {
      RunTransparent(*line);
      continue;
    }
    return qnstr::Trim(*line);
  }
}

int MatchKeyword(std::string_view answer, const std::vector<Keyword>& keywords) {
  std::string a = qnstr::Trim(answer);
  if (!a.empty() && a[0] == '_') a.erase(0, 1);
  if (a.empty()) return -1;
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    std::string name = keywords[i].name, abbr = keywords[i].abbreviation;
    if (qnstr::EqualNoCase(a, abbr) || qnstr::EqualNoCase(a, name)) return static_cast<int>(i);
    // For "Unload" with "U", "unl" fits by this test.
    if (a.size() >= abbr.size() && a.size() <= name.size() && qnstr::EqualNoCase(name.substr(0, a.size()), a) &&
        qnstr::EqualNoCase(a.substr(0, abbr.size()), abbr))
      return static_cast<int>(i);
  }
  return -1;
}

bool ParseNumber(std::string_view text, double& value) {
  std::string s = qnstr::Trim(text);
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // Text left after the number, as in "12abc", or a value out of range is refused, and value keeps
  // what it had.
  if (end == s.c_str() || *end != '\0' || errno == ERANGE) return false;
  value = v;
  return true;
}

bool ParsePoint(std::string_view text, AcGePoint3d& point) {
  auto parts = qnstr::Split(qnstr::Trim(text), ",");
  if (parts.size() < 2 || parts.size() > 3) return false;
  double c[3] = {0.0, 0.0, 0.0};
  // An empty part fails, so "1,,2" is no point. For "1,2" z stays 0.
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!ParseNumber(parts[i], c[i])) return false;
  point.set(c[0], c[1], c[2]);
  return true;
}

}  // namespace qned::detail
