#include "platform/backend/sdl2/sdl2_backend.h"

#include "platform/backend/display_scale.h"
#include "platform/backend/layer_keys.h"
#include "platform/backend/sdl2/cursor_bits.h"
#include "platform/backend/sdl2/video_driver.h"
#include "platform/backend/sdl2/wayland_watch.h"
#include "platform/backend/sdl2/x11_desktop.h"
#include "platform/core/cp1251.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Past this no screen holds the window, and the scaled sizes stay far from overflowing.
constexpr int kMaxWindowSide = 16384;

// The rectangle of window pixels that exist on its surface too.
SDL_Rect ClipToSurface(const RECT& r, const SDL_Surface& surface) {
    const int right = std::min<int>(r.right, surface.w);
    const int bottom = std::min<int>(r.bottom, surface.h);
    return SDL_Rect{r.left, r.top, std::max<int>(0, right - r.left),
                    std::max<int>(0, bottom - r.top)};
}

struct KeyName {
    SDL_Keycode sdl;
    UINT vk;
};

// SDL's names of the keys the layer knows, as the virtual keys Windows has for them.
constexpr KeyName kKeys[] = {
    {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},   {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},         {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},     {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},       {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_r, 'R'},
};

// 0 for a key the layer does not know.
UINT VirtualKeyOf(SDL_Keycode key) {
    for (const KeyName& k : kKeys) {
        if (k.sdl == key)
            return k.vk;
    }
    return 0;
}

// Events after which a client-drawn title bar looks different: mapped, active or not.
bool ChangesTheTitleBar(std::uint8_t windowEvent) {
    return windowEvent == SDL_WINDOWEVENT_SHOWN || windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED ||
           windowEvent == SDL_WINDOWEVENT_FOCUS_LOST;
}

