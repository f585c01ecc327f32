// A picture decoded from JPEG bytes, behind IPicture.
#pragma once

#include "platform/gfx/stretch_blit.h"
#include "platform/gfx/surface.h"
#include "platform/ole/ipicture.h"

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

    // The picture as the last draw that was not 1:1 scaled it, so that repaints of that draw
    // copy it rather than filter it again.
    struct Scaled {
        LONG cx = 0;
        LONG cy = 0;
        SourceArea area{};
        Surface pixels;
    };
    const Surface& ScaledFor(LONG cx, LONG cy, const SourceArea& area);

    Surface m_pixels;
    Scaled m_scaled;
    LONG m_himetricWidth;
    LONG m_himetricHeight;
    ULONG m_refs = 1;
};
