// JPEG bytes decoded into pixels: by TurboJPEG on Linux, by the system's imaging component on
// Windows.
#pragma once

#include "platform/gfx/surface.h"

#include <cstddef>
#include <cstdint>

// False when the bytes are not a sound JPEG of three colour components (damage the decoder
// notices, even what it could decode in part, counts) or it has more than maxPixels pixels.
bool DecodeColourJpeg(const std::uint8_t* data, std::size_t size, long long maxPixels,
                      Surface& out);
