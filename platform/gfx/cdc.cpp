/*
 * Turns drawing calls in DC coordinates into clipped operations on a surface. A call resolves its
 * handle to the live DC record, adds the DC's origin and passes the result with the clip to the
 * raster functions. The pen, bitmap, position and background mode live in that record, not in the
 * CDC, so they stay with the handle when it is detached and attached elsewhere. A DC has at most
 * one attached CDC, its owner; FromHandle supplies a temporary one otherwise. Drawing on a DC
 * without a surface succeeds and does nothing.
 */
#include "platform/gfx/cdc.h"

#include "platform/core/cstring.h"
#include "platform/core/debug_check.h"
#include "platform/core/mul_div.h"
#include "platform/gfx/cbitmap.h"
#include "platform/gfx/cbrush.h"
#include "platform/gfx/cpen.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/font.h"
#include "platform/gfx/raster.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kDotsPerInch = 96;
constexpr int kHimetricPerInch = 2540;
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kBkColor = RGB(255, 255, 255);

// The DC behind a handle, or null (with a debug check) for a dead one.
DeviceContext* Live(HDC h) {
    DeviceContext* dc = ContextOf(h);
    ASSERT(dc != nullptr);
    return dc;
}

// A live object of the kind, or null (with a debug check).
template <class Object> Object* LiveObject(const CGdiObject* wrapper, Object* (*of)(HGDIOBJ)) {
    // A null wrapper is looked up as a null handle, so missing and dead objects take the same
    // path.
    Object* object = of(wrapper ? wrapper->m_hObject : nullptr);
    ASSERT(object != nullptr);
    return object;
}

// A rectangle of DC coordinates in target pixels.
RECT ToTarget(const DeviceContext& dc, long long left, long long top, long long right,
              long long bottom) {
    const POINT o = dc.origin;
    // Callers add widths in 64 bits, so a far-off right edge does not wrap round to the left. The
    // clamp to 2^30 either way then makes the narrowing to LONG lossless.
    auto clamp = [](long long v) {
        return static_cast<LONG>(std::clamp(v, -(1LL << 30), 1LL << 30));
    };
    return RECT{clamp(left + o.x), clamp(top + o.y), clamp(right + o.x), clamp(bottom + o.y)};
}

// The text "ab" with nCount 5 gives 2, and "abcdef" with nCount 3 gives 3.
int TextLength(LPCTSTR text, int nCount) {
    // Never past the terminator, whatever count is given.
    return text && nCount > 0 ? static_cast<int>(strnlen(text, static_cast<std::size_t>(nCount)))
                              : 0;
}

} // namespace

CDC::~CDC() {
    const DeviceContext* dc = ContextOf(m_hDC);
    if (!dc)
        return;
    // The kind must be read before the handle goes, as it decides which function ends the DC.
    // Detach comes first so that the record no longer points at this CDC.
    const bool memory = dc->kind == DeviceContext::Kind::Memory;
    HDC h = Detach();
    if (memory)
        DestroyMemoryDC(h);
    else
        ReleaseWindowDC(h);
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    const bool ok = m_hDC == nullptr && (!pDC || IsLiveDC(pDC->m_hDC));
    ASSERT(ok);
    return ok ? Attach(CreateMemoryDC()) : FALSE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    // Window DCs end with ReleaseDC or EndPaint.
    return Live(m_hDC) ? DestroyMemoryDC(m_hDC) : FALSE;
}

BOOL CDC::Attach(HDC hDC) {
    DeviceContext* dc = ContextOf(hDC);
    // A second owner is refused: both would end the same DC, and the record can clear only one of
    // them.
    const bool ok = m_hDC == nullptr && dc && dc->owner == nullptr;
    ASSERT(ok);
    if (!ok)
        return FALSE;
    m_hDC = hDC;
    dc->owner = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    DeviceContext* dc = ContextOf(h);
    // A temporary CDC is not the owner, so detaching it must leave the link to the real one alone.
    if (dc && dc->owner == this)
        dc->owner = nullptr;
    m_hDC = nullptr;
    return h;
}

CDC* CDC::FromHandle(HDC hDC) {
    DeviceContext* dc = Live(hDC);
    if (!dc)
        return nullptr;
    if (dc->owner)
        return dc->owner;
    // Kept in the record, so later calls return the same CDC until the DC ends.
    if (!dc->temporary) {
        dc->temporary = std::make_unique<CDC>();
        dc->temporary->m_hDC = hDC;
    }
    return dc->temporary.get();
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    DeviceContext* dc = Live(m_hDC);
    BitmapObject* bitmap = LiveObject(pBitmap, BitmapOf);
    // All refusals come before the first change, so a failed call leaves the old bitmap selected.
    if (!dc || !bitmap || dc->kind != DeviceContext::Kind::Memory)
        return nullptr;
    const bool stock = bitmap->stock;
    // A bitmap is drawn on through one DC at a time; the stock one is shared.
    if (!stock && bitmap->selectedInto && bitmap->selectedInto != dc)
        return nullptr;
    BitmapObject* old = dc->bitmap;
    // The old mark is cleared before the new one is set. Selecting the bitmap that is already
    // selected thus ends with its mark in place; the other order would lose it.
    if (old->selectedInto == dc)
        old->selectedInto = nullptr;
    SetMemoryBitmap(*dc, bitmap);
    if (!stock)
        bitmap->selectedInto = dc;
    return CBitmap::FromHandle(old->Handle());
}

