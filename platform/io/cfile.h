// A file on disk, opened for reading.
#pragma once

#include "platform/core/win_types.h"

#include <cstdint>

using ULONGLONG = std::uint64_t;

class CFile {
  public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        shareDenyWrite = 0x0020,
    };

    CFile() = default;
    virtual ~CFile(); // closes the file if it is open
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens a regular file for reading; the share bits are accepted and have no effect here.
    // Writing modes are not supported and fail, as do a null name and files that are not
    // regular (a pipe or device could block a read forever).
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual void Close();
    // Reads up to nCount bytes and answers how many came; fewer only at the end or on an error.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual ULONGLONG GetLength() const;

  private:
    int m_fd = -1;
};
