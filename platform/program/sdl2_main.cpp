// Starts the layer on the SDL2 backend and runs the program's one application object.
#include "platform/atspi/desktop_accessibility.h"
#include "platform/backend/sdl2/sdl2_backend.h"
#include "platform/window/cwin_app.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    // The name put before error messages: "/usr/bin/abc" gives "abc", a name without a slash is
    // used whole, and an empty argument list falls back to the fixed one.
    const char* program = slash != nullptr ? slash + 1 : argc > 0 ? argv[0] : "quillfen";

    // Done before the backend opens, so these exits need no display.
    if (const int status = AfxCheckArguments(argc, argv); status != CWinApp::kRunProgram)
        return status;
    std::string error;
    std::unique_ptr<Sdl2Backend> backend = Sdl2Backend::Open(error);
    if (backend == nullptr) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }
    SetCurrentBackend(backend.get());
    int code = 0;
    {
        // The inner scope ends this object while the backend it refers to is still current.
        const DesktopAccessibility accessibility(*backend);
        code = AfxWinMain(argc, argv);
    }
    SetCurrentBackend(nullptr);
    // A backend failure overrides the program's own exit code.
    if (!backend->Failure().empty()) {
        std::fprintf(stderr, "%s: %s\n", program, backend->Failure().c_str());
        return 1;
    }
    return code;
}
