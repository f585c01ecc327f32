#include "platform/backend/sdl2/cursor_bits.h"

SdlCursorBits ToSdlCursorBits(const ScaledCursor& cursor) {
    SdlCursorBits bits;
    bits.data.resize(cursor.andMask.size());
    bits.mask.resize(cursor.andMask.size());
    for (std::size_t i = 0; i < cursor.andMask.size(); ++i) {
        // SDL: mask 1 shows a colour, data 1 black and data 0 white; mask 0 data 1 inverts.
        bits.mask[i] = static_cast<std::uint8_t>(~cursor.andMask[i]);
        bits.data[i] = static_cast<std::uint8_t>(~(cursor.andMask[i] ^ cursor.xorMask[i]));
    }
    return bits;
}
