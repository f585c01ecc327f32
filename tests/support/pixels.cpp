/*
 * Helpers for pixel tests: they cut out part of a surface, find where two surfaces differ and
 * describe the result in readable form. Rectangles exclude their right and bottom edges
 * throughout, so width is right minus left.
 */
#include "tests/support/pixels.h"

#include <algorithm>
#include <sstream>

std::string DescribePixel(std::uint32_t pixel) {
    std::ostringstream os;
    os << "RGB(" << ((pixel >> 16) & 0xFF) << ", " << ((pixel >> 8) & 0xFF) << ", "
       << (pixel & 0xFF) << ")";
    return os.str();
}

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// GoogleTest finds this by argument type and uses it to print rectangles in failed assertions.
void PrintTo(const RECT& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

Surface Crop(const Surface& surface, const RECT& rc) {
    const int left = std::clamp<int>(rc.left, 0, surface.Width());
    const int top = std::clamp<int>(rc.top, 0, surface.Height());
    // The lower limit is left, not 0, so the width cannot be negative. On a surface 100 wide,
    // -5..120 becomes 0..100, and 150..180 becomes the empty 100..100.
    const int right = std::clamp<int>(rc.right, left, surface.Width());
    const int bottom = std::clamp<int>(rc.bottom, top, surface.Height());
    Surface part(right - left, bottom - top);
    for (int y = top; y < bottom; ++y)
        std::copy(surface.Row(y) + left, surface.Row(y) + right, part.Row(y - top));
    return part;
}

RECT DifferenceBounds(const Surface& a, const Surface& b) {
    RECT bounds{0, 0, 0, 0};
    bool bAny = false;
    // Only the common area is compared; rows or columns that one surface has beyond the other go
    // unnoticed.
    const int w = std::min(a.Width(), b.Width());
    const int h = std::min(a.Height(), b.Height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (a.At(x, y) == b.At(x, y))
                continue;
            if (!bAny)
                bounds = {x, y, x + 1, y + 1};
            bAny = true;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    }
    return bounds;
}

::testing::AssertionResult BlocksEqual(const Surface& a, int ax, int ay, const Surface& b, int bx,
                                       int by, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Tested before either pixel is read. A block of zero width or height compares nothing
            // and succeeds.
            if (!a.Contains(ax + x, ay + y) || !b.Contains(bx + x, by + y))
                return ::testing::AssertionFailure()
                       << "block pixel (" << x << ", " << y << ") lies outside a surface";
            const std::uint32_t pa = a.At(ax + x, ay + y);
            const std::uint32_t pb = b.At(bx + x, by + y);
            if (pa != pb)
                return ::testing::AssertionFailure()
                       << "at (" << ax + x << ", " << ay + y << ") " << DescribePixel(pa)
                       << ", expected " << DescribePixel(pb) << " from (" << bx + x << ", "
                       << by + y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
