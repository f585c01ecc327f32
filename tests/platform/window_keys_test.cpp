// The keyboard: keys to the focused window, Tab to the dialog, the focus marks that wait for
// the keyboard, and the focus coming back to the child that had it.
#include "tests/platform/windowing_test_support.h"

#include "platform/window/afx.h"
#include "platform/window/message_map.h"
#include "platform/window/window_node.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// A probe that also logs its keys, its focus going and the keyboard cues.
class KeyProbe : public Probe {
  public:
    using Probe::Probe;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT) {
        Log().push_back(m_name + " key " + std::to_string(nChar) + " x" + std::to_string(nRepCnt));
    }
    void OnKillFocus(CWnd*) { Log().push_back(m_name + " killfocus"); }
    void OnUpdateUIState(UINT nAction, UINT nUIElement) {
        Log().push_back(m_name + " uistate " + std::to_string(nAction) + " " +
                        std::to_string(nUIElement));
    }
    bool MarksHidden() { return (SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS) != 0; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyProbe, Probe)
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_UPDATEUISTATE()
END_MESSAGE_MAP()

// A dialog that logs the keys it gets itself and its requests for the next control.
class KeyDialog : public TestDialog {
  public:
    using TestDialog::TestDialog;

    void OnKeyDown(UINT nChar, UINT, UINT) {
        Log().push_back("dialog key " + std::to_string(nChar));
    }
    LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM) {
        Log().push_back("dialog next " + std::to_string(wParam));
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyDialog, TestDialog)
ON_WM_KEYDOWN()
ON_MESSAGE(WM_NEXTDLGCTL, &KeyDialog::OnNextDlgCtl)
END_MESSAGE_MAP()

class WindowKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        Log().clear();
        m_driver.Start([this] {
            KeyDialog dlg([this](TestDialog& d) {
                m_dialog = &d;
                m_a.CreateIn(d, RECT{0, 0, 50, 50});
                m_b.CreateIn(d, RECT{60, 0, 110, 50});
            });
            return dlg.DoModal();
        });
        Log().clear();
    }

    void FocusOn(KeyProbe& p) {
        m_driver.Run([&] { p.SetFocus(); });
    }

    TestDialog* m_dialog = nullptr;
    KeyProbe m_a{"a"};
    KeyProbe m_b{"b"};
    KeyProbe m_c{"c"}; // made by a test, in the place of another
    HeadlessDriver m_driver;
};

TEST_F(WindowKeys, KeysGoToTheFocusedChildAndEnterStillEndsTheDialog) {
    m_driver.Key(VK_SPACE);
    FocusOn(m_a);
    m_driver.Key('R');
    m_driver.Key(VK_LEFT);
    FocusOn(m_b);
    m_driver.Key(VK_HOME);
    EXPECT_EQ(Log(), (Strings{"dialog key 32", "a setfocus", "a key 82 x1", "a uistate 2 1",
                              "b uistate 2 1", "a key 37 x1", "a killfocus", "b setfocus",
                              "b key 36 x1"}));
    m_driver.Key(VK_RETURN);
    EXPECT_TRUE(m_driver.Finished());
    EXPECT_EQ(m_driver.Result(), IDOK);
}

TEST_F(WindowKeys, TabAsksTheDialogForTheNextControlAndShiftTabForTheOneBefore) {
    FocusOn(m_a);
    Log().clear();
    m_driver.Key(VK_TAB);
    m_driver.ShiftKey(VK_TAB);
    EXPECT_EQ(Log(), (Strings{"a uistate 2 1", "b uistate 2 1", "dialog next 0", "dialog next 1"}));
    EXPECT_EQ(CWnd::GetFocus(), &m_a) << "the dialog moves the focus, not the layer";
}

struct CueCase {
    UINT nKey;
    bool bShows;
};

class FocusMarks : public WindowKeys, public ::testing::WithParamInterface<CueCase> {};

// The marks stay hidden until the keyboard moves about: Tab or an arrow shows them, once for
// the window's life; other keys leave them hidden.
TEST_P(FocusMarks, ShowFromTheFirstTabOrArrow) {
    FocusOn(m_a);
    EXPECT_TRUE(m_a.MarksHidden());
    m_driver.Key(GetParam().nKey);
    EXPECT_EQ(m_a.MarksHidden(), !GetParam().bShows);
    m_driver.Key(GetParam().nKey);
    const auto updates = std::count(Log().begin(), Log().end(), "a uistate 2 1");
    EXPECT_EQ(updates, GetParam().bShows ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusMarks,
                         ::testing::Values(CueCase{VK_TAB, true}, CueCase{VK_LEFT, true},
                                           CueCase{VK_UP, true}, CueCase{VK_RIGHT, true},
                                           CueCase{VK_DOWN, true}, CueCase{VK_SPACE, false},
                                           CueCase{VK_HOME, false}, CueCase{'R', false}));

TEST_F(WindowKeys, TheWindowGivesTheFocusBackToTheChildThatHadIt) {
    FocusOn(m_b);
    Log().clear();
    m_driver.Focus(false);
    m_driver.Focus(true);
    EXPECT_EQ(Log(), (Strings{"b killfocus", "b setfocus"}));
}

// The window remembers the child by its handle: one that ended while the window was away is
// not given the focus, nor is a child made after it in its place.
TEST_F(WindowKeys, AChildThatEndedIsNotGivenTheFocusBackNorTheOneMadeInItsPlace) {
    FocusOn(m_b);
    m_driver.Focus(false);
    m_driver.Run([&] {
        m_b.DestroyWindow();
        m_c.CreateIn(*m_dialog, RECT{60, 0, 110, 50});
    });
    Log().clear();
    m_driver.Focus(true);
    EXPECT_EQ(Log(), (Strings{"dialog setfocus"}));
    m_driver.Key(VK_SPACE);
    EXPECT_EQ(Log(), (Strings{"dialog setfocus", "dialog key 32"}));
}

TEST_F(WindowKeys, AClosingBoxGivesTheFocusBackAndShowsTheMarksItsOwnerShows) {
    m_a.m_onLButton = [&](Probe&, CPoint) {
        m_b.SetFocus();
        AfxMessageBox("?");
    };
    m_driver.Key(VK_DOWN); // the owner's marks show
    m_driver.Click(5, 5);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    EXPECT_TRUE(TopLevelByBackendId(m_driver.MessageBoxes()[0].window)->focusCues);
    m_driver.Focus(true); // the box's window gets the focus
    Log().clear();
    m_driver.Key(VK_SPACE);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(Log(), (Strings{"b setfocus"}));
}

} // namespace
