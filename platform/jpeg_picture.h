// A picture decoded from JPEG bytes, behind IPicture.
#pragma once

#include "platform/ipicture.h"
#include "platform/surface.h"

#include <cstddef>

class JpegPicture final : public IPicture {
  public:
    // A new picture with one reference, or null when the bytes are not a sound JPEG of three
    // colour components (any decoder warning counts as damage) or the picture is too large.
    static JpegPicture* Decode(const BYTE* data, std::size_t size);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT get_Width(LONG* pWidth) override;
    HRESULT get_Height(LONG* pHeight) override;
    HRESULT Render(HDC hDC, LONG x, LONG y, LONG cx, LONG cy, LONG xSrc, LONG ySrc, LONG cxSrc,
                   LONG cySrc, LPCRECT pRcWBounds) override;

  private:
    explicit JpegPicture(Surface pixels);
    ~JpegPicture() = default;

    Surface m_pixels;
    LONG m_himetricWidth;
    LONG m_himetricHeight;
    ULONG m_refs = 1;
};
