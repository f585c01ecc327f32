/*
 * Keeps a set of pixels as a list of rectangles that never overlap, so code that walks the list
 * meets each pixel once. Adding and subtracting rest on the same cutting step, which splits a
 * rectangle into its parts outside another: adding cuts the newcomer against what is held,
 * subtracting cuts what is held against the argument. Neighbouring pieces are not joined again, so
 * the list can grow with use.
 */
#include "platform/gfx/region.h"

#include <algorithm>

namespace {

bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT Intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Appends the parts of r that lie outside cut (at most four rectangles).
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
    RECT i = Intersect(r, cut);
    if (IsEmptyRect(i)) {
        out.push_back(r);
        return;
    }
    // The strips above and below take r's full width, those at the sides only the height of i, so
    // no corner lands in two pieces. With r = (0,0,10,10) and cut = (3,3,6,6) they are (0,0,10,3),
    // (0,6,10,10), (0,3,3,6) and (6,3,10,6).
    if (r.top < i.top)
        out.push_back(RECT{r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom)
        out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left)
        out.push_back(RECT{r.left, i.top, i.left, i.bottom});
    if (i.right < r.right)
        out.push_back(RECT{i.right, i.top, r.right, i.bottom});
}

} // namespace

void Region::Add(const RECT& r) {
    if (IsEmptyRect(r))
        return;
    // Most often r meets nothing yet covered (a first rectangle above all): no pieces to cut.
    if (std::none_of(m_rects.begin(), m_rects.end(),
                     [&r](const RECT& have) { return !IsEmptyRect(Intersect(have, r)); })) {
        m_rects.push_back(r);
        return;
    }
    // Keep the rectangles disjoint: add only the parts of r not yet covered.
    std::vector<RECT> pieces{r};
    for (const RECT& have : m_rects) {
        std::vector<RECT> next;
        for (const RECT& p : pieces)
            AppendDifference(p, have, next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    // The pieces go in after the loop, since growing m_rects inside it would invalidate the
    // iteration.
    m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other) {
    for (const RECT& r : other.m_rects)
        Add(r);
}

void Region::Subtract(const RECT& r) {
    if (IsEmptyRect(r))
        return;
    std::vector<RECT> next;
    for (const RECT& have : m_rects)
        AppendDifference(have, r, next);
    m_rects.swap(next);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

// Parts of disjoint rectangles are disjoint too, so they are stored directly, without the cutting
// that Add does.
Region Region::Intersected(const RECT& r) const {
    Region out;
    for (const RECT& have : m_rects) {
        RECT i = Intersect(have, r);
        if (!IsEmptyRect(i))
            out.m_rects.push_back(i);
    }
    return out;
}

bool Region::Contains(int x, int y) const {
    return std::any_of(m_rects.begin(), m_rects.end(), [x, y](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

// The smallest rectangle around the set; it may cover pixels that the region lacks.
RECT Region::Bounds() const {
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}
