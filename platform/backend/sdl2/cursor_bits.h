// A cursor resource's AND/XOR masks as the data/mask pair SDL_CreateCursor takes.
#pragma once

#include "platform/backend/backend.h"

#include <cstdint>

struct SdlCursorBits {
    std::uint8_t data[128];
    std::uint8_t mask[128];
};

// AND 0, XOR 0: black; AND 0, XOR 1: white; AND 1, XOR 0: transparent; AND 1, XOR 1: the
// screen inverted (SDL shows black where it cannot invert). Both layouts are 32 rows of 4
// bytes, leftmost pixel in the high bit.
SdlCursorBits ToSdlCursorBits(const CursorImage& image);
