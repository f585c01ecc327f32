// Starts the layer on the Windows backend and runs the program's one application object.
#include "platform/backend/win32/win32_backend.h"
#include "platform/window/cwin_app.h"
#include "platform/window/window_access.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    std::unique_ptr<Win32Backend> backend = Win32Backend::Open(error);
    if (backend == nullptr) {
        std::fprintf(stderr, "quillfen: %s\n", error.c_str());
        return 1;
    }
    SetCurrentBackend(backend.get());
    backend->DescribeWindowsBy(AccessNodeOfBackendWindow);
    const int code = AfxWinMain(argc, argv);
    SetCurrentBackend(nullptr);
    return code;
}
