// How the player backends choose the scale of a window on a dense screen and map the mouse back.
#include "platform/backend/display_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayScale, DesktopSettingThenResourceDpiThenDensity) {
    struct Case {
        const char* gdk;
        const char* qt;
        float hdpi, vdpi;
        int dpi;
        const char* xft = nullptr;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 0, 96},   // the display tells nothing
        {nullptr, nullptr, 96, 96, 96}, // an ordinary screen
        {nullptr, nullptr, 192, 192, 192},
        {nullptr, nullptr, 300, 300, 288},
        {nullptr, nullptr, 300, 120, 96}, // dense one way only: not enlarged
        // A measure is rounded to the nearest step of 24 before its whole factor is taken: an
        // Xvfb of -dpi 192 measures 193 x 191.
        {nullptr, nullptr, 193, 191, 192},
        {nullptr, nullptr, 191, 191, 192},
        {nullptr, nullptr, 181, 181, 192},
        {nullptr, nullptr, 179, 179, 96}, // 168: a monitor's size is no setting of 175 %
        {nullptr, nullptr, 144, 144, 96},
        {nullptr, nullptr, 287, 289, 288},
        {"2", nullptr, 96, 96, 192}, // the desktop's word beats the measure
        {"1", nullptr, 288, 288, 96},
        {nullptr, "3", 96, 96, 288},
        {"2", "3", 96, 96, 192},
        {"1.5", nullptr, 96, 96, 96}, // fractions, junk and nonsense are not a setting
        {"2x", nullptr, 192, 192, 192},
        {"", "0", 96, 96, 96},
        {"-2", nullptr, 96, 96, 96},
        {"99999999999", nullptr, 96, 96, 96},
        // Xft.dpi, what X desktops set, after the variables and before the screen's measure,
        // in every step between the whole factors.
        {nullptr, nullptr, 96, 96, 192, "192"},
        {nullptr, nullptr, 96, 96, 96, "96"},
        {nullptr, nullptr, 96, 96, 120, "120"},
        {nullptr, nullptr, 96, 96, 144, "144"},
        {nullptr, nullptr, 96, 96, 168, "168"},
        {nullptr, nullptr, 96, 96, 288, "288"},
        {nullptr, nullptr, 96, 96, 96, "72"},   // never smaller than the layer draws
        {nullptr, nullptr, 192, 192, 96, "96"}, // the desktop's word beats the measure
        {"1", nullptr, 96, 96, 96, "192"},
        {nullptr, "3", 96, 96, 288, "192"},
        {nullptr, nullptr, 192, 192, 192, "144.0"}, // not a whole number: the measure decides
        {nullptr, nullptr, 96, 96, 96, ""},
        {nullptr, nullptr, 96, 96, 1536, "99999"},
    };
    for (const Case& c : cases) {
        DisplayDensity density{c.gdk, c.qt, c.xft, c.hdpi, c.vdpi};
        EXPECT_EQ(DesiredScale(density).Dpi(), c.dpi)
            << (c.gdk ? c.gdk : "-") << " " << (c.qt ? c.qt : "-") << " " << (c.xft ? c.xft : "-")
            << " " << c.hdpi << " x " << c.vdpi;
    }
}

TEST(DisplayScale, ShrinksByWholeFactorsUntilTheWindowFits) {
    struct Case {
        int desired, usableWidth, usableHeight, dpi;
    };
    const Case cases[] = {
        {288, 1280, 800, 192}, {192, 960, 650, 192}, // exactly the screen
        {192, 959, 800, 96},   {384, 100, 100, 96},  // never below 1x
        {144, 720, 488, 144},  {144, 720, 487, 96},  // the rounded size must fit
        {240, 1199, 900, 192}, {96, 100, 100, 96},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            FittingScale(WindowScale(c.desired), 480, 325, c.usableWidth, c.usableHeight).Dpi(),
            c.dpi)
            << c.desired << " in " << c.usableWidth << " x " << c.usableHeight;
}

TEST(WindowScale, SizesRoundToWholePixelsAndEveryWindowPixelMapsBackInside) {
    struct Case {
        int dpi, width, height;
    };
    const Case cases[] = {{96, 480, 325},  {120, 600, 406}, {144, 720, 488},
                          {168, 840, 569}, {192, 960, 650}, {240, 1200, 813}};
    for (const Case& c : cases) {
        const WindowScale scale(c.dpi);
        EXPECT_EQ(scale.ToWindow(480), c.width) << c.dpi;
        EXPECT_EQ(scale.ToWindow(325), c.height) << c.dpi;
        // Every layer pixel has window pixels, in order, and none maps outside.
        int previous = -1;
        for (int x = 0; x < c.height; ++x) {
            const int layer = scale.ToLayer(x, 325);
            EXPECT_TRUE(layer == previous || layer == previous + 1) << c.dpi << " at " << x;
            previous = layer;
        }
        EXPECT_EQ(previous, 324) << c.dpi;
        // Just outside stays outside, on the screen as in the window.
        EXPECT_EQ(scale.ToLayer(-1), -1) << c.dpi;
        EXPECT_EQ(scale.ToLayer(-1, 325), -1) << c.dpi;
        EXPECT_GE(scale.ToLayer(c.height, 325), 325) << c.dpi;
    }
    // Whole factors divide, rounding towards minus infinity.
    EXPECT_EQ(WindowScale(192).ToLayer(959), 479);
    EXPECT_EQ(WindowScale(192).ToLayer(-2), -1);
    EXPECT_EQ(WindowScale(192).ToLayer(-3), -2);
    EXPECT_EQ(WindowScale(288).ToLayer(-4), -2);
}

} // namespace
