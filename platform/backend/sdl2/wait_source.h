// Something besides the window system whose file descriptors the player's backend waits on,
// in the same sleep as its input: an accessibility bridge's bus connections. Nothing is ever
// polled by a timer; a source that wants to be called after a time says so.
#pragma once

#include <poll.h>

#include <vector>

class WaitSource {
  public:
    // Before each sleep: adds the descriptors to wait on, and lowers timeoutMs (-1: none) to
    // the time the source needs to be called by.
    virtual void Prepare(std::vector<pollfd>& fds, int& timeoutMs) = 0;
    // After the sleep, with the descriptors as Prepare added them and their revents filled in:
    // handles what came. True when the layer has work from it (BackendEvent::Type::Wake).
    virtual bool Dispatch(const std::vector<pollfd>& fds) = 0;

  protected:
    ~WaitSource() = default;
};
