// An extent in pixels or HIMETRIC units.
#pragma once

#include "platform/core/win_types.h"

class CSize : public SIZE {
  public:
    CSize() : SIZE{0, 0} {}
    CSize(int w, int h) : SIZE{w, h} {}
    CSize(const SIZE& s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};
