// Base64 (RFC 4648, with padding) for blob cells in the XML form.
#pragma once

#include <string>
#include <string_view>

namespace qntc {

std::string Base64Encode(std::string_view bytes);
// Strict: the standard alphabet, length a multiple of 4, padding only at the
// end, no white space. false for anything else.
bool Base64Decode(std::string_view text, std::string& bytes);

}  // namespace qntc
