// The mouse cursor enlarged with the window.
#include "platform/backend/scaled_cursor.h"

#include <gtest/gtest.h>

namespace {

// The row length is a parameter because the enlarged masks have wider rows than the 4 bytes of the
// image.
bool Bit(const std::vector<std::uint8_t>& mask, int rowBytes, int x, int y) {
    return (mask[static_cast<std::size_t>(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1;
}

// A crosshair: black lines through (15, 15) on transparency, a white dot at the corner.
CursorImage Crosshair() {
    // Zeroed, so the XOR mask starts clear; with the AND mask then filled with ones, the whole
    // cursor is transparent to begin with.
    CursorImage image{};
    for (int i = 0; i < 128; ++i)
        image.andMask[i] = 0xFF;
    for (int i = 0; i < 32; ++i) {
        image.andMask[15 * 4 + i / 8] &= static_cast<std::uint8_t>(~(0x80 >> (i % 8)));
        // Column 15 is the lowest bit of byte 1 in each row.
        image.andMask[i * 4 + 1] &= static_cast<std::uint8_t>(~0x01);
    }
    // AND 0 with XOR 1 gives white; AND 0 with XOR 0, as on the lines, gives black.
    image.andMask[0] &= 0x7F;
    image.xorMask[0] |= 0x80;
    image.hotX = 15;
    image.hotY = 15;
    return image;
}

TEST(ScaledCursor, EveryPixelIsTheImagesUnderItAndTheHotSpotStaysOnIt) {
    const CursorImage image = Crosshair();
    struct Case {
        int dpi, side, width, hot;
    };
    // At 120 dpi the side is 32 * 120 / 96 = 40 pixels, with rows padded to 48, a multiple of 16;
    // the hot spot, 15 * 1.25 = 18.75, lands on 19, which maps back to 15.
    const Case cases[] = {{96, 32, 32, 15},  {120, 40, 48, 19}, {144, 48, 48, 22},
                          {168, 56, 64, 26}, {192, 64, 64, 30}, {288, 96, 96, 45}};
    for (const Case& c : cases) {
        const WindowScale scale(c.dpi);
        const ScaledCursor cursor = ScaleCursor(image, scale);
        EXPECT_EQ(cursor.height, c.side) << c.dpi;
        EXPECT_EQ(cursor.width, c.width) << c.dpi;
        EXPECT_EQ(cursor.rowBytes, c.width / 8) << c.dpi;
        EXPECT_EQ(cursor.hotX, c.hot) << c.dpi;
        EXPECT_EQ(cursor.hotY, c.hot) << c.dpi;
        EXPECT_EQ(scale.ToLayer(cursor.hotX, 32), 15) << c.dpi;
        for (int y = 0; y < cursor.height; ++y) {
            for (int x = 0; x < cursor.width; ++x) {
                // Columns past the scaled image are padding and must be see-through: AND 1, XOR 0.
                const bool inside = x < c.side;
                const int sx = scale.ToLayer(x, 32), sy = scale.ToLayer(y, 32);
                const bool andBit =
                    !inside || ((image.andMask[sy * 4 + sx / 8] >> (7 - sx % 8)) & 1);
                const bool xorBit =
                    inside && ((image.xorMask[sy * 4 + sx / 8] >> (7 - sx % 8)) & 1);
                // Asserted, so one wrong pixel ends the test instead of filling the output.
                ASSERT_EQ(Bit(cursor.andMask, cursor.rowBytes, x, y), andBit)
                    << c.dpi << " at " << x << ", " << y;
                ASSERT_EQ(Bit(cursor.xorMask, cursor.rowBytes, x, y), xorBit)
                    << c.dpi << " at " << x << ", " << y;
            }
        }
    }
}

TEST(ScaledCursor, AtOneTimesTheImageItself) {
    CursorImage image = Crosshair();
    image.hotX = 40; // off the image: kept on its edge
    image.hotY = -3;
    const ScaledCursor cursor = ScaleCursor(image, WindowScale());
    EXPECT_EQ(std::vector<std::uint8_t>(image.andMask, image.andMask + 128), cursor.andMask);
    EXPECT_EQ(std::vector<std::uint8_t>(image.xorMask, image.xorMask + 128), cursor.xorMask);
    EXPECT_EQ(cursor.hotX, 31);
    EXPECT_EQ(cursor.hotY, 0);
}

} // namespace
