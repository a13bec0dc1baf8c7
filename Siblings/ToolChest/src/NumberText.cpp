#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace toolchest {

std::string RoundedDecimal(double value, int decimals)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    decimals = std::clamp(decimals, 0, 17);

    // The shortest fixed-point text that reads back as the value: the number
    // as a user would have written it (2.675, not 2.67499999...).
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string digits(buf, res.ptr);
    std::string intPart = digits, frac;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        intPart = digits.substr(0, dot);
        frac = digits.substr(dot + 1);
    }

    bool roundUp = false;
    if (frac.size() > static_cast<std::size_t>(decimals)) {
        roundUp = frac[decimals] >= '5';
        frac.resize(decimals);
    }
    std::string all = intPart + frac;
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0)
            ++all[i];
        else
            all.insert(all.begin(), '1');
    }
    const std::size_t intLen = all.size() - frac.size();
    intPart = all.substr(0, intLen);
    frac = all.substr(intLen);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();

    const bool zero = std::all_of(all.begin(), all.end(), [](char c) { return c == '0'; });
    if (zero) return "0";
    std::string out = std::signbit(value) ? "-" : "";
    out += intPart;
    if (!frac.empty()) out += "." + frac;
    return out;
}

}  // namespace toolchest
