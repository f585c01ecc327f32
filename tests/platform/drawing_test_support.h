// Small helpers of the drawing tests: a memory DC with a bitmap to draw on, and a counter of
// failed debug checks.
#pragma once

#include "platform/core/debug_check.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cdc.h"
#include "platform/gfx/surface.h"

#include <cstdint>

// A memory DC with a bitmap of w x h selected, filled with one colour.
class Canvas {
  public:
    Canvas(int w, int h, COLORREF fill = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const Surface& Pixels() const;
    std::uint32_t At(int x, int y) const { return Pixels().At(x, y); }
    // How many pixels have the given value.
    int Count(std::uint32_t pixel) const;

    CDC dc;
    CBitmap bitmap;

  private:
    CBitmap* m_old = nullptr;
};

// Counts failed debug checks while it lives, instead of printing them.
class CheckCounter {
  public:
    CheckCounter();
    ~CheckCounter();
    CheckCounter(const CheckCounter&) = delete;
    CheckCounter& operator=(const CheckCounter&) = delete;

    int count = 0;

  private:
    DebugCheckHandler m_previous;
};
