// A device-compatible bitmap: 32 bits per pixel, rows top to bottom.
#pragma once

#include "platform/gfx/cgdi_object.h"

class CDC;

class CBitmap : public CGdiObject {
  public:
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap);
    // Copy min(dwCount, size) bytes of the raw rows out or in; answer the bytes copied.
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);

    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
