/*
 * Scales a picture by working out, once per destination column and once per row, which two source
 * pixels to blend and how strongly, then applying those tables to the visible pixels. StretchBlit
 * turns DC coordinates and negative extents into an upright rectangle on the target surface, with
 * the source area reversed where needed, and hands it to StretchClipped. That one builds the
 * tables for the bounds of the visible part alone and picks for each row the cheapest loop that
 * gives the same pixels.
 */
#include "platform/gfx/stretch_blit.h"

#include "platform/gfx/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// One destination column (or row): the two source pixels it falls between and the weight of
// the second, in 256ths.
struct Tap {
    int first;
    int second;
    std::uint32_t weight;
};

// Taps for destination indices from..to-1 of a destination extent of `extent` pixels, mapping
// pixel centres linearly onto [srcFrom, srcTo) of a source of `srcSize` pixels. At 1:1 every
// weight is 0, so the copy is exact.
std::vector<Tap> MakeTaps(long long from, long long to, long long extent, double srcFrom,
                          double srcTo, int srcSize) {
    std::vector<Tap> taps;
    taps.reserve(static_cast<std::size_t>(to - from));
    // Negative when srcTo lies before srcFrom, which walks the source backwards and so mirrors.
    // The extent must not be 0; StretchClipped returns early for an empty dest.
    const double scale = (srcTo - srcFrom) / static_cast<double>(extent);
    for (long long i = from; i < to; ++i) {
        // Two source pixels drawn over four give a scale of 0.5: index 1 lands at 1.5 * 0.5 - 0.5
        // = 0.25, which is pixel 0 with a weight of 64 for pixel 1.
        double pos = srcFrom + (static_cast<double>(i) + 0.5) * scale - 0.5;
        pos = std::clamp(pos, -1.0, static_cast<double>(srcSize)); // keeps the casts defined
        const double base = std::floor(pos);
        auto weight = static_cast<std::uint32_t>(std::lround((pos - base) * 256.0));
        int first = static_cast<int>(base);
        // A fraction just below 1 rounds up to 256, which is the next pixel at weight 0. Moving on
        // keeps weights within 0 to 255 and lets the exact copies below recognise it.
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        // second is derived from first before first is clamped, so that left of the picture both
        // end on the edge pixel: for first = -1, second is 0. Clamping first beforehand would make
        // it 1 and blend the neighbour in.
        const int second = std::clamp(first + 1, 0, srcSize - 1);
        taps.push_back(Tap{std::clamp(first, 0, srcSize - 1), second, weight});
    }
    return taps;
}

// Blends red and blue in one multiplication and green in another. The weights add up to 256, so
// each product fits in its channel and the 8 empty bits above it. The added halves round, and the
// masks drop the fractions and the top byte. Values 100 and 200 with weight 64 give (100 * 192 +
// 200 * 64 + 128) >> 8 = 125.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb =
        ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8 & 0xFF00FFu;
    const std::uint32_t g =
        ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight + 0x8000u) >> 8 & 0x00FF00u;
    return rb | g;
}

} // namespace

