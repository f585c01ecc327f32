/*
 * Lets a wait source's descriptors end SDL's wait by polling them on a second thread. Watch hands
 * them over, Run polls them together with a pipe and stores the results, and Collect takes those
 * back, cutting a poll still running short through the pipe. One mutex guards the shared state and
 * descriptors, and is released during the poll.
 */
#include "platform/backend/sdl2/wait_source_watcher.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

std::unique_ptr<WaitSourceWatcher> WaitSourceWatcher::Start() {
    const Uint32 type = SDL_RegisterEvents(1);
    int ends[2];
    if (type == static_cast<Uint32>(-1) || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    return std::unique_ptr<WaitSourceWatcher>(new WaitSourceWatcher(type, ends[0], ends[1]));
}

// m_thread is declared last, so the mutex, state and pipe ends are ready when Run starts.
WaitSourceWatcher::WaitSourceWatcher(std::uint32_t eventType, int readEnd, int writeEnd)
    : m_eventType(eventType), m_interruptRead(readEnd), m_interruptWrite(writeEnd),
      m_thread(&WaitSourceWatcher::Run, this) {}

WaitSourceWatcher::~WaitSourceWatcher() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set before the byte is written, so that a thread woken from its poll finds Quit and
        // returns.
        m_state = State::Quit;
    }
    m_changed.notify_all();
    const char byte = 0;
    (void)!write(m_interruptWrite, &byte, 1);
    m_thread.join();
    close(m_interruptRead);
    close(m_interruptWrite);
}

void WaitSourceWatcher::Watch(WaitSource& source) {
    std::vector<pollfd> fds;
    int timeoutMs = -1;
    source.Prepare(fds, timeoutMs);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_fds = std::move(fds);
        m_timeoutMs = timeoutMs;
        m_state = State::Watching;
    }
    m_changed.notify_all();
}

bool WaitSourceWatcher::Collect(WaitSource& source) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_state == State::Watching) {
        const char byte = 0;
        (void)!write(m_interruptWrite, &byte, 1);
        // Waiting releases the mutex, which the thread needs to store its results and leave
        // Watching.
        m_changed.wait(lock, [this] { return m_state != State::Watching; });
    }
    m_state = State::Idle;
    const std::vector<pollfd> fds = m_fds;
    lock.unlock();
    return source.Dispatch(fds);
}

bool WaitSourceWatcher::IsWake(const SDL_Event& event) const {
    return event.type == m_eventType;
}

void WaitSourceWatcher::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock,
                       [this] { return m_state == State::Watching || m_state == State::Quit; });
        if (m_state == State::Quit)
            return;
        std::vector<pollfd> fds = m_fds;
        // Kept last for back() and pop_back(): two source descriptors are polled as three and
        // handed back as two.
        fds.push_back(pollfd{m_interruptRead, POLLIN, 0});
        const int timeoutMs = m_timeoutMs;
        lock.unlock();
        while (poll(fds.data(), fds.size(), timeoutMs) < 0 && errno == EINTR) {
        }
        char drained[16];
        const bool interrupted = (fds.back().revents & POLLIN) != 0;
        while (interrupted && read(m_interruptRead, drained, sizeof drained) > 0) {
        }
        lock.lock();
        if (m_state != State::Watching)
            continue; // quitting
        fds.pop_back();
        m_fds = std::move(fds);
        m_state = State::Done;
        m_changed.notify_all();
        // Collect interrupts after SDL's wait is over and needs no event; a ready descriptor or a
        // timeout must still end that wait.
        if (!interrupted) {
            SDL_Event wake{};
            wake.type = m_eventType;
            SDL_PushEvent(&wake);
        }
    }
}
