#include "platform/ole/ole_picture.h"

#include "platform/ole/jpeg_picture.h"

#include <algorithm>
#include <vector>

namespace {

constexpr ULONG kChunkBytes = 64u << 10;

// Reads `wanted` bytes, or with 0 everything up to the stream's end, into bytes. False when the
// stream fails, ends short of `wanted`, or holds more than the cap.
bool ReadStream(IStream& stream, ULONG wanted, std::vector<BYTE>& bytes) {
    // One byte past the cap tells a stream that is too long from one that is just long enough.
    const ULONG limit = wanted ? wanted : kMaxPictureStreamBytes + 1;
    bytes.clear();
    while (bytes.size() < limit) {
        const ULONG ask = std::min<ULONG>(kChunkBytes, limit - static_cast<ULONG>(bytes.size()));
        const std::size_t at = bytes.size();
        bytes.resize(at + ask);
        ULONG got = 0;
        const HRESULT hr = stream.Read(bytes.data() + at, ask, &got);
        if (FAILED(hr) || got > ask)
            return false;
        bytes.resize(at + got);
        if (got == 0)
            break;
    }
    return wanted ? bytes.size() == wanted : bytes.size() <= kMaxPictureStreamBytes;
}

} // namespace

HRESULT OleLoadPicture(IStream* lpstream, LONG lSize, BOOL /*fRunmode*/, REFIID riid,
                       void** lplpvObj) {
    if (!lplpvObj)
        return E_POINTER;
    *lplpvObj = nullptr;
    if (!lpstream)
        return E_POINTER;
    if (riid != IID_IPicture)
        return E_NOINTERFACE;
    if (lSize < 0 || static_cast<ULONG>(lSize) > kMaxPictureStreamBytes)
        return E_INVALIDARG;
    std::vector<BYTE> bytes;
    if (!ReadStream(*lpstream, static_cast<ULONG>(lSize), bytes))
        return E_FAIL;
    IPicture* picture = JpegPicture::Decode(bytes.data(), bytes.size());
    if (!picture)
        return E_FAIL;
    *lplpvObj = picture;
    return S_OK;
}