void StretchClipped(Surface& target, const Region& clip, const RECT& dest, const Surface& source,
                    const SourceArea& area) {
    if (dest.right <= dest.left || dest.bottom <= dest.top || source.Width() <= 0 ||
        source.Height() <= 0)
        return;
    // Rows are addressed without a bounds check below, so dest is cut to the surface as well as to
    // clip.
    const RECT onTarget{std::max<LONG>(dest.left, 0), std::max<LONG>(dest.top, 0),
                        std::min<LONG>(dest.right, target.Width()),
                        std::min<LONG>(dest.bottom, target.Height())};
    const Region visible = clip.Intersected(onTarget);
    if (visible.IsEmpty())
        return;
    const RECT span = visible.Bounds();
    // Widened first, as the distance between two LONG edges may not fit a LONG.
    const long long width = static_cast<long long>(dest.right) - dest.left;
    const long long height = static_cast<long long>(dest.bottom) - dest.top;
    // Indices count from dest's own edge, not from the visible part, so clipping leaves the
    // scaling unchanged. The tables start at span, hence the offsets by span.left and span.top in
    // the loops.
    const std::vector<Tap> columns = MakeTaps(static_cast<long long>(span.left) - dest.left,
                                              static_cast<long long>(span.right) - dest.left, width,
                                              area.left, area.right, source.Width());
    const std::vector<Tap> rows = MakeTaps(static_cast<long long>(span.top) - dest.top,
                                           static_cast<long long>(span.bottom) - dest.top, height,
                                           area.top, area.bottom, source.Height());
    // A weight of 0 takes the first pixel as it is (its colour bytes): where the rows or the
    // columns fall on source pixels, as at 1:1, the mixes that would change nothing are left out.
    const bool exactColumns =
        std::all_of(columns.begin(), columns.end(), [](const Tap& t) { return t.weight == 0; });
    // At 1:1 across, a row of the target is a run of a source row.
    bool oneToOne = exactColumns;
    // Weights of 0 alone do not make a run: shrinking to a third or mirroring at 1:1 also hits
    // whole pixels, but not consecutive ones.
    for (std::size_t i = 0; oneToOne && i < columns.size(); ++i)
        oneToOne = columns[i].first == columns[0].first + static_cast<int>(i);
    for (const RECT& r : visible.Rects()) {
        const Tap* col = columns.data() + (r.left - span.left);
        const LONG n = r.right - r.left;
        for (LONG y = r.top; y < r.bottom; ++y) {
            const Tap& row = rows[static_cast<std::size_t>(y - span.top)];
            const std::uint32_t* upper = source.Row(row.first);
            const std::uint32_t* lower = source.Row(row.second);
            std::uint32_t* out = target.Row(y) + r.left;
            if (row.weight == 0 && oneToOne) {
                const std::uint32_t* from = upper + col[0].first;
                for (LONG i = 0; i < n; ++i)
                    out[i] = from[i] & 0x00FFFFFFu;
            } else if (row.weight == 0 && exactColumns) {
                for (LONG i = 0; i < n; ++i)
                    out[i] = upper[col[i].first] & 0x00FFFFFFu;
            } else if (row.weight == 0) {
                for (LONG i = 0; i < n; ++i)
                    out[i] = Mix(upper[col[i].first], upper[col[i].second], col[i].weight);
            } else {
                // Blends across in both source rows first, then down between the two results.
                for (LONG i = 0; i < n; ++i) {
                    const std::uint32_t top =
                        Mix(upper[col[i].first], upper[col[i].second], col[i].weight);
                    const std::uint32_t bottom =
                        Mix(lower[col[i].first], lower[col[i].second], col[i].weight);
                    out[i] = Mix(top, bottom, row.weight);
                }
            }
        }
    }
}

BOOL StretchBlit(HDC hdc, int x, int y, int cx, int cy, const Surface& source,
                 const SourceArea& area) {
    if (!IsLiveDC(hdc) || source.Width() <= 0 || source.Height() <= 0)
        return FALSE;
    Surface* target = TargetSurface(hdc);
    if (!target)
        return TRUE;
    SourceArea from = area;
    // Summed as long long, since x + cx may exceed an int.
    long long left = x, top = y, right = static_cast<long long>(x) + cx,
              bottom = static_cast<long long>(y) + cy;
    // Swapping the source edges along with the target's keeps the mirroring while dest becomes
    // upright: x = 10 with cx = -4 covers 6 to 10, read from the source's right edge to its left.
    if (right < left) {
        std::swap(left, right);
        std::swap(from.left, from.right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
        std::swap(from.top, from.bottom);
    }
    const POINT origin = TargetOrigin(hdc);
    left += origin.x;
    right += origin.x;
    top += origin.y;
    bottom += origin.y;
    // Edges that do not fit a LONG are refused before the casts, which would otherwise change
    // their values.
    constexpr long long kLow = std::numeric_limits<LONG>::min();
    constexpr long long kHigh = std::numeric_limits<LONG>::max();
    if (left < kLow || top < kLow || right > kHigh || bottom > kHigh)
        return FALSE;
    const RECT dest{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                    static_cast<LONG>(bottom)};
    StretchClipped(*target, TargetClip(hdc), dest, source, from);
    return TRUE;
}
