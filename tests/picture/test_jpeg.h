// JPEG bytes made on the spot and the reference decode: TurboJPEG on Linux, the system's imaging
// component on Windows. No Windows type here, so that the Windows half can include the system's.
#pragma once

#include "platform/gfx/surface.h"

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

enum class JpegLayout { Colour, Grey, Cmyk };
Bytes EncodeJpeg(const Surface& pixels, JpegLayout layout = JpegLayout::Colour);
// The reference decode, 0x00RRGGBB like the layer's surfaces.
Surface DecodeJpeg(const Bytes& jpeg);
