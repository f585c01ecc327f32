// How much larger a window is shown than the layer draws it, as a density: dpi / 96, so that
// 96 is 1x, 144 is 1.5x and 192 is 2x. Whole factors and the fractions between them alike.
#pragma once

#include "platform/core/win_types.h"

class WindowScale {
  public:
    static constexpr int kBaseDpi = 96;
    static constexpr int kMaxDpi = 16 * kBaseDpi; // no screen we know of is denser

    WindowScale() = default;
    // Clamped to 96 ... 1536: a window is never shown smaller than the layer draws it.
    explicit WindowScale(int dpi);
    static WindowScale Whole(int factor) { return WindowScale(factor * kBaseDpi); }

    int Dpi() const { return m_dpi; }
    // The whole factor, shown by repeating pixels; 0 for a fraction.
    int WholeFactor() const { return m_dpi % kBaseDpi == 0 ? m_dpi / kBaseDpi : 0; }
    // A length in the layer's pixels as the window's, rounded to the nearest whole pixel.
    int ToWindow(int layerPixels) const { return (layerPixels * m_dpi + kBaseDpi / 2) / kBaseDpi; }
    // A window pixel's coordinate as the layer's: the layer pixel under the window pixel's
    // centre (the one that colours most of it), rounded towards minus infinity, so that a pixel
    // just left of or above the window stays outside it.
    int ToLayer(int windowPixel) const;
    // The same, for a pixel of a window showing layerLength pixels: one inside the window maps
    // inside the layer's length, although the window's length is rounded.
    int ToLayer(int windowPixel, int layerLength) const;
    // A rectangle of a window's client area on the screen, the layer's pixels counted from
    // layerCorner, as the window shows it: the screen's pixels counted from screenCorner (both
    // the client area's top-left corner). Empty for an empty one.
    RECT ToScreen(const RECT& layer, POINT layerCorner, POINT screenCorner) const;

    friend bool operator==(const WindowScale&, const WindowScale&) = default;

  private:
    int m_dpi = kBaseDpi;
};
