// The layer's icons and cursors behind HICON and HCURSOR handles.
#pragma once

#include "platform/backend/backend.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <vector>

struct IconImage {
    int width = 0;
    int height = 0;
    int bitCount = 0;              // colour depth of the image as stored: 4, 8, 24 or 32
    Surface pixels;                // colours, converted to 32-bit
    std::vector<bool> transparent; // from the AND mask, row-major, width*height entries
};

struct IconObject {
    bool isCursor = false;
    CursorImage cursor{}; // valid when isCursor
    std::vector<IconImage> images;
};
