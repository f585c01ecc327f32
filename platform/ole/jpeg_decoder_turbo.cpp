#include "platform/ole/jpeg_decoder.h"

#include <turbojpeg.h>

#include <memory>
#include <utility>

namespace {

struct TjDestroy {
    void operator()(void* handle) const { tjDestroy(handle); }
};

} // namespace

bool DecodeColourJpeg(const std::uint8_t* data, std::size_t size, long long maxPixels,
                      Surface& out) {
    if (!data || size == 0)
        return false;
    const std::unique_ptr<void, TjDestroy> tj(tjInitDecompress());
    if (!tj)
        return false;
    const auto length = static_cast<unsigned long>(size);
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.get(), data, length, &width, &height, &subsampling, &colorspace) !=
        0)
        return false;
    // The game's pictures are colour; greyscale and CMYK ones are refused rather than guessed at.
    if (colorspace != TJCS_YCbCr && colorspace != TJCS_RGB)
        return false;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > maxPixels)
        return false;
    Surface pixels(width, height);
    // A warning means damaged or truncated data, decoded in part: that is no picture either.
    if (tjDecompress2(tj.get(), data, length, pixels.Bytes(), width, pixels.Stride(), height,
                      TJPF_BGRX, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return false;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.Row(y);
        for (int x = 0; x < width; ++x)
            row[x] &= 0x00FFFFFFu; // the decoder fills the unused byte; surfaces keep it 0
    }
    out = std::move(pixels);
    return true;
}
