// Where SDL does the waiting (Wayland), a wait source's descriptors are watched on a thread of
// its own while the program sleeps in SDL's wait; when one is ready, or the source's time has
// come, the thread wakes that wait with an event of its own. The source itself is only ever
// called on the program's thread.
#pragma once

#include "platform/backend/sdl2/wait_source.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

union SDL_Event;

class WaitSourceWatcher {
  public:
    // Null when SDL has no event type left or no pipe can be made.
    static std::unique_ptr<WaitSourceWatcher> Start();
    ~WaitSourceWatcher();

    WaitSourceWatcher(const WaitSourceWatcher&) = delete;
    WaitSourceWatcher& operator=(const WaitSourceWatcher&) = delete;

    // Before SDL's wait: the source's descriptors are watched from now on.
    void Watch(WaitSource& source);
    // After SDL's wait, whatever ended it: the watching stops and the source handles what came.
    // True when it has work for the layer.
    bool Collect(WaitSource& source);
    // The event by which the thread wakes SDL's wait.
    bool IsWake(const SDL_Event& event) const;

  private:
    enum class State { Idle, Watching, Done, Quit };

    WaitSourceWatcher(std::uint32_t eventType, int readEnd, int writeEnd);
    void Run();

    const std::uint32_t m_eventType;
    const int m_interruptRead; // a byte here ends the thread's poll early
    const int m_interruptWrite;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state = State::Idle;
    std::vector<pollfd> m_fds; // the source's, with the revents the thread saw
    int m_timeoutMs = -1;
    std::thread m_thread;
};
