// Drives the layer from a test: runs the UI (a dialog, the application) on a UI thread on the
// headless backend, injects input at client coordinates of top-level windows, runs the loop
// until it is idle again, and reads what was presented.
//
//   HeadlessDriver driver;
//   driver.Start([] { CGameDlg dlg; return dlg.DoModal(); });
//   driver.Click(100, 150);                       // in the dialog's client area
//   EXPECT_EQ(driver.Pixel(100, 150), 0xFF0000u); // as presented, 0x00RRGGBB
//   driver.AnswerMessageBox(IDYES);
//   driver.Key(VK_ESCAPE);
//   EXPECT_TRUE(driver.Finished());
//
// Every call that lets the UI run returns once the UI waits for input again (or has returned),
// and throws std::runtime_error when that takes longer than the timeout (the next such call
// first waits for the busy UI to park; read nothing before it has). Between calls the UI
// thread is parked, so a test may read (and change) the UI's objects directly; Run() executes
// code on the UI thread instead, followed by a round of painting. Destroying the driver with
// the UI still running ends every modal loop and waits for the UI to return.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/window/message_box.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

class HeadlessDriver {
  public:
    // Window arguments: a backend id (from Windows(), MessageBoxes()) or one of these.
    static constexpr int kTopWindow = -1;  // the most recently opened window still open
    static constexpr int kMainWindow = -2; // the most recently opened window without owner

    enum class Button { Left = 1, Right = 3 };

    struct WindowInfo {
        int id;
        std::string title; // code page 1251
        int owner;         // 0: none
        POINT position;    // of the client area on the 1280x800 screen
        int width;
        int height;
        bool open;
    };

    explicit HeadlessDriver(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Starts ui on the UI thread; returns when it first waits for input or has returned. ui may
    // return nothing or an integer (the dialog's result, see Result()).
    template <class F> void Start(F&& ui) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
            StartUi(std::forward<F>(ui));
        else
            StartUi([this, ui = std::forward<F>(ui)]() mutable {
                m_result = static_cast<std::intptr_t>(ui());
            });
    }
    bool Finished() const { return m_backend.Finished(); }
    std::intptr_t Result() const { return m_result; } // 0 for a ui that returns nothing

    // Input at client coordinates of a top-level window; each runs the UI until idle.
    void MouseMove(int x, int y, int window = kTopWindow);
    void Press(int x, int y, Button button = Button::Left, int window = kTopWindow);
    void Release(int x, int y, Button button = Button::Left, int window = kTopWindow);
    void Click(int x, int y, Button button = Button::Left, int window = kTopWindow); // no move
    void Key(UINT virtualKey, int window = kTopWindow);      // VK_RETURN, VK_TAB, VK_LEFT, 'R', ...
    void ShiftKey(UINT virtualKey, int window = kTopWindow); // the key with Shift held
    void Close(int window = kTopWindow);                     // the close box
    void Destroy(int window = kTopWindow);                   // by another program
    void Focus(bool gained, int window = kTopWindow);
    // What a bridge's wake-up does: the layer runs the accessible actions asked for.
    void Wake();
    // Another program takes the mouse while a button is held.
    void LoseCapture(int window = kTopWindow);
    // The window's frame made anew, black, as a backend does after a change of size.
    void Expose(int window = kTopWindow);
    // Lets ms milliseconds of the UI's virtual clock pass: every timer due on the way fires,
    // in order, and the UI runs until idle after each.
    void AdvanceTime(int ms);
    // Runs code on the UI thread inside its loop, then the paint round, then until idle.
    void Run(std::function<void()> code);

    // Top-level windows in the order they were opened, closed ones too.
    std::vector<WindowInfo> Windows() const;
    int TopWindow() const;  // 0 when none is open
    int MainWindow() const; // 0 when there was none
    // The window's frame, presented whenever the UI is idle (closed windows keep their last
    // pixels).
    const Surface& Frame(int window = kMainWindow) const;
    std::uint32_t Pixel(int x, int y, int window = kMainWindow) const; // 0x00RRGGBB
    // The rectangles of each present since the last call, oldest first.
    std::vector<std::vector<RECT>> TakePresents(int window = kMainWindow);
    // The cursor last set: null is the system arrow.
    const CursorImage* Cursor() const { return m_backend.Cursor(); }
    const std::vector<IconPicture>& Icon() const { return m_backend.Icon(); }

    std::vector<MessageBoxInfo> MessageBoxes() const; // innermost last
    // Clicks (press and release) the button of that answer in the innermost box; throws when
    // no box is open or it has no such button.
    void AnswerMessageBox(int answer);

    // PNG files (libpng); false when the file cannot be written.
    bool WritePng(const std::string& path, int window = kMainWindow) const;
    // The screen area under the main window, with the open windows it owns on top.
    bool WriteScreenPng(const std::string& path) const;

  private:
    void StartUi(std::function<void()> ui);
    void Inject(BackendEvent event, int window);
    // A mouse event; the layer reads the button only of presses and releases.
    void InjectMouse(BackendEvent::Type type, int x, int y, Button button, int window);
    int Resolve(int window) const;
    const HeadlessBackend::Window& WindowOf(int window) const;

    HeadlessBackend m_backend;
    std::chrono::milliseconds m_timeout;
    std::intptr_t m_result = 0;
};
