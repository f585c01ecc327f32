// Mouse input: hit-testing through the z-order, statics that let the mouse through, capture,
// key flags, cursors, and focus.
#include "tests/platform/windowing_test_support.h"

#include "platform/resource/icon_object.h"
#include "platform/resource/image_loader.h"
#include "platform/window/cstatic.h"
#include "platform/window/user.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Drives mouse and focus input through a headless backend and checks which window hears of it. A
// test opens a dialog, places children in the dialog's coordinates, then injects presses, moves or
// focus changes. Windows answer by adding lines to the shared log, which tests compare whole, so
// an extra message fails as surely as a missing one. Opening a dialog with probes logs their first
// painting too, so the log is cleared again before the input whose messages are compared.
class WindowInput : public ::testing::Test {
  protected:
    void SetUp() override { Log().clear(); }
};

// A static that logs the clicks it gets.
class ClickStatic : public CStatic {
  public:
    // The point is in the static's own coordinates: a click at 60,70 on a static placed at 50,50
    // logs 10,20.
    void OnLButtonDown(UINT, CPoint point) {
        Log().push_back("static ldown " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClickStatic, CStatic)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

struct HitCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    DWORD staticStyle;
    const char* expected;
};

class StaticHitTest : public ::testing::TestWithParam<HitCase> {
  protected:
    void SetUp() override { Log().clear(); }
};

// The label is made after the probe and so lies above it. Whether the click stops at the label or
// falls through depends on the style alone.
TEST_P(StaticHitTest, TheTopmostWindowThatTakesTheMouseGetsTheClick) {
    Probe below("below");
    ClickStatic label;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        below.CreateIn(dlg, RECT{0, 0, 200, 200});
        label.Create("", GetParam().staticStyle, RECT{50, 50, 100, 100}, &dlg);
    });
    Log().clear();
    driver.Click(60, 70);
    EXPECT_EQ(Log(), Strings{GetParam().expected});
}

// The probe starts at the dialog's origin, so a click that falls through keeps 60,70, and its
// flags are MK_LBUTTON, 1. The hidden case has SS_NOTIFY as well, which shows that a window
// without WS_VISIBLE is passed over whatever its other styles.
INSTANTIATE_TEST_SUITE_P(
    Styles, StaticHitTest,
    ::testing::Values(HitCase{"WithoutNotify", WS_CHILD | WS_VISIBLE, "below ldown 60,70 flags 1"},
                      HitCase{"WithNotify", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                              "static ldown 10,20"},
                      HitCase{"Hidden", WS_CHILD | SS_NOTIFY, "below ldown 60,70 flags 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A window that takes the mouse when pressed, and another beside it.
class WindowCapture : public WindowInput {
  protected:
    void SetUp() override {
        WindowInput::SetUp();
        // Capture is taken inside the button handler, so a test has to press on the target before
        // the capture rules apply.
        m_target.m_onLButton = [](Probe& self, CPoint) { self.SetCapture(); };
        OpenDialog(m_driver, [&](TestDialog& dlg) {
            m_other.CreateIn(dlg, RECT{0, 0, 50, 50});
            m_target.CreateIn(dlg, RECT{100, 100, 150, 150});
        });
    }

    Probe m_target{"target"};
    Probe m_other{"other"};
    // Declared last so that it is destroyed first, while the probes its windows belong to still
    // exist.
    HeadlessDriver m_driver;
};

// With the target at 100,100, the move to 10,20 becomes -90,-80 and the one to 400,300 becomes
// 300,200. Neither is clamped to the target, and the other window hears nothing though the mouse
// is over it.
TEST_F(WindowCapture, SendsTheMouseToTheCapturingWindowInItsCoordinates) {
    m_driver.Press(110, 110);
    Log().clear();
    m_driver.MouseMove(10, 20);   // over the other window
    m_driver.MouseMove(400, 300); // past the target's size
    m_driver.Release(400, 300);
    EXPECT_EQ(Log(), (Strings{"target move -90,-80", "target move 300,200"}));

    m_driver.Run([] { ReleaseCapture(); });
    Log().clear();
    m_driver.MouseMove(10, 20);
    EXPECT_EQ(Log(), Strings{"other move 10,20"});
}

// The right button goes down first so that two buttons are held when the capture is lost. The last
// press reports flags 1; a right button still counted as held would make it 3.
TEST_F(WindowCapture, TakenByAnotherProgramLetsGoOfTheMouseAndItsButtons) {
    m_driver.Press(5, 5, HeadlessDriver::Button::Right);
    m_driver.Press(110, 110);
    m_driver.LoseCapture(); // no button-up comes for either
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    Log().clear();
    m_driver.MouseMove(10, 20);
    m_driver.Press(10, 20);
    EXPECT_EQ(Log(), (Strings{"other move 10,20", "other ldown 10,20 flags 1"}));
}

// MK_LBUTTON is 1 and MK_RBUTTON is 2, so a left press with the right button held gives 3. After
// both are released, the next left press gives 1. Right presses and releases leave no line in the
// log.
TEST_F(WindowInput, KeyFlagsTellWhichButtonsAreHeld) {
    Probe p("p");
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{0, 0, 100, 100}); });
    Log().clear();
    driver.Press(5, 5, HeadlessDriver::Button::Right);
    driver.Press(6, 6);
    driver.Release(6, 6, HeadlessDriver::Button::Right);
    driver.Release(6, 6);
    driver.Press(7, 7);
    EXPECT_EQ(Log(), (Strings{"p ldown 6,6 flags 3", "p ldown 7,7 flags 1"}));
}

