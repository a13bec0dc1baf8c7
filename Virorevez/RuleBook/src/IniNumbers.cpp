/*
 * Collects the numbers that follow given prefixes in the key names of an ini section, comparing in
 * lower case and sorting at the end.
 */
#include "IniNumbers.h"

#include <algorithm>

#include "ClassLib/StrUtil.h"
#include "Win/Profile.h"

namespace rulebook {

std::vector<int> NumberedKeys(const std::string& file, std::string_view section,
                              std::initializer_list<std::string_view> prefixes, int upTo)
{
    std::vector<int> numbers;
    if (upTo < 1)
        return numbers;
    for (const std::string& key : qnwin::GetPrivateProfileKeys(section, file)) {
        const std::string lower = qnstr::ToLower(key);
        for (std::string_view prefix : prefixes) {
            const std::string p = qnstr::ToLower(prefix);
            // The key must be longer than the prefix, or digits[0] below would have no character
            // to read. For prefix "Unit", "Units1" passes here but its rest "s1" fails the digit
            // test.
            if (lower.size() <= p.size() || lower.compare(0, p.size(), p) != 0)
                continue;
            const std::string digits = lower.substr(p.size());
            // "%d" of a positive number: no sign, no leading zero.
            if (digits.size() > 10 || digits[0] == '0' ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            // At most ten digits fit a long long, so stoll cannot overflow; the narrowing waits
            // for the upTo check.
            const long long k = std::stoll(digits);
            if (k <= upTo)
                numbers.push_back(static_cast<int>(k));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace rulebook
