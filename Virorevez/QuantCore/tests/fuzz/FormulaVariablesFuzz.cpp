// Fuzz target of the formula rewriting of calculation items: the input is
// "name\nvalue\nformula"; every whole-name occurrence of the name is
// replaced by the value. A name of letters, replaced by a number, is gone
// from the formula afterwards, and a formula without it is left as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "QuantCore/CalSpecInfo.h"
#include "TestKit/FuzzKit.h"

namespace {

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "formula variables", what); }

bool Letters(const std::string& s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t a = input.find('\n');
    const std::size_t b = a == std::string::npos ? std::string::npos : input.find('\n', a + 1);
    const std::string name = input.substr(0, a);
    const std::string value = a == std::string::npos ? "" : input.substr(a + 1, b == std::string::npos ? b : b - a - 1);
    const std::string formula = b == std::string::npos ? "" : input.substr(b + 1);

    std::string rewritten = formula;
    const bool had = CCalSpecInfo::HasVariable(formula, name);
    CCalSpecInfo::ReplaceVariable(rewritten, name, value);
    if (!had) Check(rewritten == formula, "a formula without the name was changed");
    std::string numbered = formula;
    CCalSpecInfo::ReplaceVariable(numbered, name, "0.25");
    if (Letters(name)) Check(!CCalSpecInfo::HasVariable(numbered, name), "a replaced name is still in the formula");
    CCalSpecInfo::MillimetresToMetres(value);
    return 0;
}
