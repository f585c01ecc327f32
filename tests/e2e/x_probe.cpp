// What the end-to-end tests ask the X server and xdotool cannot:
//   x_probe cursor        prints the current cursor: "hot X Y", "size W H", then a row of
//                         characters per cursor row: '#' black, 'o' white, '.' transparent,
//                         '?' anything else;
//   x_probe close <id>    asks a window to close as a window manager's close box does;
//   x_probe window <name> maps a small window of that name, prints "mapped" and keeps it
//                         until killed: another program's window, to take the focus.
#include "tests/e2e/x_close_request.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int PrintCursor(Display* display) {
    int eventBase = 0, errorBase = 0;
    XFixesCursorImage* image = XFixesQueryExtension(display, &eventBase, &errorBase)
                                   ? XFixesGetCursorImage(display)
                                   : nullptr;
    if (image == nullptr) {
        std::fprintf(stderr, "x_probe: the server does not tell its cursor\n");
        return 1;
    }
    std::printf("hot %d %d\nsize %d %d\n", image->xhot, image->yhot, image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            // Xlib hands the ARGB pixels over in longs.
            const unsigned long argb = image->pixels[y * image->width + x] & 0xFFFFFFFFul;
            const char c = argb == 0xFF000000ul   ? '#'
                           : argb == 0xFFFFFFFFul ? 'o'
                           : (argb >> 24) == 0    ? '.'
                                                  : '?';
            std::putchar(c);
        }
        std::putchar('\n');
    }
    XFree(image);
    return 0;
}

int AskToClose(Display* display, Window window) {
    if (!SendCloseRequest(display, window)) {
        std::fprintf(stderr, "x_probe: cannot send to window %lu\n", window);
        return 1;
    }
    XSync(display, False);
    return 0;
}

int KeepWindow(Display* display, const char* name) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 60, 40, 0,
                                              0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, name);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event{};
    do
        XNextEvent(display, &event);
    while (event.type != MapNotify);
    std::printf("mapped\n");
    std::fflush(stdout);
    for (;;)
        XNextEvent(display, &event);
}

} // namespace

int main(int argc, char** argv) {
    const bool cursor = argc == 2 && std::strcmp(argv[1], "cursor") == 0;
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool window = argc == 3 && std::strcmp(argv[1], "window") == 0;
    if (!cursor && !close && !window) {
        std::fprintf(stderr,
                     "usage: x_probe cursor | x_probe close <window id> | x_probe window <name>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_probe: cannot open the display\n");
        return 1;
    }
    if (window)
        return KeepWindow(display, argv[2]);
    const int status =
        cursor ? PrintCursor(display) : AskToClose(display, std::strtoul(argv[2], nullptr, 0));
    XCloseDisplay(display);
    return status;
}
