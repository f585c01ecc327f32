// Pictures coded and decoded by Windows' imaging component, behind an interface that needs no
// Windows header, so that the layer's own Windows types never meet the system's.
#pragma once

#include "platform/gfx/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class WicContainer { Jpeg, Png };
enum class WicLayout { Colour, Grey, Cmyk };

// Decodes a picture of three colour channels into a surface whose unused byte is 0. False when
// the bytes are not of that container, damaged or truncated, of another colour layout
// (greyscale, CMYK, a palette) or larger than maxPixels.
bool WicDecode(WicContainer container, const std::uint8_t* data, std::size_t size,
               long long maxPixels, Surface& out);

// Encodes the surface's colours (as grey or as CMYK channels when asked); false on failure.
bool WicEncode(WicContainer container, const Surface& pixels, std::vector<std::uint8_t>& out,
               WicLayout layout = WicLayout::Colour);