// Whether the present can copy or convert the frame into the window surface; otherwise, with
// the reason in SDL's error.
bool Converts(const SDL_Surface* surface) {
    if (surface == nullptr)
        return false;
    const std::uint32_t format = surface->format->format;
    if (SDL_ISPIXELFORMAT_INDEXED(format) || SDL_ISPIXELFORMAT_FOURCC(format) ||
        SDL_BYTESPERPIXEL(format) == 0) {
        SDL_SetError("its surface's pixels are %s", SDL_GetPixelFormatName(format));
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Sdl2Backend> Sdl2Backend::Open(std::string& error) {
    VideoEnvironment env;
    env.choice = SDL_getenv("QUILLFEN_VIDEO");
    env.sdlChoice = SDL_getenv("SDL_VIDEODRIVER");
    env.display = SDL_getenv("DISPLAY");
    env.waylandDisplay = SDL_getenv("WAYLAND_DISPLAY");
    env.runtimeDir = SDL_getenv("XDG_RUNTIME_DIR");
    env.waylandSocket = SDL_getenv("WAYLAND_SOCKET");
    // Only drivers that show a window to a player: with no display SDL would fall back to its
    // offscreen driver, and the game would run unseen.
    std::vector<std::string> drivers = VideoDriverOrder(env, error);
    if (drivers.empty())
        return nullptr;
    std::unique_ptr<Sdl2Backend> backend(new Sdl2Backend(env, std::move(drivers)));
    if (!backend->StartNextDriver(error))
        return nullptr;
    return backend;
}

Sdl2Backend::Sdl2Backend(const VideoEnvironment& env, std::vector<std::string> drivers)
    : m_env(env), m_drivers(std::move(drivers)) {}

bool Sdl2Backend::StartNextDriver(std::string& error) {
    while (m_nextDriver < m_drivers.size()) {
        const std::string& driver = m_drivers[m_nextDriver++];
        if (driver == "wayland") {
            const std::string missing = MissingWaylandSocket(m_env);
            if (!missing.empty()) {
                error += (error.empty() ? "" : "; ") + DriverFailure(driver, m_env, missing);
                continue;
            }
        }
        // Every time: SDL_Quit forgets the hints. Over SDL_VIDEODRIVER, which SDL would
        // otherwise read first, even when it is set but empty.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        // A board game has no business keeping the screen awake.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // The layer decides when the program ends: SIGINT and SIGTERM keep their default
        // effect, and closing a window is only reported.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // A click on a window that had not the focus activates it and acts, as on the desktop
        // the game comes from; SDL would otherwise drop a click that comes with the focus.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            // SDL_VIDEODRIVER may name a list, of which SDL took the first that started.
            const std::string started = SDL_GetCurrentVideoDriver();
            if (ShowsWindows(started)) {
                StartedVideo();
                return true;
            }
            error += (error.empty() ? "" : "; ") + std::string("cannot show a window on ") +
                     started + ": it draws into memory only";
        } else {
            error += (error.empty() ? "" : "; ") + DriverFailure(driver, m_env, SDL_GetError());
        }
        SDL_Quit();
    }
    return false;
}

void Sdl2Backend::StartedVideo() {
    m_path = SurfacePathFor(SDL_GetCurrentVideoDriver());
    if (m_rendered)
        m_path.acceleration = "1";
    // Read when the first window surface is made. On X11 the plain surface: on Mesa, SDL would
    // otherwise present through software OpenGL, three times the start-up time and ten times
    // the memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, m_path.acceleration);
    // Enter and Escape are all the keyboard the game reads; an input method must not take them.
    SDL_StopTextInput();

    const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    if (x11)
        X11Desktop::HandleErrors();
    m_desiredScale = WindowScale();
    if (m_path.compositorScales)
        return; // its factor alone enlarges the window
    DisplayDensity density;
    const std::string xftDpi =
        x11 ? X11Desktop::ResourceDpi(density.hdpi, density.vdpi) : std::string();
    density.gdkScale = SDL_getenv("GDK_SCALE");
    density.qtScale = SDL_getenv("QT_SCALE_FACTOR");
    density.xftDpi = xftDpi.c_str();
    if (!x11 && SDL_GetDisplayDPI(0, nullptr, &density.hdpi, &density.vdpi) != 0)
        density.hdpi = density.vdpi = 0;
    m_desiredScale = DesiredScale(density);
}

void Sdl2Backend::StopVideo() {
    if (m_x11 != nullptr)
        m_x11->Settle();
    m_x11.reset(); // its connection is SDL's
    m_wayland.reset();
    for (const auto& [key, cached] : m_cursors)
        SDL_FreeCursor(cached.sdl);
    m_cursors.clear();
    if (m_arrow != nullptr)
        SDL_FreeCursor(m_arrow);
    m_arrow = nullptr;
    SDL_Quit();
}

Sdl2Backend::~Sdl2Backend() {
    for (const Window& w : m_windows)
        Destroy(w);
    StopVideo();
}

Sdl2Backend::Window* Sdl2Backend::Find(int id) {
    for (Window& w : m_windows)
        if (w.id == id)
            return &w;
    return nullptr;
}

const Sdl2Backend::Window* Sdl2Backend::Find(int id) const {
    return const_cast<Sdl2Backend*>(this)->Find(id);
}

Sdl2Backend::Window* Sdl2Backend::FindSdl(std::uint32_t sdlWindowId) {
    for (Window& w : m_windows)
        if (SDL_GetWindowID(w.sdl) == sdlWindowId)
            return &w;
    return nullptr;
}

int Sdl2Backend::OpenWindow(int width, int height, const std::string& titleCp1251, int owner) {
    if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide)
        return 0;
    const Window* parent = nullptr;
    if (owner != 0) {
        parent = Find(owner);
        if (parent == nullptr)
            return 0;
    }

    const int display = parent != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(parent->sdl)) : 0;
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(display, &usable);
    FrameScaler scaler(FittingScale(m_desiredScale, width, height, usable.w, usable.h), width,
                       height);
    const int w = scaler.Width();
    const int h = scaler.Height();
    // Centred over the owner, or on the screen as SDL would centre it, and kept in the work
    // area: its top-left corner above all, so that where the window is larger, what is cut off
    // is its right and bottom.
    SDL_Rect around = usable;
    if (parent != nullptr) {
        SDL_GetWindowPosition(parent->sdl, &around.x, &around.y);
        SDL_GetWindowSize(parent->sdl, &around.w, &around.h);
    } else {
        SDL_GetDisplayBounds(display, &around);
    }
    const int x =
        std::max(usable.x, std::min(around.x + (around.w - w) / 2, usable.x + usable.w - w));
    const int y =
        std::max(usable.y, std::min(around.y + (around.h - h) / 2, usable.y + usable.h - h));

    // Hidden until the owner is known to the window manager, which reads it at mapping.
    const std::string title = Cp1251ToUtf8(titleCp1251);
    SDL_Window* sdl = SDL_CreateWindow(
        title.c_str(), x, y, w, h,
        SDL_WINDOW_HIDDEN | (m_path.compositorScales ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    // A rendered surface needs a working OpenGL (ES) driver, and on Wayland even the window
    // does. The surface is made before the window shows, so that a driver that cannot show
    // pixels is known while nothing is on the screen yet.
    if (sdl == nullptr || !Converts(SDL_GetWindowSurface(sdl)))
        return Unshown(sdl, width, height, titleCp1251, owner);
    // The owner is known to an X window manager when the box maps; on Wayland a window has no
    // toplevel to give a parent until it is shown, so there the box is made its owner's child
    // just after.
    const bool owned = parent == nullptr || SDL_SetWindowModalFor(sdl, parent->sdl) == 0;
    if (m_x11 == nullptr)
        m_x11 = X11Desktop::Attach(sdl);
    if (m_wayland == nullptr)
        m_wayland = WaylandWatch::Attach(sdl, WaylandDisplayName(m_env));
    if (m_x11 != nullptr) {
        m_x11->Adopt(sdl, parent != nullptr);
        m_x11->SetTitle(sdl, title);
    }
    GiveIcon(sdl);
    SDL_ShowWindow(sdl);
    if (!owned)
        SDL_SetWindowModalFor(sdl, parent->sdl);
    if (parent != nullptr)
        Activate(sdl); // the box takes the keyboard from its owner

    const int id = m_nextId++;
    m_windows.push_back(
        Window{id, sdl, width, height, std::move(scaler), owner, std::make_unique<Surface>()});
    WindowSurface(m_windows.back());
    return id;
}

int Sdl2Backend::Unshown(SDL_Window* sdl, int width, int height, const std::string& titleCp1251,
                         int owner) {
    std::string failure = std::string("cannot show a window on ") + SDL_GetCurrentVideoDriver() +
                          ": " + SDL_GetError() +
                          (m_rendered ? ", on its plain surface and through its renderer" : "");
    if (sdl != nullptr)
        SDL_DestroyWindow(sdl);
    // With no window open yet, nothing is lost by starting again: on the same driver through
    // its renderer, where the plain surface's pixels were the trouble (an X screen of 30 bits
    // a pixel, say: the renderer converts), else on the next driver.
    const bool again = std::strcmp(m_path.acceleration, "0") == 0;
    if (m_windows.empty() && (again || m_nextDriver < m_drivers.size())) {
        StopVideo();
        m_nextDriver -= again ? 1 : 0;
        m_rendered = again;
        std::string next;
        if (StartNextDriver(next))
            return OpenWindow(width, height, titleCp1251, owner);
        failure += "; " + next;
    }
    if (m_failure.empty())
        m_failure = failure;
    return 0;
}

void Sdl2Backend::CloseWindow(int window) {
    const auto it = std::find_if(m_windows.begin(), m_windows.end(),
                                 [window](const Window& w) { return w.id == window; });
    if (it == m_windows.end())
        return;
    const int owner = it->owner;
    Destroy(*it);
    m_windows.erase(it);
    // The keyboard goes back to the owner, as when a modal box ends: not every window manager
    // does that, and without one nobody would.
    if (const Window* parent = Find(owner))
        Activate(parent->sdl);
}

void Sdl2Backend::Destroy(const Window& window) {
    if (window.destroyedOutside && m_x11 != nullptr)
        m_x11->PrepareToForget(window.sdl);
    SDL_DestroyWindow(window.sdl);
}

void Sdl2Backend::Activate(SDL_Window* sdl) {
    SDL_RaiseWindow(sdl);
    SDL_SetWindowInputFocus(sdl);
}

const Sdl2Backend::Window* Sdl2Backend::BoxOf(int window) const {
    // The newest window it owns, and the box that one has open in turn.
    const Window* box = nullptr;
    for (const Window& w : m_windows)
        if (w.owner == window)
            box = &w;
    if (box == nullptr)
        return nullptr;
    const Window* deeper = BoxOf(box->id);
    return deeper != nullptr ? deeper : box;
}

void Sdl2Backend::SetTitle(int window, const std::string& titleCp1251) {
    if (Window* w = Find(window)) {
        const std::string utf8 = Cp1251ToUtf8(titleCp1251);
        SDL_SetWindowTitle(w->sdl, utf8.c_str());
        if (m_x11 != nullptr)
            m_x11->SetTitle(w->sdl, utf8);
    }
}

void Sdl2Backend::SetIcon(const std::vector<IconPicture>& pictures) {
    m_icon = pictures;
    for (const Window& w : m_windows)
        GiveIcon(w.sdl);
}

void Sdl2Backend::GiveIcon(SDL_Window* sdl) {
    if (m_icon.empty())
        return;
    if (m_x11 != nullptr) {
        m_x11->SetIcon(sdl, m_icon);
        return;
    }
    // Elsewhere SDL takes one picture: the largest.
    const IconPicture& largest = *std::max_element(
        m_icon.begin(), m_icon.end(),
        [](const IconPicture& a, const IconPicture& b) { return a.width < b.width; });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(largest.argb.data()), largest.width, largest.height, 32,
        largest.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface != nullptr) {
        SDL_SetWindowIcon(sdl, surface);
        SDL_FreeSurface(surface);
    }
}

