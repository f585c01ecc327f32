// A window manager's close box, as the end-to-end tools send it: WM_DELETE_WINDOW by
// WM_PROTOCOLS. Shared by x_probe and x_storm.
#pragma once

#include <X11/Xlib.h>

// False when the request could not be sent.
inline bool SendCloseRequest(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return XSendEvent(display, window, False, NoEventMask, &event) != 0;
}
