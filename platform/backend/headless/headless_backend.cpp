/*
 * Keeps windows as pixels in memory and runs the UI on its own thread, in turns with the thread
 * that drives it. m_uiTurn, guarded by m_mutex, says whose turn it is: WaitEvent gives it up when
 * nothing is queued and no deadline is due, and HandTurn gives it back and waits until the UI
 * parks again or ends. Timeouts count on m_now, which AdvanceTime moves, so they don't depend on
 * real time.
 */
#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <stdexcept>

int HeadlessBackend::OpenWindow(int width, int height, const std::string& titleCp1251, int owner) {
    if (width <= 0 || height <= 0)
        return 0;
    Window w;
    w.id = m_nextId++;
    w.title = titleCp1251;
    w.owner = owner;
    w.pixels.Resize(width, height);
    // Centred over the owner's client area, or on the screen.
    const auto o = m_windows.find(owner);
    if (owner != 0 && o != m_windows.end()) {
        const Window& ow = o->second;
        // An owner at x 100, 640 wide, puts a window 200 wide at 100 + 220 = 320; one 800 wide
        // starts left of the owner, at 20.
        w.position = POINT{ow.position.x + (ow.pixels.Width() - width) / 2,
                           ow.position.y + (ow.pixels.Height() - height) / 2};
    } else {
        w.position = POINT{(kScreenWidth - width) / 2, (kScreenHeight - height) / 2};
    }
    const int id = w.id;
    m_windows.emplace(id, std::move(w));
    return id;
}

void HeadlessBackend::CloseWindow(int window) {
    const auto w = m_windows.find(window);
    // The entry stays in the map, so title, position and recorded presents outlive the window;
    // only Frame then answers null.
    if (w != m_windows.end())
        w->second.open = false;
}

void HeadlessBackend::SetTitle(int window, const std::string& titleCp1251) {
    const auto w = m_windows.find(window);
    if (w != m_windows.end())
        w->second.title = titleCp1251;
}

POINT HeadlessBackend::WindowPosition(int window) const {
    const auto w = m_windows.find(window);
    return w != m_windows.end() ? w->second.position : POINT{0, 0};
}

Surface* HeadlessBackend::Frame(int window) {
    const auto found = m_windows.find(window);
    return found != m_windows.end() && found->second.open ? &found->second.pixels : nullptr;
}

void HeadlessBackend::Present(int window, const std::vector<RECT>& changed) {
    const auto found = m_windows.find(window);
    if (found == m_windows.end())
        return;
    Window& w = found->second;
    std::vector<RECT> shown;
    for (const RECT& r : changed) {
        const RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
                     std::min<LONG>(r.right, w.pixels.Width()),
                     std::min<LONG>(r.bottom, w.pixels.Height())};
        if (c.right > c.left && c.bottom > c.top)
            shown.push_back(c);
    }
    // One entry is kept for each call, even an empty one when every rectangle was clipped away.
    w.presents.push_back(std::move(shown));
}

void HeadlessBackend::SetCursor(const CursorImage* cursor) {
    m_cursor = cursor;
}

std::optional<BackendEvent> HeadlessBackend::WaitEvent(int timeoutMs) {
    // Taken before the lock: DeadlineAfter calls Now, which locks m_mutex itself and would
    // deadlock under it.
    const std::int64_t deadline = DeadlineAfter(timeoutMs);
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!m_tasks.empty()) {
            std::function<void()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            // The task runs unlocked, so it may call Now, Post or PostTask, which take the same
            // mutex.
            lock.unlock();
            task();
            // An event of no window: the loop paints what the task invalidated, then waits.
            return BackendEvent{BackendEvent::Type::Exposed};
        }
        if (!m_events.empty()) {
            const BackendEvent e = m_events.front();
            m_events.pop_front();
            return e;
        }
        if (deadline >= 0 && m_now >= deadline)
            return std::nullopt;
        // Published only while the UI is parked: AdvanceTime reads it to find the next timeout,
        // and -1 means there is none.
        m_deadline = deadline;
        m_uiTurn = false;
        m_turnChanged.notify_all();
        m_turnChanged.wait(lock, [this] { return m_uiTurn; });
        m_deadline = -1;
    }
}

std::int64_t HeadlessBackend::Now() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

void HeadlessBackend::StartUi(std::function<void()> ui, std::chrono::milliseconds timeout) {
    {
        std::lock_guard lock(m_mutex);
        if (m_started)
            throw std::logic_error("HeadlessBackend: the UI was started already");
        m_started = true;
        m_uiTurn = true;
    }
    m_thread = std::thread([this, ui = std::move(ui)] {
        ui();
        std::lock_guard lock(m_mutex);
        m_finished = true;
        // The ended UI gives its turn back for good, which releases a driver waiting in StartUi or
        // HandTurn.
        m_uiTurn = false;
        m_turnChanged.notify_all();
    });
    std::unique_lock lock(m_mutex);
    if (!m_turnChanged.wait_for(lock, timeout, [this] { return !m_uiTurn; })) {
        m_hung = true;
        throw std::runtime_error("HeadlessDriver: the UI did not become idle after starting");
    }
}

void HeadlessBackend::Post(const BackendEvent& event) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(event);
}

void HeadlessBackend::PostTask(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

void HeadlessBackend::RunUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    AwaitParked(lock, timeout);
    HandTurn(lock, timeout);
}

void HeadlessBackend::AdvanceTime(std::int64_t ms, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    AwaitParked(lock, timeout);
    const std::int64_t target = m_now + ms;
    // Stops at each deadline on the way. From 0 by 100, with a UI that waits 30 each time, it runs
    // at 30, 60 and 90; its next deadline, 120, lies beyond the target, so the clock ends at 100.
    // When no deadline is due no turn is given, and posted events stay queued.
    while (m_started && !m_finished && m_deadline >= 0 && m_deadline <= target) {
        m_now = m_deadline;
        HandTurn(lock, timeout);
    }
    m_now = target;
}

void HeadlessBackend::HandTurn(std::unique_lock<std::mutex>& lock,
                               std::chrono::milliseconds timeout) {
    // Without a running UI thread nobody would give the turn back, and the wait below would run
    // into its timeout.
    if (!m_started || m_finished)
        return;
    m_uiTurn = true;
    m_turnChanged.notify_all();
    if (!m_turnChanged.wait_for(lock, timeout, [this] { return !m_uiTurn; })) {
        m_hung = true;
        throw std::runtime_error("HeadlessDriver: the UI did not become idle within the timeout");
    }
}

void HeadlessBackend::AwaitParked(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    AwaitParked(lock, timeout);
}

// The caller holds the lock. If this throws, m_hung stays set, so the next call waits again before
// it touches the turn.
void HeadlessBackend::AwaitParked(std::unique_lock<std::mutex>& lock,
                                  std::chrono::milliseconds timeout) {
    // After a timeout the UI thread may still be busy: give it the time again to park.
    if (m_hung && !m_turnChanged.wait_for(lock, timeout, [this] { return !m_uiTurn; }))
        throw std::runtime_error("HeadlessDriver: the UI is still busy after a timeout");
    m_hung = false;
}

// Waits without a limit and gives no turn: a UI still parked in WaitEvent would block it forever,
// so the UI has to be brought to its end first.
void HeadlessBackend::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

bool HeadlessBackend::Finished() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}
