#pragma once

#include "platform/core/win_types.h"
#include "platform/gfx/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

// A pixel value as surfaces hold it: 0x00RRGGBB.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}

std::string DescribePixel(std::uint32_t pixel); // "RGB(r, g, b)"

bool operator==(const RECT& a, const RECT& b);
void PrintTo(const RECT& rc, std::ostream* os); // "(left, top, right, bottom)"

// The part of a surface inside rc (clipped to it).
Surface Crop(const Surface& surface, const RECT& rc);

// The bounding box of the pixels in which two surfaces of one size differ; (0, 0, 0, 0) when
// they are equal.
RECT DifferenceBounds(const Surface& a, const Surface& b);

// Whether the w x h block of a at (ax, ay) equals the block of b at (bx, by); on failure the
// message names the first differing pixel.
::testing::AssertionResult BlocksEqual(const Surface& a, int ax, int ay, const Surface& b, int bx,
                                       int by, int w, int h);
