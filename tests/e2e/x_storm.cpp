// A storm of random input through the X server, as a restless player makes it:
//   x_storm <seed> <events> <window id> [pause in microseconds between events (100)]
// Pointer moves and left and right clicks anywhere in the window and in the boxes it owns
// (through XTEST), Enter and Escape sent to an open box, close requests to a box, and another
// window taking the focus. Keys and close requests go only to boxes: on the window itself they
// would end the program. A window iconified by a click on a box's frame is shown again. Prints
// the seed first and a count of each kind at the end.
#include "tests/e2e/x_close_request.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A box may go away at any moment: requests about it then fail, which is expected.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

long g_restored = 0; // times the window was iconified and shown again

struct Area {
    Window window = None;
    int x = 0, y = 0, width = 0, height = 0; // the inside, on the screen
};

bool Viewable(Display* display, Window window, Area& area) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    Window child = None;
    area.window = window;
    area.width = attributes.width;
    area.height = attributes.height;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &area.x,
                                 &area.y, &child) != 0;
}

// The windows transient for owner, among the root's children and theirs (a window manager's
// frames hold the clients one level down).
std::vector<Area> BoxesOf(Display* display, Window owner) {
    std::vector<Area> boxes;
    std::vector<Window> candidates;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            candidates.push_back(children[i]);
            Window* inner = nullptr;
            unsigned innerCount = 0;
            if (XQueryTree(display, children[i], &root, &parent, &inner, &innerCount)) {
                candidates.insert(candidates.end(), inner, inner + innerCount);
                XFree(inner);
            }
        }
        XFree(children);
    }
    for (Window w : candidates) {
        Window transientFor = None;
        Area area;
        if (XGetTransientForHint(display, w, &transientFor) && transientFor == owner &&
            Viewable(display, w, area))
            boxes.push_back(area);
    }
    return boxes;
}

// A click on a box's frame, which lies over the window, may have iconified both (the window
// manager minimises a window with its box): asked to map it, as a task bar does, the window
// manager shows it again. False when the window stays away for a second.
bool Restore(Display* display, Window window, Area& area) {
    XMapRaised(display, window);
    for (int i = 0; i < 100; ++i) {
        XSync(display, False);
        if (Viewable(display, window, area)) {
            ++g_restored;
            return true;
        }
        usleep(10000);
    }
    return false;
}

void SendKey(Display* display, Window window, KeySym symbol) {
    XEvent event{};
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, symbol);
    for (int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: x_storm <seed> <events> <window id> [pause us]\n");
        return 2;
    }
    const unsigned long seed = std::strtoul(argv[1], nullptr, 0);
    const long events = std::strtol(argv[2], nullptr, 0);
    const Window owner = std::strtoul(argv[3], nullptr, 0);
    const useconds_t pause = argc == 5 ? static_cast<useconds_t>(std::atoi(argv[4])) : 100;
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display == nullptr ||
        !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "x_storm: no display with XTEST\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    std::printf("seed %lu\n", seed);
    std::fflush(stdout);

    const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 30, 0,
                                             0, BlackPixel(display, DefaultScreen(display)));
    XStoreName(display, other, "x_storm");
    XMapWindow(display, other);

    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    long moves = 0, clicks = 0, keys = 0, closes = 0, focus = 0, missed = 0;
    for (long i = 0; i < events; ++i) {
        Area dialog;
        if (!Viewable(display, owner, dialog) && !Restore(display, owner, dialog)) {
            std::fprintf(stderr, "x_storm: the window is gone after %ld events\n", i);
            return 1;
        }
        const std::vector<Area> boxes = BoxesOf(display, owner);
        const Area* box = boxes.empty() ? nullptr : &boxes.back();
        const Area& target = box != nullptr && below(2) == 0 ? *box : dialog;
        const int kind = below(100);
        if (kind < 70) {
            XTestFakeMotionEvent(display, -1, target.x + below(target.width),
                                 target.y + below(target.height), CurrentTime);
            if (kind < 40) {
                ++moves;
            } else {
                const unsigned button = kind < 62 ? 1 : 3;
                XTestFakeButtonEvent(display, button, True, CurrentTime);
                XTestFakeButtonEvent(display, button, False, CurrentTime);
                ++clicks;
            }
        } else if (kind < 94 && box == nullptr) {
            ++missed; // no box to send a key or a close request to
        } else if (kind < 88) {
            SendKey(display, box->window, below(2) == 0 ? XK_Return : XK_Escape);
            ++keys;
        } else if (kind < 94) {
            SendCloseRequest(display, box->window);
            ++closes;
        } else {
            XRaiseWindow(display, other);
            XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
            ++focus;
        }
        XSync(display, False);
        if (pause > 0)
            usleep(pause);
    }
    std::printf("moves %ld clicks %ld keys %ld closes %ld focus %ld without-box %ld restored %ld\n",
                moves, clicks, keys, closes, focus, missed, g_restored);
    XDestroyWindow(display, other);
    XCloseDisplay(display);
    return 0;
}
