// Fuzz target of the script reader: any file text splits into lines without
// line breaks, and any command text into answers without line breaks.
#include "Host/HostSession.h"

#include <cstdint>
#include <string>

#include "TestKit/FuzzKit.h"

namespace {

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "script", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : qned::ScriptLines(text))
        Check(line.find('\n') == std::string::npos, "a script line holds a line break");
    for (const std::string& answer : qned::SplitCommandText(text))
        Check(answer.find('\n') == std::string::npos, "an answer holds a line break");
    return 0;
}
