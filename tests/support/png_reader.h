#pragma once

#include "platform/gfx/surface.h"

#include <string>

// Reads a PNG file into a 32-bit surface whose unused byte is 0, as the layer keeps it; false on
// any failure.
bool ReadPngFile(const std::string& path, Surface& surface);
