/*
 * Loads the accessibility bridge as a shared module at run time and ties it to the program. The
 * constructor looks up the module's start and stop functions, hands it the accessible tree, and
 * registers what comes back as the tree's listener and the backend's wait source. Each failure on
 * the way leaves m_stop null, so the program runs on without a bridge.
 */
#include "platform/atspi/desktop_accessibility.h"

#include "platform/access/access_tree.h"
#include "platform/atspi/accessibility_status.h"
#include "platform/backend/sdl2/sdl2_backend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The module beside the executable (a build tree), or where the package installs it, found
// from the executable's own directory.
void* LoadModule() {
    char exe[4096];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length <= 0)
        return nullptr;
    std::string dir(exe, static_cast<std::size_t>(length));
    // Keeps the last slash: "/opt/bin/app" becomes "/opt/bin/", to which either path is appended.
    dir.erase(dir.find_last_of('/') + 1);
    for (const std::string& path :
         {dir + kAtkBridgeModule, dir + QUILLFEN_MODULE_DIR_FROM_BIN + "/" + kAtkBridgeModule}) {
        if (access(path.c_str(), R_OK) != 0)
            continue;
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
        std::fprintf(stderr, "quillfen: %s\n", dlerror());
    }
    return nullptr;
}

} // namespace

DesktopAccessibility::DesktopAccessibility(Sdl2Backend& backend) : m_backend(backend) {
    if (!DesktopAccessibilityWanted())
        return;
    void* module = LoadModule();
    if (module == nullptr) {
        std::fprintf(stderr, "quillfen: no accessibility module (%s)\n", kAtkBridgeModule);
        return;
    }
    auto start = reinterpret_cast<StartAtkBridgeFunction>(dlsym(module, kStartAtkBridge));
    auto stop = reinterpret_cast<StopAtkBridgeFunction>(dlsym(module, kStopAtkBridge));
    const AtkBridgeParts bridge =
        start != nullptr && stop != nullptr ? start(&AccessTree::Get()) : AtkBridgeParts{};
    if (bridge.source == nullptr)
        return;
    m_stop = stop;
    AccessTree::Get().Listen(bridge.listener);
    m_backend.SetWaitSource(bridge.source);
}

DesktopAccessibility::~DesktopAccessibility() {
    if (m_stop == nullptr)
        return;
    // Both are detached before the bridge stops, so neither the backend nor the tree still refers
    // to it afterwards.
    m_backend.SetWaitSource(nullptr);
    AccessTree::Get().Listen(nullptr);
    m_stop();
}
