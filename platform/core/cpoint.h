// A point in pixels.
#pragma once

#include "platform/core/win_types.h"

// Adds constructors, conversion from POINT and comparison to a plain POINT, with no data of its
// own.
class CPoint : public POINT {
  public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(const POINT& p) : POINT(p) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};
