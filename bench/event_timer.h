// A backend in front of two others: windows are shown and presented by one (headless, or SDL2
// in an X server), input and the test thread's turns come from the other (the headless
// driver's). Events queued here go to the layer first, each timed from the moment the layer
// takes it to the moment it asks for the next one: the whole cost of the event, its painting
// and presenting included, without any hand-over between threads.
#pragma once

#include "platform/backend/backend.h"

#include <chrono>
#include <deque>
#include <utility>
#include <vector>

class EventTimer final : public Backend {
  public:
    // Input from input, windows on it too until ShowOn; before the layer's first call.
    void Connect(Backend& input) { m_show = m_input = &input; }
    // Later windows open on show instead (on the UI thread, before the first one opens).
    void ShowOn(Backend& show) { m_show = &show; }

    int OpenWindow(int width, int height, const std::string& titleCp1251, int owner) override;
    void CloseWindow(int window) override { m_show->CloseWindow(window); }
    void SetTitle(int window, const std::string& titleCp1251) override {
        m_show->SetTitle(window, titleCp1251);
    }
    POINT WindowPosition(int window) const override { return m_show->WindowPosition(window); }
    Surface* Frame(int window) override { return m_show->Frame(window); }
    void Present(int window, const std::vector<RECT>& changed) override {
        m_presented.insert(m_presented.end(), changed.begin(), changed.end());
        m_show->Present(window, changed);
    }
    void SetCursor(const CursorImage* cursor) override { m_show->SetCursor(cursor); }
    void SetIcon(const std::vector<IconPicture>& pictures) override { m_show->SetIcon(pictures); }
    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    std::int64_t Now() const override { return m_input->Now(); }

    // The first window opened: the game's dialog.
    int MainWindow() const { return m_mainWindow; }
    // On the UI thread (from a task): an event for the layer before any other input.
    void Queue(const BackendEvent& event) { m_queue.push_back(event); }
    // Seconds the queued events took since the last call.
    double TakeSeconds();
    // The rectangles presented since the last call, of every window.
    std::vector<RECT> TakePresented() { return std::exchange(m_presented, {}); }

  private:
    using Clock = std::chrono::steady_clock;

    Backend* m_show = nullptr;
    Backend* m_input = nullptr;
    int m_mainWindow = 0;
    std::deque<BackendEvent> m_queue;
    bool m_timing = false; // a queued event is being handled
    Clock::time_point m_taken;
    Clock::duration m_spent{};
    std::vector<RECT> m_presented;
};
