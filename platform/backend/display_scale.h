// The scale at which windows are shown on a high-density screen.
#pragma once

#include "platform/backend/window_scale.h"

// What the desktop says about the screen's density. Either text may be null.
struct DisplayDensity {
    const char* gdkScale = nullptr; // GDK_SCALE
    const char* qtScale = nullptr;  // QT_SCALE_FACTOR
    const char* xftDpi = nullptr;   // Xft.dpi of the X resource database
    float hdpi = 0;                 // 0 when the display does not tell
    float vdpi = 0;
};

// The desktop's own integer setting wins (GDK_SCALE, then QT_SCALE_FACTOR; fractions and junk
// are ignored), then the dots per inch X desktops set in Xft.dpi, taken as they are (120 is
// 1.25x), then the screen's own measure. A measure is off by a dot or two (193 x 191 for 192),
// and a monitor's size is no setting of its user: the smaller of the two is rounded to the
// nearest density desktops offer, in steps of 24, and only its whole factor is taken. Never
// below 1x.
WindowScale DesiredScale(const DisplayDensity& density);

// desired when a client area of width x height fits into the usable area of the screen at it,
// else the largest whole factor below it that fits; at least 1x.
WindowScale FittingScale(WindowScale desired, int width, int height, int usableWidth,
                         int usableHeight);
