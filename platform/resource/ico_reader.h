// Reading .ico and .cur files: the directory and each of its images. Every size and offset is
// checked; a damaged file is refused.
#pragma once

#include "platform/resource/icon_object.h"

#include <cstddef>
#include <cstdint>

// Fills out with every image of the file. A cursor file (type 2) sets isCursor, and its first
// 32x32 monochrome image, with the hot spot of its directory entry, becomes out.cursor; a
// cursor file without such an image is refused, since that is the only shape the backends show.
bool ReadIconFile(const std::uint8_t* data, std::size_t size, IconObject& out);
