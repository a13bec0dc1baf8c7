// QNERROR::PrintInfo: the suite's error printer.
//
// A report goes to standard error as "QNERROR(code): text" and to the log
// sink. The default sink appends "YYYY-MM-DD hh:mm:ss [code] text" lines to
// <data folder>/temp/QnError.log; SetLogSink replaces it (an empty function
// restores the default). Leading and trailing line breaks of the text are
// dropped; breaks inside it are kept. Thread-safe.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace QNERROR {

using LogSink = std::function<void(const std::string& text, int code)>;

void PrintInfo(std::string_view text, int code);

// Answers the previous sink (empty when it was the default).
LogSink SetLogSink(LogSink sink);

// Whether reports are also written to standard error (on by default).
void SetPrintToStderr(bool on);

// The default sink's file.
std::string DefaultLogPath();

}  // namespace QNERROR
