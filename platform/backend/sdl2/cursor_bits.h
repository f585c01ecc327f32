// A cursor's AND/XOR masks as the data/mask pair SDL_CreateCursor takes.
#pragma once

#include "platform/backend/scaled_cursor.h"

#include <cstdint>
#include <vector>

struct SdlCursorBits {
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> mask;
};

// AND 0, XOR 0: black; AND 0, XOR 1: white; AND 1, XOR 0: transparent; AND 1, XOR 1: the
// screen inverted (SDL shows black where it cannot invert). Both layouts have the same rows,
// leftmost pixel in the high bit.
SdlCursorBits ToSdlCursorBits(const ScaledCursor& cursor);
