// qncommon: tolerant comparison and number texts.
#include "ToolChest/QnCommon.h"

#include <cstdlib>

#include "NumberText.h"

namespace qncommon {

int CompareDbl(double a, double b)
{
    if (a - b > kDblTolerance) return 1;
    if (b - a > kDblTolerance) return -1;
    return 0;
}

double GetNear(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    return std::strtod(toolchest::RoundedDecimal(value, decimals).c_str(), nullptr);
}

bool IsNumeric(std::string_view text)
{
    std::size_t i = 0, n = text.size();
    auto blank = [&](std::size_t k) {
        return text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n';
    };
    auto digit = [&](std::size_t k) { return text[k] >= '0' && text[k] <= '9'; };
    while (i < n && blank(i)) ++i;
    while (n > i && blank(n - 1)) --n;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && digit(i)) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && digit(i)) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && digit(i)) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

std::string SimpleStr(double value, int digits)
{
    return toolchest::RoundedDecimal(value, digits);
}

std::string CStr(double value)
{
    return toolchest::RoundedDecimal(value, 6);
}

}  // namespace qncommon
