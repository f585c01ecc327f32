// The holder of one decoded JPEG picture: loads it from an "IMAGE" resource or a file, tells
// its natural size and draws it stretched into a rectangle.
#pragma once

#include "platform/core/crect.h"
#include "platform/core/csize.h"
#include "platform/core/win_types.h"
#include "platform/ole/ccom_ptr.h"
#include "platform/ole/ipicture.h"
#include "platform/ole/istream.h"

class CArchive;
class CDC;
class CFile;

class CPicture {
  public:
    CPicture() = default;
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Each overload prepares the next stage: resource -> memory file -> archive -> stream.
    // Failing before the stream stage keeps the picture held so far; the stream stage first
    // lets it go. All answer whether a picture is held afterwards.
    BOOL Load(UINT nIDRes); // the low 16 bits name the resource
    BOOL Load(LPCTSTR pszPathName);
    BOOL Load(CFile& file);
    BOOL Load(CArchive& ar);
    BOOL Load(IStream* pstm);

    // The whole picture stretched into rc; a null rc means the natural size at (0, 0). An
    // empty holder draws nothing and answers FALSE.
    BOOL Render(CDC* pDC, CRect rc, LPCRECT prcMFBounds = nullptr);
    // In pDC's pixels, or the screen's when pDC is null; (0, 0) when empty.
    CSize GetImageSize(CDC* pDC = nullptr) const;
    // Both 0 when empty.
    void GetSizeHimetric(LONG& cx, LONG& cy);
    void Free();

  protected:
    CComQIPtr<IPicture> m_pPicture;
    HRESULT m_hrSize = S_OK; // of the last size query; kept for the debugger
};
