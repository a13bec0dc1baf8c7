// Reading .bmp and .ico files into bitmaps, and scaling them.
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "GdiCore.h"

namespace qnui::detail {

namespace {

// Decodes .bmp and .ico bytes held in memory into rows of 0xRRGGBB pixels, top row first, and
// resizes the result. DecodeBmp and DecodeIco check the outer container, find where the picture
// starts and hand it to DecodeDib, or to DecodePng when an icon entry holds PNG data. Both
// decoders check sizes before they write to the output, so a refused picture leaves it as it was.
// Alpha and icon masks are dropped on the way. This limit applies to each side of a decoded
// picture.
constexpr int kMaxSide = 16384;

// Builds the number from its lowest byte up, so the result doesn't depend on the machine's byte
// order: 28 00 00 00 gives 40. There is no bounds check here; the caller must have made sure that
// four bytes exist at the position.
std::uint32_t U32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

std::uint16_t U16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

// A device-independent bitmap at `dib` (header first); the pixels start at
// `pixels` (0: right after the palette). rowsOverride halves the icon's
// doubled height.
bool DecodeDib(const std::string& b, std::size_t dib, std::size_t pixels, bool icon, BitmapData& out)
{
    // The fixed fields read below end at byte 36 of the header, so this one check covers them all.
    if (dib + 40 > b.size()) return false;
    std::uint32_t headerSize = U32(b, dib);
    if (headerSize < 40 || dib + headerSize > b.size()) return false;
    auto width = static_cast<std::int32_t>(U32(b, dib + 4));
    auto height = static_cast<std::int32_t>(U32(b, dib + 8));
    int bpp = U16(b, dib + 14);
    std::uint32_t compression = U32(b, dib + 16);
    std::uint32_t colorsUsed = U32(b, dib + 32);
    // INT_MIN has no positive counterpart: no picture has that height.
    if (height == std::numeric_limits<std::int32_t>::min()) return false;
    // A negative height means that the rows are stored top first; a positive one means bottom
    // first.
    bool topDown = height < 0;
    if (topDown) height = -height;
    // An icon's header counts the colour rows plus an equally tall mask, so 64 means a 32-row
    // picture. The mask rows are not read.
    if (icon) height /= 2;
    // Checked after the sign and the halving are settled. With both sides at most 16384, the
    // stride and pixel counts below stay small enough for their types.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (compression != 0 && !(compression == 3 && (bpp == 16 || bpp == 32))) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;

    // With a 40-byte header, compression 3 puts three 4-byte colour masks between header and
    // palette; a longer header already includes them.
    std::size_t paletteAt = dib + headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
    // Zero colours used stands for a full palette: 16 entries at 4 bits, 256 at 8. Deeper pictures
    // get none, as their pixels hold the colour themselves.
    std::size_t paletteCount = bpp <= 8 ? (colorsUsed ? colorsUsed : (1u << bpp)) : 0;
    if (paletteCount > 256) return false;
    if (paletteAt + paletteCount * 4 > b.size()) return false;
    std::vector<std::uint32_t> palette(paletteCount);
    for (std::size_t i = 0; i < paletteCount; ++i) {
        std::size_t p = paletteAt + i * 4;
        // Entries are stored blue, green, red, then an unused byte: 10 20 30 00 becomes 0x302010.
        palette[i] = static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 2])) << 16 |
                     static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 1])) << 8 |
                     static_cast<unsigned char>(b[p]);
    }
    if (pixels == 0) pixels = paletteAt + paletteCount * 4;
    // Rows are padded to a multiple of four bytes. Ten pixels at 24 bits need 30 bytes: (240 + 31)
    // / 32 is 8, times 4 gives 32.
    std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    // This covers every pixel read in the loops below, which have no checks of their own.
    if (pixels + stride * height > b.size()) return false;

    out.width = width;
    out.height = height;
    out.bitsPerPixel = bpp;
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (int row = 0; row < height; ++row) {
        // In a bottom-up picture of three rows, output row 0 comes from stored row 2.
        std::size_t src = pixels + stride * static_cast<std::size_t>(topDown ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = 0;
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                std::size_t bit = static_cast<std::size_t>(x) * bpp;
                unsigned byte = static_cast<unsigned char>(b[src + bit / 8]);
                // The leftmost pixel sits in the highest bits. At 4 bits, byte 0xA3 gives index 10
                // for x = 0 (shift 4) and 3 for x = 1 (shift 0).
                unsigned index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // A short palette can leave an index without an entry; such a pixel turns black.
                c = index < palette.size() ? palette[index] : 0;
                break;
            }
            case 16: {
                unsigned v = U16(b, src + x * 2);
                // Each 5-bit channel is stretched to 8 bits, so 31 becomes 255 and 16 becomes 131.
                c = ((v >> 10) & 31) * 255 / 31 << 16 | ((v >> 5) & 31) * 255 / 31 << 8 | (v & 31) * 255 / 31;
                break;
            }
            case 24:
            case 32: {
                // At 32 bits the step is four bytes, but only the first three are used.
                std::size_t p = src + static_cast<std::size_t>(x) * (bpp / 8);
                c = static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 2])) << 16 |
                    static_cast<std::uint32_t>(static_cast<unsigned char>(b[p + 1])) << 8 |
                    static_cast<unsigned char>(b[p]);
                break;
            }
            }
            out.pixels[static_cast<std::size_t>(row) * width + x] = c;
        }
    }
    return true;
}

