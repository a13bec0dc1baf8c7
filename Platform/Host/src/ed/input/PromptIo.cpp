#include "ed/input/PromptIo.h"

#include "Ui/CommandLine.h"

namespace qned {

PromptIo::PromptIo(const char* prompt) : m_prompt(prompt ? prompt : "") { Show(); }

PromptIo::PromptIo(std::string prompt) : m_prompt(std::move(prompt)) { Show(); }

void PromptIo::Write(std::string_view text) {
  if (!text.empty()) qnui::CommandLine::Instance().Write(std::string(text));
}

void PromptIo::WriteCancel() { Write("\n*Cancel*"); }

void PromptIo::Show() { Write(m_prompt); }

ScriptLine PromptIo::Next() {
  for (;;) {
    ScriptLine line = NextScriptLine();
    if (line.kind == ScriptLine::kMove) continue;
    if (line.kind == ScriptLine::kCancel) WriteCancel();
    m_answer = line.kind == ScriptLine::kText ? line.text : std::string();
    return line;
  }
}

void PromptIo::Echo(std::string_view answer) {
  Write(answer);
  m_answer.clear();
}

void PromptIo::Refuse(std::string_view reason) {
  Write(m_answer);
  m_answer.clear();
  Write("\n");
  Write(reason);
  if (m_prompt.empty() || m_prompt.front() != '\n') Write("\n");
  Show();
}

}  // namespace qned
