// Checked numeric conversions.
#pragma once

#include <concepts>
#include <limits>
#include <type_traits>

namespace QnCast {

// The value as an int, clamped to the int range: an unsigned size above
// INT_MAX gives INT_MAX (never a negative number). A floating-point value is
// truncated toward zero and clamped; NaN gives 0.
template <class T>
    requires std::is_arithmetic_v<T>
constexpr int ToInt(T value) noexcept
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    if constexpr (std::is_floating_point_v<T>) {
        if (value != value) return 0;  // NaN
        if (value >= static_cast<T>(kMax)) return kMax;
        if (value <= static_cast<T>(kMin)) return kMin;
        return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? 1 : 0;
    } else if constexpr (std::is_signed_v<T>) {
        if (value > static_cast<long long>(kMax)) return kMax;
        if (value < static_cast<long long>(kMin)) return kMin;
        return static_cast<int>(value);
    } else {
        if (value > static_cast<unsigned long long>(kMax)) return kMax;
        return static_cast<int>(value);
    }
}

}  // namespace QnCast
