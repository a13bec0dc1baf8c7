// Text helpers for UTF-8 std::string, in namespace qnstr.
//
// They do what the class library's string class and the C runtime did for the
// suite's Windows code, with these conventions:
//  - Text is UTF-8. Positions and lengths (Find, Left, Mid, Right) count
//    bytes; CodePointCount counts characters.
//  - Functions return new strings; MakeUpper/MakeLower and Replace change
//    their argument in place, as the class library's members do.
//  - Case folding and case-insensitive comparison touch ASCII letters only
//    (Chinese text has no case).
//  - Find answers -1 when nothing is found, like the class library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/printf.h>

namespace qnstr {

namespace detail {
// Windows length modifiers (%I64d, %I32u) as the C library spells them.
std::string TranslateFormat(std::string_view format);
}  // namespace detail

// printf-style formatting (fmt::sprintf): %s takes std::string,
// std::string_view and const char* (nullptr prints "(null)"); %d %i %u %x %o
// take integers (and char, bool), %f %e %g take floating-point values; width,
// precision, flags and '*' as in printf; %I64d is read as %lld.
// A wrong argument type, a missing argument or a malformed format throws
// fmt::format_error (a std::runtime_error); nothing is read past the
// arguments given.
template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    return fmt::sprintf(detail::TranslateFormat(format), args...);
}

template <class... Args>
std::string& AppendFormat(std::string& out, std::string_view format, const Args&... args)
{
    out += Format(format, args...);
    return out;
}

// --- trimming ---------------------------------------------------------------
// Without a set: white space, that is ASCII space, \t \n \v \f \r and the
// ideographic space U+3000. With a set: any character (code point) of the
// set, which may hold Chinese characters; a lone byte that is not UTF-8 is one
// character.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string Trim(std::string_view s, std::string_view set);
std::string TrimLeft(std::string_view s, std::string_view set);
std::string TrimRight(std::string_view s, std::string_view set);
std::string Trim(std::string_view s, char c);
std::string TrimLeft(std::string_view s, char c);
std::string TrimRight(std::string_view s, char c);

// --- splitting and joining --------------------------------------------------
// Splits at every occurrence of `sep`. Empty fields are kept: "a,,b" gives
// {"a", "", "b"}, "a," gives {"a", ""}, and "" gives one empty field {""}.
// With keepEmpty = false empty fields are dropped ("" then gives {}).
// An empty separator gives the whole text as one field.
std::vector<std::string> Split(std::string_view s, std::string_view sep, bool keepEmpty = true);
std::string Join(const std::vector<std::string>& parts, std::string_view sep);

// --- search and replace -----------------------------------------------------
// Byte index of the first occurrence at or after `start`, or -1. An empty
// `sub` is found at `start` when start <= size.
int Find(std::string_view s, std::string_view sub, int start = 0);
int Find(std::string_view s, char c, int start = 0);
int ReverseFind(std::string_view s, char c);
// First byte that is one of the bytes of `set`, or -1.
int FindOneOf(std::string_view s, std::string_view set);

// Replaces every occurrence of `from` in `s` (left to right, no overlaps, not
// rescanning replaced text); answers the number of replacements. An empty
// `from` replaces nothing.
int Replace(std::string& s, std::string_view from, std::string_view to);
std::string Replaced(std::string_view s, std::string_view from, std::string_view to);

// --- parts by byte position (counts clamped to the text as the class library does) --
std::string Left(std::string_view s, int count);
std::string Right(std::string_view s, int count);
std::string Mid(std::string_view s, int first);
std::string Mid(std::string_view s, int first, int count);

// --- case (ASCII letters only) --------------------------------------------------
// <0, 0, >0 as a and b compare with ASCII letters folded to lower case
// (bytes compared unsigned).
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
std::string& MakeUpper(std::string& s);
std::string& MakeLower(std::string& s);

// Text as HTML character data: & < > " and ' become their entities, so that
// a name or value cannot end a cell or plant markup.
std::string HtmlEscape(std::string_view text);

// --- leading numbers, as the C runtime's _wtof/_wtoi/_wtol/_wtoi64 read them --
// White space is skipped, then an optional sign and as many characters as form
// a number; the rest is ignored; no number gives 0. Atof reads what strtod
// reads in the "C" locale (decimal point '.', exponents, hexadecimal floats,
// inf and nan) and answers +-HUGE_VAL on overflow. The integer forms read
// decimal digits only (so "12.9" gives 12 and "0x1A" gives 0) and saturate on
// overflow: Atoi and Atol to the 32-bit range (a Windows long has 32 bits),
// Atoi64 to the 64-bit range.
double Atof(std::string_view s);
int Atoi(std::string_view s);
std::int32_t Atol(std::string_view s);
std::int64_t Atoi64(std::string_view s);

// --- UTF-8 --------------------------------------------------------------------
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);
// Number of code points; each byte that does not belong to a valid sequence
// counts as one.
std::size_t CodePointCount(std::string_view s);

// --- code pages (iconv) ---------------------------------------------------------
// Bytes that cannot be converted become U+FFFD (to UTF-8) or '?' (to GBK);
// the rest of the text is converted.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
// Text read "as ANSI": valid UTF-8 stays as it is, anything else is GBK.
std::string AnsiToUtf8(std::string_view text);

std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 little-endian bytes (no byte-order mark expected; an odd last byte is
// dropped as U+FFFD).
std::string Utf16LeBytesToUtf8(std::string_view bytes);
std::string Utf8ToUtf16LeBytes(std::string_view utf8);

// The byte-order mark a file's bytes start with. "FF FE 00 00" is taken as
// the UTF-32 mark, not as UTF-16 followed by a null character.
enum class TextBom { None, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };
TextBom DetectBom(std::string_view bytes);
// The mark's bytes ("" for None).
std::string_view BomBytes(TextBom bom);
// The size of one code unit of the encoding the mark stands for (1, 2 or 4).
std::size_t CodeUnitSize(TextBom bom);

// The contents of a text file as UTF-8 without a byte-order mark: a UTF-8,
// UTF-16 or UTF-32 (LE/BE) mark decides the encoding, otherwise the bytes are
// read "as ANSI" (AnsiToUtf8).
std::string DecodeText(std::string_view bytes);
// Bytes (after any mark) of the encoding `bom` stands for, as UTF-8: None
// reads them "as ANSI", Utf8 keeps valid sequences and makes stray bytes
// U+FFFD, the others convert (what cannot be converted becomes U+FFFD).
std::string DecodeTextAs(std::string_view bytes, TextBom bom);
// UTF-8 text in the encoding `bom` stands for (None and Utf8: as it is),
// without a mark; nothing when the text is not valid UTF-8.
std::optional<std::string> EncodeTextAs(std::string_view utf8, TextBom bom);

}  // namespace qnstr
