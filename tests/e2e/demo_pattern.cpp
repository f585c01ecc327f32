/*
 * Fills a surface with colours that depend on the coordinates alone.
 */
#include "tests/e2e/demo_pattern.h"

std::uint32_t DemoPatternPixel(int x, int y) {
    const std::uint32_t r = static_cast<std::uint32_t>(x * 3) & 0xFF;
    const std::uint32_t g = static_cast<std::uint32_t>(y * 5) & 0xFF;
    // At (100, 60) red is 300 - 256 = 44 and blue 1184 - 1024 = 160.
    const std::uint32_t b = static_cast<std::uint32_t>(0x40 + (x + y) * 7) & 0xFF;
    return r << 16 | g << 8 | b;
}

void FillDemoPattern(Surface& surface) {
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            surface.Set(x, y, DemoPatternPixel(x, y));
}
