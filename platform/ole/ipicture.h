// A decoded picture: its size in HIMETRIC units (hundredths of a millimetre) and a stretched draw.
#pragma once

#include "platform/ole/iunknown.h"

class IPicture : public IUnknown {
  public:
    virtual HRESULT get_Width(LONG* pWidth) = 0;
    virtual HRESULT get_Height(LONG* pHeight) = 0;
    // Draws the part (xSrc, ySrc, cxSrc, cySrc) of the picture, in HIMETRIC with y growing
    // upward from the picture's bottom edge, into (x, y, cx, cy) of the DC, in its pixels.
    // So (0, height, width, -height) is the whole picture upright. Negative extents mirror.
    // pRcWBounds is for metafile DCs, which this layer has none of; it is ignored.
    virtual HRESULT Render(HDC hDC, LONG x, LONG y, LONG cx, LONG cy, LONG xSrc, LONG ySrc,
                           LONG cxSrc, LONG cySrc, LPCRECT pRcWBounds) = 0;

  protected:
    ~IPicture() = default;
};

// {7BF80980-BF32-101A-8BBB-00AA00300CAB}
inline constexpr IID IID_IPicture = {
    0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
