/*
 * Times queued events by the gap between two WaitEvent calls, and remembers the first window
 * opened as the target for events that name none.
 */
#include "bench/event_timer.h"

int EventTimer::OpenWindow(int width, int height, const std::string& titleCp1251, int owner) {
    const int id = m_show->OpenWindow(width, height, titleCp1251, owner);
    if (m_mainWindow == 0)
        m_mainWindow = id;
    return id;
}

std::optional<BackendEvent> EventTimer::WaitEvent(int timeoutMs) {
    if (m_timing) {
        m_spent += Clock::now() - m_taken;
        m_timing = false;
    }
    if (m_queue.empty())
        return m_input->WaitEvent(timeoutMs);
    BackendEvent event = m_queue.front();
    m_queue.pop_front();
    if (event.window == 0)
        event.window = m_mainWindow;
    m_timing = true;
    // The clock starts last, so taking the event off the queue is not counted.
    m_taken = Clock::now();
    return event;
}

double EventTimer::TakeSeconds() {
    const double seconds = std::chrono::duration<double>(m_spent).count();
    m_spent = {};
    return seconds;
}
