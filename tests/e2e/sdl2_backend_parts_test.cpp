// The SDL2 backend's decisions that need no X server: the window scale and the cursor bits.
#include "platform/backend/display_scale.h"
#include "platform/backend/sdl2/cursor_bits.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayScale, DesktopSettingThenDensity) {
    struct Case {
        const char* gdk;
        const char* qt;
        float hdpi, vdpi;
        int scale;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 0, 1},   // the display tells nothing
        {nullptr, nullptr, 96, 96, 1}, // an ordinary screen
        {nullptr, nullptr, 191, 191, 1},
        {nullptr, nullptr, 192, 192, 2},
        {nullptr, nullptr, 300, 300, 3},
        {nullptr, nullptr, 300, 120, 1}, // dense one way only: not doubled
        {"2", nullptr, 96, 96, 2},       // the desktop's word beats the measure
        {"1", nullptr, 288, 288, 1},
        {nullptr, "3", 96, 96, 3},
        {"2", "3", 96, 96, 2},
        {"1.5", nullptr, 96, 96, 1}, // fractions, junk and nonsense are not a setting
        {"2x", nullptr, 192, 192, 2},
        {"", "0", 96, 96, 1},
        {"-2", nullptr, 96, 96, 1},
        {"99999999999", nullptr, 96, 96, 1},
    };
    for (const Case& c : cases) {
        DisplayDensity density{c.gdk, c.qt, c.hdpi, c.vdpi};
        EXPECT_EQ(DesiredScale(density), c.scale)
            << (c.gdk ? c.gdk : "-") << " " << (c.qt ? c.qt : "-") << " " << c.hdpi;
    }
}

TEST(DisplayScale, ShrinksUntilTheWindowFits) {
    EXPECT_EQ(FittingScale(3, 480, 325, 1280, 800), 2);
    EXPECT_EQ(FittingScale(2, 480, 325, 960, 650), 2); // exactly the screen
    EXPECT_EQ(FittingScale(2, 480, 325, 959, 800), 1);
    EXPECT_EQ(FittingScale(4, 480, 325, 100, 100), 1); // never below 1
    EXPECT_EQ(FittingScale(0, 480, 325, 1280, 800), 1);
}

TEST(CursorBits, EachMaskPairAndBitOrder) {
    // Row 0, pixels 0..3 in the high bits of byte 0: black, white, transparent, inverted.
    CursorImage image{};
    image.andMask[0] = 0b0011'0000;
    image.xorMask[0] = 0b0101'0000;
    const SdlCursorBits bits = ToSdlCursorBits(image);
    // SDL: data 1 mask 1 black, data 0 mask 1 white, data 0 mask 0 transparent, data 1 mask 0
    // inverted. The untouched pixels (AND 0, XOR 0) are black.
    EXPECT_EQ(bits.data[0], 0b1001'1111);
    EXPECT_EQ(bits.mask[0], 0b1100'1111);
    EXPECT_EQ(bits.data[127], 0xFF);
    EXPECT_EQ(bits.mask[127], 0xFF);
}

} // namespace
