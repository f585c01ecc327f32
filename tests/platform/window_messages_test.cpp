// Message maps, run-time classes, creation and destruction, and calls on windows that do not
// exist.
#include "tests/platform/drawing_test_support.h"
#include "tests/platform/windowing_test_support.h"

#include "platform/window/cdialog.h"
#include "platform/window/cstatic.h"
#include "platform/window/user.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Checks how messages find their handlers, how run-time classes relate, and what is left when a
// window is refused or gone. Small window classes with their own message maps are created as
// children while a dialog opens; messages are then sent from inside the driver's Run. Results come
// back as return values or as lines in the shared log, which the fixture clears before each test.
constexpr UINT kAsked = WM_USER + 1;
constexpr UINT kOverridden = WM_USER + 2;
constexpr UINT kUnnamed = WM_USER + 3;
// Travels in the low word of WM_COMMAND's wParam, where ON_COMMAND looks for it.
constexpr UINT kCommand = 40;

class BaseWnd : public CWnd {
    DECLARE_DYNAMIC(BaseWnd)

  public:
    // Adds both parameters so that one result shows both arrived: 3 and 4 give 7.
    LRESULT OnAsked(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w) + l; }
    LRESULT OnOverridden(WPARAM, LPARAM) { return 1; }
    void OnCommand() { Log().push_back("command"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(BaseWnd, CWnd)

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
ON_MESSAGE(kAsked, &BaseWnd::OnAsked)
ON_MESSAGE(kOverridden, &BaseWnd::OnOverridden)
ON_COMMAND(kCommand, &BaseWnd::OnCommand)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
  public:
    // Has another name than the base's handler and overrides nothing in C++, so only the message
    // map can choose it.
    LRESULT OnOverriddenHere(WPARAM, LPARAM) { return 2; }
    DECLARE_MESSAGE_MAP()
};

// Names BaseWnd as the map to go on with. Messages not listed here, such as kAsked and the
// command, are looked up there.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
ON_MESSAGE(kOverridden, &DerivedWnd::OnOverriddenHere)
END_MESSAGE_MAP()

class FailingWnd : public CWnd {
  public:
    int OnCreate(LPCREATESTRUCT cs) {
        Log().push_back("create " + std::to_string(cs->cx) + "x" + std::to_string(cs->cy));
        // Returning -1 from WM_CREATE refuses the creation, and Create then answers FALSE.
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FailingWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class WindowMessages : public ::testing::Test {
  protected:
    void SetUp() override { Log().clear(); }
};

TEST_F(WindowMessages, HandlersComeFromTheMostDerivedMapThatNamesTheMessage) {
    BaseWnd base;
    DerivedWnd derived;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        base.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, &dlg, 1);
        derived.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, &dlg, 2);
    });
    struct Case {
        CWnd* target;
        UINT message;
        WPARAM wParam;
        LRESULT expected;
    };
    // Each message is sent with 4 as lParam. Both windows answer kOverridden, the base with 1 and
    // the derived with 2; kUnnamed is in neither map and gets the default answer, 0.
    const Case cases[] = {
        {&base, kAsked, 3, 7},         {&derived, kAsked, 3, 7},   {&base, kOverridden, 0, 1},
        {&derived, kOverridden, 0, 2}, {&derived, kUnnamed, 0, 0},
    };
    driver.Run([&] {
        for (const Case& c : cases)
            EXPECT_EQ(c.target->SendMessage(c.message, c.wParam, 4), c.expected) << c.message;
        derived.SendMessage(WM_COMMAND, kCommand);
        // An id one past the mapped one matches no entry, so the log holds a single command line.
        derived.SendMessage(WM_COMMAND, kCommand + 1);
    });
    EXPECT_EQ(Log(), Strings{"command"});
}

TEST_F(WindowMessages, RuntimeClassesFollowTheirBases) {
    DerivedWnd derived;
    CStatic label;
    // DerivedWnd declares no run-time class of its own, so it answers with the one inherited from
    // BaseWnd.
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(BaseWnd)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(label.IsKindOf(RUNTIME_CLASS(BaseWnd)));
    EXPECT_FALSE(label.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_STREQ(label.GetRuntimeClass()->m_lpszClassName, "CStatic");
}

TEST_F(WindowMessages, ARefusedCreationLeavesNoWindow) {
    FailingWnd failing;
    CStatic label;
    BOOL created = TRUE;
    BOOL unknownClass = TRUE;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        created = failing.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 30, 20}, &dlg, 0);
        CheckCounter checks;
        // The qualified call goes past CStatic's own Create, which takes no class name, to the one
        // that does.
        unknownClass = label.CWnd::Create("BUTTON", nullptr, WS_CHILD, RECT{0, 0, 30, 20}, &dlg, 0);
    });
    EXPECT_FALSE(created);
    EXPECT_EQ(failing.m_hWnd, nullptr);
    EXPECT_FALSE(unknownClass);
    EXPECT_EQ(Log(), Strings{"create 30x20"});
}

TEST_F(WindowMessages, CallsOnMissingOrDestroyedWindowsFailCleanly) {
    CWnd never;
    Probe gone("gone");
    HWND stale = nullptr;
    HeadlessDriver driver;
    OpenDialog(driver, [&](TestDialog& dlg) {
        gone.CreateIn(dlg, RECT{0, 0, 10, 10});
        // Saved first, because destroying the window sets m_hWnd to null.
        stale = gone.m_hWnd;
        gone.DestroyWindow();
    });
    ASSERT_EQ(gone.m_hWnd, nullptr);
    // The window goes before the dialog first paints, so no paint line precedes its destroy line.
    EXPECT_EQ(Log(), Strings{"gone destroy"});
    driver.Run([&] {
        CheckCounter checks;
        // Starts with recognisable values: a failed GetClientRect must leave them as they are,
        // which is checked below.
        RECT r{1, 2, 3, 4};
        never.GetClientRect(&r);
        never.InvalidateRect(nullptr);
        never.UpdateWindow();
        never.SetWindowText("x");
        EXPECT_EQ(never.SendMessage(kAsked), 0);
        EXPECT_EQ(never.GetDC(), nullptr);
        EXPECT_EQ(never.SetCapture(), nullptr);
        EXPECT_FALSE(never.DestroyWindow());
        EXPECT_EQ(SendMessage(stale, kAsked, 0, 0), 0);
        EXPECT_EQ(CWnd::FromHandle(stale), nullptr);
        EXPECT_EQ(RectText(r), "1,2,3,4");
#ifndef NDEBUG
        // Ten calls are made in this block and nine of them are reported in a debug build. A call
        // added or removed here may change the count. With NDEBUG nothing is reported, but the
        // return values must be the same.
        EXPECT_EQ(checks.count, 9);
#else
        EXPECT_EQ(checks.count, 0);
#endif
    });
}

} // namespace
