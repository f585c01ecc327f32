// Timers on the headless backend's virtual clock: when WM_TIMER comes, and that it goes on
// inside a message box and ends with the window.
#include "tests/platform/windowing_test_support.h"

#include "platform/window/afx.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Logs "NAME timer ID at T" for each WM_TIMER, T on the backend's clock.
class Ticker : public Probe {
  public:
    using Probe::Probe;
    void OnTimer(UINT_PTR nIDEvent) {
        Log().push_back(m_name + " timer " + std::to_string(nIDEvent) + " at " +
                        std::to_string(CurrentBackend().Now()));
        if (m_onTimer)
            m_onTimer(*this, nIDEvent);
    }
    std::function<void(Ticker&, UINT_PTR)> m_onTimer;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Ticker, Probe)
ON_WM_TIMER()
END_MESSAGE_MAP()

class Timers : public ::testing::Test {
  protected:
    void SetUp() override {
        Log().clear();
        OpenDialog(m_driver, [this](TestDialog& dlg) {
            m_a.CreateIn(dlg, RECT{0, 0, 50, 50});
            m_b.CreateIn(dlg, RECT{50, 0, 100, 50});
        });
        Log().clear();
    }
    // Advances the clock, answering what was logged on the way.
    Strings Advance(int ms) {
        Log().clear();
        m_driver.AdvanceTime(ms);
        return Log();
    }

    Ticker m_a{"a"};
    Ticker m_b{"b"};
    HeadlessDriver m_driver; // ends the UI before the windows' objects go
};

TEST_F(Timers, FireEachPeriodInTheOrderTheyAreDueUntilKilled) {
    m_driver.Run([&] {
        EXPECT_EQ(m_a.SetTimer(7, 500), 7u);
        EXPECT_EQ(m_b.SetTimer(8, 300), 8u);
    });
    EXPECT_EQ(Advance(299), Strings{});
    EXPECT_EQ(Advance(901),
              (Strings{"b timer 8 at 300", "a timer 7 at 500", "b timer 8 at 600",
                       "b timer 8 at 900", "a timer 7 at 1000", "b timer 8 at 1200"}));
    // Set again, a timer starts its period anew; killed, it is silent.
    m_driver.Run([&] {
        m_a.SetTimer(7, 100);
        EXPECT_TRUE(m_b.KillTimer(8));
        EXPECT_FALSE(m_b.KillTimer(8));
    });
    EXPECT_EQ(Advance(250), (Strings{"a timer 7 at 1300", "a timer 7 at 1400"}));
    // Ten milliseconds at the least.
    m_driver.Run([&] { m_a.SetTimer(7, 0); });
    EXPECT_EQ(Advance(10), Strings{"a timer 7 at 1460"});
}

TEST_F(Timers, AHandlerMayKillItsOwnTimerAndSetAnother) {
    m_a.m_onTimer = [](Ticker& t, UINT_PTR id) {
        t.KillTimer(id);
        if (id == 1)
            t.SetTimer(2, 50);
    };
    m_driver.Run([&] { m_a.SetTimer(1, 100); });
    EXPECT_EQ(Advance(1000), (Strings{"a timer 1 at 100", "a timer 2 at 150"}));
}

TEST_F(Timers, GoOnInsideAMessageBoxAndEndWithTheirWindow) {
    m_a.m_onTimer = [](Ticker& t, UINT_PTR) {
        t.KillTimer(1);
        Log().push_back("answer " + std::to_string(AfxMessageBox("?", MB_OK)));
    };
    m_driver.Run([&] {
        m_a.SetTimer(1, 100);
        m_b.SetTimer(2, 40);
    });
    EXPECT_EQ(Advance(130), (Strings{"b timer 2 at 40", "b timer 2 at 80", "a timer 1 at 100",
                                     "b timer 2 at 120"}));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    m_driver.Run([&] { m_b.DestroyWindow(); });
    EXPECT_EQ(Advance(100), Strings{});
    Log().clear();
    m_driver.AnswerMessageBox(IDOK);
    EXPECT_EQ(Log(), Strings{"answer 1"});
}

} // namespace
