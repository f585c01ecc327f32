/*
 * Sets up a bitmap that drawing tests can paint and read back, and captures failed debug checks.
 * Both classes replace something on construction and restore it on destruction, so their scope
 * bounds the effect.
 */
#include "tests/platform/drawing_test_support.h"

#include "platform/gfx/cbrush.h"
#include "platform/gfx/device_context.h"

Canvas::Canvas(int w, int h, COLORREF fill) {
    dc.CreateCompatibleDC(nullptr);
    // The DC must exist before the bitmap is made for it, and the bitmap must be selected before
    // the fill can reach it.
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    m_old = dc.SelectObject(&bitmap);
    CBrush brush(fill);
    const RECT all{0, 0, w, h};
    dc.FillRect(&all, &brush);
}

Canvas::~Canvas() {
    // Members are destroyed in reverse order, bitmap before DC, so the bitmap has to be deselected
    // first.
    dc.SelectObject(m_old);
}

const Surface& Canvas::Pixels() const {
    return *TargetSurface(dc.m_hDC);
}

int Canvas::Count(std::uint32_t pixel) const {
    const Surface& s = Pixels();
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            n += s.At(x, y) == pixel;
    return n;
}

CheckCounter::CheckCounter() {
    // The handler captures this object's address, so the counter must stay in place until its
    // destructor restores the previous handler.
    m_previous = SetDebugCheckHandler([this](const char*, int, const char*) { ++count; });
}

CheckCounter::~CheckCounter() {
    SetDebugCheckHandler(std::move(m_previous));
}
