#include "platform/io/carchive.h"

#include "platform/core/debug_check.h"
#include "platform/io/cfile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDefaultBufSize = 4096;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_bLoading((nMode & load) != 0) {
    ASSERT(pFile != nullptr);
    ASSERT(m_bLoading);
    ASSERT(nBufSize > 0);
    if (nBufSize <= 0) {
        nBufSize = kDefaultBufSize;
        lpBuf = nullptr;
    }
    if (!lpBuf) {
        m_ownBuffer = std::make_unique<BYTE[]>(static_cast<std::size_t>(nBufSize));
        lpBuf = m_ownBuffer.get();
    }
    m_lpBuf = static_cast<BYTE*>(lpBuf);
    m_nBufSize = static_cast<UINT>(nBufSize);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    ASSERT(lpBuf != nullptr || nMax == 0);
    if (!m_pFile || !m_bLoading || !lpBuf)
        return 0;
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufCur == m_nBufMax) {
            m_nBufCur = 0;
            m_nBufMax = m_pFile->Read(m_lpBuf, m_nBufSize);
            if (m_nBufMax == 0)
                break;
        }
        const UINT n = std::min(nMax - done, m_nBufMax - m_nBufCur);
        std::memcpy(out + done, m_lpBuf + m_nBufCur, n);
        m_nBufCur += n;
        done += n;
    }
    return done;
}
