// Pictures and JPEG bytes made on the spot, and streams that serve bytes the way tests need.
#pragma once

#include "platform/gfx/surface.h"
#include "platform/ole/istream.h"
#include "tests/picture/test_jpeg.h"

#include <cstdint>
#include <utility>
#include <vector>

// A picture with a different colour in every pixel, so that any misplaced pixel shows.
Surface Gradient(int width, int height);

// Serves its bytes at most `chunk` at a time.
class BytesStream : public IStream {
  public:
    explicit BytesStream(Bytes bytes, std::size_t chunk = SIZE_MAX)
        : m_bytes(std::move(bytes)), m_chunk(chunk) {}
    virtual ~BytesStream() = default;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;

  private:
    Bytes m_bytes;
    std::size_t m_chunk;
    std::size_t m_position = 0;
};

// Never ends: every read is answered in full.
class EndlessStream : public IStream {
  public:
    virtual ~EndlessStream() = default;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;

    std::uint64_t served = 0;
};
