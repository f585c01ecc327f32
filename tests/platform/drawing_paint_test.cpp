// Drawing in real windows of the layer, on the headless backend: what a paint DC and a child's
// DC may touch, and a picture of the built-in font.
#include "platform/core/cp1251.h"
#include "platform/core/cstring.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/device_context.h"
#include "platform/program/headless_driver.h"
#include "platform/window/cdialog.h"
#include "platform/window/cpaint_dc.h"
#include "platform/window/window_paint.h"
#include "tests/platform/drawing_test_support.h"
#include "tests/support/pixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

constexpr std::uint32_t kBlack = Rgb(0, 0, 0);

// Paints whatever the test asks for, over the whole area it is given.
class PaintWindow {
  public:
    // May be left empty; the window then takes its paint message and draws nothing.
    std::function<void(CDC&)> paint;
    RECT lastPaint{};

    void Paint(CWnd* wnd) {
        // Constructed before the callback is looked at, because beginning the paint is what takes
        // the invalid area off the window, even when nothing is drawn.
        CPaintDC dc(wnd);
        lastPaint = dc.m_ps.rcPaint;
        if (paint)
            paint(dc);
    }
};

// The window class comes first and the shared painting is mixed in, so the dialog and the child
// record and paint alike.
class PaintDialog : public CDialog, public PaintWindow {
  public:
    PaintDialog() : CDialog(1) {}
    void OnPaint() { Paint(this); }
    DECLARE_MESSAGE_MAP()
};

// The map's paint entry names the class's own OnPaint, which is why each window class has a
// handler that only forwards to Paint.
BEGIN_MESSAGE_MAP(PaintDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintChild : public CWnd, public PaintWindow {
  public:
    void OnPaint() { Paint(this); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintChild, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void FillEverything(CDC& dc, COLORREF color) {
    CBrush brush(color);
    // Far larger than the windows here, so whatever stays untouched was kept out by the DC's clip
    // and not by the rectangle.
    const RECT huge{-10000, -10000, 10000, 10000};
    dc.FillRect(&huge, &brush);
}

class DrawingPaint : public testing::Test {
  protected:
    void SetUp() override {
        // The dialog lives on the stack of this function, which stays inside DoModal while the
        // test runs. The pointer is therefore good only as long as the dialog is open.
        driver.Start([this] {
            PaintDialog dlg;
            dialog = &dlg;
            return dlg.DoModal();
        });
        ASSERT_NE(dialog, nullptr);
    }

    HeadlessDriver driver;
    PaintDialog* dialog = nullptr;
};

TEST_F(DrawingPaint, APaintTouchesOnlyTheInvalidRegionNotItsBoundingBox) {
    // Held by value, so that the paint to come cannot change what it is compared with.
    const Surface before = driver.Frame();
    const RECT a{10, 10, 30, 20}, b{50, 40, 70, 60};
    driver.Run([&] {
        dialog->paint = [](CDC& dc) { FillEverything(dc, RGB(0, 0, 0)); };
        dialog->InvalidateRect(&a);
        dialog->InvalidateRect(&b);
        // Both rectangles are invalid by now, so a single paint covers them together and lastPaint
        // describes the two.
        dialog->UpdateWindow();
    });
    // The paint rectangle is the bounding box, (10, 10) to (70, 60). It includes the gap between
    // the two areas, which the loop below expects unchanged.
    EXPECT_EQ(dialog->lastPaint.left, 10);
    EXPECT_EQ(dialog->lastPaint.top, 10);
    EXPECT_EQ(dialog->lastPaint.right, 70);
    EXPECT_EQ(dialog->lastPaint.bottom, 60);
    const Surface& after = driver.Frame();
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            const bool inside = (x >= a.left && x < a.right && y >= a.top && y < a.bottom) ||
                                (x >= b.left && x < b.right && y >= b.top && y < b.bottom);
            ASSERT_EQ(after.At(x, y), inside ? kBlack : before.At(x, y)) << x << "," << y;
        }
}

TEST_F(DrawingPaint, AChildDrawsOnlyOnItsPartInsideTheParent) {
    PaintChild child;
    const Surface before = driver.Frame();
    driver.Run([&] {
        child.paint = [](CDC& dc) { FillEverything(dc, RGB(255, 0, 0)); };
        // Hanging off the dialog's left edge.
        child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{-10, 20, 40, 50}, dialog, 7);
        child.UpdateWindow();
    });
    const Surface& after = driver.Frame();
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            // The child spans -10 to 40 across; the frame starts at 0, so only the right edge
            // needs a test.
            const bool inside = x < 40 && y >= 20 && y < 50;
            ASSERT_EQ(after.At(x, y), inside ? Rgb(255, 0, 0) : before.At(x, y)) << x << "," << y;
        }
    // Child (0, 0) is 10 pixels left of the dialog's client area.
    driver.Run([&] {
        child.paint = [](CDC& dc) {
            CBrush brush(RGB(0, 0, 255));
            // Child columns 10 and 11 land on dialog columns 0 and 1, and rows 0 and 1 on 20 and
            // 21. Column 2 must keep the red of the earlier paint.
            const RECT r{10, 0, 12, 2};
            dc.FillRect(&r, &brush);
        };
        child.Invalidate();
    });
    EXPECT_EQ(driver.Pixel(0, 20), Rgb(0, 0, 255));
    EXPECT_EQ(driver.Pixel(1, 21), Rgb(0, 0, 255));
    EXPECT_EQ(driver.Pixel(2, 20), Rgb(255, 0, 0));

    // A destroyed window gives no DC.
    HWND gone = child.m_hWnd;
    driver.Run([&] { child.DestroyWindow(); });
    CheckCounter checks;
    EXPECT_EQ(CreateWindowDC(gone, nullptr), nullptr);
    EXPECT_EQ(checks.count, 1);
}

