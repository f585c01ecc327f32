/*
 * Turns the bytes of an uncompressed DIB into a DibImage with 32-bit pixels, rows top down. Both
 * public readers lead into ReadDib, which differs between them in where the bits start and whether
 * an AND mask follows. It first settles header, colour table and bit ranges against the buffer,
 * and only then decodes into a local image, so a refused bitmap leaves the caller's object
 * unchanged. For paletted images the indices are kept beside the finished colours, which is what
 * lets SetPaletteEntry recolour pixels afterwards.
 */
#include "platform/resource/bmp_reader.h"

#include "platform/core/byte_reader.h"

#include <cstdlib>
#include <optional>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;

// Bytes in one stored row, padded to a multiple of four: 5 pixels at 24 bits are 120 bits, (120 +
// 31) / 32 * 4 = 16 bytes.
std::size_t Stride(int width, int bitCount) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
}

// Reads the info header at infoOffset, the colour table after it and the bits. bitsOffset is
// where a file header puts the bits; a packed bitmap has them right after the colour table.
// An icon image's header height counts the AND mask, which follows the colour bits.
bool ReadDib(const ByteReader& r, std::size_t infoOffset, std::optional<std::size_t> bitsOffset,
             bool icon, DibImage& out) {
    if (!r.Has(infoOffset, kInfoHeaderSize)) {
        return false;
    }
    const std::uint32_t headerSize = r.U32(infoOffset);
    const std::int32_t width = r.I32(infoOffset + 4);
    const std::int32_t rawHeight = r.I32(infoOffset + 8);
    const std::uint16_t planes = r.U16(infoOffset + 12);
    const std::uint16_t bitCount = r.U16(infoOffset + 14);
    const std::uint32_t compression = r.U32(infoOffset + 16);
    const std::uint32_t colorsUsed = r.U32(infoOffset + 32);
    // A header longer than 40 bytes is accepted; its extra fields are skipped because the colour
    // table is looked for at infoOffset + headerSize.
    if (headerSize < kInfoHeaderSize || !r.Has(infoOffset, headerSize) || planes != 1 ||
        compression != kBiRgb) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        return false;
    }
    // These limits come before std::abs and the size products, so neither can overflow. An icon
    // may state twice the side limit because its height covers two bitmaps.
    if (width < 1 || width > kMaxDibSide || rawHeight == 0 || rawHeight < -kMaxDibSide ||
        rawHeight > (icon ? 2 : 1) * kMaxDibSide) {
        return false;
    }
    const bool topDown = rawHeight < 0;
    if (icon && (topDown || rawHeight % 2 != 0)) {
        return false;
    }
    const int height = icon ? rawHeight / 2 : std::abs(rawHeight);

    // Paletted images need a table entry for each index used; others may carry an unused table.
    const std::uint32_t maxColors = bitCount <= 8 ? 1u << bitCount : 256u;
    // A count of zero means a full table for paletted images, 16 entries at 4 bits, and no table
    // above 8 bits.
    const std::uint32_t colors = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? maxColors : 0);
    // Bounding the count first keeps colors * 4 at 1024 or less, so the 32-bit product cannot
    // wrap.
    if (colors > maxColors) {
        return false;
    }
    const std::size_t paletteOffset = infoOffset + headerSize;
    const std::size_t paletteEnd = paletteOffset + colors * 4;
    if (!r.Has(paletteOffset, colors * 4)) {
        return false;
    }
    const std::size_t bits = bitsOffset.value_or(paletteEnd);
    const std::size_t stride = Stride(width, bitCount);
    const std::size_t bitsSize = stride * static_cast<std::size_t>(height);
    // A gap between table and bits is allowed, an overlap is not.
    if (bits < paletteEnd || !r.Has(bits, bitsSize)) {
        return false;
    }
    // Mask rows have their own padding, independent of the colour depth: a 10-pixel row still
    // takes 4 bytes.
    const std::size_t maskStride = Stride(width, 1);
    if (icon && !r.Has(bits + bitsSize, maskStride * static_cast<std::size_t>(height))) {
        return false;
    }

    DibImage img;
    img.width = width;
    img.height = height;
    img.bitCount = bitCount;
    if (bitCount <= 8) {
        img.palette.resize(colors);
        for (std::uint32_t i = 0; i < colors; ++i) {
            // The table's fourth byte is dropped, leaving 0x00RRGGBB.
            img.palette[i] = r.U32(paletteOffset + i * 4) & 0x00FFFFFFu;
        }
        img.indices.resize(static_cast<std::size_t>(width) * height);
    }
    img.pixels.Resize(width, height);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = r.At(bits + static_cast<std::size_t>(row) * stride);
        // Bottom-up storage puts row 0 at y = height - 1.
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            if (bitCount <= 8) {
                const int perByte = 8 / bitCount;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0.
                const int shift = 8 - bitCount * (x % perByte + 1);
                const unsigned index = (src[x / perByte] >> shift) & ((1u << bitCount) - 1);
                // A table may be shorter than the depth permits, so an index can point past its
                // end.
                if (index >= colors) {
                    return false;
                }
                img.indices[static_cast<std::size_t>(y) * width + x] =
                    static_cast<std::uint8_t>(index);
                // First in storage order, which is the bottom left pixel of a bottom-up bitmap.
                if (row == 0 && x == 0) {
                    img.firstPixelIndex = static_cast<int>(index);
                }
                pixel = img.palette[index];
            } else {
                const std::uint8_t* p = src + static_cast<std::size_t>(x) * (bitCount / 8);
                // Stored as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
                pixel = static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
            }
            img.pixels.Set(x, y, pixel);
        }
    }
    if (icon) {
        img.mask.resize(static_cast<std::size_t>(width) * height);
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* src =
                r.At(bits + bitsSize + static_cast<std::size_t>(row) * maskStride);
            const int y = height - 1 - row;
            for (int x = 0; x < width; ++x) {
                img.mask[static_cast<std::size_t>(y) * width + x] =
                    ((src[x / 8] >> (7 - x % 8)) & 1) != 0;
            }
        }
    }
    out = std::move(img);
    return true;
}

} // namespace

bool ReadBmpFile(const std::uint8_t* data, std::size_t size, DibImage& out) {
    const ByteReader r(data, size);
    if (!r.Has(0, kFileHeaderSize) || r.U8(0) != 'B' || r.U8(1) != 'M') {
        return false;
    }
    // A file shorter than its header says has been cut off.
    const std::uint32_t fileSize = r.U32(2);
    if (fileSize > size) {
        return false;
    }
    return ReadDib(r, kFileHeaderSize, r.U32(10), false, out);
}

bool ReadIconDib(const std::uint8_t* data, std::size_t size, DibImage& out) {
    return ReadDib(ByteReader(data, size), 0, std::nullopt, true, out);
}

void SetPaletteEntry(DibImage& image, int index, std::uint32_t colour) {
    if (index < 0 || static_cast<std::size_t>(index) >= image.palette.size()) {
        return;
    }
    image.palette[index] = colour;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Matched by index and not by colour, so pixels of another entry with the same colour
            // stay as they are.
            if (image.indices[static_cast<std::size_t>(y) * image.width + x] == index) {
                image.pixels.Set(x, y, colour);
            }
        }
    }
}
