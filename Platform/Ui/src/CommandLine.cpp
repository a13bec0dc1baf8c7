/*
 * Collects the text written to the command line in one shared log and passes each piece on to a
 * replaceable sink, at first standard output; an empty sink stops only the passing on.
 */
#include "Ui/CommandLine.h"

#include <cstdio>

namespace qnui {

namespace {
void WriteStdout(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}
}  // namespace

CommandLine& CommandLine::Instance() {
  static CommandLine log;
  return log;
}

CommandLine::CommandLine() : m_sink(WriteStdout) {}

void CommandLine::Write(const std::string& text) {
  m_text += text;
  if (m_sink) m_sink(text);
}

void CommandLine::SetSink(std::function<void(const std::string&)> sink) { m_sink = std::move(sink); }

void CommandLine::ResetSink() { m_sink = WriteStdout; }

}  // namespace qnui
