#include "platform/gfx/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Far enough outside any surface that nothing there is drawn, near enough not to overflow.
constexpr long long kFar = 1LL << 30;

// Rows at least this wide are filled by copying the first.
constexpr std::size_t kCopiedFillWidth = 32;

LONG Clamp(long long v) {
    return static_cast<LONG>(std::clamp(v, -kFar, kFar));
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool InClip(const Surface& target, const Region& clip, long long x, long long y) {
    return x >= 0 && y >= 0 && x < target.Width() && y < target.Height() &&
           clip.Contains(static_cast<int>(x), static_cast<int>(y));
}

// How a drawing of small extent meets the clip: not at all, wholly inside one of its rectangles
// (and the surface), so that no pixel needs a test, or in part.
enum class Reach { None, Whole, Part };

Reach ReachOf(const Surface& target, const Region& clip, const RECT& box) {
    const RECT bounds{0, 0, target.Width(), target.Height()};
    bool meets = false;
    for (const RECT& c : clip.Rects()) {
        const RECT i = Intersect(Intersect(box, c), bounds);
        if (IsEmpty(i))
            continue;
        if (i.left == box.left && i.top == box.top && i.right == box.right &&
            i.bottom == box.bottom)
            return Reach::Whole;
        meets = true;
    }
    return meets ? Reach::Part : Reach::None;
}

} // namespace

void FillRectClipped(Surface& target, const Region& clip, const RECT& r, std::uint32_t pixel) {
    const RECT bounds{0, 0, target.Width(), target.Height()};
    for (const RECT& c : clip.Rects()) {
        const RECT i = Intersect(Intersect(r, c), bounds);
        if (IsEmpty(i))
            continue;
        // Wide rows: one filled pixel by pixel, the others copied from it, since a block copy
        // moves wide words where the fill stores one pixel at a time. Narrow ones are filled in
        // place, cheaper than a call per row, and a line's column pixel by pixel.
        std::uint32_t* first = target.Row(i.top) + i.left;
        const std::size_t n = static_cast<std::size_t>(i.right - i.left);
        const std::size_t stride = static_cast<std::size_t>(target.Width());
        const int rows = i.bottom - i.top;
        if (n == 1) {
            for (int y = 0; y < rows; ++y)
                first[y * stride] = pixel;
            continue;
        }
        std::fill_n(first, n, pixel);
        for (int y = 1; y < rows; ++y) {
            if (n >= kCopiedFillWidth)
                std::memcpy(first + y * stride, first, n * sizeof *first);
            else
                std::fill_n(first + y * stride, n, pixel);
        }
    }
}

void CopyRectClipped(Surface& target, const Region& clip, const RECT& r, const Surface& source,
                     long long dx, long long dy) {
    const RECT fromSource{Clamp(-dx), Clamp(-dy), Clamp(source.Width() - dx),
                          Clamp(source.Height() - dy)};
    const RECT bounds{0, 0, target.Width(), target.Height()};
    const RECT want = Intersect(Intersect(r, fromSource), bounds);
    if (IsEmpty(want))
        return;
    // A copy within one surface reads a snapshot where the two parts overlap.
    Surface snapshot;
    const Surface* from = &source;
    const RECT read{Clamp(want.left + dx), Clamp(want.top + dy), Clamp(want.right + dx),
                    Clamp(want.bottom + dy)};
    if (&target == &source && !IsEmpty(Intersect(want, read))) {
        if (dx == 0 && dy == 0)
            return;
        snapshot.Resize(want.right - want.left, want.bottom - want.top);
        for (int y = want.top; y < want.bottom; ++y)
            std::memcpy(snapshot.Row(y - want.top),
                        source.Row(static_cast<int>(y + dy)) + (want.left + dx),
                        static_cast<std::size_t>(want.right - want.left) * 4);
        from = &snapshot;
        dx = -want.left;
        dy = -want.top;
    }
    for (const RECT& c : clip.Rects()) {
        const RECT i = Intersect(want, c);
        if (IsEmpty(i))
            continue;
        for (int y = i.top; y < i.bottom; ++y)
            std::memcpy(target.Row(y) + i.left, from->Row(static_cast<int>(y + dy)) + (i.left + dx),
                        static_cast<std::size_t>(i.right - i.left) * 4);
    }
}

void LineClipped(Surface& target, const Region& clip, long long x0, long long y0, long long x1,
                 long long y1, std::uint32_t pixel) {
    const long long dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0)
        return;
    // Straight lines are spans.
    if (dy == 0 || dx == 0) {
        const long long lo = dx > 0 || dy > 0 ? 0 : 1; // the start, not the end, is drawn
        const RECT span = dy == 0 ? RECT{Clamp(std::min(x0, x1) + lo), Clamp(y0),
                                         Clamp(std::max(x0, x1) + lo), Clamp(y0 + 1)}
                                  : RECT{Clamp(x0), Clamp(std::min(y0, y1) + lo), Clamp(x0 + 1),
                                         Clamp(std::max(y0, y1) + lo)};
        FillRectClipped(target, clip, span, pixel);
        return;
    }
    // Step along the longer axis; the other coordinate is the ideal one rounded, halves away
    // from the start. Only the steps whose major coordinate lies on the surface are visited.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long m = xMajor ? std::llabs(dy) : std::llabs(dx);
    const long long sMajor = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const long long sMinor = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const long long extent = xMajor ? target.Width() : target.Height();
    // Steps k with 0 <= major0 + sMajor * k < extent.
    long long kLo = sMajor > 0 ? -major0 : major0 - (extent - 1);
    long long kHi = sMajor > 0 ? extent - 1 - major0 : major0;
    kLo = std::max(kLo, 0LL);
    kHi = std::min(kHi, n - 1);
    const RECT box{Clamp(std::min(x0, x1)), Clamp(std::min(y0, y1)), Clamp(std::max(x0, x1) + 1),
                   Clamp(std::max(y0, y1) + 1)};
    const Reach reach = ReachOf(target, clip, box);
    if (reach == Reach::None)
        return;
    for (long long k = kLo; k <= kHi; ++k) {
        const long long major = major0 + sMajor * k;
        const long long minor = minor0 + sMinor * ((2 * k * m + n) / (2 * n));
        const long long x = xMajor ? major : minor, y = xMajor ? minor : major;
        if (reach == Reach::Whole || InClip(target, clip, x, y))
            target.Set(static_cast<int>(x), static_cast<int>(y), pixel);
    }
}

void TextClipped(Surface& target, const Region& clip, long long x, long long y, const char* text,
                 int n, std::uint32_t pixel) {
    long long pen = x;
    for (int i = 0; i < n; ++i) {
        const FontGlyph& g = GlyphOf(static_cast<unsigned char>(text[i]));
        const long long left = pen + g.left;
        pen += g.advance;
        const Reach reach =
            ReachOf(target, clip,
                    RECT{Clamp(left), Clamp(y), Clamp(left + g.width), Clamp(y + kFontHeight)});
        if (reach == Reach::None)
            continue;
        for (int row = 0; row < kFontHeight; ++row)
            for (int col = 0; col < g.width; ++col)
                if ((g.rows[row] >> col & 1) &&
                    (reach == Reach::Whole || InClip(target, clip, left + col, y + row)))
                    target.Set(static_cast<int>(left + col), static_cast<int>(y + row), pixel);
    }
}
