// The backend of tests and screenshots: windows on a virtual 1280x800 screen whose frames stay
// in memory, each present's rectangles noted, and input that a test thread hands over. The layer's
// thread (the UI thread) runs only while the test thread waits for it, and the test thread only
// reads while the UI thread is parked in WaitEvent, so the two never touch the layer at the same
// time. Time is virtual too: it stands still until the test thread advances it, and the UI's
// timeouts run out only then.
#pragma once

#include "platform/backend/backend.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class HeadlessBackend final : public Backend {
  public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 800;

    struct Window {
        int id = 0;
        std::string title; // code page 1251
        int owner = 0;
        POINT position{}; // of the client area on the screen
        bool open = true;
        Surface pixels;                          // the frame, kept when the window closes
        std::vector<std::vector<RECT>> presents; // each Present's rectangles, not yet taken
    };

    int OpenWindow(int width, int height, const std::string& titleCp1251, int owner) override;
    void CloseWindow(int window) override;
    void SetTitle(int window, const std::string& titleCp1251) override;
    POINT WindowPosition(int window) const override;
    Surface* Frame(int window) override;
    void Present(int window, const std::vector<RECT>& changed) override;
    void SetCursor(const CursorImage* cursor) override;
    void SetIcon(const std::vector<IconPicture>& pictures) override { m_icon = pictures; }
    // On the UI thread: runs queued tasks, answers queued events, answers nothing once the
    // virtual clock has reached the timeout, and parks (handing the turn back to the test
    // thread) when there is nothing left.
    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    // The virtual clock: 0 at the start, moved only by AdvanceTime.
    std::int64_t Now() const override;

    // Test thread. Starts ui on a new UI thread and waits until it is idle.
    void StartUi(std::function<void()> ui, std::chrono::milliseconds timeout);
    void Post(const BackendEvent& event);
    // Queues code to run on the UI thread in its loop, as if a handler ran it.
    void PostTask(std::function<void()> task);
    // Hands the turn to the UI thread and waits until it parks again or ui has returned.
    // Throws std::runtime_error when that takes longer than timeout; the next call first waits
    // the timeout again for the busy UI to park.
    void RunUntilIdle(std::chrono::milliseconds timeout);
    // Moves the virtual clock on by ms, stopping at every timeout the UI waits for on the way
    // and letting it run until idle there, as if that much time had passed; timeout as in
    // RunUntilIdle, for each stop.
    void AdvanceTime(std::int64_t ms, std::chrono::milliseconds timeout);
    // Returns at once unless a wait timed out before; then waits for the busy UI thread to
    // park, and throws when it does not within timeout.
    void AwaitParked(std::chrono::milliseconds timeout);
    // Joins the UI thread once it has finished.
    void Join();

    bool Started() const { return m_started; }
    bool Finished() const;

    // Read while the UI thread is parked.
    const std::map<int, Window>& Windows() const { return m_windows; }
    std::map<int, Window>& Windows() { return m_windows; }
    const CursorImage* Cursor() const { return m_cursor; }
    // The pictures of the last SetIcon.
    const std::vector<IconPicture>& Icon() const { return m_icon; }

  private:
    void AwaitParked(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout);
    // Hands the turn to the parked UI thread and waits until it parks again or has returned.
    void HandTurn(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout);

    std::map<int, Window> m_windows;
    int m_nextId = 1;
    const CursorImage* m_cursor = nullptr;
    std::vector<IconPicture> m_icon;

    mutable std::mutex m_mutex;
    std::condition_variable m_turnChanged;
    bool m_uiTurn = false;
    bool m_started = false;
    bool m_finished = false;
    bool m_hung = false;
    std::int64_t m_now = 0;
    std::int64_t m_deadline = -1; // where the parked UI's timeout runs out; -1: none
    std::deque<BackendEvent> m_events;
    std::deque<std::function<void()>> m_tasks;
    std::thread m_thread;
};
