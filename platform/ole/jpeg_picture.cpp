#include "platform/ole/jpeg_picture.h"

#include "platform/core/mul_div.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/stretch_blit.h"
#include "platform/ole/jpeg_decoder.h"

#include <utility>

namespace {

constexpr int kDotsPerInch = 96;
constexpr int kHimetricPerInch = 2540;
// Far beyond any picture of the game; keeps a forged header from asking for gigabytes.
constexpr long long kMaxPixels = 1LL << 24;
// Larger scaled draws are filtered on every draw rather than kept.
constexpr long long kMaxScaledPixels = 1LL << 20;

bool IsWhole(double v) {
    return v == static_cast<double>(static_cast<long long>(v));
}

// Whether a draw of area into cx by cy pixels takes the source pixels as they are.
bool IsOneToOne(LONG cx, LONG cy, const SourceArea& a) {
    return IsWhole(a.left) && IsWhole(a.top) && a.right - a.left == cx && a.bottom - a.top == cy;
}

} // namespace

JpegPicture* JpegPicture::Decode(const BYTE* data, std::size_t size) {
    Surface pixels;
    if (!DecodeColourJpeg(data, size, kMaxPixels, pixels))
        return nullptr;
    return new JpegPicture(std::move(pixels));
}

JpegPicture::JpegPicture(Surface pixels)
    : m_pixels(std::move(pixels)),
      m_himetricWidth(MulDiv(m_pixels.Width(), kHimetricPerInch, kDotsPerInch)),
      m_himetricHeight(MulDiv(m_pixels.Height(), kHimetricPerInch, kDotsPerInch)) {}

ULONG JpegPicture::AddRef() {
    return ++m_refs;
}

ULONG JpegPicture::Release() {
    const ULONG left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT JpegPicture::get_Width(LONG* pWidth) {
    if (!pWidth)
        return E_POINTER;
    *pWidth = m_himetricWidth;
    return S_OK;
}

HRESULT JpegPicture::get_Height(LONG* pHeight) {
    if (!pHeight)
        return E_POINTER;
    *pHeight = m_himetricHeight;
    return S_OK;
}

HRESULT JpegPicture::Render(HDC hDC, LONG x, LONG y, LONG cx, LONG cy, LONG xSrc, LONG ySrc,
                            LONG cxSrc, LONG cySrc, LPCRECT /*pRcWBounds*/) {
    if (!IsLiveDC(hDC) || cxSrc == 0 || cySrc == 0)
        return E_INVALIDARG;
    if (cx == 0 || cy == 0)
        return S_OK;
    // HIMETRIC to source pixels; y counts up from the bottom edge there, down from the top here.
    const double toPixelsX = static_cast<double>(m_pixels.Width()) / m_himetricWidth;
    const double toPixelsY = static_cast<double>(m_pixels.Height()) / m_himetricHeight;
    const SourceArea area{
        static_cast<double>(xSrc) * toPixelsX,
        (static_cast<double>(m_himetricHeight) - ySrc) * toPixelsY,
        (static_cast<double>(xSrc) + cxSrc) * toPixelsX,
        (static_cast<double>(m_himetricHeight) - ySrc - cySrc) * toPixelsY,
    };
    const bool keep = cx > 0 && cy > 0 && static_cast<long long>(cx) * cy <= kMaxScaledPixels &&
                      !IsOneToOne(cx, cy, area);
    if (!keep)
        return StretchBlit(hDC, x, y, cx, cy, m_pixels, area) ? S_OK : E_FAIL;
    const SourceArea whole{0, 0, static_cast<double>(cx), static_cast<double>(cy)};
    return StretchBlit(hDC, x, y, cx, cy, ScaledFor(cx, cy, area), whole) ? S_OK : E_FAIL;
}

const Surface& JpegPicture::ScaledFor(LONG cx, LONG cy, const SourceArea& area) {
    Scaled& s = m_scaled;
    const bool same = s.cx == cx && s.cy == cy && s.area.left == area.left &&
                      s.area.top == area.top && s.area.right == area.right &&
                      s.area.bottom == area.bottom;
    if (!same) {
        // Each scaled pixel depends only on its place in the draw, not on the clip, so the
        // whole draw scaled once is what every later draw of it would fill in.
        s.pixels.Resize(cx, cy);
        const RECT all{0, 0, cx, cy};
        StretchClipped(s.pixels, Region(all), all, m_pixels, area);
        s.cx = cx;
        s.cy = cy;
        s.area = area;
    }
    return s.pixels;
}