// Unlike a bitmap, a pen may be selected into several DCs at once, and into any kind of DC.
CPen* CDC::SelectObject(CPen* pPen) {
    DeviceContext* dc = Live(m_hDC);
    PenObject* pen = LiveObject(pPen, PenOf);
    if (!dc || !pen)
        return nullptr;
    PenObject* old = dc->pen;
    SetPen(*dc, pen);
    return CPen::FromHandle(old->Handle());
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    ASSERT(dwRop == SRCCOPY);
    DeviceContext* dc = Live(m_hDC);
    DeviceContext* src = Live(pSrcDC ? pSrcDC->m_hDC : nullptr);
    if (!dc || !src || dwRop != SRCCOPY)
        return FALSE;
    Surface* target = SurfaceOf(*dc);
    const Surface* source = SurfaceOf(*src);
    if (!target || !source || nWidth <= 0 || nHeight <= 0)
        return TRUE; // nothing to copy
    const RECT r = ToTarget(*dc, x, y, static_cast<long long>(x) + nWidth,
                            static_cast<long long>(y) + nHeight);
    const POINT to = dc->origin, from = src->origin;
    // The offset from a target pixel to its source pixel, both origins included. With x 10, target
    // origin 5, xSrc 2 and source origin 0, dx is 2 - 15 = -13, so target column 15 reads source
    // column 2.
    const long long dx = static_cast<long long>(xSrc) + from.x - (static_cast<long long>(x) + to.x);
    const long long dy = static_cast<long long>(ySrc) + from.y - (static_cast<long long>(y) + to.y);
    CopyRectClipped(*target, dc->clip, r, *source, dx, dy);
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    DeviceContext* dc = Live(m_hDC);
    if (!dc)
        return CPoint();
    const CPoint old = dc->position;
    // Stored in DC coordinates; the origin is added only when a line is drawn.
    dc->position = POINT{x, y};
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    DeviceContext* dc = Live(m_hDC);
    if (!dc)
        return FALSE;
    const POINT from = dc->position;
    // Moves on even when there is no surface, so a chain of LineTo calls keeps its place.
    dc->position = POINT{x, y};
    if (Surface* target = SurfaceOf(*dc)) {
        const POINT o = dc->origin;
        LineClipped(*target, dc->clip, static_cast<long long>(from.x) + o.x,
                    static_cast<long long>(from.y) + o.y, static_cast<long long>(x) + o.x,
                    static_cast<long long>(y) + o.y, PixelOf(dc->pen->color));
    }
    return TRUE;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    DeviceContext* dc = Live(m_hDC);
    BrushObject* brush = LiveObject(pBrush, BrushOf);
    ASSERT(lpRect != nullptr);
    Surface* target = dc ? SurfaceOf(*dc) : nullptr;
    if (!target || !brush || !lpRect)
        return;
    FillRectClipped(*target, dc->clip,
                    ToTarget(*dc, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom),
                    PixelOf(brush->color));
}

int CDC::SetBkMode(int nBkMode) {
    DeviceContext* dc = Live(m_hDC);
    ASSERT(nBkMode == TRANSPARENT || nBkMode == OPAQUE);
    if (!dc || (nBkMode != TRANSPARENT && nBkMode != OPAQUE))
        return 0;
    // Answers the previous mode. 0 can stand for failure because the two modes are 1 and 2.
    return std::exchange(dc->bkMode, nBkMode);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    DeviceContext* dc = Live(m_hDC);
    ASSERT(lpszString != nullptr && nCount >= 0);
    if (!dc || !lpszString || nCount < 0)
        return FALSE;
    Surface* target = SurfaceOf(*dc);
    if (!target)
        return TRUE;
    const int n = TextLength(lpszString, nCount);
    const Region& clip = dc->clip;
    // The box must be filled before the glyphs are drawn, or it would cover them. It is as wide as
    // the n characters that are really drawn, not as nCount claims.
    if (dc->bkMode == OPAQUE) {
        const long long right = static_cast<long long>(x) + TextWidth(lpszString, n);
        FillRectClipped(*target, clip,
                        ToTarget(*dc, x, y, right, static_cast<long long>(y) + kFontHeight),
                        PixelOf(kBkColor));
    }
    const POINT o = dc->origin;
    TextClipped(*target, clip, static_cast<long long>(x) + o.x, static_cast<long long>(y) + o.y,
                lpszString, n, PixelOf(kTextColor));
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return TextOut(x, y, str, str.GetLength());
}

// Needs no attached DC, since the measure comes from the built-in font alone.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    ASSERT(lpszString != nullptr && nCount >= 0);
    const int n = TextLength(lpszString, nCount);
    return CSize(TextWidth(lpszString, n), kFontHeight);
}

int CDC::GetDeviceCaps(int nIndex) const {
    if (!Live(m_hDC))
        return 0;
    return nIndex == LOGPIXELSX || nIndex == LOGPIXELSY ? kDotsPerInch : 0;
}

void CDC::HIMETRICtoDP(LPSIZE lpSize) const {
    ASSERT(lpSize != nullptr);
    if (!lpSize || !Live(m_hDC))
        return;
    // For cx 1000, 96000 / 2540 is 37 with remainder 2020, which rounds up to 38. The ratio is
    // below 1, so the result always fits and MulDiv's -1 for failure cannot occur.
    lpSize->cx = MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), kHimetricPerInch);
    lpSize->cy = MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), kHimetricPerInch);
}
