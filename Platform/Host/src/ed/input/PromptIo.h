#pragma once
// One prompt on the command line: shows its text, takes answer lines from
// the script (passing over cursor moves), echoes the answer taken and
// refuses answers the way the host does (reason, prompt again).
#include <string>
#include <string_view>

#include "ed/input/ScriptTokens.h"

namespace qned {

class PromptIo {
 public:
  // A null prompt shows nothing.
  explicit PromptIo(const char* prompt);
  explicit PromptIo(std::string prompt);

  // The next answer that is not a cursor move; cancel (or the end of the
  // queue) writes "*Cancel*".
  ScriptLine Next();
  void Echo(std::string_view answer);
  // The answer taken last is echoed first when it was not yet; then the
  // reason on a line of its own, and the prompt again.
  void Refuse(std::string_view reason);
  void Show();

  static void Write(std::string_view text);
  static void WriteCancel();

 private:
  std::string m_prompt;
  std::string m_answer;  // the last line taken, while not echoed
};

}  // namespace qned
