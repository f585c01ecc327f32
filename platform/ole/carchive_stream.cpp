/*
 * Passes stream reads on to the archive given at construction, which has to outlive this object.
 */
#include "platform/ole/carchive_stream.h"

#include "platform/core/debug_check.h"
#include "platform/io/carchive.h"

CArchiveStream::CArchiveStream(CArchive* pArchive) : m_archive(pArchive) {
    ASSERT(pArchive != nullptr);
}

ULONG CArchiveStream::AddRef() {
    return 1;
}

ULONG CArchiveStream::Release() {
    return 1;
}

HRESULT CArchiveStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    if (pcbRead)
        *pcbRead = 0;
    if (!m_archive)
        return E_FAIL;
    if (!pv && cb > 0)
        return E_POINTER;
    const ULONG n = m_archive->Read(pv, cb);
    if (pcbRead)
        *pcbRead = n;
    // A short read is no failure: 4 bytes of 10 asked give S_FALSE.
    return n == cb ? S_OK : S_FALSE;
}
