#include "platform/backend/backend.h"

#include <algorithm>
#include <chrono>

namespace {

// Stands in until main() or a test sets a backend: no window can be opened, so a dialog or a
// message box fails cleanly instead of the program touching a missing backend.
class NoBackend final : public Backend {
  public:
    int OpenWindow(int, int, const std::string&, int) override { return 0; }
    void CloseWindow(int) override {}
    void SetTitle(int, const std::string&) override {}
    POINT WindowPosition(int) const override { return POINT{0, 0}; }
    Surface* Frame(int) override { return nullptr; }
    void Present(int, const std::vector<RECT>&) override {}
    void SetCursor(const CursorImage*) override {}
    void SetIcon(const std::vector<IconPicture>&) override {}
    std::optional<BackendEvent> WaitEvent(int) override {
        return BackendEvent{BackendEvent::Type::Close};
    }
};

NoBackend g_noBackend;
Backend* g_backend = nullptr;

} // namespace

Backend& CurrentBackend() {
    return g_backend ? *g_backend : g_noBackend;
}

void SetCurrentBackend(Backend* backend) {
    g_backend = backend;
}

std::int64_t Backend::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t Backend::DeadlineAfter(int timeoutMs) const {
    return timeoutMs < 0 ? -1 : Now() + timeoutMs;
}

int Backend::TimeoutUntil(std::int64_t deadline) const {
    return deadline < 0 ? kNoTimeout
                        : static_cast<int>(std::max<std::int64_t>(deadline - Now(), 0));
}
