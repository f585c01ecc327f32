/*
 * Enlarges a cursor by walking the window's pixels and looking up the image pixel under each with
 * WindowScale::ToLayer. The hot spot search uses the same mapping, so the two agree on where an
 * image pixel lands.
 */
#include "platform/backend/scaled_cursor.h"

#include <algorithm>

namespace {

constexpr int kSide = 32; // of a cursor resource
constexpr int kRowBytes = kSide / 8;

bool Bit(const std::uint8_t* mask, int x, int y) {
    // For x = 10 this reads bit 5 of the row's second byte.
    return (mask[y * kRowBytes + x / 8] >> (7 - x % 8)) & 1;
}

// The first window pixel that shows the image's pixel at.
int ScaledHotSpot(int at, WindowScale scale, int side) {
    const int image = std::clamp(at, 0, kSide - 1);
    int x = 0;
    while (x + 1 < side && scale.ToLayer(x, kSide) < image)
        ++x;
    return x;
}

} // namespace

ScaledCursor ScaleCursor(const CursorImage& image, WindowScale scale) {
    ScaledCursor out;
    const int side = scale.ToWindow(kSide);
    // Rounds up to whole 16-bit words: a side of 40 gives width 48 and rowBytes 6.
    out.width = (side + 15) / 16 * 16;
    out.height = side;
    out.rowBytes = out.width / 8;
    out.hotX = ScaledHotSpot(image.hotX, scale, side);
    out.hotY = ScaledHotSpot(image.hotY, scale, side);
    const auto bytes = static_cast<std::size_t>(out.rowBytes) * static_cast<std::size_t>(side);
    out.andMask.assign(bytes, 0xFF); // transparent where nothing is drawn
    out.xorMask.assign(bytes, 0);
    for (int y = 0; y < side; ++y) {
        const int sourceY = scale.ToLayer(y, kSide);
        for (int x = 0; x < side; ++x) {
            const int sourceX = scale.ToLayer(x, kSide);
            const std::size_t at = static_cast<std::size_t>(y * out.rowBytes + x / 8);
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            // Only departures from the transparent fill are written, so the padding columns from
            // side to width stay transparent.
            if (!Bit(image.andMask, sourceX, sourceY))
                out.andMask[at] = static_cast<std::uint8_t>(out.andMask[at] & ~bit);
            if (Bit(image.xorMask, sourceX, sourceY))
                out.xorMask[at] = static_cast<std::uint8_t>(out.xorMask[at] | bit);
        }
    }
    return out;
}
