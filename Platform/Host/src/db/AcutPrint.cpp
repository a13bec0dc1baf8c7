// Command-line output: acutPrintf formats and hands the text to the sink.
#include "Host/AcutPrint.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Formatted text goes to the installed sink, or to stdout with a flush when none is set.
AcutPrintSink& sink() {
  static AcutPrintSink* s = new AcutPrintSink;  // usable during static teardown
  return *s;
}

}  // namespace

AcutPrintSink acutSetPrintSink(AcutPrintSink newSink) {
  AcutPrintSink old = std::move(sink());
  sink() = std::move(newSink);
  return old;
}

int acutPrintf(const ACHAR* format, ...) {
  if (!format) return RTERROR;
  va_list ap;
  va_start(ap, format);
  va_list again;
  // The measuring pass uses up ap, so the formatting pass needs its own copy.
  va_copy(again, ap);
  int n = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  if (n < 0) {
    va_end(again);
    return RTERROR;
  }
  std::string text(static_cast<std::size_t>(n), '\0');
  // The extra byte is the terminator, written over the string's own null: for "abc", n is 3 and
  // the limit 4.
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  if (sink()) {
    sink()(text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  return RTNORM;
}
