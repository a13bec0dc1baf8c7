/*
 * Turns bytes into padded Base64 text and back, carrying three bytes as four characters through
 * one 24-bit value. The encoder indexes the alphabet and the decoder inverts it by character
 * ranges, so the two must agree. Decoding builds its result aside and hands it over only on
 * success, so a refused text leaves the caller's bytes as they were.
 */
#include "Base64.h"

namespace qntc {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the casts, a byte from 0x80 up would sign-extend where char is signed and
        // overwrite its neighbours' bits.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64Decode(std::string_view text, std::string& bytes)
{
    if (text.size() % 4 != 0)
        return false;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        // Only the last group may be padded. Any other '=' reaches Sextet and is refused, as in
        // "A===".
        if (last && text[i + 3] == '=')
            pad = text[i + 2] == '=' ? 2 : 1;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int s = 0;
            if (k >= 4 - pad) {
                if (c != '=')
                    return false;
            } else if ((s = Sextet(c)) < 0) {
                return false;
            }
            v = v << 6 | static_cast<unsigned>(s);
        }
        // The bits that padding drops must be zero (canonical form).
        if ((pad == 1 && (v & 0xFF)) || (pad == 2 && (v & 0xFFFF)))
            return false;
        // "QQ==" gives 0x410000 and so the one byte 'A'; "QR==" gives 0x411000 and was refused
        // above.
        out += static_cast<char>(v >> 16 & 0xFF);
        if (pad < 2)
            out += static_cast<char>(v >> 8 & 0xFF);
        if (pad < 1)
            out += static_cast<char>(v & 0xFF);
    }
    bytes = std::move(out);
    return true;
}

}  // namespace qntc
