#include "platform/backend/sdl2/x11_desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <unordered_set>

namespace {

// Every X window the program has made, the destroyed ones too: Xlib never hands an id out
// again, so an error that names one of these is about a window that was ours.
std::mutex g_heldMutex;
std::unordered_set<XID> g_held;

bool WasHeld(XID id) {
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    return g_held.count(id) != 0;
}

int OnXError(Display* display, XErrorEvent* error) {
    // SDL sends its wake-up message on a second connection to its newest window, which the
    // program may have destroyed on the first one in the meantime; a window closed from outside
    // fails every request still on its way. None of that concerns anyone.
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
        WasHeld(error->resourceid))
        return 0;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "quillfen: X error: %s (request %d.%d, resource 0x%lx)\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

// The connection broke: the server ended, or was killed. Nothing can be shown or closed any
// more, and Xlib would end the process with a message of its own; this ends it with ours. At
// once: the program is deep inside a call to SDL, and what exit() would tear down (the
// layer's globals) is still in use further up.
int OnXConnectionLost(Display* display) {
    std::fprintf(stderr, "quillfen: lost the connection to the display %s\n",
                 DisplayString(display));
    std::_Exit(1);
}

} // namespace

void X11Desktop::HandleErrors() {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXConnectionLost);
}

std::string X11Desktop::ResourceDpi(float& hdpi, float& vdpi) {
    hdpi = vdpi = 0;
    // SDL's connection is out of reach before its first window; the density decides that
    // window's size, so a connection of our own reads the database SDL's would have.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    constexpr float kMillimetresPerInch = 25.4F;
    const int screen = DefaultScreen(display);
    if (DisplayWidthMM(display, screen) > 0 && DisplayHeightMM(display, screen) > 0) {
        hdpi = static_cast<float>(DisplayWidth(display, screen)) * kMillimetresPerInch /
               static_cast<float>(DisplayWidthMM(display, screen));
        vdpi = static_cast<float>(DisplayHeight(display, screen)) * kMillimetresPerInch /
               static_cast<float>(DisplayHeightMM(display, screen));
    }
    std::string dpi;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) &&
                value.addr != nullptr)
                dpi.assign(value.addr);
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return dpi;
}

std::unique_ptr<X11Desktop> X11Desktop::Attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    // DestroyNotify reaches the backend only as a system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<X11Desktop>(new X11Desktop(info.info.x11.display));
}

XID X11Desktop::XWindow(SDL_Window* window) const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return None;
    return info.info.x11.window;
}

void X11Desktop::Adopt(SDL_Window* window, bool box) {
    const XID id = XWindow(window);
    if (id == None)
        return;
    {
        const std::lock_guard<std::mutex> lock(g_heldMutex);
        g_held.insert(id);
    }
    if (!box)
        return;
    // A window manager puts the frame where a window asks to be, and its inside lower by the
    // title bar; with static gravity the asked position is the inside's.
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr)
        return;
    long supplied = 0;
    XGetWMNormalHints(m_display, id, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(m_display, id, hints);
    XFree(hints);
}

void X11Desktop::SetIcon(SDL_Window* window, const std::vector<IconPicture>& pictures) {
    const XID id = XWindow(window);
    if (id == None)
        return;
    // Format 32 properties travel as longs in Xlib, whatever their size on the wire.
    std::vector<long> data;
    for (const IconPicture& picture : pictures) {
        data.push_back(picture.width);
        data.push_back(picture.height);
        data.insert(data.end(), picture.argb.begin(), picture.argb.end());
    }
    const Atom icon = XInternAtom(m_display, "_NET_WM_ICON", False);
    if (data.empty())
        XDeleteProperty(m_display, id, icon);
    else
        XChangeProperty(m_display, id, icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
}

void X11Desktop::SetTitle(SDL_Window* window, const std::string& utf8) {
    const XID id = XWindow(window);
    if (id == None)
        return;
    char* list[] = {const_cast<char*>(utf8.c_str())};
    XTextProperty text{};
    if (Xutf8TextListToTextProperty(m_display, list, 1, XStdICCTextStyle, &text) != Success)
        return;
    XSetWMName(m_display, id, &text);
    XFree(text.value);
}

void X11Desktop::Settle() {
    XSync(m_display, False);
}

X11Desktop::Woken X11Desktop::WaitForInput(WaitSource* other, int timeoutMs) {
    XFlush(m_display);
    if (XEventsQueued(m_display, QueuedAlready) > 0)
        return Woken::Input;
    std::vector<pollfd> fds{pollfd{ConnectionNumber(m_display), POLLIN, 0}};
    int wait = timeoutMs;
    if (other != nullptr)
        other->Prepare(fds, wait);
    int ready = 0;
    // An interrupted wait starts again with the whole timeout: the caller's clock decides.
    while ((ready = poll(fds.data(), fds.size(), wait)) < 0 && errno == EINTR) {
    }
    if (other != nullptr && other->Dispatch(fds))
        return Woken::Work;
    // Where the source shortened the sleep, the caller's time has not run out yet.
    return ready == 0 && wait == timeoutMs ? Woken::TimeUp : Woken::Input;
}

void X11Desktop::PrepareToForget(SDL_Window* window) {
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = m_display;
    unmapped.xunmap.event = unmapped.xunmap.window = XWindow(window);
    XPutBackEvent(m_display, &unmapped);
}

bool X11Desktop::Destroys(const SDL_Event& event, SDL_Window* window) const {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == XWindow(window);
}
