#include "platform/io/cmem_file.h"

#include "platform/core/debug_check.h"

#include <algorithm>
#include <cstring>

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT /*nGrowBytes*/)
    : m_lpBuffer(lpBuffer), m_nBufferSize(lpBuffer ? nBufferSize : 0) {
    ASSERT(lpBuffer != nullptr || nBufferSize == 0);
}

void CMemFile::Close() {
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nPosition = 0;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    ASSERT(lpBuf != nullptr || nCount == 0);
    if (!lpBuf)
        return 0;
    const UINT n = std::min(nCount, m_nBufferSize - m_nPosition);
    if (n > 0)
        std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

ULONGLONG CMemFile::GetLength() const {
    return m_nBufferSize;
}
