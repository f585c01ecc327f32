/*
 * Converts between window and layer pixels in integer arithmetic, measuring from pixel centres
 * towards the layer.
 */
#include "platform/backend/window_scale.h"

#include <algorithm>

WindowScale::WindowScale(int dpi) : m_dpi(std::clamp(dpi, kBaseDpi, kMaxDpi)) {}

int WindowScale::ToLayer(int windowPixel) const {
    // The centre, x + 1/2, times 96 / dpi, in halves.
    const long long numerator = (2LL * windowPixel + 1) * kBaseDpi;
    const long long denominator = 2LL * m_dpi;
    // Division truncates towards zero, so negatives are rounded down by hand: at 144 dpi pixel -1
    // gives -96 / 288, hence -1, not 0.
    const long long floor =
        numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
    return static_cast<int>(floor);
}

RECT WindowScale::ToScreen(const RECT& layer, POINT layerCorner, POINT screenCorner) const {
    if (layer.right <= layer.left || layer.bottom <= layer.top)
        return RECT{};
    return RECT{screenCorner.x + ToWindow(layer.left - layerCorner.x),
                screenCorner.y + ToWindow(layer.top - layerCorner.y),
                screenCorner.x + ToWindow(layer.right - layerCorner.x),
                screenCorner.y + ToWindow(layer.bottom - layerCorner.y)};
}

int WindowScale::ToLayer(int windowPixel, int layerLength) const {
    const int layer = ToLayer(windowPixel);
    // At 120 dpi a length of 2 shows as 3 pixels; pixel 2 maps to 2 and is held to 1.
    if (windowPixel >= 0 && windowPixel < ToWindow(layerLength))
        return std::min(layer, layerLength - 1);
    return layer;
}
