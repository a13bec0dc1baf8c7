/*
 * Computes a CRC-32 with one table lookup per byte; the table is built once, on the first call.
 */
#include "Crc32.h"

#include <array>

namespace qntc {

namespace {

std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t Crc32(const unsigned char* data, std::size_t length)
{
    static const std::array<std::uint32_t, 256> table = MakeTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    // Undoing the all-ones start value means that an empty block gives 0.
    return c ^ 0xFFFFFFFFu;
}

}  // namespace qntc
