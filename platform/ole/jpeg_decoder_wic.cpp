/*
 * Leaves the decoding, with the pixel limit, to the WIC codec.
 */
#include "platform/ole/jpeg_decoder.h"

#include "platform/gfx/wic_codec.h"

bool DecodeColourJpeg(const std::uint8_t* data, std::size_t size, long long maxPixels,
                      Surface& out) {
    return WicDecode(WicContainer::Jpeg, data, size, maxPixels, out);
}
