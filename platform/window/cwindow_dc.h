// A DC on a window's client area for drawing outside a paint; null is the screen. It is
// released with the CDC.
#pragma once

#include "platform/gfx/cdc.h"

class CWnd;

class CWindowDC : public CDC {
  public:
    explicit CWindowDC(CWnd* pWnd);
};
