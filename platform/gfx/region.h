// A set of pixels made of disjoint rectangles: update regions and clipping.
#pragma once

#include "platform/core/win_types.h"

#include <vector>

class Region {
  public:
    Region() = default;
    explicit Region(const RECT& r) { Add(r); }

    void Add(const RECT& r); // union; empty rectangles are ignored
    void Add(const Region& other);
    void Subtract(const RECT& r);
    void Clear() { m_rects.clear(); }
    void Offset(int dx, int dy);
    Region Intersected(const RECT& r) const;

    bool IsEmpty() const { return m_rects.empty(); }
    bool Contains(int x, int y) const;
    RECT Bounds() const; // (0,0,0,0) when empty
    const std::vector<RECT>& Rects() const { return m_rects; }

  private:
    std::vector<RECT> m_rects; // pairwise disjoint, none empty
};
