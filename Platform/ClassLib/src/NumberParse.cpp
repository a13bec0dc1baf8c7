// Leading-number parsing as the C runtime's _wtof / _wtoi / _wtol do it.
#include "ClassLib/StrUtil.h"

#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace qnstr {

namespace {

// The range from \t to \r also covers \n, \v and \f. Unlike isspace, the test doesn't depend on
// the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t SkipSpace(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

// Created once on first use and kept for the life of the process; a null result makes Atof fall
// back to strtod.
locale_t CLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Decimal digits after optional white space and sign, saturated to [lo, hi].
std::int64_t ParseInteger(std::string_view s, std::int64_t lo, std::int64_t hi)
{
    std::size_t i = SkipSpace(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Magnitude limit: hi for positive, -lo for negative (as unsigned).
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(lo + 1)) + 1
                                         : static_cast<std::uint64_t>(hi);
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(s[i] - '0');
        // Tests before multiplying, so value never wraps. For Atoi("2147483648") the last digit is
        // 8, and 214748364 > (2147483647 - 8) / 10 = 214748363, so hi is returned. With a minus
        // sign the limit is one higher and the number fits.
        if (!overflow && value > (limit - digit) / 10)
            overflow = true;
        // After an overflow the remaining digits are still consumed but no longer change value.
        if (!overflow)
            value = value * 10 + digit;
    }
    if (overflow)
        return negative ? lo : hi;
    if (negative)
        return value == 0 ? 0 : -static_cast<std::int64_t>(value - 1) - 1;
    return static_cast<std::int64_t>(value);
}

}  // namespace

double Atof(std::string_view s)
{
    const std::size_t start = SkipSpace(s);
    if (start == s.size())
        return 0.0;
    const std::string text(s.substr(start));  // strtod needs a terminator
    char* end = nullptr;
    // The "C" locale keeps '.' as the decimal point even if the process locale uses a comma.
    const double v = CLocale() ? strtod_l(text.c_str(), &end, CLocale())
                               : std::strtod(text.c_str(), &end);
    // end still at the start means that no number was read.
    return end == text.c_str() ? 0.0 : v;
}

int Atoi(std::string_view s)
{
    return static_cast<int>(ParseInteger(s, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
}

// Fixed at 32 bits, although long is 64 bits wide on 64-bit Linux.
std::int32_t Atol(std::string_view s) { return Atoi(s); }

std::int64_t Atoi64(std::string_view s)
{
    return ParseInteger(s, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max());
}

}  // namespace qnstr