TEST_F(WindowInput, TheWindowUnderTheMouseSetsTheCursorAfterAskingItsParent) {
    // The cursors are declared before the driver because it hands back pointers to them until the
    // end of the test.
    IconObject cross;
    cross.isCursor = true;
    IconObject hand;
    hand.isCursor = true;
    Probe own("own");
    Probe container("container");
    Probe inner("inner");
    Probe plain("plain");
    own.m_cursor = &cross;
    container.m_cursor = &hand;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        own.CreateIn(dlg, RECT{0, 0, 50, 50});
        container.CreateIn(dlg, RECT{100, 0, 200, 100});
        // Placed inside the container, so in the dialog it covers 110,10 to 150,50, and the move
        // to 120,20 falls on it. It has no cursor of its own; the hand can only come from its
        // parent.
        inner.CreateIn(container, RECT{10, 10, 50, 50});
        plain.CreateIn(dlg, RECT{300, 0, 350, 50});
    });
    driver.MouseMove(10, 10);
    EXPECT_EQ(driver.Cursor(), &cross.cursor);
    driver.MouseMove(320, 10); // the class cursor: the arrow
    EXPECT_EQ(driver.Cursor(), nullptr);
    driver.MouseMove(120, 20); // the parent answers first
    EXPECT_EQ(driver.Cursor(), &hand.cursor);
    driver.MouseMove(400, 200); // the dialog's arrow
    EXPECT_EQ(driver.Cursor(), nullptr);

    // A cursor set directly shows without a mouse move. The next call returns the one it replaces,
    // and the system arrow reads back from the driver as null.
    driver.Run([&] { SetCursor(&cross); });
    EXPECT_EQ(driver.Cursor(), &cross.cursor);
    driver.Run([&] { EXPECT_EQ(SetCursor(SystemArrowCursor()), &cross); });
    EXPECT_EQ(driver.Cursor(), nullptr);
}

// The second gain of focus is no change and logs nothing. The dialog has no children here, so the
// focus goes to the dialog itself.
TEST_F(WindowInput, TheDialogGetsAndLosesTheFocusWithItsWindow) {
    HeadlessDriver driver;
    OpenDialog(driver);
    driver.Focus(true);
    driver.Focus(true);
    driver.Focus(false);
    EXPECT_EQ(Log(), (Strings{"dialog setfocus", "dialog killfocus"}));
}

} // namespace
