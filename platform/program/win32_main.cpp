// Starts the layer on the Windows backend and runs the program's one application object.
#include "platform/backend/win32/win32_backend.h"
#include "platform/window/cwin_app.h"
#include "platform/window/window_access.h"

#include <cstdio>

int main() {
    // Read wide, so that a program or an argument named in any letters reaches the layer right.
    std::vector<std::string> arguments = NativeWindows::CommandLineCp1251();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());
    // A program without a console of its own: what the options print goes to the console it
    // was started from, if any.
    if (argc > 1)
        AttachParentConsole();
    if (const int status = AfxCheckArguments(argc, argv.data()); status != CWinApp::kRunProgram)
        return status;
    std::string error;
    std::unique_ptr<Win32Backend> backend = Win32Backend::Open(error);
    if (backend == nullptr) {
        std::fprintf(stderr, "quillfen: %s\n", error.c_str());
        return 1;
    }
    SetCurrentBackend(backend.get());
    backend->DescribeWindowsBy(AccessNodeOfBackendWindow);
    const int code = AfxWinMain(argc, argv.data());
    SetCurrentBackend(nullptr);
    return code;
}
