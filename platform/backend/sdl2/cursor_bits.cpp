#include "platform/backend/sdl2/cursor_bits.h"

SdlCursorBits ToSdlCursorBits(const CursorImage& image) {
    SdlCursorBits bits{};
    for (int i = 0; i < 128; ++i) {
        // SDL: mask 1 shows a colour, data 1 black and data 0 white; mask 0 data 1 inverts.
        bits.mask[i] = static_cast<std::uint8_t>(~image.andMask[i]);
        bits.data[i] = static_cast<std::uint8_t>(~(image.andMask[i] ^ image.xorMask[i]));
    }
    return bits;
}
