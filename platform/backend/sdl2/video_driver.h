// Which of SDL's video drivers shows the game, and how frames reach the screen on each.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the environment says about the desktop. Any of the texts may be null.
struct VideoEnvironment {
    const char* choice = nullptr;         // QUILLFEN_VIDEO: "x11" or "wayland"
    const char* sdlChoice = nullptr;      // SDL_VIDEODRIVER, which SDL reads itself
    const char* display = nullptr;        // DISPLAY
    const char* waylandDisplay = nullptr; // WAYLAND_DISPLAY
    const char* runtimeDir = nullptr;     // XDG_RUNTIME_DIR, where the Wayland socket is
    const char* waylandSocket = nullptr;  // WAYLAND_SOCKET: a connection handed down
};

// The drivers to start, best first: the player's choice, else X11 where there is an X display
// (through Xwayland on a Wayland desktop too: the plain surface is far smaller and quicker than
// the rendered one Wayland needs, and the desktop draws the title bar), else Wayland. The other
// one follows only where its session names a display, so that its library prints nothing of
// its own. SDL_VIDEODRIVER, when set, is the one entry, as SDL takes it. Empty, with the
// reason in error, when QUILLFEN_VIDEO names neither driver.
std::vector<std::string> VideoDriverOrder(const VideoEnvironment& env, std::string& error);

// Why a driver did not start, for the player: sdlError is SDL's own word.
std::string DriverFailure(const std::string& driver, const VideoEnvironment& env,
                          const std::string& sdlError);

// Whether an SDL video driver of that name shows a window to a player: the dummy, offscreen and
// evdev ones only draw into memory, and a game on them could neither be seen nor ended.
bool ShowsWindows(const std::string& driver);

// The compositor's socket as the Wayland library names it: WAYLAND_DISPLAY, else wayland-0.
std::string WaylandDisplayName(const VideoEnvironment& env);

// Empty where the Wayland library would find its compositor's socket, else why not: the
// library prints a complaint of its own when it looks for one in a session that has none.
std::string MissingWaylandSocket(const VideoEnvironment& env);

// The least width of a window whose title bar, drawn by the program itself (libdecor's, on
// Wayland), shows a title of that many letters whole beside its buttons; 0 on X11, where the
// window manager's title bar fits the title.
int LeastWidthForTitle(const std::string& driver, std::size_t letters);

// How a driver shows the window surface.
struct SurfacePath {
    // SDL_HINT_FRAMEBUFFER_ACCELERATION: "0" keeps the plain surface, "1" lets SDL back the
    // surface with a texture of its first renderer that works (OpenGL, then OpenGL ES).
    const char* acceleration;
    // Whether the surface is committed again after a window event: a Wayland compositor
    // takes the title bar that the client redrew (on focus, at mapping) only with the
    // window's next commit.
    bool presentAfterWindowEvents;
    // Whether the compositor's scale factor enlarges the window: SDL then renders the surface
    // by that whole factor (nearest neighbour), and the desktop's density settings, which
    // would enlarge it once more, are not applied.
    bool compositorScales;
};
SurfacePath SurfacePathFor(const std::string& driver);
