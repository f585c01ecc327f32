// Writing a surface as an RGB PNG file.
#pragma once

#include "platform/gfx/surface.h"

#include <string>

// False when the surface is empty or the file cannot be written.
bool WritePngFile(const std::string& path, const Surface& surface);