// Writes a picture of the font for looking at: the game's texts (the caption and number under
// a board where the game puts them), the alphabets, the row letters and the column numbers over
// a 20-pixel grid.
TEST_F(DrawingPaint, FontSampleIsWrittenAsPng) {
    // The top of each text line. The first seven stand 16 pixels apart; the last is set lower to
    // leave room for the grid.
    const int lines[] = {4, 20, 36, 52, 68, 84, 100, 136};
    driver.Run([&] {
        // Captured by value, because the callback stays with the dialog after this Run has
        // returned.
        dialog->paint = [lines](CDC& dc) {
            FillEverything(dc, RGB(255, 255, 255));
            // Eleven lines from 10 to 210 bound ten columns, and each starts above the numbers and
            // ends below them.
            for (int x = 10; x <= 210; x += 20) {
                dc.MoveTo(x, 132);
                dc.LineTo(x, 156);
            }
            // The length counts bytes, and in this code page a letter is one byte, so eight
            // letters make 8.
            dc.TextOut(10, lines[0], "Квиллфен"_cp1251, 8);
            dc.TextOut(10, lines[1], CString("abcdefghik ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
            dc.TextOut(10, lines[2], "Поздравляю!!! Вы победитель! "_cp1251, 29);
            dc.TextOut(10, lines[3], "Вы первым начнете??? Да Нет OK Ёё «—»"_cp1251, 37);
            dc.TextOut(32, lines[4], "Текст"_cp1251, 5);
            dc.TextOut(77, lines[4], "100", 3);
            dc.TextOut(10, lines[5], "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp1251, 32);
            dc.TextOut(10, lines[6], "абвгдежзийклмнопрстуфхцчшщъыьэюя"_cp1251, 32);
            // With an opaque background the numbers' cells would wipe out the grid lines drawn
            // before them.
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(10, lines[7], "  1   2   3   4   5   6   7   8   9  10", 39);
        };
        dialog->Invalidate();
    });
    const std::filesystem::path png =
        std::filesystem::path(QUILLFEN_DRAWING_OUTPUT_DIR) / "drawing_font_sample.png";
    ASSERT_TRUE(driver.WritePng(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    // Some ink on every line of text.
    for (int y : lines) {
        int ink = 0;
        // Sixteen rows are the distance between lines, so the count takes in one line of text and
        // not the next.
        for (int row = y; row < y + 16; ++row)
            for (int x = 0; x < 300; ++x)
                ink += driver.Pixel(x, row) == kBlack;
        EXPECT_GT(ink, 20) << y;
    }
}

} // namespace
