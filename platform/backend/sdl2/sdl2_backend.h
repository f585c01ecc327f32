// The player's backend: every top-level window of the layer is an SDL window of its own, on
// X11 or Wayland, presented through the window surface, and the process sleeps in SDL_WaitEvent
// while nothing happens.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/frame_scaler.h"
#include "platform/backend/sdl2/video_driver.h"
#include "platform/backend/sdl2/wait_source.h"
#include "platform/backend/sdl2/wait_source_watcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class WaylandWatch;
class X11Desktop;
struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

class Sdl2Backend final : public Backend {
  public:
    // Starts SDL's video on the first driver of VideoDriverOrder that opens its display, with
    // that driver's surface path. Null, with the cause in error, when none does; nothing of
    // SDL is left running then.
    static std::unique_ptr<Sdl2Backend> Open(std::string& error);
    ~Sdl2Backend() override;

    Sdl2Backend(const Sdl2Backend&) = delete;
    Sdl2Backend& operator=(const Sdl2Backend&) = delete;

    int OpenWindow(int width, int height, const std::string& titleCp1251, int owner) override;
    void CloseWindow(int window) override;
    void SetTitle(int window, const std::string& titleCp1251) override;
    // Empty, or why a window could not be shown on any driver: the program cannot have been
    // seen, and should say so and end unsuccessfully.
    const std::string& Failure() const { return m_failure; }
    // In the layer's pixels: the screen position mapped back by the window's scale.
    POINT WindowPosition(int window) const override;
    RECT ScreenPixels(int window, const RECT& layer) const override;
    // At scale 1 on the usual 24-bit X visual, the frame is the window surface itself and a
    // present only shows the rectangles; otherwise the frame is the backend's own, scaled or
    // converted into the window surface by the present, over the changed rectangles only.
    Surface* Frame(int window) override;
    void Present(int window, const std::vector<RECT>& changed) override;
    void SetCursor(const CursorImage* cursor) override;
    void SetIcon(const std::vector<IconPicture>& pictures) override;
    // Besides input, Exposed tells the layer that a window's surface was made anew (black): the
    // layer paints it all again. An uncovered window is shown again from its surface without
    // the layer. Destroyed comes for a window another program destroyed on the X server.
    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    int LeastWidthForTitle(const std::string& titleCp1251) const override;
    // Waited on beside the window system from now on (null: nothing); when it has work for
    // the layer, WaitEvent answers Wake.
    void SetWaitSource(WaitSource* source) { m_waitSource = source; }

  private:
    struct Window {
        int id = 0;
        SDL_Window* sdl = nullptr;
        int width = 0; // the layer's pixels
        int height = 0;
        FrameScaler scaler;
        int owner = 0;
        std::unique_ptr<Surface> frame; // at one address while the window is open
        bool onSurface = false;         // the frame is over the window surface's pixels
        bool destroyedOutside = false;
    };
    struct CachedCursor {
        CursorImage image;
        WindowScale scale;
        SDL_Cursor* sdl = nullptr;
    };

    Sdl2Backend(const VideoEnvironment& env, std::vector<std::string> drivers);

    // SDL_Init on the drivers not tried yet, in turn; false, with each one's failure added to
    // error, when none starts.
    bool StartNextDriver(std::string& error);
    void StartedVideo(); // the surface path and the scale of the driver just started
    // OpenWindow when SDL made no window, or no surface for it (sdl, when not null, is
    // destroyed): the first window is tried again on the next driver; otherwise 0.
    int Unshown(SDL_Window* sdl, int width, int height, const std::string& titleCp1251, int owner);
    void StopVideo(); // SDL_Quit, with what SDL made before it

    Window* Find(int id);
    const Window* Find(int id) const;
    Window* FindSdl(std::uint32_t sdlWindowId);
    const Window* BoxOf(int window) const;
    static void Activate(SDL_Window* sdl);
    // SDL's own wait, at most timeoutMs (negative: no limit), with the wait source watched
    // beside it: 1 for an event, 0 when the time ran out, -1 when SDL's wait failed.
    int WaitInSdl(SDL_Event& event, int timeoutMs, bool& wake);
    void GiveIcon(SDL_Window* sdl);
    // The window surface, which SDL makes anew after a change of size, with the frame put
    // over it again where it can be; null when SDL has none.
    SDL_Surface* WindowSurface(Window& w);
    bool Translate(const SDL_Event& event, BackendEvent& out);
    void Destroy(const Window& window);
    SDL_Cursor* CursorFor(const CursorImage* cursor);

    VideoEnvironment m_env;
    std::vector<std::string> m_drivers;
    std::size_t m_nextDriver = 0;
    SurfacePath m_path{};
    bool m_rendered = false; // the plain surface failed on this driver: its renderer instead
    WindowScale m_desiredScale;
    int m_nextId = 1;
    std::vector<Window> m_windows;
    std::unordered_map<const CursorImage*, CachedCursor> m_cursors;
    SDL_Cursor* m_arrow = nullptr;
    std::string m_failure;               // why the first window that could not be shown failed
    std::vector<std::uint32_t> m_scaled; // a scaled rectangle, for a surface of another layout
    std::vector<IconPicture> m_icon;
    std::unique_ptr<X11Desktop> m_x11;       // on an X server
    std::unique_ptr<WaylandWatch> m_wayland; // on a Wayland compositor
    WaitSource* m_waitSource = nullptr;
    std::unique_ptr<WaitSourceWatcher> m_watcher; // where SDL waits: made for the first source
    bool m_wakePending = false; // the source has work, found while an input event came
};
