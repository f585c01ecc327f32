/*
 * Decodes an icon or cursor file by walking its directory and handing each entry's byte range to
 * ReadIconDib. The results gather in a local IconObject that replaces the caller's only at the
 * end, so one bad image refuses the whole file. For cursors, one suitable image is also packed
 * into the two bit masks of CursorImage.
 */
#include "platform/resource/ico_reader.h"

#include "platform/core/byte_reader.h"
#include "platform/resource/bmp_reader.h"

namespace {

constexpr std::size_t kDirHeaderSize = 6;
constexpr std::size_t kDirEntrySize = 16;
constexpr std::uint16_t kTypeIcon = 1;
constexpr std::uint16_t kTypeCursor = 2;
constexpr int kCursorSide = 32;

// Light means an average channel of 128 or more: 0x808080 sums to 384 and passes, 0x7F7F7F sums to
// 381 and does not.
bool IsLight(std::uint32_t pixel) {
    const unsigned sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF);
    return sum >= 3 * 128;
}

// The backends' cursor format: the AND mask as stored, and the colour as the XOR bit (white on).
CursorImage ToCursorImage(const DibImage& dib, int hotX, int hotY) {
    // Both masks start at zero and bits are only added. The loops index a full 32x32 image, so the
    // caller must have checked that size.
    CursorImage c{};
    for (int y = 0; y < kCursorSide; ++y) {
        for (int x = 0; x < kCursorSide; ++x) {
            const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            // Four bytes a row, leftmost pixel in the high bit: x = 10, y = 1 lands in byte 5, bit
            // 0x20.
            const std::size_t byte = static_cast<std::size_t>(y) * 4 + x / 8;
            if (dib.mask[static_cast<std::size_t>(y) * kCursorSide + x]) {
                c.andMask[byte] |= bit;
            }
            if (IsLight(dib.pixels.At(x, y))) {
                c.xorMask[byte] |= bit;
            }
        }
    }
    c.hotX = hotX;
    c.hotY = hotY;
    return c;
}

} // namespace

bool ReadIconFile(const std::uint8_t* data, std::size_t size, IconObject& out) {
    const ByteReader r(data, size);
    if (!r.Has(0, kDirHeaderSize) || r.U16(0) != 0) {
        return false;
    }
    const std::uint16_t type = r.U16(2);
    const std::uint16_t count = r.U16(4);
    if ((type != kTypeIcon && type != kTypeCursor) || count == 0 ||
        !r.Has(kDirHeaderSize, count * kDirEntrySize)) {
        return false;
    }
    IconObject icon;
    icon.isCursor = type == kTypeCursor;
    bool haveCursorImage = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kDirHeaderSize + i * kDirEntrySize;
        // The size is stored in one byte, where 0 stands for 256.
        const int width = r.U8(entry) == 0 ? 256 : r.U8(entry);
        const int height = r.U8(entry + 1) == 0 ? 256 : r.U8(entry + 1);
        const std::uint32_t bytes = r.U32(entry + 8);
        const std::uint32_t offset = r.U32(entry + 12);
        DibImage dib;
        if (bytes == 0 || !r.Has(offset, bytes) || !ReadIconDib(r.At(offset), bytes, dib) ||
            dib.width != width || dib.height != height) {
            return false;
        }
        if (icon.isCursor) {
            // A cursor's entry holds the hot spot where an icon's holds planes and depth.
            const int hotX = r.U16(entry + 4);
            const int hotY = r.U16(entry + 6);
            // Checked for each cursor image, including those not chosen for display.
            if (hotX >= width || hotY >= height) {
                return false;
            }
            // This must run before the moves below, since ToCursorImage reads dib's pixels and
            // mask.
            if (!haveCursorImage && dib.bitCount == 1 && width == kCursorSide &&
                height == kCursorSide) {
                icon.cursor = ToCursorImage(dib, hotX, hotY);
                haveCursorImage = true;
            }
        }
        IconImage image;
        image.width = width;
        image.height = height;
        image.bitCount = dib.bitCount;
        image.pixels = std::move(dib.pixels);
        image.transparent = std::move(dib.mask);
        icon.images.push_back(std::move(image));
    }
    if (icon.isCursor && !haveCursorImage) {
        return false;
    }
    out = std::move(icon);
    return true;
}
