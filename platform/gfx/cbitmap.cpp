/*
 * Creates bitmaps and copies their raw bytes in and out through the wrapper's handle. Each byte
 * copy first resolves the handle to its surface, so a dead or empty wrapper yields 0 bytes instead
 * of an access.
 */
#include "platform/gfx/cbitmap.h"

#include "platform/core/debug_check.h"
#include "platform/gfx/cdc.h"
#include "platform/gfx/device_context.h"

#include <algorithm>
#include <cstring>

namespace {

// The pixels of a live bitmap handle, or null (with a debug check).
Surface* PixelsOf(HGDIOBJ h) {
    BitmapObject* bitmap = BitmapOf(h);
    ASSERT(bitmap != nullptr);
    return bitmap ? &bitmap->pixels : nullptr;
}

} // namespace

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    // The DC only has to be live: its format is not passed on, and every bitmap has the same
    // layout. A wrapper that already holds an object is refused.
    const bool ok = m_hObject == nullptr && pDC && IsLiveDC(pDC->m_hDC);
    ASSERT(ok);
    if (!ok)
        return FALSE;
    HBITMAP h = CreateDeviceBitmap(nWidth, nHeight);
    return h ? Attach(h) : FALSE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) {
    ASSERT(pBitMap != nullptr);
    if (!pBitMap)
        return 0;
    return GetObject(static_cast<int>(sizeof(BITMAP)), pBitMap);
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
    const Surface* pixels = PixelsOf(m_hObject);
    ASSERT(lpBits != nullptr);
    if (!pixels || !lpBits)
        return 0;
    // Limits the copy to the surface: with 16 bytes of pixels, a dwCount of 100 copies and answers
    // 16.
    const std::size_t n = std::min<std::size_t>(dwCount, pixels->ByteSize());
    std::memcpy(lpBits, pixels->Bytes(), n);
    return static_cast<DWORD>(n);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
    Surface* pixels = PixelsOf(m_hObject);
    ASSERT(lpBits != nullptr);
    if (!pixels || !lpBits)
        return 0;
    const std::size_t n = std::min<std::size_t>(dwCount, pixels->ByteSize());
    std::memcpy(pixels->Bytes(), lpBits, n);
    return static_cast<DWORD>(n);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    // The cast gives null when the handle's wrapper is not a CBitmap.
    return dynamic_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}
