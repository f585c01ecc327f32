// Modal loops: the dialog's life, its ending keys, message boxes and the application start.
#include "tests/platform/drawing_test_support.h"
#include "tests/platform/windowing_test_support.h"
#include "tests/support/pixels.h"
#include "tests/support/png_reader.h"

#include "platform/core/cp1251.h"
#include "platform/core/debug_check.h"
#include "platform/window/afx.h"
#include "platform/window/cwin_app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Strings = std::vector<std::string>;

class Modal : public ::testing::Test {
  protected:
    // Log() is one list shared by the tests of the program, so entries left by an earlier test
    // would break the whole-list comparisons below.
    void SetUp() override { Log().clear(); }
};

TEST_F(Modal, TheDialogIsBuiltHiddenThenShownCentredAtItsTemplateSize) {
    // 99 cannot come from the driver here, so a later 0 proves both that the initialiser ran and
    // that no window was open yet.
    std::size_t windowsDuringInit = 99;
    CWnd* dialog = nullptr;
    RECT shownRect{};
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        // The pointer is kept for the GetWindowRect call below and is good only while the dialog
        // is in its modal loop, hence the check that the driver has not finished.
        dialog = &dlg;
        windowsDuringInit = driver.Windows().size();
        dlg.SetWindowText("Квиллфен"_cp1251);
    });
    ASSERT_FALSE(driver.Finished());
    EXPECT_EQ(windowsDuringInit, 0u);
    const auto windows = driver.Windows();
    ASSERT_EQ(windows.size(), 1u);
    // Dialog units scale by the font cell, a quarter of its width across and an eighth of its
    // height down: 320 * 6 / 4 = 480 and 200 * 13 / 8 = 325.
    EXPECT_EQ(windows[0].width, 480); // 320 x 200 dialog units
    EXPECT_EQ(windows[0].height, 325);
    EXPECT_EQ(windows[0].title, std::string("Квиллфен"_cp1251));
    EXPECT_EQ(windows[0].position.x, (1280 - 480) / 2);
    EXPECT_EQ(windows[0].position.y, (800 - 325) / 2);
    driver.Run([&] { dialog->GetWindowRect(&shownRect); });
    // (1280 - 480) / 2 = 400 and (800 - 325) / 2 = 237, the half pixel dropped; the right and
    // bottom edges are 400 + 480 = 880 and 237 + 325 = 562.
    EXPECT_EQ(RectText(shownRect), "400,237,880,562");
}

TEST_F(Modal, ATemplateLargerThanAnyWindowIsRefused) {
    CheckCounter checks;
    HeadlessDriver driver;
    // DoModal itself reports the refusal: it returns -1, neither IDOK nor IDCANCEL, without
    // opening a window, so the driver has finished by the time Start returns.
    driver.Start([] {
        TestDialog dlg({}, 104);
        return dlg.DoModal();
    });
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Result(), -1);
    EXPECT_TRUE(driver.Windows().empty());
    EXPECT_EQ(checks.count, 1);
}

struct EndCase {
    const char* name;
    std::function<void(HeadlessDriver&)> act;
    int result;
};

class DialogEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(DialogEnd, EndsTheModalLoopWithItsResult) {
    // Declared before the driver, here and in the other tests, so that it is destroyed after it:
    // the driver's destructor may still have to end the UI, and that destroys the probe's window.
    Probe p("p");
    // This fixture does not derive from Modal, so the log is emptied by hand.
    Log().clear();
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{0, 0, 10, 10}); });
    GetParam().act(driver);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Result(), GetParam().result);
    EXPECT_EQ(Log().back(), "p destroy");
    EXPECT_EQ(p.m_hWnd, nullptr);
    // A closed window stays in the driver's list with open set to false, so front() is still the
    // dialog.
    EXPECT_FALSE(driver.Windows().front().open);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogEnd,
    ::testing::Values(EndCase{"Enter", [](HeadlessDriver& d) { d.Key(VK_RETURN); }, IDOK},
                      EndCase{"Escape", [](HeadlessDriver& d) { d.Key(VK_ESCAPE); }, IDCANCEL},
                      EndCase{"CloseBox", [](HeadlessDriver& d) { d.Close(); }, IDCANCEL},
                      EndCase{"DestroyedOutside", [](HeadlessDriver& d) { d.Destroy(); },
                              IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Modal, AMessageBoxIsModalForItsOwnerWhichKeepsRepainting) {
    // AfxMessageBox gets no caption below and takes this name for it.
    CWinApp app("Quillfen");
    Probe p("p", RGB(0, 0, 255));
    HeadlessDriver driver;
    p.m_onLButton = [](Probe& self, CPoint) {
        // The capture is held when the box opens, so that the log can show the box took it away.
        self.SetCapture();
        self.m_color = RGB(0, 255, 0);
        // The repaint is still pending when the box opens, so the green pixel checked later can
        // only come from painting done while the box is up.
        self.Invalidate();
        // The handler waits here, in the box's own loop, while Click returns to the test; the log
        // line is written only after AnswerMessageBox below.
        const int answer = AfxMessageBox("Вы первым начнете???"_cp1251, MB_YESNO);
        Log().push_back("answer " + std::to_string(answer) + " capture " +
                        (CWnd::GetCapture() ? "held" : "released"));
    };
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{10, 10, 110, 110}); });
    driver.Click(20, 20);

    const auto boxes = driver.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("Вы первым начнете???"_cp1251));
    EXPECT_EQ(boxes[0].caption, "Quillfen");
    EXPECT_EQ(boxes[0].icon, MB_ICONEXCLAMATION);
    ASSERT_EQ(boxes[0].buttons.size(), 2u);
    EXPECT_EQ(boxes[0].buttons[0].label, std::string("Да"_cp1251));
    EXPECT_EQ(boxes[0].buttons[1].label, std::string("Нет"_cp1251));
    EXPECT_EQ(driver.Pixel(50, 50), Rgb(0, 255, 0)); // repainted behind the box

    // Centred over the owner, which gets no input meanwhile.
    const auto windows = driver.Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1].owner, windows[0].id);
    EXPECT_EQ(windows[1].position.x - windows[0].position.x,
              (windows[0].width - windows[1].width) / 2);
    EXPECT_EQ(windows[1].position.y - windows[0].position.y,
              (windows[0].height - windows[1].height) / 2);
    Log().clear();
    // The window is named because input without one goes to the top window, here the box. An
    // enabled owner would log the click and end on Escape.
    driver.Click(20, 20, HeadlessDriver::Button::Left, driver.MainWindow());
    driver.Key(VK_ESCAPE, driver.MainWindow());
    EXPECT_TRUE(Log().empty());

    driver.AnswerMessageBox(IDNO);
    EXPECT_EQ(Log(), Strings{"answer 7 capture released"});
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_FALSE(driver.Finished());
}

struct BoxCase {
    const char* name;
    UINT type;
    std::function<void(HeadlessDriver&)> act;
    const char* expected; // the log after act; "" while the box stays open
};

class BoxAnswer : public ::testing::TestWithParam<BoxCase> {};

// A dialog whose probe opens a box of that type when clicked, and logs its answer; clicked.
void ClickForABox(HeadlessDriver& driver, Probe& p, UINT type) {
    // The type is captured by value: the handler stays on the probe after this function returns
    // and may open another box on a later click.
    p.m_onLButton = [type](Probe&, CPoint) {
        Log().push_back("answer " + std::to_string(AfxMessageBox("?", type)));
    };
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{0, 0, 100, 100}); });
    driver.Click(5, 5);
}

TEST_P(BoxAnswer, KeysAndClicksAnswerAsTheBoxAllows) {
    Probe p("p");
    HeadlessDriver driver;
    ClickForABox(driver, p, GetParam().type);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    Log().clear();
    GetParam().act(driver);
    // An empty expectation checks two things at once: nothing was logged and the box is still
    // open. The driver's destructor then ends that box.
    const std::string expected = GetParam().expected;
    EXPECT_EQ(Log(), expected.empty() ? Strings{} : Strings{expected});
    EXPECT_EQ(driver.MessageBoxes().size(), expected.empty() ? 1u : 0u);
}

// The press lands two pixels inside the button's top left corner. A release four pixels past its
// right edge is off the button, and such a press must not answer.
void ClickButton(HeadlessDriver& d, std::size_t index, bool releaseOutside = false) {
    const MessageBoxButton b = d.MessageBoxes().back().buttons.at(index);
    d.Press(b.rect.left + 2, b.rect.top + 2);
    d.Release(releaseOutside ? b.rect.right + 4 : b.rect.left + 2, b.rect.top + 2);
}

