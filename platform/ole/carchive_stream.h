// A byte stream over an archive that is loading, for the picture loader. It lives on its
// caller's stack: the reference count only reports, it never deletes.
#pragma once

#include "platform/ole/istream.h"

class CArchive;

class CArchiveStream : public IStream {
  public:
    explicit CArchiveStream(CArchive* pArchive);
    virtual ~CArchiveStream() = default;

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;

  private:
    CArchive* m_archive;
};
