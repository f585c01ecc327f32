// Lines, fills and copies to the pixel, on memory DCs.
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cpen.h"
#include "platform/gfx/device_context.h"
#include "tests/platform/drawing_test_support.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);

using Pixels = std::set<std::pair<int, int>>;

// The set holds the coordinates of matching pixels over the whole surface, so comparing it with an
// expected set fails on a stray pixel as well as on a missing one.
Pixels PixelsOf(const Canvas& canvas, std::uint32_t value) {
    Pixels found;
    const Surface& s = canvas.Pixels();
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == value)
                found.insert({x, y});
    return found;
}

struct LineCase {
    const char* name;
    POINT from, to;
    Pixels expected;
};

// Takes n pixels, one column further right each time while the row changes by dy. Diagonal(0, 20,
// -1, 20) runs from (0, 20) to (19, 1), so a line's end at (20, 0) is left out.
Pixels Diagonal(int x, int y, int dy, int n) {
    Pixels p;
    for (int t = 0; t < n; ++t)
        p.insert({x + t, y + dy * t});
    return p;
}

// Both x0 and x1 are included here, unlike the end of a line: the line from 2 to 7 is expected as
// Row(5, 2, 6).
Pixels Row(int y, int x0, int x1) {
    Pixels p;
    for (int x = x0; x <= x1; ++x)
        p.insert({x, y});
    return p;
}

