/*
 * Answers reads by copying from the caller's bytes and advancing a position that never passes
 * m_size, so the subtraction in Read cannot wrap. After Close the size is 0, and reads simply find
 * the end.
 */
#include "platform/io/cmem_file.h"

#include "platform/core/debug_check.h"

#include <algorithm>
#include <cstring>

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT /*nGrowBytes*/)
    : m_bytes(lpBuffer), m_size(lpBuffer ? nBufferSize : 0) {
    ASSERT(lpBuffer != nullptr || nBufferSize == 0);
}

void CMemFile::Close() {
    m_bytes = nullptr;
    m_size = 0;
    m_position = 0;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    ASSERT(lpBuf != nullptr || nCount == 0);
    if (!lpBuf)
        return 0;
    const UINT n = std::min(nCount, m_size - m_position);
    if (n > 0)
        std::memcpy(lpBuf, m_bytes + m_position, n);
    m_position += n;
    return n;
}

ULONGLONG CMemFile::GetLength() const {
    return m_size;
}
