/*
 * Turns a test's calls into backend events and waits for the UI thread to go idle after them.
 * Input goes through Inject, which waits for the UI to park, resolves the window argument, posts
 * the event and runs the loop. The reading calls take windows, frames and message boxes straight
 * from the state the UI left, without waiting, so they count on a parked UI. The constructor makes
 * the backend current before a UI can start, and the destructor ends the UI before taking the
 * backend away.
 */
#include "platform/program/headless_driver.h"

#include "platform/backend/headless/png_writer.h"
#include "platform/window/message_loop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr std::uint32_t kFrameColor = 0x404040;

} // namespace

HeadlessDriver::HeadlessDriver(std::chrono::milliseconds timeout) : m_timeout(timeout) {
    SetCurrentBackend(&m_backend);
}

// Winds down in a fixed order: ask the UI to quit, join its thread, clear the quit request so that
// it does not reach a later driver, and only then leave the layer without a backend. A driver that
// never started a UI skips the first step.
HeadlessDriver::~HeadlessDriver() {
    if (m_backend.Started() && !m_backend.Finished()) {
        // Tell the layer to quit, then let the UI wind down.
        RequestQuit();
        try {
            for (int round = 0; round < 100 && !m_backend.Finished(); ++round) {
                // The event gives a parked loop a reason to wake and notice the quit request.
                // Nested loops may take more than one round to unwind, hence up to 100.
                m_backend.Post(BackendEvent{BackendEvent::Type::Exposed});
                m_backend.RunUntilIdle(m_timeout);
            }
        } catch (const std::runtime_error&) {
            // Reported below.
        }
    }
    // Reached with the UI still running after a timeout or after all the rounds.
    if (m_backend.Started() && !m_backend.Finished()) {
        // A UI thread that is stuck in a handler cannot be joined; waiting would hang the run.
        std::fprintf(stderr, "HeadlessDriver: the UI did not end; stopping the test program\n");
        std::abort();
    }
    m_backend.Join();
    ResetQuit();
    SetCurrentBackend(nullptr);
}

void HeadlessDriver::StartUi(std::function<void()> ui) {
    m_backend.StartUi(std::move(ui), m_timeout);
}

// Ids other than the two constants pass through unchecked. The result is 0 when a constant matches
// no window.
int HeadlessDriver::Resolve(int window) const {
    if (window == kTopWindow)
        return TopWindow();
    if (window == kMainWindow)
        return MainWindow();
    return window;
}

void HeadlessDriver::Inject(BackendEvent event, int window) {
    // An earlier call may have timed out and left the UI busy.
    m_backend.AwaitParked(m_timeout); // Resolve reads the windows
    event.window = Resolve(window);
    m_backend.Post(event);
    m_backend.RunUntilIdle(m_timeout);
}

void HeadlessDriver::InjectMouse(BackendEvent::Type type, int x, int y, Button button, int window) {
    BackendEvent e{type};
    e.x = x;
    e.y = y;
    e.button = static_cast<int>(button);
    Inject(e, window);
}

void HeadlessDriver::AdvanceTime(int ms) {
    m_backend.AdvanceTime(ms, m_timeout);
}

void HeadlessDriver::MouseMove(int x, int y, int window) {
    InjectMouse(BackendEvent::Type::MouseMove, x, y, Button::Left, window);
}

void HeadlessDriver::Press(int x, int y, Button button, int window) {
    InjectMouse(BackendEvent::Type::ButtonDown, x, y, button, window);
}

void HeadlessDriver::Release(int x, int y, Button button, int window) {
    InjectMouse(BackendEvent::Type::ButtonUp, x, y, button, window);
}

void HeadlessDriver::Click(int x, int y, Button button, int window) {
    // Resolved once for both events: if the press opens or closes a window, kTopWindow would name
    // a different one by the time of the release.
    const int target = Resolve(window);
    Press(x, y, button, target);
    Release(x, y, button, target);
}

void HeadlessDriver::Key(UINT virtualKey, int window) {
    BackendEvent e{BackendEvent::Type::Key};
    e.key = virtualKey;
    Inject(e, window);
}

void HeadlessDriver::ShiftKey(UINT virtualKey, int window) {
    BackendEvent e{BackendEvent::Type::Key};
    e.key = virtualKey;
    e.shift = true;
    Inject(e, window);
}

void HeadlessDriver::Close(int window) {
    Inject(BackendEvent{BackendEvent::Type::Close}, window);
}

void HeadlessDriver::Destroy(int window) {
    Inject(BackendEvent{BackendEvent::Type::Destroyed}, window);
}

void HeadlessDriver::Focus(bool gained, int window) {
    Inject(BackendEvent{gained ? BackendEvent::Type::FocusGained : BackendEvent::Type::FocusLost},
           window);
}

void HeadlessDriver::Wake() {
    // A wake-up belongs to no window; Resolve hands 0 through unchanged.
    Inject(BackendEvent{BackendEvent::Type::Wake}, 0);
}

void HeadlessDriver::LoseCapture(int window) {
    Inject(BackendEvent{BackendEvent::Type::CaptureLost}, window);
}

void HeadlessDriver::Expose(int window) {
    // The frame is changed from this thread, so the UI must be parked first. It stays parked until
    // Inject posts the event, so both lines resolve to the same window.
    m_backend.AwaitParked(m_timeout);
    Surface& frame = m_backend.Windows().at(Resolve(window)).pixels;
    frame.Resize(frame.Width(), frame.Height());
    Inject(BackendEvent{BackendEvent::Type::Exposed}, window);
}

