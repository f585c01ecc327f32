// How the player backends show the layer's frame enlarged: sharp at every density, the same
// whether shown whole or rectangle by rectangle, and in agreement with where the mouse lands.
#include "platform/backend/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kDensities[] = {96, 120, 144, 168, 192, 240};

// The window's pixels, shown rectangle by rectangle.
struct Window {
    FrameScaler scaler;
    Surface pixels;

    Window(WindowScale scale, int width, int height)
        : scaler(scale, width, height), pixels(scaler.Width(), scaler.Height()) {}
    void Show(const Surface& frame, const RECT& r) {
        const RECT shown = scaler.Cover(r);
        if (shown.left < shown.right)
            scaler.Show(frame, shown, pixels.Row(shown.top) + shown.left, pixels.Stride() / 4);
    }
};

// A frame of width x height pixels of colour(x, y).
template <class Colour> Surface Painted(int width, int height, Colour colour) {
    Surface frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.Set(x, y, colour(x, y));
    return frame;
}

// A frame no two neighbours of which are alike.
Surface Pattern(int width, int height) {
    return Painted(width, height, [](int x, int y) {
        return static_cast<std::uint32_t>((x * 37 + y * 101) * 0x010307) & 0xFFFFFF;
    });
}

int Red(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 16);
}

TEST(FrameScaler, WholeFactorsRepeatEveryPixel) {
    const Surface frame = Pattern(23, 17);
    for (const int factor : {1, 2, 3}) {
        Window window(WindowScale::Whole(factor), 23, 17);
        window.Show(frame, RECT{0, 0, 23, 17});
        for (int y = 0; y < 17 * factor; ++y)
            for (int x = 0; x < 23 * factor; ++x)
                ASSERT_EQ(window.pixels.At(x, y), frame.At(x / factor, y / factor))
                    << factor << "x at " << x << ", " << y;
    }
}

TEST(FrameScaler, AOnePixelLineStaysSharpAtEveryFraction) {
    // White with one black column; at each position of the line among the frame's pixels.
    struct Case {
        int dpi;
        int widest;  // window columns the line touches
        int darkest; // the red of its darkest window column at most
    };
    const Case cases[] = {{120, 2, 64}, {144, 2, 0}, {168, 3, 0}};
    for (const Case& c : cases) {
        for (int line = 0; line < 8; ++line) {
            const Surface frame =
                Painted(8, 1, [line](int x, int) { return x == line ? 0u : kWhite; });
            Window window(WindowScale(c.dpi), 8, 1);
            window.Show(frame, RECT{0, 0, 8, 1});
            int touched = 0, darkest = 255;
            for (int x = 0; x < window.scaler.Width(); ++x) {
                const int red = Red(window.pixels.At(x, 0));
                touched += red != 255;
                darkest = std::min(darkest, red);
            }
            EXPECT_LE(touched, c.widest) << c.dpi << " dpi, line at " << line;
            EXPECT_LE(darkest, c.darkest) << c.dpi << " dpi, line at " << line;
        }
    }
}

TEST(FrameScaler, ChangedRectanglesLeaveNoSeams) {
    // The frame shown whole, then changed in rectangles each shown alone: the same window as
    // the changed frame shown whole.
    for (const int dpi : kDensities) {
        Surface frame = Pattern(40, 30);
        Window window(WindowScale(dpi), 40, 30);
        window.Show(frame, RECT{0, 0, 40, 30});
        const RECT changes[] = {
            {3, 5, 4, 6}, {10, 0, 17, 9}, {0, 20, 40, 21}, {39, 29, 40, 30}, {-5, -5, 2, 2}};
        for (const RECT& r : changes) {
            for (int y = std::max<int>(r.top, 0); y < r.bottom; ++y)
                for (int x = std::max<int>(r.left, 0); x < r.right; ++x)
                    frame.Set(x, y, kWhite - frame.At(x, y));
            window.Show(frame, r);
        }
        Window whole(WindowScale(dpi), 40, 30);
        whole.Show(frame, RECT{0, 0, 40, 30});
        for (int y = 0; y < whole.scaler.Height(); ++y)
            for (int x = 0; x < whole.scaler.Width(); ++x)
                ASSERT_EQ(window.pixels.At(x, y), whole.pixels.At(x, y))
                    << dpi << " dpi at " << x << ", " << y;
    }
}

TEST(FrameScaler, TheMouseLandsOnThePixelThatColoursMostOfTheWindowPixel) {
    // Black and white columns (and rows): a window pixel's grey tells how much of it each
    // neighbour colours, and the mouse must map to the one that colours at least half.
    for (const int dpi : kDensities) {
        const Surface frame =
            Painted(20, 20, [](int x, int y) { return (x + y) % 2 == 0 ? 0u : kWhite; });
        Window window(WindowScale(dpi), 20, 20);
        window.Show(frame, RECT{0, 0, 20, 20});
        const WindowScale scale(dpi);
        for (int x = 0; x < window.scaler.Width(); ++x) {
            const int layer = scale.ToLayer(x, 20);
            const int shown = Red(window.pixels.At(x, 0));
            EXPECT_LE(std::abs(shown - Red(frame.At(layer, 0))), 128)
                << dpi << " dpi, window column " << x << " maps to " << layer;
        }
    }
}

TEST(FrameScaler, AUniformFrameStaysUniform) {
    for (const int dpi : kDensities) {
        const Surface frame = Painted(13, 7, [](int, int) { return 0x8040C0u; });
        Window window(WindowScale(dpi), 13, 7);
        window.Show(frame, RECT{0, 0, 13, 7});
        for (int y = 0; y < window.scaler.Height(); ++y)
            for (int x = 0; x < window.scaler.Width(); ++x)
                ASSERT_EQ(window.pixels.At(x, y), 0x8040C0u) << dpi << " dpi at " << x << ", " << y;
    }
}

TEST(FrameScaler, NothingOutsideTheFrameIsShown) {
    const FrameScaler scaler(WindowScale(144), 480, 325);
    for (const RECT& r : {RECT{480, 0, 500, 10}, RECT{-10, -10, 0, 5}, RECT{5, 5, 5, 9}}) {
        const RECT shown = scaler.Cover(r);
        EXPECT_TRUE(shown.left >= shown.right || shown.top >= shown.bottom);
    }
    const RECT all = scaler.Cover(RECT{-10, -10, 1000, 1000});
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.top, 0);
    EXPECT_EQ(all.right, 720);
    EXPECT_EQ(all.bottom, 488);
}

} // namespace
