// Ends the program when the Wayland compositor closes its connection. SDL learns of that only
// while it reads from the connection, and libdecor, which SDL calls first in its wait, then
// spins on the broken connection for good.
#pragma once

#include <memory>
#include <string>
#include <thread>

struct SDL_Window;

class WaylandWatch {
  public:
    // Watches the connection that SDL's window is on, from a thread of its own; null where the
    // window is not on Wayland. displayName is for the line said at the end.
    static std::unique_ptr<WaylandWatch> Attach(SDL_Window* window, const std::string& displayName);
    // Stops watching; before SDL closes the connection, which would look like its end.
    ~WaylandWatch();

    WaylandWatch(const WaylandWatch&) = delete;
    WaylandWatch& operator=(const WaylandWatch&) = delete;

  private:
    WaylandWatch(int connection, int stopRead, int stopWrite, const std::string& displayName);
    void Watch() const;

    int m_connection;
    int m_stopRead;
    int m_stopWrite;
    std::string m_displayName;
    std::thread m_thread;
};
