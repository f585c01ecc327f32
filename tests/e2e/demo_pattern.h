// The picture the end-to-end demos show; the tests compute the same colours from a screenshot's
// coordinates (harness.py, pattern_pixel), so a shifted, scaled or torn copy shows at once.
#pragma once

#include "platform/gfx/surface.h"

#include <cstdint>

// The colour of the demo's second window.
constexpr std::uint32_t kBoxColour = 0x3060A0;

// 0x00RRGGBB of the pattern at (x, y).
std::uint32_t DemoPatternPixel(int x, int y);
void FillDemoPattern(Surface& surface);