// The numbers are IDOK 1, IDYES 6 and IDNO 7. A Yes/No box has no cancel answer, so Escape and the
// close box leave it open, while an OK box takes both as OK.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxAnswer,
    ::testing::Values(
        BoxCase{"OkEnter", MB_OK, [](HeadlessDriver& d) { d.Key(VK_RETURN); }, "answer 1"},
        BoxCase{"OkEscape", MB_OK, [](HeadlessDriver& d) { d.Key(VK_ESCAPE); }, "answer 1"},
        BoxCase{"OkCloseBox", MB_OK, [](HeadlessDriver& d) { d.Close(); }, "answer 1"},
        BoxCase{"OkClick", MB_OK, [](HeadlessDriver& d) { ClickButton(d, 0); }, "answer 1"},
        BoxCase{"YesNoEnter", MB_YESNO, [](HeadlessDriver& d) { d.Key(VK_RETURN); }, "answer 6"},
        BoxCase{"YesNoEscape", MB_YESNO, [](HeadlessDriver& d) { d.Key(VK_ESCAPE); }, ""},
        BoxCase{"YesNoCloseBox", MB_YESNO, [](HeadlessDriver& d) { d.Close(); }, ""},
        BoxCase{"YesNoClickNo", MB_YESNO, [](HeadlessDriver& d) { ClickButton(d, 1); }, "answer 7"},
        BoxCase{"ReleasedOffTheButton", MB_YESNO,
                [](HeadlessDriver& d) { ClickButton(d, 1, true); }, ""},
        // Another program took the mouse while the button was down: the press is over, and
        // the button-up that may still come answers nothing.
        BoxCase{"PressTakenAway", MB_YESNO,
                [](HeadlessDriver& d) {
                    const MessageBoxButton b = d.MessageBoxes().back().buttons.at(1);
                    d.Press(b.rect.left + 2, b.rect.top + 2);
                    d.LoseCapture();
                    d.Release(b.rect.left + 2, b.rect.top + 2);
                },
                ""},
        // The keyboard: Tab, Shift+Tab and the arrows go round the buttons; Space and Enter
        // press the focused one.
        BoxCase{"OkSpace", MB_OK, [](HeadlessDriver& d) { d.Key(VK_SPACE); }, "answer 1"},
        BoxCase{"OkTabEnter", MB_OK,
                [](HeadlessDriver& d) {
                    d.Key(VK_TAB);
                    d.Key(VK_RETURN);
                },
                "answer 1"},
        BoxCase{"YesNoSpace", MB_YESNO, [](HeadlessDriver& d) { d.Key(VK_SPACE); }, "answer 6"},
        BoxCase{"YesNoTabEnter", MB_YESNO,
                [](HeadlessDriver& d) {
                    // Yes has the focus at first, so one Tab reaches No.
                    d.Key(VK_TAB);
                    d.Key(VK_RETURN);
                },
                "answer 7"},
        BoxCase{"YesNoShiftTabSpace", MB_YESNO,
                [](HeadlessDriver& d) {
                    // Going back from the first button wraps to the last.
                    d.ShiftKey(VK_TAB);
                    d.Key(VK_SPACE);
                },
                "answer 7"},
        BoxCase{"YesNoTabTabSpace", MB_YESNO,
                [](HeadlessDriver& d) {
                    d.Key(VK_TAB);
                    d.Key(VK_TAB);
                    d.Key(VK_SPACE);
                },
                "answer 6"},
        BoxCase{"YesNoRightLeftRightEnter", MB_YESNO,
                [](HeadlessDriver& d) {
                    // Right goes to No, Left back to Yes and Down to No again, so Down steps
                    // forward like Right.
                    d.Key(VK_RIGHT);
                    d.Key(VK_LEFT);
                    d.Key(VK_DOWN);
                    d.Key(VK_RETURN);
                },
                "answer 7"},
        BoxCase{"YesNoTabEscape", MB_YESNO,
                [](HeadlessDriver& d) {
                    d.Key(VK_TAB);
                    d.Key(VK_ESCAPE);
                },
                ""},
        // Destroyed by another program: answered as Enter would answer it.
        BoxCase{"OkDestroyed", MB_OK, [](HeadlessDriver& d) { d.Destroy(); }, "answer 1"},
        BoxCase{"YesNoDestroyed", MB_YESNO, [](HeadlessDriver& d) { d.Destroy(); }, "answer 6"},
        BoxCase{"YesNoTabDestroyed", MB_YESNO,
                [](HeadlessDriver& d) {
                    // The answer follows the focus, not the box type: No has it after Tab.
                    d.Key(VK_TAB);
                    d.Destroy();
                },
                "answer 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Modal, TheDialogGoesOnAfterItsBoxIsDestroyedByAnotherProgram) {
    Probe p("p");
    HeadlessDriver driver;
    ClickForABox(driver, p, MB_YESNO);
    const int box = driver.TopWindow();
    driver.Destroy(box);
    EXPECT_FALSE(driver.Windows().at(1).open);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    Log().clear();
    driver.Click(7, 7);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    driver.AnswerMessageBox(IDNO);
    // The probe sits at the dialog's corner, so 7,7 is the same point for both; flags 1 is
    // MK_LBUTTON.
    EXPECT_EQ(Log(), (Strings{"p ldown 7,7 flags 1", "answer 7"}));
    driver.Key(VK_ESCAPE);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Result(), IDCANCEL);
}