TEST(DrawingLines, LeaveOutTheEndPointInEveryDirection) {
    Pixels column;
    for (int y = 3; y <= 7; ++y)
        column.insert({4, y});
    // A sloped line takes the nearest cell on its minor axis. In "shallow" the row at column x is
    // x * 2 / 6 rounded, so column 1 (0.33) stays on row 0 and column 2 (0.67) is already on row
    // 1; "steep" is the same with the axes swapped. The distance from INT_MIN to INT_MAX does not
    // fit in an int, so that case also demands wider arithmetic when clipping.
    const std::vector<LineCase> cases = {
        {"right", {2, 5}, {7, 5}, Row(5, 2, 6)},
        {"left", {7, 5}, {2, 5}, Row(5, 3, 7)},
        {"down", {4, 3}, {4, 8}, column},
        {"up",
         {4, 8},
         {4, 3},
         [] {
             // Going up, the start at row 8 is drawn and the end at row 3 is not, so this is the
             // downward column shifted by one row.
             Pixels p;
             for (int y = 4; y <= 8; ++y)
                 p.insert({4, y});
             return p;
         }()},
        // The two strokes of a miss cross in the cell at (0, 0).
        {"falling diagonal", {0, 0}, {20, 20}, Diagonal(0, 0, 1, 20)},
        {"rising diagonal", {0, 20}, {20, 0}, Diagonal(0, 20, -1, 20)},
        {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"steep", {0, 0}, {2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        {"a point", {3, 3}, {3, 3}, {}},
        {"partly outside", {-5, 3}, {5, 3}, Row(3, 0, 4)},
        {"far outside on both ends", {INT_MIN, 2}, {INT_MAX, 2}, Row(2, 0, 23)},
        {"long diagonal from far away",
         {-1000000000, -1000000000},
         {1000000000, 1000000000},
         Diagonal(0, 0, 1, 24)},
        {"wholly outside", {-10, -10}, {-2, 30}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case keeps earlier strokes out of the comparison. LineTo has to
        // return true even where nothing is drawn, as for the single point.
        Canvas canvas(24, 24);
        canvas.dc.MoveTo(c.from.x, c.from.y);
        EXPECT_TRUE(canvas.dc.LineTo(c.to.x, c.to.y));
        EXPECT_EQ(PixelsOf(canvas, kBlack), c.expected);
    }
}

TEST(DrawingLines, LineToMovesOnAndUsesTheSelectedPen) {
    Canvas canvas(10, 10);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = canvas.dc.SelectObject(&red);
    canvas.dc.MoveTo(1, 1);
    canvas.dc.LineTo(5, 1);
    // MoveTo returns the position it replaces, so moving to the place already expected reads the
    // position without disturbing the next line.
    const CPoint last = canvas.dc.MoveTo(5, 1);
    EXPECT_EQ(last, CPoint(5, 1));
    canvas.dc.LineTo(5, 4);
    // The former pen has to be back before the last line, which is expected in black. It also
    // takes the red pen out of the DC before that pen is destroyed, which happens ahead of the
    // canvas.
    canvas.dc.SelectObject(old);
    canvas.dc.LineTo(8, 4);
    // The first line gives columns 1 to 4 of row 1, and the second starts on (5, 1), the point the
    // first left out. The corner (5, 4) is missing here because the second line ends there; the
    // black line starts on it and owns it.
    Pixels red_pixels = Row(1, 1, 4);
    red_pixels.insert({5, 1});
    red_pixels.insert({5, 2});
    red_pixels.insert({5, 3});
    EXPECT_EQ(PixelsOf(canvas, Rgb(255, 0, 0)), red_pixels);
    EXPECT_EQ(PixelsOf(canvas, kBlack), Row(4, 5, 7));
}

TEST(DrawingFill, CoversLeftToRightMinusOneAndTopToBottomMinusOne) {
    struct Case {
        RECT rect;
        RECT expected; // what is filled, within the 40 x 12 canvas
    };
    // Right and bottom are exclusive, so {2, 3, 6, 5} fills columns 2 to 5 of rows 3 and 4. The
    // width of the last rectangle overflows an int, so clipping must come before any subtraction
    // of its edges in that type.
    const Case cases[] = {
        {{2, 3, 6, 5}, {2, 3, 6, 5}},
        {{-4, -4, 3, 2}, {0, 0, 3, 2}},
        {{10, 10, 50, 40}, {10, 10, 40, 12}},
        {{5, 1, 6, 11}, {5, 1, 6, 11}}, // one column
        {{1, 2, 39, 9}, {1, 2, 39, 9}}, // rows wide enough to be copied
        {{6, 5, 2, 3}, {0, 0, 0, 0}},   // inverted: nothing
        {{4, 4, 4, 9}, {0, 0, 0, 0}},   // empty
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 40, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << "," << c.rect.right
                                        << "," << c.rect.bottom);
        Canvas canvas(40, 12);
        CBrush brush(RGB(22, 60, 84));
        canvas.dc.FillRect(&c.rect, &brush);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 40; ++x) {
                // An expected rectangle of all zeros makes this false everywhere, which turns the
                // inverted and empty cases into a check that the whole canvas stays white.
                const bool inside = x >= c.expected.left && x < c.expected.right &&
                                    y >= c.expected.top && y < c.expected.bottom;
                ASSERT_EQ(canvas.At(x, y), inside ? Rgb(22, 60, 84) : kWhite)
                    << "at " << x << "," << y;
            }
    }
}

// Fills a canvas with pixels that tell where they came from.
void Number(Canvas& canvas) {
    const int w = canvas.Pixels().Width(), h = canvas.Pixels().Height();
    std::vector<std::uint32_t> bits;
    // The order is row by row from the top with no gaps between rows. Red holds the column and
    // green the row, so on an 8 x 8 canvas no two pixels are alike and none equals the white
    // background.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits.push_back(Rgb(x, y, 7));
    canvas.bitmap.SetBitmapBits(static_cast<DWORD>(bits.size() * 4), bits.data());
}

TEST(DrawingBlit, ClipsAtEveryEdgeOfTargetAndSource) {
    struct Case {
        const char* name;
        int x, y, w, h, xSrc, ySrc;
    };
    // Target and source are clipped together: whatever is cut from one side shifts or shortens the
    // other. In "far away" sums such as x + w exceed an int, and the result must still be an
    // untouched target.
    const Case cases[] = {
        {"inside", 1, 2, 4, 3, 2, 1},
        {"off the target's left and top", -2, -3, 5, 6, 0, 0},
        {"off the target's right and bottom", 7, 8, 5, 5, 1, 1},
        {"off the source's left and top", 2, 2, 5, 5, -2, -3},
        {"off the source's right and bottom", 1, 1, 6, 6, 5, 4},
        {"larger than both", -3, -3, 20, 20, -1, -2},
        {"zero width", 1, 1, 0, 4, 0, 0},
        {"negative height", 1, 1, 4, -1, 0, 0},
        {"far away", INT_MAX - 2, INT_MIN + 2, INT_MAX, INT_MAX, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas source(8, 8);
        Number(source);
        Canvas target(10, 10);
        EXPECT_TRUE(target.dc.BitBlt(c.x, c.y, c.w, c.h, &source.dc, c.xSrc, c.ySrc, SRCCOPY));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Maps a target pixel back to its source pixel. With the target at (2, 2) and the
                // source at (-2, -3), target (4, 5) reads source (0, 0), while (2, 2) would read
                // (-2, -3) and stays white. The wide type is needed because y - c.y overflows an
                // int when c.y is near INT_MIN.
                const long long sx = static_cast<long long>(x) - c.x + c.xSrc;
                const long long sy = static_cast<long long>(y) - c.y + c.ySrc;
                const bool copied = x >= c.x && x - static_cast<long long>(c.x) < c.w && y >= c.y &&
                                    y - static_cast<long long>(c.y) < c.h && sx >= 0 && sx < 8 &&
                                    sy >= 0 && sy < 8;
                const std::uint32_t want =
                    copied ? source.At(static_cast<int>(sx), static_cast<int>(sy)) : kWhite;
                ASSERT_EQ(target.At(x, y), want) << "at " << x << "," << y;
            }
    }
}

TEST(DrawingBlit, CopiesWithinOneBitmapAsIfFromASnapshot) {
    Canvas canvas(8, 8);
    Number(canvas);
    // Expected values come from this copy, since the blit overwrites part of its own source.
    // Copying rows from the top down in place would spoil row 1 before it is read for row 2.
    const Surface before = canvas.Pixels();
    // Overlapping in both directions.
    canvas.dc.BitBlt(2, 1, 6, 6, &canvas.dc, 0, 0, SRCCOPY);
    EXPECT_TRUE(BlocksEqual(canvas.Pixels(), 2, 1, before, 0, 0, 6, 6));
    // The two columns left of the target rectangle must keep their old pixels.
    EXPECT_TRUE(BlocksEqual(canvas.Pixels(), 0, 0, before, 0, 0, 2, 8));
}

TEST(DrawingBlit, AFrameOverAWindowSurfaceIsDrawnByItsRowsAndLeavesTheirPaddingAlone) {
    // A window surface's rows may be longer than the frame is wide.
    constexpr int kWidth = 6, kHeight = 5, kPitch = 9;
    // The numbered source has this same value at (7, 7), but the copy reads no further than (6,
    // 5), so a padding pixel cannot be mistaken for a copied one.
    constexpr std::uint32_t kPadding = Rgb(7, 7, 7);
    std::vector<std::uint32_t> shown(kPitch * kHeight, kPadding);
    Surface frame = Surface::Over(shown.data(), kWidth, kHeight, kPitch);
    CDC dc;
    // Drawing through this DC lands in the shown vector, which the checks below read directly.
    // Both the vector and the frame are declared before the DC and so outlive it.
    ASSERT_TRUE(dc.Attach(CreateFrameDC(frame, POINT{0, 0}, Region(RECT{0, 0, kWidth, kHeight}))));
    Canvas source(8, 8);
    Number(source);
    // Starting at (-1, -1) puts source (1, 1) on frame (0, 0). The size of 20 runs past both
    // surfaces, so a copy that clipped to the pitch instead of the width would overwrite the
    // padding.
    dc.BitBlt(-1, -1, 20, 20, &source.dc, 0, 0, SRCCOPY);
    Canvas back(kWidth, kHeight);
    back.dc.BitBlt(0, 0, kWidth, kHeight, &dc, 0, 0, SRCCOPY);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kPitch; ++x) {
            const std::uint32_t want = x < kWidth ? source.At(x + 1, y + 1) : kPadding;
            // Rows are stepped by the pitch: row 1 starts at element 9, with elements 6 to 8 being
            // the padding of row 0.
            ASSERT_EQ(shown[y * kPitch + x], want) << "at " << x << "," << y;
            if (x < kWidth) {
                ASSERT_EQ(back.At(x, y), want) << "read back at " << x << "," << y;
            }
        }
    // A copy of the frame has compact rows of its own.
    const Surface copy = frame;
    // The stride is in bytes: 24 for the copy, against 36 for the nine-pixel rows of the window
    // surface.
    EXPECT_EQ(copy.Stride(), kWidth * 4);
    EXPECT_TRUE(BlocksEqual(copy, 0, 0, back.Pixels(), 0, 0, kWidth, kHeight));
}

TEST(DrawingBlit, RefusesOtherRasterOperations) {
    Canvas source(4, 4, RGB(1, 2, 3));
    Canvas target(4, 4);
    // The counter must be in place before the call, because the refusal is expected to raise
    // exactly one debug check besides returning false. The source colour differs from white, so
    // the count of 16 white pixels proves that nothing was written.
    CheckCounter checks;
    EXPECT_FALSE(target.dc.BitBlt(0, 0, 4, 4, &source.dc, 0, 0, 0x00EE0086)); // SRCPAINT
    EXPECT_EQ(checks.count, 1);
    EXPECT_EQ(target.Count(kWhite), 16);
}

} // namespace
