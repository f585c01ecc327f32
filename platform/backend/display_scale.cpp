#include "platform/backend/display_scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// A whole positive number, nothing before or after it; 0 otherwise.
int WholeNumber(const char* text) {
    if (text == nullptr)
        return 0;
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [rest, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && rest == end && value > 0 ? value : 0;
}

// A whole number of 1 to 16; 0 otherwise. Larger factors are no screen we know of, and would
// overflow the window sizes.
int WholeFactor(const char* text) {
    const int value = WholeNumber(text);
    return value <= 16 ? value : 0;
}

constexpr float kBaseDpi = 96;
constexpr float kHighDensityDpi = 192;

int DpiFactor(float dpi) {
    return dpi >= kHighDensityDpi ? std::min(16, static_cast<int>(dpi / kBaseDpi)) : 1;
}

} // namespace

int DesiredScale(const DisplayDensity& density) {
    if (const int gdk = WholeFactor(density.gdkScale))
        return gdk;
    if (const int qt = WholeFactor(density.qtScale))
        return qt;
    // Whole dots per inch: a desktop writes 192, and anything else is no setting of one.
    if (const int xft = WholeNumber(density.xftDpi))
        return DpiFactor(static_cast<float>(xft));
    return DpiFactor(std::min(density.hdpi, density.vdpi));
}

int FittingScale(int desired, int width, int height, int usableWidth, int usableHeight) {
    int scale = std::max(1, desired);
    while (scale > 1 && (width * scale > usableWidth || height * scale > usableHeight))
        --scale;
    return scale;
}

int ToLayerPixels(int value, int scale) {
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}
