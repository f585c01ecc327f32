// The SDL2 backend's decisions that need no display: the window scale, the cursor bits and the
// video driver.
#include "platform/backend/sdl2/cursor_bits.h"
#include "platform/backend/sdl2/display_scale.h"
#include "platform/backend/sdl2/video_driver.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayScale, DesktopSettingThenResourceDpiThenDensity) {
    struct Case {
        const char* gdk;
        const char* qt;
        float hdpi, vdpi;
        int scale;
        const char* xft = nullptr;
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
        // Xft.dpi, what X desktops set, after the variables and before the screen's measure.
        {nullptr, nullptr, 96, 96, 2, "192"},
        {nullptr, nullptr, 96, 96, 1, "96"},
        {nullptr, nullptr, 96, 96, 1, "144"}, // 1.5: no whole factor yet
        {nullptr, nullptr, 96, 96, 3, "288"},
        {nullptr, nullptr, 192, 192, 1, "96"}, // the desktop's word beats the measure
        {"1", nullptr, 96, 96, 1, "192"},
        {nullptr, "3", 96, 96, 3, "192"},
        {nullptr, nullptr, 192, 192, 2, "192.0"}, // not a whole number: the measure decides
        {nullptr, nullptr, 96, 96, 1, ""},
        {nullptr, nullptr, 96, 96, 16, "99999"},
    };
    for (const Case& c : cases) {
        DisplayDensity density{c.gdk, c.qt, c.xft, c.hdpi, c.vdpi};
        EXPECT_EQ(DesiredScale(density), c.scale)
            << (c.gdk ? c.gdk : "-") << " " << (c.qt ? c.qt : "-") << " " << (c.xft ? c.xft : "-")
            << " " << c.hdpi;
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

TEST(VideoDriver, ChoiceThenX11ThenWaylandWithTheOtherAsFallback) {
    using Order = std::vector<std::string>;
    struct Case {
        VideoEnvironment env; // choice, SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY
        Order order;
    };
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, {"x11"}}, // fails with DISPLAY's message
        {{nullptr, nullptr, ":0", nullptr}, {"x11"}},
        {{nullptr, nullptr, nullptr, "wayland-0"}, {"wayland"}},
        {{nullptr, nullptr, ":0", "wayland-0"}, {"x11", "wayland"}},
        {{nullptr, nullptr, "", "wayland-0"}, {"wayland"}}, // empty is unset
        {{"", nullptr, ":0", "wayland-0"}, {"x11", "wayland"}},
        {{"wayland", nullptr, ":0", "wayland-0"}, {"wayland", "x11"}},
        {{"wayland", nullptr, nullptr, nullptr}, {"wayland"}}, // SDL's default socket
        {{"x11", nullptr, nullptr, "wayland-0"}, {"x11", "wayland"}},
        {{"wayland", "x11,wayland", nullptr, "wayland-0"}, {"x11,wayland"}}, // SDL's own word
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(VideoDriverOrder(c.env, error), c.order)
            << (c.env.choice ? c.env.choice : "-") << " " << (c.env.display ? c.env.display : "-")
            << " " << (c.env.waylandDisplay ? c.env.waylandDisplay : "-");
        EXPECT_EQ(error, "");
    }
    for (const char* choice : {"mir", "Wayland", "x11,wayland"}) {
        std::string error;
        EXPECT_TRUE(VideoDriverOrder({choice, nullptr, ":0", "wayland-0"}, error).empty());
        EXPECT_EQ(error,
                  "QUILLFEN_VIDEO is \"" + std::string(choice) + "\"; it takes x11 or wayland");
    }
}

} // namespace
