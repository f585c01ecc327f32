#include "platform/backend/sdl2/video_driver.h"

#include <algorithm>

#include <sys/stat.h>

namespace {

const char kX11[] = "x11";
const char kWayland[] = "wayland";

bool Named(const char* text) {
    return text != nullptr && *text != 0;
}

} // namespace

std::vector<std::string> VideoDriverOrder(const VideoEnvironment& env, std::string& error) {
    if (Named(env.sdlChoice))
        return {env.sdlChoice};
    std::string first;
    if (Named(env.choice)) {
        first = env.choice;
        if (first != kX11 && first != kWayland) {
            error = "QUILLFEN_VIDEO is \"" + first + "\"; it takes x11 or wayland";
            return {};
        }
    } else {
        first = Named(env.display) || !Named(env.waylandDisplay) ? kX11 : kWayland;
    }
    const std::string other = first == kX11 ? kWayland : kX11;
    if (Named(other == kX11 ? env.display : env.waylandDisplay))
        return {first, other};
    return {first};
}

std::string DriverFailure(const std::string& driver, const VideoEnvironment& env,
                          const std::string& sdlError) {
    if (driver == kX11)
        return Named(env.display)
                   ? std::string("cannot open the display ") + env.display + ": " + sdlError
                   : "cannot open the display: DISPLAY is not set (" + sdlError + ")";
    if (driver == kWayland)
        return Named(env.waylandDisplay) ? std::string("cannot open the Wayland display ") +
                                               env.waylandDisplay + ": " + sdlError
                                         : "cannot open the Wayland display: " + sdlError;
    return "cannot start the video driver " + driver + ": " + sdlError;
}

bool ShowsWindows(const std::string& driver) {
    return driver != "dummy" && driver != "offscreen" && driver != "evdev";
}

std::string WaylandDisplayName(const VideoEnvironment& env) {
    return Named(env.waylandDisplay) ? env.waylandDisplay : "wayland-0";
}

std::string MissingWaylandSocket(const VideoEnvironment& env) {
    if (Named(env.waylandSocket))
        return {};
    // The library's own rule: in XDG_RUNTIME_DIR, unless the name is a path from the root.
    const std::string name = WaylandDisplayName(env);
    std::string path = name;
    if (name.front() != '/') {
        if (!Named(env.runtimeDir))
            return "XDG_RUNTIME_DIR is not set";
        path = std::string(env.runtimeDir) + "/" + name;
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return "no socket at " + path;
    return {};
}

int LeastWidthForTitle(const std::string& driver, std::size_t letters) {
    if (driver != kWayland)
        return 0;
    // libdecor's title bar: a title that cannot be centred starts 32 pixels in, in a bold face
    // of up to about 12 pixels a letter, and fades out as it comes near the minimise, maximise
    // and close buttons, 32 pixels each at the right.
    constexpr int kLead = 32;
    constexpr int kLetter = 12;
    constexpr int kFade = 32;
    constexpr int kButtons = 3 * 32;
    constexpr std::size_t kMostLetters = 256; // past this a title is not meant to be read whole
    return kLead + kLetter * static_cast<int>(std::min(letters, kMostLetters)) + kFade + kButtons;
}

SurfacePath SurfacePathFor(const std::string& driver) {
    // Only X11 has a plain surface; elsewhere SDL's renderer is the one way to show pixels.
    if (driver == kX11)
        return SurfacePath{"0", false, false};
    return SurfacePath{"1", driver == kWayland, driver == kWayland};
}
