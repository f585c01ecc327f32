// Starts the layer on the Windows backend and runs the program's one application object.
#include "platform/backend/win32/win32_backend.h"
#include "platform/window/cwin_app.h"

#include <cstdio>

int main() {
    std::string error;
    std::unique_ptr<Win32Backend> backend = Win32Backend::Open(error);
    if (backend == nullptr) {
        std::fprintf(stderr, "quillfen: %s\n", error.c_str());
        return 1;
    }
    // Read wide, so that a program or an argument named in any letters reaches the layer right.
    std::vector<std::string> arguments = NativeWindows::CommandLineCp1251();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    SetCurrentBackend(backend.get());
    const int code = AfxWinMain(static_cast<int>(arguments.size()), argv.data());
    SetCurrentBackend(nullptr);
    return code;
}