// The read position inside the file's bytes, kept between calls of ReadPng. The bytes are borrowed
// and must outlive the decoding; end is one past the picture's last byte.
struct PngReader {
    const std::string* bytes;
    std::size_t at;
    std::size_t end;
};

// Cairo calls this repeatedly for the next piece of the stream. A request is met in full or
// refused, and a refusal makes the surface report an error in DecodePng.
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length)
{
    auto* r = static_cast<PngReader*>(closure);
    if (r->at + length > r->end) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

bool DecodePng(const std::string& b, std::size_t at, std::size_t size, BitmapData& out)
{
    PngReader reader{&b, at, at + size};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    // Cairo reports failure through the surface's status and not with a null pointer, so the
    // surface is destroyed on both paths.
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        // Cairo requires a flush before its pixel memory is read directly.
        cairo_surface_flush(s);
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        ok = w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && data;
        if (ok) {
            out.width = w;
            out.height = h;
            out.bitsPerPixel = 32;
            out.pixels.resize(static_cast<std::size_t>(w) * h);
            for (int y = 0; y < h; ++y) {
                // Rows are found by the surface's stride, which may be larger than four bytes
                // times the width.
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
                // Clears the top byte, where cairo's 32-bit formats keep alpha; a fully
                // transparent pixel therefore comes out black.
                for (int x = 0; x < w; ++x) out.pixels[static_cast<std::size_t>(y) * w + x] = row[x] & 0xFFFFFF;
            }
        }
    }
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

// The 14-byte file header comes before the picture header, and byte 10 holds the position of the
// pixels.
bool DecodeBmp(const std::string& b, BitmapData& out)
{
    if (b.size() < 14 + 40 || b[0] != 'B' || b[1] != 'M') return false;
    std::uint32_t offset = U32(b, 10);
    if (offset >= b.size()) return false;
    return DecodeDib(b, 14, offset, false, out);
}

// Picks the first entry exactly as wide as wanted, otherwise the widest one. With widths 16, 48
// and 32, asking for 24 gives 48, and the caller scales it. Among equally wide entries the first
// wins.
bool DecodeIco(const std::string& b, int wantWidth, BitmapData& out)
{
    if (b.size() < 6 || U16(b, 0) != 0) return false;
    std::uint16_t type = U16(b, 2), count = U16(b, 4);
    if ((type != 1 && type != 2) || count == 0 || 6 + 16u * count > b.size()) return false;
    int best = -1, bestWidth = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t e = 6 + 16u * i;
        int w = static_cast<unsigned char>(b[e]);
        // The width has only one byte, so 256 is stored as 0.
        if (w == 0) w = 256;
        if (wantWidth > 0 && w == wantWidth) {
            best = i;
            break;
        }
        if (w > bestWidth) {
            bestWidth = w;
            best = i;
        }
    }
    // best is a real index here: count is not zero and each width is at least 1, so the first
    // entry was taken at the latest.
    std::size_t e = 6 + 16u * best;
    std::uint32_t size = U32(b, e + 8), offset = U32(b, e + 12);
    // Comparing with the space left avoids adding the two 32-bit values, whose sum could wrap
    // around.
    if (offset >= b.size() || size > b.size() - offset) return false;
    if (size >= 8 && std::memcmp(b.data() + offset, "\x89PNG", 4) == 0) return DecodePng(b, offset, size, out);
    return DecodeDib(b, offset, 0, true, out);
}

// Takes the nearest source pixel without blending: going from 2 rows to 4 reads rows 0, 0, 1, 1. A
// target side of zero or less returns an unchanged copy, and a bitmap without pixels only gets the
// new size.
BitmapData Scaled(const BitmapData& in, int width, int height)
{
    if ((width == in.width && height == in.height) || width <= 0 || height <= 0) return in;
    BitmapData out;
    out.width = width;
    out.height = height;
    out.bitsPerPixel = in.bitsPerPixel;
    if (!in.pixels.empty() && in.width > 0 && in.height > 0) {
        out.pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.pixels[static_cast<std::size_t>(y) * width + x] =
                    in.pixels[static_cast<std::size_t>(y * in.height / height) * in.width + x * in.width / width];
    }
    return out;
}

}  // namespace qnui::detail
