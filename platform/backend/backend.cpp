#include "platform/backend/backend.h"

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
    BackendEvent WaitEvent() override { return BackendEvent{BackendEvent::Type::Close}; }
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
