/*
 * Converts, compares and parses cell values, each of which is null, an int, a double or a string.
 * ToFieldKind brings a value to the kind its field type stores, and HasFieldKind tests for that
 * kind. CompareCells then relies on both cells having it. The Value functions turn null into an
 * empty string or zero.
 */
#include "CellValue.h"

#include "ClassLib/StrUtil.h"
#include "TableCache/NDataField.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qntc {

std::string DoubleText(double value)
{
    char buf[64];
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double, so 0.1 gives "0.1".
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string ValueText(const NDataValue& value)
{
    if (const int* i = std::get_if<int>(&value))
        return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value))
        return DoubleText(*d);
    if (const std::string* s = std::get_if<std::string>(&value))
        return *s;
    return std::string();
}

namespace {

int TruncateToInt(double d)
{
    // Casting a NaN or an out-of-range double to int is undefined behaviour, so these cases are
    // settled first: NaN gives 0 and 3e9 gives 2147483647.
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

int ValueInt(const NDataValue& value)
{
    if (const int* i = std::get_if<int>(&value))
        return *i;
    if (const double* d = std::get_if<double>(&value))
        return TruncateToInt(*d);
    if (const std::string* s = std::get_if<std::string>(&value))
        return qnstr::Atoi(*s);
    return 0;
}

double ValueDouble(const NDataValue& value)
{
    if (const int* i = std::get_if<int>(&value))
        return *i;
    if (const double* d = std::get_if<double>(&value))
        return *d;
    if (const std::string* s = std::get_if<std::string>(&value))
        return qnstr::Atof(*s);
    return 0.0;
}

NDataValue ToFieldKind(int fieldType, const NDataValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return value;
    const std::string* text = std::get_if<std::string>(&value);
    switch (fieldType) {
    case NFT_Integer:
        // Empty text becomes null here rather than the 0 a plain conversion would give; "12" is
        // stored as 12.
        if (text && text->empty())
            return std::monostate{};
        return ValueInt(value);
    case NFT_Double:
        if (text && text->empty())
            return std::monostate{};
        return ValueDouble(value);
    // Every type other than integer and double is held as text.
    default:
        return ValueText(value);
    }
}

bool HasFieldKind(int fieldType, const NDataValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return true;
    switch (fieldType) {
    case NFT_Integer:
        return std::holds_alternative<int>(value);
    case NFT_Double:
        return std::holds_alternative<double>(value);
    default:
        return std::holds_alternative<std::string>(value);
    }
}

namespace {

template <class T>
int Three(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// NaN after every number and equal to itself, so that sorting stays a
// strict weak order.
int CompareDouble(double a, double b)
{
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb)
        return Three(na, nb);
    return Three(a, b);
}

}  // namespace

int CompareCells(const NDataValue& a, const NDataValue& b, bool textField)
{
    if (textField) {
        static const std::string empty;
        const std::string* sa = std::get_if<std::string>(&a);
        const std::string* sb = std::get_if<std::string>(&b);
        // In a text field a null cell compares as an empty string, so the two sort as equal.
        const int c = (sa ? *sa : empty).compare(sb ? *sb : empty);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const bool ua = std::holds_alternative<std::monostate>(a);
    const bool ub = std::holds_alternative<std::monostate>(b);
    // Nulls come before all numbers: with a null and b set this is Three(false, true), which is
    // -1.
    if (ua || ub)
        return Three(!ua, !ub);
    if (std::holds_alternative<int>(a) && std::holds_alternative<int>(b))
        return Three(std::get<int>(a), std::get<int>(b));
    return CompareDouble(ValueDouble(a), ValueDouble(b));
}

bool ParseInt(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12x", "12 " and "" fail. After "12x" value already
    // holds 12, so callers must go by the result.
    return res.ec == std::errc() && res.ptr == end && !text.empty();
}

bool ParseDouble(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    return res.ec == std::errc() && res.ptr == end && !text.empty();
}

}  // namespace qntc
