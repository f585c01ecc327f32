/*
 * Makes the gradient picture for the tests and serves bytes in short pieces or without end.
 */
#include "tests/picture/picture_test_support.h"

#include <algorithm>
#include <cstring>

Surface Gradient(int width, int height) {
    // The divisors are at least 1, so a picture one pixel wide or high does not divide by zero.
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.Set(x, y,
                  static_cast<std::uint32_t>((x * 255 / std::max(1, width - 1)) << 16 |
                                             (y * 255 / std::max(1, height - 1)) << 8 |
                                             ((x + y) * 37 & 0xFF)));
    return s;
}

HRESULT BytesStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    const std::size_t n =
        std::min({static_cast<std::size_t>(cb), m_chunk, m_bytes.size() - m_position});
    if (n > 0)
        std::memcpy(pv, m_bytes.data() + m_position, n);
    m_position += n;
    if (pcbRead)
        *pcbRead = static_cast<ULONG>(n);
    // Any short answer is S_FALSE, even in mid-stream: a chunk of 7 answers a request for 100 that
    // way.
    return n == cb ? S_OK : S_FALSE;
}

HRESULT EndlessStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    std::memset(pv, 0xFF, cb);
    served += cb;
    if (pcbRead)
        *pcbRead = cb;
    return S_OK;
}
