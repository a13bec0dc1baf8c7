// The host's alert box and display refresh, without a screen.
#include "ClassLib/StrUtil.h"
#include "Host/AcEdInput.h"
#include "Ui/ScriptInput.h"
#include "ed/input/PromptIo.h"

int acedAlert(const ACHAR* string) {
  qned::PromptIo::Write(std::string("\n[Alert] ") + (string ? string : ""));
  // The box has one button: a script answer meant for it is taken.
  auto& input = qnui::ScriptInput::Instance();
  std::optional<std::string> next = input.Peek();
  if (next && qnstr::EqualNoCase(qnstr::Trim(*next), "mb:ok")) input.Next();
  return RTNORM;
}

void acedUpdateDisplay() {}