int Sdl2Backend::LeastWidthForTitle(const std::string& titleCp1251) const {
    // One letter a byte in code page 1251.
    const char* driver = SDL_GetCurrentVideoDriver();
    return ::LeastWidthForTitle(driver != nullptr ? driver : "", titleCp1251.size());
}

POINT Sdl2Backend::WindowPosition(int window) const {
    const Window* w = Find(window);
    if (w == nullptr)
        return POINT{0, 0};
    int x = 0, y = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    const WindowScale scale = w->scaler.Scale();
    return POINT{scale.ToLayer(x), scale.ToLayer(y)};
}

RECT Sdl2Backend::ScreenPixels(int window, const RECT& layer) const {
    const Window* w = Find(window);
    if (w == nullptr)
        return RECT{};
    POINT screen{0, 0};
    SDL_GetWindowPosition(w->sdl, &screen.x, &screen.y);
    return w->scaler.Scale().ToScreen(layer, WindowPosition(window), screen);
}

SDL_Surface* Sdl2Backend::WindowSurface(Window& w) {
    SDL_Surface* target = SDL_GetWindowSurface(w.sdl);
    // The window surface has the frame's own layout on the usual 24-bit X visual: at scale 1
    // the layer draws straight into it.
    const bool over = target != nullptr && w.scaler.Scale() == WindowScale() &&
                      target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target) &&
                      target->w >= w.width && target->h >= w.height && target->pitch % 4 == 0;
    if (over && (!w.onSurface || w.frame->Bytes() != target->pixels))
        *w.frame = Surface::Over(static_cast<std::uint32_t*>(target->pixels), w.width, w.height,
                                 target->pitch / 4);
    else if (!over && (w.onSurface || w.frame->Width() == 0))
        w.frame->Resize(w.width, w.height);
    w.onSurface = over;
    return target;
}

