/*
 * Decodes a picture through OLE and draws it scaled into a device context. The Load overloads wrap
 * their source step by step until the IStream one hands it to OleLoadPicture; rendering and size
 * queries then work on the interface held in m_pPicture.
 */
#include "picture/picture.h"

#include "platform/core/debug_check.h"
#include "platform/gfx/cdc.h"
#include "platform/io/carchive.h"
#include "platform/io/cfile.h"
#include "platform/io/cmem_file.h"
#include "platform/ole/carchive_stream.h"
#include "platform/ole/ole_picture.h"
#include "platform/resource/resources.h"
#include "platform/window/cwindow_dc.h"

#include <limits>

BOOL CPicture::Load(UINT nIDRes) {
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = FindResource(hInst, MAKEINTRESOURCE(nIDRes), "IMAGE");
    if (!hRsrc)
        return FALSE;
    const DWORD nLength = SizeofResource(hInst, hRsrc);
    HGLOBAL hData = LoadResource(hInst, hRsrc);
    if (!hData)
        return FALSE;
    // The memory file only ever reads, so lending it the resource's constant bytes is safe.
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(hData)), nLength, 0);
    const BOOL bResult = Load(file);
    // The picture is decoded by now, so the resource bytes are no longer needed.
    FreeResource(hData);
    file.Close();
    return bResult;
}

BOOL CPicture::Load(LPCTSTR pszPathName) {
    CFile file;
    if (!file.Open(pszPathName, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    const BOOL bResult = Load(file);
    file.Close();
    return bResult;
}

BOOL CPicture::Load(CFile& file) {
    // The archive only lives for this call, so loading has to finish before it returns.
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096, nullptr);
    return Load(ar);
}

BOOL CPicture::Load(CArchive& ar) {
    CArchiveStream stream(&ar);
    return Load(&stream);
}

BOOL CPicture::Load(IStream* pstm) {
    // The old picture goes first, so a failed decode leaves the holder empty.
    Free();
    void* pv = nullptr;
    // The returned interface already carries a reference. Writing the raw pointer through & takes
    // it over; a plain assignment would add a second one.
    const HRESULT hr = OleLoadPicture(pstm, 0, FALSE, IID_IPicture, &pv);
    *&m_pPicture = static_cast<IPicture*>(pv);
    ASSERT(SUCCEEDED(hr) && m_pPicture);
    return m_pPicture ? TRUE : FALSE;
}

BOOL CPicture::Render(CDC* pDC, CRect rc, LPCRECT prcMFBounds) {
    ASSERT(pDC != nullptr);
    if (!pDC || !m_pPicture)
        return FALSE;
    // rc is a copy, so filling it in does not reach the caller. Left and top are 0 here, so the
    // size serves as right and bottom.
    if (rc.IsRectNull()) {
        const CSize natural = GetImageSize(pDC);
        rc.right = natural.cx;
        rc.bottom = natural.cy;
    }
    // The subtraction is done in 64 bits because LONG could overflow: from -2000000000 to
    // 2000000000 is 4000000000, which is then refused.
    const long long width = static_cast<long long>(rc.right) - rc.left;
    const long long height = static_cast<long long>(rc.bottom) - rc.top;
    if (width < std::numeric_limits<LONG>::min() || width > std::numeric_limits<LONG>::max() ||
        height < std::numeric_limits<LONG>::min() || height > std::numeric_limits<LONG>::max())
        return FALSE;
    LONG hmWidth = 0, hmHeight = 0;
    GetSizeHimetric(hmWidth, hmHeight);
    // HIMETRIC y grows upward: from the top edge (y = height) down by the height is upright.
    m_pPicture->Render(pDC->GetSafeHdc(), rc.left, rc.top, static_cast<LONG>(width),
                       static_cast<LONG>(height), 0, hmHeight, hmWidth, -hmHeight, prcMFBounds);
    return TRUE;
}

CSize CPicture::GetImageSize(CDC* pDC) const {
    if (!m_pPicture)
        return CSize(0, 0);
    CSize size;
    m_pPicture->get_Width(&size.cx);
    m_pPicture->get_Height(&size.cy);
    // Sizes come in hundredths of a millimetre, so pixels depend on the device: 2540 is one inch,
    // or 96 pixels at 96 dpi.
    if (pDC) {
        pDC->HIMETRICtoDP(&size);
    } else {
        CWindowDC screen(nullptr);
        screen.HIMETRICtoDP(&size);
    }
    return size;
}

void CPicture::GetSizeHimetric(LONG& cx, LONG& cy) {
    cx = 0;
    cy = 0;
    if (!m_pPicture)
        return;
    m_hrSize = m_pPicture->get_Width(&cx);
    ASSERT(SUCCEEDED(m_hrSize));
    m_hrSize = m_pPicture->get_Height(&cy);
    ASSERT(SUCCEEDED(m_hrSize));
}

// Release also nulls the pointer, so freeing twice does no harm.
void CPicture::Free() {
    m_pPicture.Release();
}
