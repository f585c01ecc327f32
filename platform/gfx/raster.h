// The pixel work behind the drawing calls: on one surface, clipped to a region, in the
// surface's own pixels. Coordinates may lie anywhere; what falls outside is left out.
#pragma once

#include "platform/core/win_types.h"
#include "platform/gfx/font.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"

#include <cstdint>

// 0x00BBGGRR as the surface's 0x00RRGGBB.
constexpr std::uint32_t PixelOf(COLORREF c) {
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(GetGValue(c)) << 8 | static_cast<std::uint32_t>(GetBValue(c));
}

// Pixels left ... right - 1 by top ... bottom - 1.
void FillRectClipped(Surface& target, const Region& clip, const RECT& r, std::uint32_t pixel);

// Each pixel (x, y) of the rectangle r of target gets source's pixel (x + dx, y + dy); parts
// that would come from outside source are left alone. target and source may be one surface.
void CopyRectClipped(Surface& target, const Region& clip, const RECT& r, const Surface& source,
                     long long dx, long long dy);

// A one-pixel line from (x0, y0) towards (x1, y1), leaving out the end point.
void LineClipped(Surface& target, const Region& clip, long long x0, long long y0, long long x1,
                 long long y1, std::uint32_t pixel);

// The ink of n bytes of text in the built-in font, cells' top-left corner at (x, y).
void TextClipped(Surface& target, const Region& clip, long long x, long long y, const char* text,
                 int n, std::uint32_t pixel);
