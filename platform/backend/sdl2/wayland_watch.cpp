#include "platform/backend/sdl2/wayland_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client-core.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

std::unique_ptr<WaylandWatch> WaylandWatch::Attach(SDL_Window* window,
                                                   const std::string& displayName) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return nullptr;
    int stop[2];
    if (pipe(stop) != 0)
        return nullptr;
    return std::unique_ptr<WaylandWatch>(
        new WaylandWatch(wl_display_get_fd(info.info.wl.display), stop[0], stop[1], displayName));
}

WaylandWatch::WaylandWatch(int connection, int stopRead, int stopWrite,
                           const std::string& displayName)
    : m_connection(connection), m_stopRead(stopRead), m_stopWrite(stopWrite),
      m_displayName(displayName), m_thread([this] { Watch(); }) {}

WaylandWatch::~WaylandWatch() {
    const char stop = 0;
    while (write(m_stopWrite, &stop, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
    close(m_stopRead);
    close(m_stopWrite);
}

void WaylandWatch::Watch() const {
    // Only the hang-up: the messages on the connection are SDL's to read.
    pollfd fds[] = {{m_connection, POLLRDHUP, 0}, {m_stopRead, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0 || (fds[0].revents & POLLNVAL) != 0)
            return;
        if ((fds[0].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
            break;
    }
    std::fprintf(stderr, "quillfen: lost the connection to the Wayland display %s\n",
                 m_displayName.c_str());
    // As Xlib ends a program whose X server died: the windows went with the connection, and
    // whatever the program would do with them on its way out could only hang or fail.
    std::fflush(nullptr);
    std::_Exit(1);
}
