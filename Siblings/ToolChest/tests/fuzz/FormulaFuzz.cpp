// Fuzz target of the formula evaluator: any text is evaluated or refused;
// Calc and CalcString agree, and a refused text leaves the value untouched.
#include "ToolChest/QnCommon.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "TestKit/FuzzKit.h"

namespace {

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "formula", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 12345.0;
    const bool ok = qncommon::CalcString(text, value);
    if (!ok) Check(value == 12345.0, "a refused formula changed the value");
    const double calc = qncommon::Calc(text);
    if (ok)
        Check(calc == value || (std::isnan(calc) && std::isnan(value)), "Calc and CalcString disagree");
    else
        Check(std::isnan(calc), "Calc of a refused formula is not NaN");
    return 0;
}
