// A rectangle with right and bottom exclusive.
#pragma once

#include "platform/core/win_types.h"

// Wraps a plain RECT with sizes, tests and pointer conversions, without normalizing its edges: a
// reversed rectangle has a negative width and counts as empty. Empty is wider than null, so {5, 5,
// 5, 9} is empty but not null.
class CRect : public RECT {
  public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
