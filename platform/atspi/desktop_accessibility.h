// The program's accessible tree on the Linux desktop: when the desktop's accessibility is on,
// the AT-SPI bridge module is loaded and started, and the backend waits on its connections.
// Otherwise nothing is loaded and nothing runs.
#pragma once

#include "platform/atspi/atk_bridge_entry.h"

class Sdl2Backend;

class DesktopAccessibility {
  public:
    explicit DesktopAccessibility(Sdl2Backend& backend);
    // Stops the bridge; the module stays loaded, as GLib's types cannot be unloaded.
    ~DesktopAccessibility();

    DesktopAccessibility(const DesktopAccessibility&) = delete;
    DesktopAccessibility& operator=(const DesktopAccessibility&) = delete;

    bool Started() const { return m_stop != nullptr; }

  private:
    Sdl2Backend& m_backend;
    StopAtkBridgeFunction m_stop = nullptr;
};
