// A readable byte stream, as the picture loader consumes it.
#pragma once

#include "platform/ole/iunknown.h"

class IStream : public IUnknown {
  public:
    // Copies up to cb bytes to pv and tells how many in *pcbRead (which may be null). S_OK when
    // all cb came, S_FALSE when the stream ended first, a failure code when it cannot be read.
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;

  protected:
    ~IStream() = default;
};
