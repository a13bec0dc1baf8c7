#pragma once
// The user's input in a headless session: one queue of text lines that every
// prompt, jig, message box and dialog takes its answers from, in order.
//
// The host program fills it from its script; a test fills it directly. A
// prompt that finds the queue empty answers "cancel", as a user pressing
// Escape would, so a script that runs out never hangs.
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qnui {

class ScriptInput {
 public:
  static ScriptInput& Instance();

  // Appends lines at the end of the queue (a line may be empty: Enter).
  void Push(const std::string& line);
  void Push(const std::vector<std::string>& lines);
  // Puts lines in front of the queue, before what is waiting (text a command
  // sends to the command line runs before the rest of the script).
  void PushFront(const std::vector<std::string>& lines);

  // Takes the next line; nullopt when the queue is empty.
  std::optional<std::string> Next();
  // Looks at the next line without taking it.
  std::optional<std::string> Peek() const;
  bool Empty() const { return m_lines.empty(); }
  std::size_t Size() const { return m_lines.size(); }
  void Clear() { m_lines.clear(); }

  // The text that stands for Escape in a script.
  static bool IsCancelToken(const std::string& line);

 private:
  std::deque<std::string> m_lines;
};

}  // namespace qnui

// Empties the queue (ScriptInput::Clear): the test main calls it before each
// test of a program that links this library, so that answers one test left
// unread reach no other.
extern "C" void QnUiClearScriptInput();
