// The SDL2 backend's decisions that need no X server: the cursor bits.
#include "platform/backend/sdl2/cursor_bits.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorBits, EachMaskPairAndBitOrder) {
    // Row 0, pixels 0..3 in the high bits of byte 0: black, white, transparent, inverted.
    CursorImage image{};
    image.andMask[0] = 0b0011'0000;
    image.xorMask[0] = 0b0101'0000;
    const SdlCursorBits bits = ToSdlCursorBits(image);
    // SDL: data 1 mask 1 black, data 0 mask 1 white, data 0 mask 0 transparent, data 1 mask 0
    // inverted. The untouched pixels (AND 0, XOR 0) are black.
    EXPECT_EQ(bits.data[0], 0b1001'1111);
    EXPECT_EQ(bits.mask[0], 0b1100'1111);
    EXPECT_EQ(bits.data[127], 0xFF);
    EXPECT_EQ(bits.mask[127], 0xFF);
}

} // namespace
