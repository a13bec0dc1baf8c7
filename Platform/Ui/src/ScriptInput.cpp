#include "Ui/ScriptInput.h"

#include "ClassLib/StrUtil.h"

namespace qnui {

ScriptInput& ScriptInput::Instance() {
  static ScriptInput input;
  return input;
}

void ScriptInput::Push(const std::string& line) { m_lines.push_back(line); }

void ScriptInput::Push(const std::vector<std::string>& lines) {
  for (const auto& l : lines) m_lines.push_back(l);
}

void ScriptInput::PushFront(const std::vector<std::string>& lines) {
  m_lines.insert(m_lines.begin(), lines.begin(), lines.end());
}

std::optional<std::string> ScriptInput::Next() {
  if (m_lines.empty()) return std::nullopt;
  std::string line = std::move(m_lines.front());
  m_lines.pop_front();
  return line;
}

std::optional<std::string> ScriptInput::Peek() const {
  if (m_lines.empty()) return std::nullopt;
  return m_lines.front();
}

bool ScriptInput::IsCancelToken(const std::string& line) {
  std::string t = qnstr::Trim(line);
  return qnstr::EqualNoCase(t, "^C") || qnstr::EqualNoCase(t, "<cancel>") ||
         qnstr::EqualNoCase(t, "<esc>");
}

}  // namespace qnui

// For the test main: it empties the queue before each test through this
// name, without linking the library into the programs that do not use it.
extern "C" void QnUiClearScriptInput() { qnui::ScriptInput::Instance().Clear(); }
