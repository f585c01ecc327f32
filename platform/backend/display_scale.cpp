#include "platform/backend/display_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

constexpr int kMaxFactor = WindowScale::kMaxDpi / WindowScale::kBaseDpi;

// A whole number of 1 to 16; 0 otherwise. Larger factors are no screen we know of, and would
// overflow the window sizes.
int WholeFactor(const char* text) {
    const int value = WholeNumber(text);
    return value <= kMaxFactor ? value : 0;
}

// The steps of the densities desktops offer: 100 %, 125 %, 150 % ...
constexpr float kDensityStep = WindowScale::kBaseDpi / 4.0F;

int MeasuredFactor(float dpi) {
    if (!(dpi > 0))
        return 1;
    const float rounded = std::round(std::min(dpi, float{WindowScale::kMaxDpi}) / kDensityStep);
    return std::max(1, static_cast<int>(rounded * kDensityStep) / WindowScale::kBaseDpi);
}

bool Fits(WindowScale scale, int width, int height, int usableWidth, int usableHeight) {
    return scale.ToWindow(width) <= usableWidth && scale.ToWindow(height) <= usableHeight;
}

} // namespace

WindowScale DesiredScale(const DisplayDensity& density) {
    if (const int gdk = WholeFactor(density.gdkScale))
        return WindowScale::Whole(gdk);
    if (const int qt = WholeFactor(density.qtScale))
        return WindowScale::Whole(qt);
    // Whole dots per inch: a desktop writes 144, and anything else is no setting of one.
    if (const int xft = WholeNumber(density.xftDpi))
        return WindowScale(xft);
    return WindowScale::Whole(MeasuredFactor(std::min(density.hdpi, density.vdpi)));
}

WindowScale FittingScale(WindowScale desired, int width, int height, int usableWidth,
                         int usableHeight) {
    if (Fits(desired, width, height, usableWidth, usableHeight))
        return desired;
    int factor = (desired.Dpi() - 1) / WindowScale::kBaseDpi;
    while (factor > 1 &&
           !Fits(WindowScale::Whole(factor), width, height, usableWidth, usableHeight))
        --factor;
    return WindowScale::Whole(std::max(1, factor));
}
