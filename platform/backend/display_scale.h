// The whole factor by which windows are enlarged on a high-density screen.
#pragma once

// What the desktop says about the screen's density. Either text may be null.
struct DisplayDensity {
    const char* gdkScale = nullptr; // GDK_SCALE
    const char* qtScale = nullptr;  // QT_SCALE_FACTOR
    const char* xftDpi = nullptr;   // Xft.dpi of the X resource database
    float hdpi = 0;                 // 0 when the display does not tell
    float vdpi = 0;
};

// The desktop's own integer setting wins (GDK_SCALE, then QT_SCALE_FACTOR; fractions and junk
// are ignored), then the dots per inch X desktops set in Xft.dpi, then the screen's own; at
// least 192 dots per inch give dpi / 96, rounded down. Always at least 1.
int DesiredScale(const DisplayDensity& density);

// The largest factor up to desired at which a client area of width x height still fits into
// the usable area of the screen; at least 1.
int FittingScale(int desired, int width, int height, int usableWidth, int usableHeight);

// A coordinate of the enlarged window in the layer's pixels: divided by the scale, rounded
// towards minus infinity, so that a pixel just left of or above the window stays outside it.
int ToLayerPixels(int value, int scale);
