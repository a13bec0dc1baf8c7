// Trimming, splitting, searching, parts and case of UTF-8 text.
#include "ClassLib/StrUtil.h"
#include "Utf8.h"

#include <algorithm>
#include <climits>

namespace qnstr {

namespace detail {

// Rewrites the Microsoft size prefixes to standard ones: "%05I64d" becomes "%05lld", and "%I32u"
// becomes "%u", since int already has 32 bits.
std::string TranslateFormat(std::string_view format)
{
    if (format.find("%") == std::string_view::npos || format.find("I") == std::string_view::npos)
        return std::string(format);
    std::string out;
    out.reserve(format.size() + 4);
    for (std::size_t i = 0; i < format.size(); ++i) {
        out += format[i];
        if (format[i] != '%')
            continue;
        // Both signs are copied and skipped together, so the second cannot start a conversion:
        // "%%I64d" stays as it is.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Copy flags, width and precision, then rewrite an I64 / I32 modifier.
        std::size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789.*").find(format[j]) !=
                                        std::string_view::npos)
            out += format[j++];
        if (format.substr(j).starts_with("I64")) {
            out += "ll";
            j += 3;
        } else if (format.substr(j).starts_with("I32")) {
            j += 3;
        }
        // The loop's ++i then lands on the conversion letter, which is copied as ordinary text. In
        // "%I64d" j ends at 4, i becomes 3 and the next pass copies 'd'.
        i = j - 1;
    }
    return out;
}

}  // namespace detail

namespace {

// A unit of text for trimming by character: a code point, or a stray byte
// (kept apart from code points by an offset above U+10FFFF).
constexpr char32_t kStrayByte = 0x110000;

// Needs pos < s.size(). A byte that does not decode becomes a unit of length 1, so callers always
// advance; 0xFF gives 0x1100FF, which equals no code point.
char32_t UnitAt(std::string_view s, std::size_t pos, std::size_t& len)
{
    char32_t cp;
    if (utf8::DecodeAt(s, pos, cp, len))
        return cp;
    len = 1;
    return kStrayByte + static_cast<unsigned char>(s[pos]);
}

// The unit that ends at `end` (end > 0).
char32_t UnitBefore(std::string_view s, std::size_t end, std::size_t& len)
{
    // A UTF-8 sequence has at most four bytes, so the lead byte is looked for no further back.
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
        const auto b = static_cast<unsigned char>(s[end - back]);
        if ((b & 0xC0) == 0x80)
            continue;  // continuation byte: look further back
        std::size_t n;
        char32_t cp = UnitAt(s, end - back, n);
        // The sequence must end exactly at `end`. For E5 A2 99 80 the lead is found at back 4 but
        // decodes to 3 bytes, so the final 80 is taken as a stray byte.
        if (n == back) {
            len = n;
            return cp;
        }
        break;
    }
    len = 1;
    return kStrayByte + static_cast<unsigned char>(s[end - 1]);
}

std::vector<char32_t> UnitsOf(std::string_view set)
{
    std::vector<char32_t> units;
    for (std::size_t pos = 0; pos < set.size();) {
        std::size_t len;
        units.push_back(UnitAt(set, pos, len));
        pos += len;
    }
    return units;
}

// The range covers tab, line feed, vertical tab, form feed and carriage return; U+3000 is the
// ideographic space of CJK text. The no-break space U+00A0 is not trimmed.
bool IsWhite(char32_t u)
{
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x3000;
}

template <class Pred>
std::size_t LeftEdge(std::string_view s, Pred inSet)
{
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t len;
        if (!inSet(UnitAt(s, pos, len)))
            break;
        pos += len;
    }
    return pos;
}

// Never goes left of begin. When LeftEdge has consumed the whole text, begin equals the size and
// the caller's length comes out as 0 instead of wrapping.
template <class Pred>
std::size_t RightEdge(std::string_view s, std::size_t begin, Pred inSet)
{
    std::size_t end = s.size();
    while (end > begin) {
        std::size_t len;
        if (!inSet(UnitBefore(s, end, len)))
            break;
        end -= len;
    }
    return end;
}

// An empty set matches nothing, so trimming with it returns the text unchanged.
struct InSet {
    std::vector<char32_t> units;
    bool operator()(char32_t u) const
    {
        return std::find(units.begin(), units.end(), u) != units.end();
    }
};

// Only ASCII letters change. Bytes of multi-byte UTF-8 characters are all 0x80 or above and pass
// through, so folding byte by byte keeps them intact.
unsigned char FoldLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
unsigned char FoldUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

// The sign is tested before the cast; otherwise -1 would turn into a huge size and select
// everything.
std::size_t ClampCount(int count, std::size_t limit)
{
    return count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), limit);
}

}  // namespace

std::string Trim(std::string_view s)
{
    const std::size_t b = LeftEdge(s, IsWhite);
    return std::string(s.substr(b, RightEdge(s, b, IsWhite) - b));
}
std::string TrimLeft(std::string_view s) { return std::string(s.substr(LeftEdge(s, IsWhite))); }
std::string TrimRight(std::string_view s) { return std::string(s.substr(0, RightEdge(s, 0, IsWhite))); }

