/*
 * Drives StretchBlit and StretchClipped with small known surfaces and compares the resulting
 * pixels: exact copies, mirroring, smooth scaling, coverage, clipping and extreme arguments. The
 * StretchBlit tests draw a source surface through the DC of a canvas and read the canvas back,
 * while StretchClipped is given a target surface and a clip region directly, with no DC.
 * Destinations are whole pixels; source areas are doubles and may run backwards.
 */
#include "platform/gfx/stretch_blit.h"

#include "platform/window/cwindow_dc.h"
#include "tests/picture/picture_test_support.h"
#include "tests/platform/drawing_test_support.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

SourceArea Whole(const Surface& s) {
    return SourceArea{0, 0, static_cast<double>(s.Width()), static_cast<double>(s.Height())};
}

Surface Row(std::initializer_list<std::uint32_t> pixels) {
    Surface s(static_cast<int>(pixels.size()), 1);
    int x = 0;
    for (std::uint32_t p : pixels)
        s.Set(x++, 0, p);
    return s;
}

} // namespace

TEST(StretchBlit, CopiesExactlyAtOneToOneAndLeavesTheRestAlone) {
    const Surface source = Gradient(7, 5);
    Canvas canvas(12, 10);
    EXPECT_TRUE(StretchBlit(canvas.dc.m_hDC, 3, 4, 7, 5, source, Whole(source)));
    EXPECT_TRUE(BlocksEqual(canvas.Pixels(), 3, 4, source, 0, 0, 7, 5));
    // The canvas starts white and the gradient holds no pure white, so 120 pixels less the 35
    // covered must leave exactly 85.
    EXPECT_EQ(canvas.Count(Rgb(255, 255, 255)), 12 * 10 - 7 * 5);
}

TEST(StretchBlit, MirrorsForNegativeExtentsOrAReversedSource) {
    const Surface source = Gradient(6, 4);
    Canvas byExtent(6, 4), bySource(6, 4);
    // An x of 6 with a width of -6 spans columns 0 to 5 from the right edge leftwards, so column 0
    // shows source column 5.
    StretchBlit(byExtent.dc.m_hDC, 6, 0, -6, 4, source, Whole(source));
    StretchBlit(bySource.dc.m_hDC, 0, 0, 6, 4, source, SourceArea{6, 0, 0, 4});
    for (int x = 0; x < 6; ++x) {
        EXPECT_TRUE(BlocksEqual(byExtent.Pixels(), x, 0, source, 5 - x, 0, 1, 4)) << x;
        EXPECT_TRUE(BlocksEqual(bySource.Pixels(), x, 0, source, 5 - x, 0, 1, 4)) << x;
    }
}

TEST(StretchBlit, StretchesSmoothlyWithinTheSourceRange) {
    Canvas canvas(8, 1);
    StretchBlit(canvas.dc.m_hDC, 0, 0, 8, 1, Row({0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}),
                SourceArea{0, 0, 4, 1});
    EXPECT_EQ(canvas.At(0, 0), 0x000000u);
    EXPECT_EQ(canvas.At(7, 0), 0xFFFFFFu);
    // Repeating each of the four source pixels twice would give equal neighbours, so strict growth
    // demands mixing, while both ends must still be the pure end colours.
    for (int x = 1; x < 8; ++x)
        EXPECT_GT(canvas.At(x, 0), canvas.At(x - 1, 0)) << "not increasing at " << x;
    for (int x = 0; x < 8; ++x) // grey stays grey: the channels are mixed alike
        EXPECT_EQ(canvas.At(x, 0) >> 16, canvas.At(x, 0) & 0xFF) << x;
}

TEST(StretchBlit, FillsEveryPixelOfTheDestinationAndNoOther) {
    // Drawn over two different backgrounds, a destination pixel left out would differ.
    const Surface source = Gradient(98, 88);
    const COLORREF one = RGB(1, 2, 3), other = RGB(4, 5, 6);
    // A slight enlargement in width alone, a reduction to 43 x 29, and an enlargement both ways
    // that fills the canvas: uneven ratios, where rounding could leave a gap or spill over.
    for (const RECT& r : {RECT{0, 0, 103, 88}, RECT{2, 1, 45, 30}, RECT{0, 0, 110, 97}}) {
        Canvas a(110, 97, one), b(110, 97, other);
        for (Canvas* c : {&a, &b})
            StretchBlit(c->dc.m_hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, source,
                        Whole(source));
        for (int y = 0; y < 97; ++y)
            for (int x = 0; x < 110; ++x) {
                const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                if (inside)
                    ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
                else
                    ASSERT_EQ(a.At(x, y), Rgb(1, 2, 3)) << x << "," << y;
            }
    }
}

TEST(StretchClipped, DrawsOnlyInsideTheClipAndTheSurface) {
    const Surface source = Gradient(10, 10);
    Surface target(10, 10);
    Region clip(RECT{0, 0, 3, 3});
    clip.Add(RECT{6, 6, 10, 10});
    // The destination starts at -2, so target (0, 0) shows source (2, 2), and its right and bottom
    // edges at 8 cut the second clip rectangle down to columns and rows 6 and 7.
    StretchClipped(target, clip, RECT{-2, -2, 8, 8}, source, Whole(source));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = clip.Contains(x, y) && x < 8 && y < 8;
            EXPECT_EQ(target.At(x, y), inside ? source.At(x + 2, y + 2) : 0u) << x << "," << y;
        }
}

TEST(StretchBlit, SurvivesExtremeRectanglesAndDeadDCs) {
    const Surface source = Gradient(2, 2);
    Canvas canvas(4, 4);
    EXPECT_TRUE(StretchBlit(canvas.dc.m_hDC, 0, 0, INT_MAX, INT_MAX, source, Whole(source)));
    // Two source pixels spread over INT_MAX leave the four visible columns and rows well inside
    // the first one, so all 16 pixels take its colour.
    EXPECT_EQ(canvas.Count(source.At(0, 0)), 16);
    // Beyond the coordinate range: refused, not wrapped around.
    EXPECT_FALSE(StretchBlit(canvas.dc.m_hDC, INT_MIN, INT_MIN, -1, -1, source, Whole(source)));
    EXPECT_TRUE(StretchBlit(canvas.dc.m_hDC, 1, 1, 2, 2, source, SourceArea{-1e300, 0, 1e300, 2}));
    EXPECT_FALSE(StretchBlit(canvas.dc.m_hDC, 0, 0, 2, 2, Surface(), SourceArea{0, 0, 1, 1}));
    EXPECT_FALSE(StretchBlit(nullptr, 0, 0, 2, 2, source, Whole(source)));
    CWindowDC screen(nullptr); // measures only: nothing to draw on, and no failure
    EXPECT_TRUE(StretchBlit(screen.m_hDC, 0, 0, 2, 2, source, Whole(source)));
}
