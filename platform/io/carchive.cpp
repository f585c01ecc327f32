/*
 * Serves reads from a buffer and goes to the file only when that is used up, so many small reads
 * cost few file calls. The bytes from m_next to m_filled are fetched but not yet handed out, which
 * leaves the file's own position ahead of the archive's.
 */
#include "platform/io/carchive.h"

#include "platform/core/debug_check.h"
#include "platform/io/cfile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDefaultBufSize = 4096;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_file(pFile), m_loading((nMode & load) != 0) {
    ASSERT(pFile != nullptr);
    ASSERT(m_loading);
    ASSERT(nBufSize > 0);
    // The caller's buffer is dropped along with its size, as it need not hold the 4096 bytes now
    // assumed.
    if (nBufSize <= 0) {
        nBufSize = kDefaultBufSize;
        lpBuf = nullptr;
    }
    if (!lpBuf) {
        m_ownBuffer = std::make_unique<BYTE[]>(static_cast<std::size_t>(nBufSize));
        lpBuf = m_ownBuffer.get();
    }
    m_buffer = static_cast<BYTE*>(lpBuf);
    m_bufferSize = static_cast<UINT>(nBufSize);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    ASSERT(lpBuf != nullptr || nMax == 0);
    if (!m_file || !m_loading || !lpBuf)
        return 0;
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_next == m_filled) {
            m_next = 0;
            m_filled = m_file->Read(m_buffer, m_bufferSize);
            if (m_filled == 0)
                break;
        }
        // With 4 bytes left, a read of 10 takes those, refills and takes 6 more.
        const UINT n = std::min(nMax - done, m_filled - m_next);
        std::memcpy(out + done, m_buffer + m_next, n);
        m_next += n;
        done += n;
    }
    return done;
}
