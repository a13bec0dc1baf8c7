// QnMfc::Fun: number texts, hexadecimal values, splitting and text copies.
#include "ToolChest/QnMfcFun.h"

#include <cstring>

#include "ClassLib/StrUtil.h"
#include "NumberText.h"
#include "SplitText.h"

namespace QnMfc {
namespace Fun {

std::string DoubleToString(double value, int decimals)
{
    return toolchest::RoundedDecimal(value, decimals);
}

DWORD CStringToHex(std::string_view text)
{
    std::string s = qnstr::Trim(text);
    std::string_view v = s;
    if (v.size() >= 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.remove_prefix(2);
    std::uint64_t result = 0;
    for (char c : v) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        result = result * 16 + d;
        if (result > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<DWORD>(result);
}

int SplitCString(std::string_view text, std::string_view separator,
                 std::vector<std::string>& parts)
{
    parts = toolchest::SplitFields(text, separator);
    return static_cast<int>(parts.size());
}

int SplitCString(std::string_view text, char separator, std::vector<std::string>& parts)
{
    return SplitCString(text, std::string_view(&separator, 1), parts);
}

int SplitCString(std::string_view text, std::vector<std::string>& parts,
                 std::string_view separator)
{
    return SplitCString(text, separator, parts);
}

int SplitCString(std::string_view text, std::vector<std::string>& parts, char separator)
{
    return SplitCString(text, std::string_view(&separator, 1), parts);
}

namespace {

char* NewCopy(std::string_view text)
{
    char* out = new char[text.size() + 1];
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return out;
}

}  // namespace

char* QN_T2A(std::string_view text)
{
    return NewCopy(text);
}

char* QN_W2T(const char16_t* wide)
{
    if (!wide) return NewCopy({});
    return QN_W2T(std::u16string_view(wide));
}

char* QN_W2T(std::u16string_view wide)
{
    return NewCopy(qnstr::Utf16ToUtf8(wide));
}

char* QN_W2T(std::string_view text)
{
    return NewCopy(text);
}

char* QN_A2T(const char* ansi)
{
    if (!ansi) return NewCopy({});
    return QN_A2T(std::string_view(ansi));
}

char* QN_A2T(std::string_view ansi)
{
    return NewCopy(qnstr::AnsiToUtf8(ansi));
}

}  // namespace Fun
}  // namespace QnMfc