// The dialog destroyed while its box is open: the box stays and takes its answers (a close
// request to a Yes/No box still does nothing); once it ends, the dialog ends as by its close
// box.
TEST_F(Modal, ADialogDestroyedUnderItsBoxEndsWhenTheBoxEnds) {
    const std::pair<const char*, std::function<void(HeadlessDriver&)>> ends[] = {
        {"answered", [](HeadlessDriver& d) { d.AnswerMessageBox(IDNO); }},
        {"destroyed too", [](HeadlessDriver& d) { d.Destroy(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Probe p("p");
        HeadlessDriver driver;
        ClickForABox(driver, p, MB_YESNO);
        const int dialog = driver.MainWindow();
        // The dialog's window goes at once, but its DoModal cannot return while the probe's
        // handler is still inside AfxMessageBox.
        driver.Destroy(dialog);
        driver.Close();
        EXPECT_FALSE(driver.Windows().at(0).open);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_FALSE(driver.Finished());
        Log().clear();
        end(driver);
        EXPECT_TRUE(driver.Finished());
        EXPECT_EQ(driver.Result(), IDCANCEL);
        // Comparing the name pointers is enough, as both come from the same array. IDNO gives 7, a
        // destroyed box gives the focused Yes, 6. The probe is destroyed only after that answer.
        EXPECT_EQ(Log(), (Strings{name == ends[0].first ? "answer 7" : "answer 6", "p destroy"}));
    }
}

TEST_F(Modal, ADriverLeftWithABoxOpenEndsTheUi) {
    Probe p("p");
    {
        HeadlessDriver driver;
        p.m_onLButton = [](Probe&, CPoint) {
            Log().push_back("answer " + std::to_string(AfxMessageBox("?", MB_YESNO)));
            // Asked once the UI is already ending: it must return at once instead of opening a
            // second box that nobody could answer.
            Log().push_back("again " + std::to_string(AfxMessageBox("?")));
        };
        OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{0, 0, 100, 100}); });
        driver.Click(5, 5);
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        Log().clear();
    }
    // The driver has gone out of scope by now. 0 is no button's number, so the caller can tell an
    // ended UI from an answer.
    EXPECT_EQ(Log(), (Strings{"answer 0", "again 0", "p destroy"}));
    EXPECT_EQ(p.m_hWnd, nullptr);
}

class NamedApp : public CWinApp {
  public:
    using CWinApp::CWinApp;
    BOOL InitInstance() override {
        Log().push_back(std::string("init ") + m_pszAppName);
        // FALSE ends the run before any message loop, so AfxWinMain can be called straight from a
        // test.
        return FALSE;
    }
};

TEST_F(Modal, AfxWinMainNamesTheApplicationAfterTheExecutable) {
    // The directory and the last extension are dropped: only .gz goes from quillfen.tar.gz. A dot
    // at the start is part of the name, and an empty argv[0] leaves an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/games/quillfen", "quillfen"},
        {"build/Quillfen.exe", "Quillfen"},
        {"quillfen.tar.gz", "quillfen.tar"},
        {".hidden", ".hidden"},
        {"", ""},
    };
    for (const auto& [argv0, name] : cases) {
        Log().clear();
        // A new application each round, gone before the next: AfxWinMain takes no application
        // argument and works with the one that exists.
        NamedApp app;
        EXPECT_STREQ(app.m_pszAppName, "platform_windowing_tests"); // before AfxWinMain
        char* argv[] = {const_cast<char*>(argv0), nullptr};
        EXPECT_EQ(AfxWinMain(1, argv), 0);
        EXPECT_EQ(Log(), Strings{std::string("init ") + name}) << argv0;
    }
    Log().clear();
    NamedApp given("Given");
    char* argv[] = {const_cast<char*>("/bin/other"), nullptr};
    AfxWinMain(1, argv);
    EXPECT_EQ(Log(), Strings{"init Given"});
}

