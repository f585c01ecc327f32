// A buffered reader over a file: reads are served from its buffer, which is refilled from the
// file a whole buffer at a time.
#pragma once

#include "platform/core/win_types.h"

#include <memory>

class CFile;

class CArchive {
  public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // Only loading is supported (nMode must have load). lpBuf, when given, is a buffer of
    // nBufSize bytes to use instead of the archive's own; it must outlive the archive.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Copies up to nMax bytes and answers how many; fewer only at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);

  private:
    CFile* m_file;
    bool m_loading;
    std::unique_ptr<BYTE[]> m_ownBuffer;
    BYTE* m_buffer;
    UINT m_bufferSize;
    UINT m_next = 0;   // next byte to hand out
    UINT m_filled = 0; // bytes in the buffer
};
