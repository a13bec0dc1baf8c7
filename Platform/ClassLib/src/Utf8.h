// UTF-8 decoding shared by the text helpers (internal).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qnstr::utf8 {

// Decodes the strict UTF-8 sequence at s[pos]. On success stores the code
// point and the sequence length and answers true; otherwise answers false
// (the byte at pos belongs to no valid sequence).
bool DecodeAt(std::string_view s, std::size_t pos, char32_t& cp, std::size_t& len) noexcept;

// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void Append(std::string& out, char32_t cp);

}  // namespace qnstr::utf8
