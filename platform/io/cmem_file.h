// A file laid over bytes the caller owns: they are read in place, never copied.
#pragma once

#include "platform/io/cfile.h"

class CMemFile : public CFile {
  public:
    // lpBuffer must stay valid while the file is open. The file is only read, so it never grows
    // and the growth step has nothing to do.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);

    void Close() override;
    UINT Read(void* lpBuf, UINT nCount) override;
    ULONGLONG GetLength() const override;

  private:
    const BYTE* m_bytes;
    UINT m_size;
    UINT m_position = 0;
};