Surface* Sdl2Backend::Frame(int window) {
    Window* w = Find(window);
    if (w == nullptr)
        return nullptr;
    WindowSurface(*w);
    return w->frame.get();
}

void Sdl2Backend::Present(int window, const std::vector<RECT>& changed) {
    Window* w = Find(window);
    if (w == nullptr)
        return;
    SDL_Surface* target = WindowSurface(*w);
    if (target == nullptr)
        return;
    // Off the surface, the frame is scaled, straight into the surface where it has the frame's
    // layout, else into a rectangle of its own that is converted.
    const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 && target->pitch % 4 == 0;
    const int bytesPerPixel = target->format->BytesPerPixel;
    const bool copy = !w->onSurface;

    if (copy && SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return;
    std::vector<SDL_Rect> shown;
    shown.reserve(changed.size());
    for (const RECT& r : changed) {
        const SDL_Rect clip = ClipToSurface(w->scaler.Cover(r), *target);
        if (clip.w == 0 || clip.h == 0)
            continue;
        shown.push_back(clip);
        if (!copy)
            continue;
        const RECT area{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
        auto* dest = static_cast<std::uint8_t*>(target->pixels) +
                     static_cast<std::ptrdiff_t>(clip.y) * target->pitch +
                     static_cast<std::ptrdiff_t>(clip.x) * bytesPerPixel;
        if (direct) {
            w->scaler.Show(*w->frame, area, reinterpret_cast<std::uint32_t*>(dest),
                           target->pitch / 4);
            continue;
        }
        m_scaled.resize(static_cast<std::size_t>(clip.w) * static_cast<std::size_t>(clip.h));
        w->scaler.Show(*w->frame, area, m_scaled.data(), clip.w);
        SDL_ConvertPixels(clip.w, clip.h, SDL_PIXELFORMAT_RGB888, m_scaled.data(), clip.w * 4,
                          target->format->format, dest, target->pitch);
    }
    if (copy && SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    if (!shown.empty())
        SDL_UpdateWindowSurfaceRects(w->sdl, shown.data(), static_cast<int>(shown.size()));
}

SDL_Cursor* Sdl2Backend::CursorFor(const CursorImage* cursor) {
    if (cursor == nullptr) {
        if (m_arrow == nullptr)
            m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        return m_arrow;
    }
    // As large as the main window is scaled: SDL has one cursor for all windows.
    const WindowScale scale = m_windows.empty() ? m_desiredScale : m_windows.front().scaler.Scale();
    // Keyed by the layer's object, checked by content: a freed cursor's address may come back
    // with another picture.
    const auto it = m_cursors.find(cursor);
    if (it != m_cursors.end() && it->second.image == *cursor && it->second.scale == scale)
        return it->second.sdl;
    const ScaledCursor scaled = ScaleCursor(*cursor, scale);
    const SdlCursorBits bits = ToSdlCursorBits(scaled);
    SDL_Cursor* made = SDL_CreateCursor(bits.data.data(), bits.mask.data(), scaled.width,
                                        scaled.height, scaled.hotX, scaled.hotY);
    if (made == nullptr)
        return CursorFor(nullptr);
    if (it != m_cursors.end())
        SDL_FreeCursor(it->second.sdl);
    m_cursors[cursor] = CachedCursor{*cursor, scale, made};
    return made;
}

void Sdl2Backend::SetCursor(const CursorImage* cursor) {
    // The layer sets the cursor before every mouse move; only a change goes to the X server.
    SDL_Cursor* sdl = CursorFor(cursor);
    if (sdl != nullptr && sdl != SDL_GetCursor())
        SDL_SetCursor(sdl);
}

std::optional<BackendEvent> Sdl2Backend::WaitEvent(int timeoutMs) {
    BackendEvent out;
    SDL_Event event;
    if (m_wakePending) {
        m_wakePending = false;
        out.type = BackendEvent::Type::Wake;
        return out;
    }
    const std::int64_t deadline = DeadlineAfter(timeoutMs);
    for (;;) {
        // Events that are not for the layer do not lengthen the wait.
        const int left = TimeoutUntil(deadline);
        // On X11 the program waits by itself: SDL's wait sends a wake-up message to a window
        // on a second connection whenever an event comes in, and the program may well have
        // destroyed that window before the server gets to the message.
        if (m_x11 != nullptr) {
            if (SDL_PollEvent(&event) == 0) {
                switch (m_x11->WaitForInput(m_waitSource, left)) {
                case X11Desktop::Woken::Input:
                    continue;
                case X11Desktop::Woken::Work:
                    out = BackendEvent{};
                    out.type = BackendEvent::Type::Wake;
                    return out;
                case X11Desktop::Woken::TimeUp:
                    return std::nullopt;
                }
            }
        } else {
            bool wake = false;
            const int waited = WaitInSdl(event, left, wake);
            if (waited < 0) {
                // Retrying would spin; closing the oldest window lets the layer end the program.
                std::fprintf(stderr, "quillfen: waiting for input failed: %s\n", SDL_GetError());
                out = BackendEvent{};
                out.type = BackendEvent::Type::Close;
                out.window = m_windows.empty() ? 0 : m_windows.front().id;
                return out;
            }
            if (waited == 0 && !m_wakePending)
                return std::nullopt;
            if (wake && !m_wakePending)
                continue;
            if (waited == 0 || wake) {
                m_wakePending = false;
                out = BackendEvent{};
                out.type = BackendEvent::Type::Wake;
                return out;
            }
        }
        if (Translate(event, out))
            return out;
    }
}

int Sdl2Backend::WaitInSdl(SDL_Event& event, int timeoutMs, bool& wake) {
    // SDL answers 0 for a timeout and for a failure alike: with a timeout, both are the time
    // run out.
    const auto sdlWait = [&event, timeoutMs] {
        if (timeoutMs >= 0)
            return SDL_WaitEventTimeout(&event, timeoutMs) != 0 ? 1 : 0;
        return SDL_WaitEvent(&event) != 0 ? 1 : -1;
    };
    if (m_waitSource != nullptr && m_watcher == nullptr)
        m_watcher = WaitSourceWatcher::Start();
    if (m_waitSource == nullptr || m_watcher == nullptr)
        return sdlWait();
    m_watcher->Watch(*m_waitSource);
    const int waited = sdlWait();
    if (m_watcher->Collect(*m_waitSource))
        m_wakePending = true;
    wake = waited > 0 && m_watcher->IsWake(event);
    return waited;
}

bool Sdl2Backend::Translate(const SDL_Event& event, BackendEvent& out) {
    using Type = BackendEvent::Type;
    out = BackendEvent{};
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool motion = event.type == SDL_MOUSEMOTION;
        if (!motion && event.button.button != SDL_BUTTON_LEFT &&
            event.button.button != SDL_BUTTON_RIGHT)
            return false;
        const Window* w = FindSdl(motion ? event.motion.windowID : event.button.windowID);
        if (w == nullptr)
            return false;
        out.type = motion                              ? Type::MouseMove
                   : event.type == SDL_MOUSEBUTTONDOWN ? Type::ButtonDown
                                                       : Type::ButtonUp;
        out.window = w->id;
        const WindowScale scale = w->scaler.Scale();
        out.x = scale.ToLayer(motion ? event.motion.x : event.button.x, w->width);
        out.y = scale.ToLayer(motion ? event.motion.y : event.button.y, w->height);
        out.button = motion ? 0 : event.button.button;
        return true;
    }
    case SDL_KEYDOWN: {
        const UINT vk = VirtualKeyOf(event.key.keysym.sym);
        const Window* w = FindSdl(event.key.windowID);
        if (w == nullptr || !PassesKey(vk, event.key.repeat != 0))
            return false;
        out.key = vk;
        out.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
        out.type = Type::Key;
        out.window = w->id;
        return true;
    }
    case SDL_SYSWMEVENT:
        for (Window& w : m_windows) {
            if (m_x11 != nullptr && m_x11->Destroys(event, w.sdl)) {
                w.destroyedOutside = true;
                out.type = Type::Destroyed;
                out.window = w.id;
                return true;
            }
        }
        return false;
    case SDL_WINDOWEVENT: {
        Window* w = FindSdl(event.window.windowID);
        if (w == nullptr)
            return false;
        out.window = w->id;
        if (m_path.presentAfterWindowEvents && ChangesTheTitleBar(event.window.event))
            SDL_UpdateWindowSurface(w->sdl);
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.type = Type::Close;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // An owner is disabled while its box is open: the focus goes on to the box, as
            // activating the owner activates its box where the game comes from.
            if (const Window* box = BoxOf(w->id)) {
                Activate(box->sdl);
                return false;
            }
            out.type = Type::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = Type::FocusLost;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            // The surface still holds the frame.
            SDL_UpdateWindowSurface(w->sdl);
            return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL drops the surface of a window whose size changed; the new one starts black
            // (and holds the frame, where it can), and the layer paints it all again.
            if (SDL_Surface* fresh = WindowSurface(*w))
                SDL_FillRect(fresh, nullptr, 0);
            out.type = Type::Exposed;
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}
