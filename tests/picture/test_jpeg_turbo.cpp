/*
 * Encodes surfaces to JPEG in memory and decodes them back through the TurboJPEG C API, turning a
 * failed library call into std::runtime_error. Each function holds its handle in a Tj, so the
 * handle is destroyed on a throw too.
 */
#include "tests/picture/test_jpeg.h"

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>

namespace {

struct TjDestroy {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Tj = std::unique_ptr<void, TjDestroy>;

} // namespace

Bytes EncodeJpeg(const Surface& pixels, JpegLayout layout) {
    const Tj tj(tjInitCompress());
    // 4:4:4 keeps colour at full resolution, so no chroma is shared between neighbouring pixels.
    int format = TJPF_BGRX, subsampling = TJSAMP_444;
    std::vector<std::uint8_t> cmyk;
    const std::uint8_t* source = pixels.Bytes();
    int pitch = pixels.Stride();
    if (layout == JpegLayout::Grey) {
        subsampling = TJSAMP_GRAY;
    } else if (layout == JpegLayout::Cmyk) {
        // Any four channels will do: only the layout of the result matters.
        format = TJPF_CMYK;
        // BGRX and CMYK both take four bytes a pixel, so the stride stays valid for the copied
        // bytes.
        cmyk.assign(pixels.Bytes(), pixels.Bytes() + pixels.ByteSize());
        source = cmyk.data();
    }
    // Given a null buffer, the library allocates the output itself, hence tjFree after the copy.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj.get(), source, pixels.Width(), pitch, pixels.Height(), format, &out, &size,
                    subsampling, 95, 0) != 0)
        throw std::runtime_error(tjGetErrorStr2(tj.get()));
    Bytes jpeg(out, out + size);
    tjFree(out);
    return jpeg;
}

Surface DecodeJpeg(const Bytes& jpeg) {
    const Tj tj(tjInitDecompress());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                            &colorspace) != 0)
        throw std::runtime_error(tjGetErrorStr2(tj.get()));
    Surface s(width, height);
    if (tjDecompress2(tj.get(), jpeg.data(), jpeg.size(), s.Bytes(), width, s.Stride(), height,
                      TJPF_BGRX, 0) != 0)
        throw std::runtime_error(tjGetErrorStr2(tj.get()));
    // The library leaves the X byte undefined, so it is cleared to keep 0x00RRGGBB.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.Set(x, y, s.At(x, y) & 0x00FFFFFFu);
    return s;
}
