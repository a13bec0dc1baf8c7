// UTF-8 checks, and conversions between UTF-8, GBK and UTF-16 over iconv.
#include "ClassLib/StrUtil.h"
#include "Utf8.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qnstr {

namespace utf8 {

// Reads one code point at pos. cp and len are written only on success, so a caller must choose its
// own step after false; the loops here advance by one byte. For E4 B8 AD, v goes 0x4, 0x138,
// 0x4E2D, and len is 3.
bool DecodeAt(std::string_view s, std::size_t pos, char32_t& cp, std::size_t& len) noexcept
{
    if (pos >= s.size())
        return false;
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
        return true;
    }
    std::size_t n;
    char32_t v, min;
    // C0 and C1 could only start overlong forms, and F5 and above would pass U+10FFFF, so those
    // lead bytes are refused along with lone continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2; v = b0 & 0x1F; min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3; v = b0 & 0x0F; min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4; v = b0 & 0x07; min = 0x10000;
    } else {
        return false;
    }
    if (pos + n > s.size())
        return false;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80)
            return false;
        v = (v << 6) | (b & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 gives 0, below min 0x800; ED A0 80 gives
    // the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return false;
    cp = v;
    len = n;
    return true;
}

// Writes cp in its shortest form, so U+00E9 becomes C3 A9. A surrogate or a value above U+10FFFF
// becomes U+FFFD, which keeps the appended bytes valid.
void Append(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace utf8

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// How many input bytes to give up on when iconv rejects the input at `pos`.
using SkipFn = std::size_t (*)(std::string_view in, std::size_t pos);

// One byte only: the byte after a bad GBK byte may be good text and gets its own try.
std::size_t SkipOneByte(std::string_view, std::size_t) { return 1; }
// Skips a whole unit, for instance an unpaired surrogate, so that the following units stay
// aligned; at an odd end it takes the one byte left.
std::size_t SkipUtf16Unit(std::string_view in, std::size_t pos)
{
    return in.size() - pos >= 2 ? 2 : in.size() - pos;
}
// A valid character the target lacks is skipped whole, so it leaves one replacement rather than
// one for each of its bytes.
std::size_t SkipUtf8Char(std::string_view in, std::size_t pos)
{
    char32_t cp;
    std::size_t len;
    return utf8::DecodeAt(in, pos, cp, len) ? len : 1;
}

// Owns one iconv descriptor. Copying is deleted because two owners would close it twice.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; input iconv rejects is skipped (skip decides how
    // much) and stands as `replacement` in the output.
    std::string Run(std::string_view in, SkipFn skip, std::string_view replacement)
    {
        std::string out;
        if (!Ok()) {
            // No converter (should not happen with glibc): keep the bytes.
            return std::string(in);
        }
        // Only a first guess: GBK to UTF-8 fits, since two bytes become at most three, while ASCII
        // to UTF-32 needs four times the input and grows through E2BIG below.
        out.resize(in.size() * 2 + 16);
        std::size_t inPos = 0, outPos = 0;
        // Puts the descriptor into its initial shift state before any input is read.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inPos < in.size()) {
            char* src = const_cast<char*>(in.data() + inPos);
            std::size_t srcLeft = in.size() - inPos;
            char* dst = out.data() + outPos;
            std::size_t dstLeft = out.size() - outPos;
            const std::size_t rc = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            // iconv has moved src and dst past what it converted, even when it fails. Positions
            // are kept as offsets because a resize may move the buffer; the pointers are rebuilt
            // on each pass.
            inPos = in.size() - srcLeft;
            outPos = out.size() - dstLeft;
            if (rc != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG) {
                // Output converted so far survives the resize, and the loop resumes at the first
                // unconverted input byte.
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (incomplete input at the end).
            if (out.size() - outPos < replacement.size() + 8)
                out.resize(out.size() * 2 + replacement.size());
            // The replacement is copied as it is, so it must already be in the target encoding.
            std::memcpy(out.data() + outPos, replacement.data(), replacement.size());
            outPos += replacement.size();
            // inPos stands at the start of the rejected sequence. Advancing by at least one byte
            // guarantees that the loop ends.
            inPos += std::max<std::size_t>(1, skip(in, inPos));
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        }
        // Flush any shift state.
        for (;;) {
            // A null input with a real output buffer makes iconv write any closing shift sequence;
            // E2BIG here again means grow and retry.
            char* dst = out.data() + outPos;
            std::size_t dstLeft = out.size() - outPos;
            const std::size_t rc = iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
            outPos = out.size() - dstLeft;
            if (rc != static_cast<std::size_t>(-1) || errno != E2BIG)
                break;
            out.resize(out.size() * 2);
        }
        // Cuts off the unused part of the working buffer.
        out.resize(outPos);
        return out;
    }

private:
    iconv_t m_cd;
};

// Opens a descriptor for each call, so calls share no conversion state. Empty input returns before
// iconv is opened.
std::string Convert(const char* to, const char* from, std::string_view in, SkipFn skip,
                    std::string_view replacement)
{
    if (in.empty())
        return {};
    Converter conv(to, from);
    return conv.Run(in, skip, replacement);
}

// Valid UTF-8 with every stray byte replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t cp;
        std::size_t len;
        if (utf8::DecodeAt(s, pos, cp, len)) {
            out.append(s.substr(pos, len));
            pos += len;
        } else {
            out.append(kReplacementUtf8);
            ++pos;
        }
    }
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view s)
{
    for (std::size_t pos = 0; pos < s.size();) {
        const auto b = static_cast<unsigned char>(s[pos]);
        // ASCII bytes are passed without a full decode.
        if (b < 0x80) {
            ++pos;
            continue;
        }
        char32_t cp;
        std::size_t len;
        if (!utf8::DecodeAt(s, pos, cp, len))
            return false;
        pos += len;
    }
    return true;
}

