// How the player backends enlarge a window on a dense screen and map the mouse back.
#include "platform/backend/display_scale.h"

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

TEST(DisplayScale, MouseOutsideTheWindowStaysOutside) {
    struct Case {
        int value, scale, layer;
    };
    const Case cases[] = {
        {0, 1, 0}, {5, 1, 5},   {-1, 1, -1}, {0, 2, 0},   {1, 2, 0},
        {2, 2, 1}, {-1, 2, -1}, {-2, 2, -1}, {-3, 2, -2}, {959, 2, 479},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToLayerPixels(c.value, c.scale), c.layer) << c.value << " / " << c.scale;
}

} // namespace
