#pragma once
// The command-line log of the session: everything the suite prints for the
// user (acutPrintf, prompts with their answers, message boxes and dialogs
// with caption and text) goes here, in order. The host program copies it to
// standard output; a test can capture it.
#include <functional>
#include <string>

namespace qnui {

class CommandLine {
 public:
  static CommandLine& Instance();

  // Appends text as it stands (the suite writes its own "\n").
  void Write(const std::string& text);
  // printf-style convenience for the platform's own lines.
  void WriteLine(const std::string& text) { Write("\n" + text); }

  // Where text goes besides the capture; standard output by default.
  // An empty function silences the output.
  void SetSink(std::function<void(const std::string&)> sink);
  void ResetSink();

  // Everything written since the last Clear (kept always, for tests and for
  // diagnostics of a session).
  const std::string& Text() const { return m_text; }
  void Clear() { m_text.clear(); }

 private:
  CommandLine();
  std::string m_text;
  std::function<void(const std::string&)> m_sink;
};

// Writes text on a new line of the command line.
inline void Say(const std::string& text) { CommandLine::Instance().WriteLine(text); }

}  // namespace qnui