TEST_F(Modal, TheScreenPictureShowsTheBoxOverItsOwner) {
    Probe p("p", RGB(10, 20, 30));
    HeadlessDriver driver;
    p.m_onLButton = [](Probe&, CPoint) { AfxMessageBox("?"); };
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{0, 0, 480, 325}); });
    driver.Click(5, 5);
    const auto windows = driver.Windows();
    ASSERT_EQ(windows.size(), 2u);
    // The picture starts at the owner's top left corner, so the box's place in it is relative to
    // the owner.
    const int boxX = windows[1].position.x - windows[0].position.x;
    const int boxY = windows[1].position.y - windows[0].position.y;
    const std::string path = ::testing::TempDir() + "windowing_screen.png";
    ASSERT_TRUE(driver.WriteScreenPng(path));

    Surface screen;
    ASSERT_TRUE(ReadPngFile(path, screen));
    std::remove(path.c_str());
    ASSERT_EQ(screen.Width(), 480);
    ASSERT_EQ(screen.Height(), 325);
    const auto at = [&](int x, int y) { return screen.At(x, y); };
    EXPECT_EQ(at(2, 2), Rgb(10, 20, 30));
    EXPECT_EQ(at(boxX + 2, boxY + 2), driver.Pixel(2, 2, windows[1].id));
    EXPECT_EQ(at(boxX - 1, boxY + 2), Rgb(64, 64, 64)); // the box's frame
}

// Opened by the mouse, the box shows no focus mark; Tab moves the default button's black
// frame to "Нет" and shows the dotted mark inside it.
TEST_F(Modal, TabMovesTheDefaultFrameAndShowsTheFocusMark) {
    Probe p("p");
    HeadlessDriver driver;
    p.m_onLButton = [](Probe&, CPoint) { AfxMessageBox("?", MB_YESNO); };
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{0, 0, 100, 100}); });
    driver.Click(5, 5);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    const MessageBoxInfo box = driver.MessageBoxes()[0];
    const RECT yes = box.buttons[0].rect;
    const RECT no = box.buttons[1].rect;
    const Surface before = driver.Frame(box.window);
    EXPECT_EQ(before.At(yes.left, yes.top), Rgb(0, 0, 0));
    EXPECT_NE(before.At(no.left, no.top), Rgb(0, 0, 0));

    driver.Key(VK_TAB);
    const Surface after = driver.Frame(box.window);
    EXPECT_NE(after.At(yes.left, yes.top), Rgb(0, 0, 0));
    EXPECT_EQ(after.At(no.left, no.top), Rgb(0, 0, 0));
    // The mark four pixels inside the button, on the button's face: dots where x + y is even.
    const int x = no.left + 4 + (no.left + 4 + no.top + 4) % 2;
    // A dot inverts the pixel under it: 0xF0F0F0 would become 0x0F0F0F. x is moved one to the
    // right when the sum is odd: with the button's corner at 10,7 the mark starts at 14,11, sum
    // 25, so x is 15. The next pixel has an odd sum and is left alone.
    EXPECT_EQ(after.At(x, no.top + 4), before.At(x, no.top + 4) ^ 0xFFFFFFu);
    EXPECT_EQ(after.At(x + 1, no.top + 4), before.At(x + 1, no.top + 4));
}

TEST_F(Modal, AUiThatStaysBusyFailsTheWaitInsteadOfHanging) {
    Probe p("p");
    HeadlessDriver driver(std::chrono::milliseconds(50));
    p.m_onLButton = [](Probe&, CPoint) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Log().push_back("done");
    };
    OpenDialog(driver, [&](TestDialog& dlg) { p.CreateIn(dlg, RECT{0, 0, 100, 100}); });
    Log().clear();
    // Only the wait gives up; the UI goes on with the handler, which logs "done" later.
    EXPECT_THROW(driver.Click(5, 5), std::runtime_error);
    // 400 ms outlasts what is left of the handler's 300, so the next key meets an idle UI.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    driver.Key(VK_ESCAPE); // the UI has parked again by now
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(Log(), (Strings{"p ldown 5,5 flags 1", "done", "p destroy"}));
}

} // namespace
