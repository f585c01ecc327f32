// A device context wrapper: the drawing calls of the game, on 32-bit surfaces. Coordinates are
// the DC's (a window's client pixels, or the selected bitmap's); every drawing is clipped.
#pragma once

#include "platform/core/cobject.h"
#include "platform/core/cpoint.h"
#include "platform/core/csize.h"
#include "platform/core/win_types.h"

class CBitmap;
class CBrush;
class CPen;
class CString;

class CDC : public CObject {
  public:
    CDC() = default;
    ~CDC() override; // ends an attached DC (deletes a memory DC, releases a window DC)
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory DC compatible with pDC (null: the screen), holding a 1x1 stock bitmap.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    // The CDC attached to a handle, else a temporary one that ends with the DC.
    static CDC* FromHandle(HDC hDC);

    // Answer what was selected before, or null on failure (a bitmap selected into another DC,
    // a bitmap into a window DC, a dead object).
    CBitmap* SelectObject(CBitmap* pBitmap);
    CPen* SelectObject(CPen* pPen);

    // SRCCOPY only: a plain copy, clipped to the target's clip and the source's bounds.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    CPoint MoveTo(int x, int y);
    // A line in the selected pen from the current position; the end point is not drawn.
    BOOL LineTo(int x, int y);
    // Fills left ... right - 1 by top ... bottom - 1.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    int SetBkMode(int nBkMode);
    // Text in the built-in font, black, with its cell's top-left corner at (x, y); OPAQUE mode
    // fills the text's box white first.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    // The advance sum and the cell height of the text.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    int GetDeviceCaps(int nIndex) const; // LOGPIXELSX and LOGPIXELSY: 96
    void HIMETRICtoDP(LPSIZE lpSize) const;

    HDC m_hDC = nullptr;
};
