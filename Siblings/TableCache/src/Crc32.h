// CRC-32 (the polynomial of zlib and PNG) for the byte-block form.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qntc {

std::uint32_t Crc32(const unsigned char* data, std::size_t length);

}  // namespace qntc
