/*
 * Encodes and decodes test JPEGs through the layer's own WicEncode and WicDecode, turning a false
 * result into std::runtime_error.
 */
#include "tests/picture/test_jpeg.h"

#include "platform/gfx/wic_codec.h"

#include <stdexcept>

Bytes EncodeJpeg(const Surface& pixels, JpegLayout layout) {
    // A layout that is neither Grey nor Cmyk falls through to Colour, the default of EncodeJpeg.
    const WicLayout wic = layout == JpegLayout::Grey   ? WicLayout::Grey
                          : layout == JpegLayout::Cmyk ? WicLayout::Cmyk
                                                       : WicLayout::Colour;
    Bytes jpeg;
    if (!WicEncode(WicContainer::Jpeg, pixels, jpeg, wic))
        throw std::runtime_error("the imaging component cannot encode this JPEG");
    return jpeg;
}

Surface DecodeJpeg(const Bytes& jpeg) {
    Surface s;
    if (!WicDecode(WicContainer::Jpeg, jpeg.data(), jpeg.size(), 1LL << 30, s))
        throw std::runtime_error("the imaging component cannot decode this JPEG");
    return s;
}