// Shares DecodeAt's rules, so 41 FF 42 counts as 3: the stray FF is one.
std::size_t CodePointCount(std::string_view s)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < s.size(); ++count) {
        char32_t cp;
        std::size_t len;
        pos += utf8::DecodeAt(s, pos, cp, len) ? len : 1;
    }
    return count;
}

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert("UTF-8", "GBK", gbk, &SkipOneByte, kReplacementUtf8);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert("GBK", "UTF-8", utf8, &SkipUtf8Char, "?");
}

// The whole text is judged at once: a single invalid sequence sends all of it through GBK. D6 D0
// fails as UTF-8, because D0 is no continuation byte, and is read as GBK, giving E4 B8 AD.
std::string AnsiToUtf8(std::string_view text)
{
    return IsValidUtf8(text) ? std::string(text) : GbkToUtf8(text);
}

std::string Utf16LeBytesToUtf8(std::string_view bytes)
{
    return Convert("UTF-8", "UTF-16LE", bytes, &SkipUtf16Unit, kReplacementUtf8);
}

std::string Utf8ToUtf16LeBytes(std::string_view utf8)
{
    // U+FFFD in UTF-16LE.
    return Convert("UTF-16LE", "UTF-8", utf8, &SkipUtf8Char, std::string_view("\xFD\xFF", 2));
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string bytes;
    bytes.reserve(utf16.size() * 2);
    for (char16_t u : utf16) {
        // Low byte first whatever the host's byte order, to match the UTF-16LE name given to
        // iconv.
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return Utf16LeBytesToUtf8(bytes);
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    const std::string bytes = Utf8ToUtf16LeBytes(utf8);
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The unsigned casts stop a byte of 0x80 or more from sign-extending into the other half;
        // 2D 4E gives 0x4E2D.
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return out;
}

TextBom DetectBom(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return TextBom::Utf8;
    // Must come before the UTF-16LE test, whose FF FE is a prefix of this mark. The explicit
    // length keeps the zero bytes, at which a plain literal would end.
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)))
        return TextBom::Utf32Le;
    if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return TextBom::Utf32Be;
    if (bytes.starts_with("\xFF\xFE"))
        return TextBom::Utf16Le;
    if (bytes.starts_with("\xFE\xFF"))
        return TextBom::Utf16Be;
    return TextBom::None;
}

std::string_view BomBytes(TextBom bom)
{
    switch (bom) {
    case TextBom::Utf8: return "\xEF\xBB\xBF";
    case TextBom::Utf16Le: return "\xFF\xFE";
    case TextBom::Utf16Be: return "\xFE\xFF";
    // Length 4 is spelled out because of the embedded zero bytes; DecodeText strips as many bytes
    // as this view holds.
    case TextBom::Utf32Le: return std::string_view("\xFF\xFE\0\0", 4);
    case TextBom::Utf32Be: return std::string_view("\0\0\xFE\xFF", 4);
    case TextBom::None: break;
    }
    return {};
}

std::size_t CodeUnitSize(TextBom bom)
{
    switch (bom) {
    case TextBom::Utf16Le:
    case TextBom::Utf16Be: return 2;
    case TextBom::Utf32Le:
    case TextBom::Utf32Be: return 4;
    default: return 1;
    }
}

namespace {

// The iconv name of a wide encoding, null for the byte encodings.
const char* WideCharset(TextBom bom)
{
    switch (bom) {
    case TextBom::Utf16Le: return "UTF-16LE";
    case TextBom::Utf16Be: return "UTF-16BE";
    case TextBom::Utf32Le: return "UTF-32LE";
    case TextBom::Utf32Be: return "UTF-32BE";
    default: return nullptr;
    }
}

// Steps by whole four-byte units to stay aligned, or by what is left at a truncated end.
std::size_t SkipUtf32Unit(std::string_view in, std::size_t pos)
{
    return std::min<std::size_t>(4, in.size() - pos);
}

}  // namespace

std::string DecodeTextAs(std::string_view bytes, TextBom bom)
{
    switch (bom) {
    case TextBom::None: return AnsiToUtf8(bytes);
    case TextBom::Utf8: return SanitizeUtf8(bytes);
    default: break;
    }
    // Only the wide encodings get here, so WideCharset answers a name and not null.
    const SkipFn skip = CodeUnitSize(bom) == 2 ? &SkipUtf16Unit : &SkipUtf32Unit;
    return Convert("UTF-8", WideCharset(bom), bytes, skip, kReplacementUtf8);
}

std::optional<std::string> EncodeTextAs(std::string_view utf8, TextBom bom)
{
    // Checked before the encoding is looked at, so invalid text is refused even for None and Utf8,
    // where it would otherwise be copied unchanged.
    if (!IsValidUtf8(utf8))
        return std::nullopt;
    const char* charset = WideCharset(bom);
    if (!charset)
        return std::string(utf8);
    // The charset names state the byte order, so iconv writes no mark of its own.
    return Convert(charset, "UTF-8", utf8, &SkipUtf8Char, {});
}

std::string DecodeText(std::string_view bytes)
{
    // BomBytes is empty for None, so unmarked text is passed on whole.
    const TextBom bom = DetectBom(bytes);
    return DecodeTextAs(bytes.substr(BomBytes(bom).size()), bom);
}

}  // namespace qnstr