void HeadlessDriver::Run(std::function<void()> code) {
    m_backend.PostTask(std::move(code));
    m_backend.RunUntilIdle(m_timeout);
}

std::vector<HeadlessDriver::WindowInfo> HeadlessDriver::Windows() const {
    // The entries are copies and do not follow later changes in the UI.
    std::vector<WindowInfo> list;
    for (const auto& [id, w] : m_backend.Windows()) {
        list.push_back(WindowInfo{id, w.title, w.owner, w.position, w.pixels.Width(),
                                  w.pixels.Height(), w.open});
    }
    return list;
}

int HeadlessDriver::TopWindow() const {
    const auto& windows = m_backend.Windows();
    // Walks from the newest window back: with 1 open and 2 and 3 closed, the answer is 1.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->second.open)
            return it->first;
    }
    return 0;
}

int HeadlessDriver::MainWindow() const {
    const auto& windows = m_backend.Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Closed windows count too, so the last frame can still be read once the main window is
        // gone.
        if (it->second.owner == 0)
            return it->first;
    }
    return 0;
}

// The reference points into the backend's own record, so its contents change when the UI runs
// again.
const HeadlessBackend::Window& HeadlessDriver::WindowOf(int window) const {
    const auto found = m_backend.Windows().find(Resolve(window));
    if (found == m_backend.Windows().end())
        throw std::runtime_error("HeadlessDriver: no such window");
    return found->second;
}

const Surface& HeadlessDriver::Frame(int window) const {
    return WindowOf(window).pixels;
}

std::uint32_t HeadlessDriver::Pixel(int x, int y, int window) const {
    const Surface& s = Frame(window);
    if (!s.Contains(x, y))
        throw std::out_of_range("HeadlessDriver: pixel outside the window");
    return s.At(x, y);
}

std::vector<std::vector<RECT>> HeadlessDriver::TakePresents(int window) {
    const int id = Resolve(window);
    WindowOf(id); // throws for an unknown window
    std::vector<std::vector<RECT>> presents;
    // The swap leaves the window's list empty, so the next call gets only what is presented after
    // this one.
    presents.swap(m_backend.Windows().at(id).presents);
    return presents;
}

std::vector<MessageBoxInfo> HeadlessDriver::MessageBoxes() const {
    return OpenMessageBoxes();
}

void HeadlessDriver::AnswerMessageBox(int answer) {
    // A copy of the list, so box and button stay valid while the click runs the UI and closes the
    // box.
    const std::vector<MessageBoxInfo> boxes = MessageBoxes();
    if (boxes.empty())
        throw std::runtime_error("HeadlessDriver: no message box is open");
    const MessageBoxInfo& box = boxes.back();
    const auto button =
        std::find_if(box.buttons.begin(), box.buttons.end(),
                     [answer](const MessageBoxButton& b) { return b.id == answer; });
    if (button == box.buttons.end())
        throw std::runtime_error("HeadlessDriver: the message box has no such button");
    // Aims at the middle of the button: edges 10 and 50 give 30. The box's own window id is
    // passed, not kTopWindow.
    Click((button->rect.left + button->rect.right) / 2,
          (button->rect.top + button->rect.bottom) / 2, Button::Left, box.window);
}

bool HeadlessDriver::WritePng(const std::string& path, int window) const {
    return WritePngFile(path, Frame(window));
}

bool HeadlessDriver::WriteScreenPng(const std::string& path) const {
    const int main = MainWindow();
    if (main == 0)
        return false;
    const auto& windows = m_backend.Windows();
    const HeadlessBackend::Window& base = windows.at(main);
    // As large as the main window's client area; whatever reaches beyond it is cut off by the
    // Contains checks.
    Surface screen(base.pixels.Width(), base.pixels.Height());
    for (const auto& [id, w] : windows) {
        // The main window is drawn even when closed, other windows only while open and owned.
        // Later windows are painted over earlier ones.
        if (id != main && !(w.open && w.owner != 0))
            continue;
        // From screen to main window coordinates: with the main window at (100, 50) and a box at
        // (300, 200), the box's corner lands at (200, 150).
        const int dx = w.position.x - base.position.x;
        const int dy = w.position.y - base.position.y;
        // A box has no frame of its own here; a thin one sets it off from its owner.
        if (id != main) {
            // Runs one pixel past each side, so the frame lies around the box and covers none of
            // it: for a width of 3, the side columns are -1 and 3.
            for (int y = -1; y <= w.pixels.Height(); ++y) {
                for (int x = -1; x <= w.pixels.Width(); ++x) {
                    const bool edge =
                        x < 0 || y < 0 || x == w.pixels.Width() || y == w.pixels.Height();
                    if (edge && screen.Contains(x + dx, y + dy))
                        screen.Set(x + dx, y + dy, kFrameColor);
                }
            }
        }
        for (int y = 0; y < w.pixels.Height(); ++y) {
            for (int x = 0; x < w.pixels.Width(); ++x) {
                if (screen.Contains(x + dx, y + dy))
                    screen.Set(x + dx, y + dy, w.pixels.At(x, y));
            }
        }
    }
    return WritePngFile(path, screen);
}
