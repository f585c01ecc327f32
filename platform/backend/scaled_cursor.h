// A cursor resource's 32x32 shape enlarged with the window, for either player backend.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/window_scale.h"

#include <cstdint>
#include <vector>

// AND and XOR masks as in a cursor resource, one bit a pixel, leftmost pixel in the high bit,
// rows top to bottom and rowBytes apart. The width is a whole number of 16-bit words, as
// Windows wants a cursor's rows and SDL takes them.
struct ScaledCursor {
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint8_t> andMask;
    std::vector<std::uint8_t> xorMask;
};

// The cursor at the window's scale: 32 pixels as many as 32 of the layer's are in the window,
// each pixel the one of the image under it (as the window maps the mouse), the columns past
// that transparent. The hot spot is the first pixel that shows the image's.
ScaledCursor ScaleCursor(const CursorImage& image, WindowScale scale);