std::string Trim(std::string_view s, std::string_view set)
{
    const InSet in{UnitsOf(set)};
    const std::size_t b = LeftEdge(s, in);
    return std::string(s.substr(b, RightEdge(s, b, in) - b));
}
std::string TrimLeft(std::string_view s, std::string_view set)
{
    return std::string(s.substr(LeftEdge(s, InSet{UnitsOf(set)})));
}
std::string TrimRight(std::string_view s, std::string_view set)
{
    return std::string(s.substr(0, RightEdge(s, 0, InSet{UnitsOf(set)})));
}
// The view refers to the parameter c, which lives until the call returns. The set overload then
// compares whole units, so a byte from 0x80 up matches only a stray byte, not part of a character.
std::string Trim(std::string_view s, char c) { return Trim(s, std::string_view(&c, 1)); }
std::string TrimLeft(std::string_view s, char c) { return TrimLeft(s, std::string_view(&c, 1)); }
std::string TrimRight(std::string_view s, char c) { return TrimRight(s, std::string_view(&c, 1)); }

// With keepEmpty, "a,,b" split at "," gives "a", "" and "b", and an empty text gives one empty
// part; without it the empty parts are dropped.
std::vector<std::string> Split(std::string_view s, std::string_view sep, bool keepEmpty)
{
    std::vector<std::string> parts;
    auto add = [&](std::string_view part) {
        if (keepEmpty || !part.empty())
            parts.emplace_back(part);
    };
    // An empty separator would be found at start again and again without moving on, so the text is
    // returned as a single part.
    if (sep.empty()) {
        add(s);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = s.find(sep, start);
        if (hit == std::string_view::npos) {
            add(s.substr(start));
            return parts;
        }
        add(s.substr(start, hit - start));
        start = hit + sep.size();
    }
}

// Undoes Split for the same non-empty separator, provided the empty parts were kept.
std::string Join(const std::vector<std::string>& parts, std::string_view sep)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += sep;
        out += parts[i];
    }
    return out;
}

// Positions are byte offsets, not characters. A start equal to the size is allowed, so an empty
// sub is found at the end: Find("abc", "", 3) gives 3.
int Find(std::string_view s, std::string_view sub, int start)
{
    if (start < 0)
        start = 0;
    if (static_cast<std::size_t>(start) > s.size())
        return -1;
    const std::size_t hit = s.find(sub, static_cast<std::size_t>(start));
    return hit == std::string_view::npos ? -1 : static_cast<int>(hit);
}

int Find(std::string_view s, char c, int start) { return Find(s, std::string_view(&c, 1), start); }

int ReverseFind(std::string_view s, char c)
{
    const std::size_t hit = s.rfind(c);
    return hit == std::string_view::npos ? -1 : static_cast<int>(hit);
}

int FindOneOf(std::string_view s, std::string_view set)
{
    const std::size_t hit = s.find_first_of(set);
    return hit == std::string_view::npos ? -1 : static_cast<int>(hit);
}

// Scans the original text and collects the result apart, so inserted text is not searched again
// and replacing "a" with "aa" ends. Matches do not overlap: "aa" to "b" turns "aaa" into "ba" and
// returns 1.
int Replace(std::string& s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return 0;
    int count = 0;
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t hit = s.find(from, start);
        if (hit == std::string::npos)
            break;
        out.append(s, start, hit - start);
        out.append(to);
        start = hit + from.size();
        ++count;
    }
    // Without a hit s is left untouched, and the copy of its tail is spared.
    if (count) {
        out.append(s, start, std::string::npos);
        s = std::move(out);
    }
    return count;
}

std::string Replaced(std::string_view s, std::string_view from, std::string_view to)
{
    std::string out(s);
    Replace(out, from, to);
    return out;
}

// Counts bytes, as Right and Mid do, so a cut may fall inside a multi-byte character.
std::string Left(std::string_view s, int count) { return std::string(s.substr(0, ClampCount(count, s.size()))); }

std::string Right(std::string_view s, int count)
{
    const std::size_t n = ClampCount(count, s.size());
    return std::string(s.substr(s.size() - n));
}

std::string Mid(std::string_view s, int first)
{
    const std::size_t f = ClampCount(first, s.size());
    return std::string(s.substr(f));
}

std::string Mid(std::string_view s, int first, int count)
{
    // As the class library: a negative start counts from 0 and shortens
    // nothing; the count is clamped to what is left.
    const std::size_t f = ClampCount(first, s.size());
    return std::string(s.substr(f, ClampCount(count, s.size() - f)));
}

// Folds to lower case, which decides the order against the signs between 'Z' and 'a': '_' sorts
// before any letter. The bytes compare as unsigned, so non-ASCII text sorts after ASCII, and a
// prefix sorts before the longer text.
int CompareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char ca = FoldLower(static_cast<unsigned char>(a[i]));
        const unsigned char cb = FoldLower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::string& MakeUpper(std::string& s)
{
    for (char& c : s)
        c = static_cast<char>(FoldUpper(static_cast<unsigned char>(c)));
    return s;
}

std::string& MakeLower(std::string& s)
{
    for (char& c : s)
        c = static_cast<char>(FoldLower(static_cast<unsigned char>(c)));
    return s;
}

std::string ToUpper(std::string_view s)
{
    std::string out(s);
    return MakeUpper(out);
}

std::string ToLower(std::string_view s)
{
    std::string out(s);
    return MakeLower(out);
}

// A single pass over the input, so the '&' of an inserted entity is not escaped again. Text that
// already holds "&lt;" becomes "&amp;lt;".
std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace qnstr
