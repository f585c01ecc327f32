// The built-in font, TextOut and the code page 1251 strings.
#include "platform/core/cp1251.h"
#include "platform/core/cstring.h"
#include "platform/gfx/font.h"
#include "tests/platform/drawing_test_support.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
constexpr std::uint32_t kSea = Rgb(10, 80, 120);
constexpr const char* kColumns = "  1   2   3   4   5   6   7   8   9  10";

// The box of the black pixels in the columns x0 <= x < x1, inclusive; all -1 if there are none.
struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool operator==(const Ink&) const = default;
};

Ink InkIn(const Canvas& canvas, int x0, int x1) {
    Ink ink;
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < canvas.Pixels().Height(); ++y)
            if (canvas.At(x, y) == kBlack) {
                if (ink.left < 0)
                    ink = {x, y, x, y};
                ink.right = x;
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(DrawingText, ColumnNumbersStandOverTheirColumns) {
    Canvas canvas(220, 16);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(0, 0, kColumns, 39);
    // Digits advance 8 and blanks 4: number k starts at 8 + 20 (k - 1); "10" ends the board.
    EXPECT_EQ(canvas.dc.GetTextExtent(kColumns, 39), CSize(200, kFontHeight));
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const int start = k < 10 ? 8 + 20 * (k - 1) : 184;
        const int end = start + (k < 10 ? 8 : 16);
        const Ink ink = InkIn(canvas, 20 * (k - 1), 20 * k);
        EXPECT_GE(ink.left, start);
        EXPECT_LT(ink.right, end);
        // Nothing of number k spills into the neighbouring columns.
        EXPECT_EQ(InkIn(canvas, start, end), ink);
    }
    EXPECT_EQ(InkIn(canvas, 200, 220), Ink{});
}

// A board's strips show part of a cell only: the row letters' columns 0..6 from the pen, and the
// column numbers' rows 4..10 (the ships button covers the rows above them on the player's board).
TEST(DrawingText, RowLettersAndDigitsKeepToWhatTheStripsShow) {
    for (char c : std::string("abcdefghik0123456789")) {
        SCOPED_TRACE(c);
        Canvas canvas(30, kFontHeight);
        canvas.dc.TextOut(10, 0, &c, 1);
        const Ink ink = InkIn(canvas, 0, 30);
        if (c >= 'a') {
            EXPECT_GE(ink.left, 10);
            EXPECT_LE(ink.right, 16);
        } else {
            EXPECT_GE(ink.top, 4);
            EXPECT_LE(ink.bottom, 10);
        }
    }
}

TEST(DrawingText, CaptionUnderTheBoardEndsABlankBeforeTheNumber) {
    // The game writes "Текст" at x 32 and a number at 77 on the same line; closer than a blank,
    // they read as one word.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_LE(32 + dc.GetTextExtent("Текст "_cp1251, 6).cx, 77);
}

TEST(DrawingText, AdvancesOfDigitsAndBlank) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (char c : std::string("0123456789"))
        EXPECT_EQ(dc.GetTextExtent(&c, 1).cx, 8) << c;
    EXPECT_EQ(dc.GetTextExtent(" ", 1).cx, 4);
    EXPECT_EQ(dc.GetTextExtent("", 0), CSize(0, kFontHeight));
    // A count past the terminator stops at it.
    EXPECT_EQ(dc.GetTextExtent("12", 1000).cx, 16);
}

TEST(DrawingText, OpaqueModeFillsTheTextBoxWhiteTransparentLeavesTheBackground) {
    const char* text = "Еще текст"_cp1251;
    const int n = static_cast<int>(std::string(text).size());
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode);
        Canvas canvas(100, 30, RGB(10, 80, 120));
        if (mode == TRANSPARENT) {
            EXPECT_EQ(canvas.dc.SetBkMode(TRANSPARENT), OPAQUE); // OPAQUE by default
        }
        const CSize extent = canvas.dc.GetTextExtent(text, n);
        EXPECT_TRUE(canvas.dc.TextOut(5, 7, text, n));
        int ink = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool inBox = x >= 5 && x < 5 + extent.cx && y >= 7 && y < 7 + extent.cy;
                const std::uint32_t p = canvas.At(x, y);
                if (p == kBlack) {
                    ++ink;
                    ASSERT_TRUE(inBox) << x << "," << y;
                } else if (inBox && mode == OPAQUE) {
                    ASSERT_EQ(p, kWhite) << x << "," << y;
                } else {
                    ASSERT_EQ(p, kSea) << x << "," << y;
                }
            }
        EXPECT_GT(ink, 50);
    }
}

TEST(DrawingText, AByteWithoutAGlyphDrawsAsAQuestionMark) {
    Canvas a(20, 16), b(20, 16);
    a.dc.TextOut(2, 0, "\x98", 1);
    b.dc.TextOut(2, 0, "?", 1);
    EXPECT_TRUE(BlocksEqual(a.Pixels(), 0, 0, b.Pixels(), 0, 0, 20, 16));
    EXPECT_GT(a.Count(kBlack), 0);
}

TEST(DrawingText, Cp1251LiteralsAreConvertedWhileCompiling) {
    static_assert(std::string_view("Квиллфен"_cp1251) == "\xCA\xE2\xE8\xEB\xEB\xF4\xE5\xED");
    EXPECT_EQ(std::string("Ёё№«»—"_cp1251), "\xA8\xB8\xB9\xAB\xBB\x97");
    EXPECT_EQ(std::string("OK Да"_cp1251), "OK \xC4\xE0");
}

TEST(DrawingText, Cp1251ToUtf8CoversTheCodePage) {
    EXPECT_EQ(Cp1251ToUtf8("\xCA\xE2\xE8\xEB\xEB\xF4\xE5\xED"), "Квиллфен");
    EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a\xEF\xBF\xBDz"); // no character: U+FFFD
    // Every other byte goes there and back through the literal table.
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue;
        const char32_t c = cp1251::ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(cp1251::FromUnicode(c), b) << b;
    }
    EXPECT_EQ(cp1251::FromUnicode(U'日'), -1);
}

TEST(DrawingText, CStringFormatsLikePrintf) {
    CString s;
    s.Format("%d", 100);
    EXPECT_STREQ(s, "100");
    EXPECT_EQ(s.GetLength(), 3);
    s.Format("%s-%05.1f-%x", "Да"_cp1251, 2.5, 255u);
    EXPECT_STREQ(s, "\xC4\xE0-002.5-ff");
    const std::string longText(5000, 'x');
    s.Format("%s!", longText.c_str());
    EXPECT_EQ(s.GetLength(), 5001);
}

} // namespace
