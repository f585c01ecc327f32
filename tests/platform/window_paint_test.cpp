// Update regions, clipping, the order of painting, UpdateWindow and presenting.
#include "tests/platform/windowing_test_support.h"
#include "tests/support/pixels.h"

#include "platform/window/cstatic.h"
#include "platform/window/window_node.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Checks what gets painted, in which order, and which rectangles reach the screen. Probes fill
// themselves with a colour and log the rectangle they are asked to paint, in their own
// coordinates, while pixels and presented rectangles are read in the dialog's. Invalidating only
// marks an area; painting follows once the driver's Run or click handler is done, unless
// UpdateWindow forces it. Tests therefore clear the log or take the earlier presents first, then
// change something and compare all that came of it.
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kGreen = Rgb(0, 255, 0);
constexpr std::uint32_t kBlue = Rgb(0, 0, 255);
constexpr std::uint32_t kDialogGrey = Rgb(240, 240, 240);

class WindowPaint : public ::testing::Test {
  protected:
    void SetUp() override { Log().clear(); }
};

TEST_F(WindowPaint, PaintIsClippedToTheRegionNotToItsBoundingBox) {
    Probe p("p", RGB(0, 0, 255));
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{10, 10, 110, 60}); });
    ASSERT_EQ(driver.Pixel(40, 30), kBlue);

    driver.Run([&] {
        Log().clear();
        // Changing the colour repaints nothing by itself, so red appears just where the update
        // region lets the probe draw.
        p.m_color = RGB(255, 0, 0);
        const RECT a{0, 0, 10, 10};
        const RECT b{50, 30, 60, 40};
        p.InvalidateRect(&a, FALSE);
        p.InvalidateRect(&b);
    });

    // Both invalidations end in one paint. Their union spans 0,0 to 60,40, though only two 10 by
    // 10 squares of it are due.
    EXPECT_EQ(Log(), Strings{"p paint 0,0,60,40"}); // rcPaint is the bounding box
    EXPECT_EQ(driver.Pixel(10, 10), kRed);
    EXPECT_EQ(driver.Pixel(19, 19), kRed);
    EXPECT_EQ(driver.Pixel(65, 45), kRed);
    EXPECT_EQ(driver.Pixel(40, 30), kBlue); // inside the box, outside the region
    // The probe sits at 10,10, so this is its pixel 10,0, the first one past the right edge of the
    // first square. Right and bottom edges are exclusive.
    EXPECT_EQ(driver.Pixel(20, 10), kBlue);
}

TEST_F(WindowPaint, ParentsPaintBeforeChildrenAndHigherSiblingsStayOnTop) {
    Probe parent("parent", RGB(255, 0, 0));
    Probe low("low", RGB(0, 255, 0));
    Probe high("high", RGB(0, 0, 255));
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        parent.CreateIn(dlg, RECT{0, 0, 300, 300});
        low.CreateIn(parent, RECT{20, 20, 120, 120});
        high.CreateIn(parent, RECT{60, 60, 160, 160});
    });
    EXPECT_EQ(Log(), (Strings{"parent paint 0,0,300,300", "low paint 0,0,100,100",
                              "high paint 0,0,100,100"}));

    // Repainting the lower sibling repaints the part of the higher one it overlaps, after it.
    driver.Run([&] {
        Log().clear();
        low.Invalidate();
    });
    // In the parent the siblings overlap from 60,60 to 120,120, which is 0,0,60,60 in the higher
    // one. Without that second paint, the lower one's green would cover it.
    EXPECT_EQ(Log(), (Strings{"low paint 0,0,100,100", "high paint 0,0,60,60"}));
    EXPECT_EQ(driver.Pixel(80, 80), kBlue);
    EXPECT_EQ(driver.Pixel(40, 40), kGreen);

    // A part of the parent: everything above it that overlaps, in painter's order.
    driver.Run([&] {
        Log().clear();
        // Seen from the lower sibling at 20,20 this is 80,80 to 110,110, cut at its size of 100.
        // From the higher one at 60,60 it is 40,40 to 70,70, all of it inside.
        const RECT r{100, 100, 130, 130};
        parent.InvalidateRect(&r);
    });
    EXPECT_EQ(Log(), (Strings{"parent paint 100,100,130,130", "low paint 80,80,100,100",
                              "high paint 40,40,70,70"}));
    EXPECT_EQ(driver.Pixel(110, 110), kBlue);
    EXPECT_EQ(driver.Pixel(125, 125), kBlue);
}

TEST_F(WindowPaint, UpdateWindowPaintsAndPresentsItsWindowBeforeItReturns) {
    Probe p("p", RGB(0, 0, 255));
    Probe other("other");
    HeadlessDriver driver;
    // The work is done inside a click handler, since regular painting waits until the handler
    // returns. Only UpdateWindow can put a paint line between "update" and "presented".
    p.m_onLButton = [&](Probe& self, CPoint) {
        other.Invalidate(); // elsewhere: left for the regular round
        self.m_color = RGB(0, 255, 0);
        // With the probe at 100,100 this is 120,120 to 140,140 in the dialog, which holds the
        // pixel read at 125,125.
        const RECT cell{20, 20, 40, 40};
        self.InvalidateRect(&cell);
        Log().push_back("update");
        self.UpdateWindow();
        Log().push_back(driver.Pixel(125, 125) == kGreen ? "presented" : "not presented");
        self.UpdateWindow(); // nothing pending: no paint
    };
    OpenDialog(driver, [&](TestDialog& dlg) {
        p.CreateIn(dlg, RECT{100, 100, 200, 200});
        other.CreateIn(dlg, RECT{300, 0, 310, 10});
    });
    // Drops what opening the dialog presented, so that the list below holds only this click's two
    // presents.
    driver.TakePresents();
    Log().clear();

    driver.Click(110, 110);

    EXPECT_EQ(Log(), (Strings{"p ldown 10,10 flags 1", "update", "p paint 20,20,40,40", "presented",
                              "other paint 0,0,10,10"}));
    // Two presents, not one merged: the first comes from UpdateWindow, the second from the regular
    // round for the other window.
    EXPECT_EQ(driver.TakePresents(), (std::vector<std::vector<RECT>>{{RECT{120, 120, 140, 140}},
                                                                     {RECT{300, 0, 310, 10}}}));
}

TEST_F(WindowPaint, OnlyWindowsWithAClassBrushEraseTheirBackground) {
    Probe parent("parent", RGB(255, 0, 0));
    CStatic label;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        parent.CreateIn(dlg, RECT{0, 0, 100, 100});
        label.Create("", WS_CHILD | WS_VISIBLE, RECT{20, 20, 60, 60}, &parent);
    });
    EXPECT_EQ(driver.Pixel(200, 200), kDialogGrey); // the dialog's brush
    EXPECT_EQ(driver.Pixel(30, 30), kRed);          // a static erases nothing
    // Invalidating the static alone must leave its parent's red showing; an erase with some
    // background brush would change this pixel.
    driver.Run([&] { label.Invalidate(); });
    EXPECT_EQ(driver.Pixel(30, 30), kRed);
}

TEST_F(WindowPaint, AFrameTheBackendMadeAnewIsPaintedAndPresentedAllAgain) {
    Probe p("p", RGB(0, 0, 255));
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{10, 10, 110, 60}); });
    // Taken before the frame is made anew, to compare every pixel with what is painted again.
    const Surface before = driver.Frame();
    driver.TakePresents();
    Log().clear();

    driver.Expose();
    EXPECT_EQ(Log(), Strings{"p paint 0,0,100,50"});
    // Counts the pixels that differ, so a bad frame gives one failure with a number, not one for
    // each pixel.
    int differing = 0;
    for (int y = 0; y < before.Height(); ++y)
        for (int x = 0; x < before.Width(); ++x)
            differing += driver.Pixel(x, y) != before.At(x, y);
    EXPECT_EQ(differing, 0);
    const auto presents = driver.TakePresents();
    ASSERT_EQ(presents.size(), 1u);
    // A present may be split into several rectangles. Joining them and comparing the bounds keeps
    // the test independent of the split.
    Region shown;
    for (const RECT& r : presents.front())
        shown.Add(r);
    EXPECT_EQ(RectText(shown.Bounds()), "0,0,480,325");
}

TEST_F(WindowPaint, OnlyPaintedRectanglesArePresented) {
    Probe p("p");
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{30, 100, 230, 300}); });
    const auto first = driver.TakePresents();
    // The dialog and the probe both paint on opening, yet they share one present.
    ASSERT_EQ(first.size(), 1u);
    Region shown; // the whole window, once
    for (const RECT& r : first.front())
        shown.Add(r);
    EXPECT_EQ(RectText(shown.Bounds()), "0,0,480,325");

    driver.Run([&] {
        const RECT cell{40, 60, 60, 80};
        p.InvalidateRect(&cell);
    });
    // The cell at 40,60 in a probe placed at 30,100 is presented as 70,160 to 90,180.
    EXPECT_EQ(driver.TakePresents(), (std::vector<std::vector<RECT>>{{RECT{70, 160, 90, 180}}}));
    // A round in which nothing was invalidated presents nothing, not even an empty list of
    // rectangles.
    driver.Run([] {});
    EXPECT_TRUE(driver.TakePresents().empty());
}

} // namespace
